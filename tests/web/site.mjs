// What the browser test and the browser benchmark share: the site served on 127.0.0.1 and Debian's chromium.
import { createServer } from 'node:http';
import { existsSync, readFileSync } from 'node:fs';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves the folder on 127.0.0.1 only, on the port given or a free one; paths never leave the folder. Resolves to
// the server.
export function serve(site, port = 0) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(site, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(site + '/') || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

// Headless chromium with WebGL2 on SwiftShader; null (and one line saying why) when it cannot start here.
export async function launchChromium(extraArgs = []) {
  const executablePath = process.env.MALLARD_CHROMIUM || '/usr/bin/chromium';
  try {
    return await puppeteer.launch({
      executablePath,
      headless: true,
      args: ['--no-sandbox', '--enable-unsafe-swiftshader', ...extraArgs],
    });
  } catch (error) {
    console.log('chromium cannot start here (' + String(error.message).split('\n')[0] + ')');
    return null;
  }
}

// Navigates and waits for the game's first frame; the time from navigation to it, in ms.
export async function loadGame(page, url) {
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.mallardTimes && window.mallardTimes.firstFrame, { timeout: 30000 });
  return Date.now() - started;
}
