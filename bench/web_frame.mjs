// The browser build in headless chromium (WebGL2 on SwiftShader), as bench/README.md lists it:
//   node bench/web_frame.mjs [--scene NAME] [--seconds S] [--uncapped]     (scripts/web builds the site first)
// Prints one line: the site's download size gzipped, the first frame after navigation (median of three loads),
// and the frames per second of the scene at 1280x720 (graphics quality High) counted over S seconds (default 10)
// after a 2 s settle;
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
// Drawn at the whole 1280x720: the player's default "Auto" quality would draw fewer pixels on a slow machine.
await page.evaluate(() => Module.setSetting('Settings.GraphicsQuality', 3));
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
  `fps=${fps.toFixed(1)} seconds=${seconds}${uncapped ? ' uncapped' : ''}`);
