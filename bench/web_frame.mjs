// The browser build in headless chromium (WebGL2 on SwiftShader), as bench/README.md lists it:
//   node bench/web_frame.mjs [--scene NAME] [--seconds S] [--quality Low|Medium|High] [--uncapped]
// (scripts/web builds the site first). Prints one line: the site's download size gzipped, the first frame after
// navigation (median of three loads), and the frames per second of the scene at 1280x720 counted over S seconds
// (default 10) after a 2 s settle, at a fixed graphics quality (default Medium, where the player's "Auto" starts: it
// would step down on a slow machine and count a smaller picture; High adds the edge filter);
// --uncapped lifts chromium's vsync and 60 fps limit, to show the headroom.
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchChromium, loadGame, serve } from '../tests/web/site.mjs';

const repo = resolve(fileURLToPath(import.meta.url), '../..');
const site = join(repo, 'build/web/site');
const option = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const scene = option('--scene', 'Sample');
const qualities = { Low: 1, Medium: 2, High: 3 }; // the store's values of GraphicsQuality
const quality = option('--quality', 'Medium');
if (!(quality in qualities)) {
  console.error('web_frame: --quality is Low, Medium or High, not ' + quality);
  process.exit(2);
}
const seconds = Number(option('--seconds', '10'));

const gzipBytes = readdirSync(site).reduce((sum, f) => sum + gzipSync(readFileSync(join(site, f)), { level: 9 }).length, 0);
const server = await serve(site);
const uncapped = process.argv.includes('--uncapped');
const browser = await launchChromium(uncapped ? ['--disable-gpu-vsync', '--disable-frame-rate-limit'] : []);
if (!browser) process.exit(1);
const url = 'http://127.0.0.1:' + server.address().port + '/?scene=' + encodeURIComponent(scene);
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 720 });
const loads = [];
for (let i = 0; i < 3; i++) loads.push(await loadGame(page, url));
loads.sort((a, b) => a - b);
await page.evaluate((value) => Module.setSetting('Settings.GraphicsQuality', value), qualities[quality]);
await new Promise((done) => setTimeout(done, 2000));
const fps = await page.evaluate((s) => new Promise((done) => {
  let frames = 0;
  const start = performance.now();
  const count = (now) => {
    if (now - start >= s * 1000) done((frames * 1000) / (now - start));
    else {
      frames++;
      requestAnimationFrame(count);
    }
  };
  requestAnimationFrame(count);
}), seconds);
await browser.close();
server.close();
console.log(`web_frame scene=${scene} gzip_mb=${(gzipBytes / 1048576).toFixed(2)} first_frame_ms=${loads[1]} ` +
  `fps=${fps.toFixed(1)} quality=${quality} seconds=${seconds}${uncapped ? ' uncapped' : ''}`);
