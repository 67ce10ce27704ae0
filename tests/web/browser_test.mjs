// The browser build in Debian's chromium (headless, WebGL2 on SwiftShader), driven by puppeteer-core:
//   node tests/web/browser_test.mjs [SITE_DIR]     (default build/web/site; scripts/web builds it)
// Screenshots go to build/web/screenshots. Skips (exit 0, one clear line) only when chromium cannot start.
import { existsSync, mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchChromium, loadGame as load, serve } from './site.mjs';

const repo = resolve(fileURLToPath(import.meta.url), '../../..');
const site = resolve(process.argv[2] || join(repo, 'build/web/site'));
const shots = join(repo, 'build/web/screenshots');
const kFirstFrameLimitMs = 5000;

let failures = 0;
function check(ok, what, detail = '') {
  console.log((ok ? 'ok    ' : 'FAIL  ') + what + (detail ? ' (' + detail + ')' : ''));
  if (!ok) failures++;
}

// A page with its console errors collected; `expected` lists the error lines a case provokes on purpose.
async function open(browser, url, viewport = { width: 1280, height: 720, hasTouch: true }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.errors = [];
  page.expected = [];
  page.on('console', (m) => {
    if (m.type() === 'error' && !page.expected.some((e) => m.text().includes(e))) page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push('page error: ' + e.message));
  if (url) await load(page, url);
  return page;
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const saved = (page) => page.waitForFunction(() => !Module.mallardSave.pending(), { timeout: 10000 });

async function firstFrameAndStartScreen(browser, base) {
  const page = await open(browser);
  const ms = await load(page, base);
  check(ms <= kFirstFrameLimitMs, 'first frame within 5 s of navigation', ms + ' ms');
  await sleep(1500);
  await page.screenshot({ path: join(shots, 'start.png') });
  const loadingHidden = await page.$eval('#loading', (e) => getComputedStyle(e).display === 'none');
  check(loadingHidden, 'the loading screen is gone once the game draws');
  check(page.errors.length === 0, 'no console errors while loading and running', page.errors.join(' | '));
  await page.close();
}

// The level scene with nothing stored plays level 0, which opens on its tutorial (looked at in the screenshot).
async function levelSceneOpens(browser, base) {
  const page = await open(browser);
  const ms = await load(page, base + '?scene=MainScene');
  check(ms <= kFirstFrameLimitMs, 'the level scene draws within 5 s', ms + ' ms');
  await sleep(3000);
  await page.screenshot({ path: join(shots, 'level-0-tutorial.png') });
  check(await page.evaluate(() => Module.scene()) === 'MainScene', 'the level scene runs');
  check(page.errors.length === 0, 'no console errors in the level scene', page.errors.join(' | '));
  await page.close();
}

// The Sample scene's on-screen stick (bottom left) and its Sprint button (bottom right), in CSS pixels at 1280x720.
const kStick = { x: 170, y: 550 };
const kSprint = { x: 1140, y: 580 };

async function touch(client, type, points) {
  await client.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map((p, id) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function touchMovesTheDuck(browser, base) {
  const page = await open(browser, base + '?scene=Sample');
  const client = await page.createCDPSession();
  const before = await page.evaluate(() => Module.position('Duck'));
  check(before !== null, 'the page reads the duck\'s position');
  // One finger holds the stick forward; a second one holds Sprint at the same time.
  const forward = { x: kStick.x, y: kStick.y - 80 };
  await touch(client, 'touchStart', [kStick]);
  await touch(client, 'touchMove', [forward]);
  await touch(client, 'touchStart', [forward, kSprint]);
  await sleep(1200);
  await page.screenshot({ path: join(shots, 'stick-held.png') });
  const during = await page.evaluate(() => Module.position('Duck'));
  await touch(client, 'touchEnd', []);
  await sleep(500);
  const released = await page.evaluate(() => Module.position('Duck'));
  await sleep(500);
  const after = await page.evaluate(() => Module.position('Duck'));
  const moved = Math.hypot(during[0] - before[0], during[2] - before[2]);
  check(moved > 0.5, 'holding the stick (with a second finger on Sprint) walks the duck', moved.toFixed(2) + ' m');
  const drift = Math.hypot(after[0] - released[0], after[2] - released[2]);
  check(drift < 0.05, 'letting go stops it', drift.toFixed(3) + ' m after release');
  // A desktop browser's keyboard walks it too.
  await page.keyboard.down('KeyW');
  await sleep(800);
  await page.keyboard.up('KeyW');
  const walked = await page.evaluate(() => Module.position('Duck'));
  const keyed = Math.hypot(walked[0] - after[0], walked[2] - after[2]);
  check(keyed > 0.3, 'holding W walks the duck', keyed.toFixed(2) + ' m');
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  check(audio === 'running', 'sound runs after the first touch', audio);
  const paused = await page.evaluate(async () => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
    await new Promise((done) => setTimeout(done, 300));
    return Module.SDL2.audioContext.state;
  });
  check(paused === 'suspended', 'a hidden tab is silent', paused);
  check(page.errors.length === 0, 'no console errors while playing', page.errors.join(' | '));
  await page.close();
}

async function progressSurvivesReload(browser, base) {
  const page = await open(browser, base);
  const progress = { Level: 3, SavedLevel: 5, TotalMoney: 1234 };
  for (const [key, value] of Object.entries(progress))
    check(await page.evaluate((k, v) => Module.setSetting(k, v), key, value), 'stored ' + key);
  await saved(page);
  await load(page, base);
  const read = await page.evaluate((keys) => keys.map((k) => Module.setting(k)), Object.keys(progress));
  check(JSON.stringify(read) === JSON.stringify(Object.values(progress)), 'a reload keeps Level, SavedLevel and TotalMoney',
    read.join(', '));
  // What a player sees of it: levels 1 to 6 open in the level selection (looked at in the screenshot).
  await load(page, base + '?scene=LevelSelector');
  await sleep(1000);
  await page.screenshot({ path: join(shots, 'level-selection-after-reload.png') });

  // A damaged file: reported, moved aside, and the game goes on with an empty store, as on the desktop.
  await page.evaluate(() => new Promise((done, fail) => {
    const request = indexedDB.open('mallard', 1);
    request.onsuccess = () => {
      const transaction = request.result.transaction('files', 'readwrite');
      transaction.objectStore('files').put(new TextEncoder().encode('not a database, just some words'), 'settings.db');
      transaction.oncomplete = () => done();
      transaction.onerror = () => fail(transaction.error);
    };
  }));
  page.expected.push('settings store /save/settings.db is damaged');
  await load(page, base);
  check(await page.evaluate(() => Module.setting('TotalMoney')) === 0, 'a damaged store starts empty');
  check(await page.evaluate(() => Module.setSetting('TotalMoney', 200)), 'and takes new progress');
  await saved(page);
  const names = await page.evaluate(() => new Promise((done) => {
    const request = indexedDB.open('mallard', 1);
    request.onsuccess = () => {
      const keys = request.result.transaction('files').objectStore('files').getAllKeys();
      keys.onsuccess = () => done(keys.result);
    };
  }));
  check(names.includes('settings.db') && names.some((n) => n.startsWith('settings.db.damaged-')),
    'the damaged file is kept aside', names.join(', '));
  check(page.errors.length === 0, 'no other console errors', page.errors.join(' | '));
  await page.close();
}

async function layout(browser, base) {
  // A phone with a 3x screen: drawn at the capped 2x, and asked to turn while held upright.
  const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const page = await open(browser, base, phone);
  const portrait = await page.evaluate(() => ({
    hint: getComputedStyle(document.getElementById('turn')).display !== 'none',
    ratio: document.getElementById('canvas').width / innerWidth,
  }));
  check(portrait.hint, 'portrait shows the "turn your phone" hint');
  await page.screenshot({ path: join(shots, 'portrait.png') });
  await page.setViewport({ ...phone, width: 844, height: 390 });
  await sleep(500);
  const landscape = await page.evaluate(() => ({
    hint: getComputedStyle(document.getElementById('turn')).display !== 'none',
    ratio: document.getElementById('canvas').width / innerWidth,
    fills: document.getElementById('canvas').getBoundingClientRect().width === innerWidth,
  }));
  check(!landscape.hint && landscape.fills, 'landscape fills the window with the game');
  check(landscape.ratio === 2, 'the pixel ratio is capped at 2', 'canvas ' + landscape.ratio + 'x the window');
  await page.screenshot({ path: join(shots, 'landscape-phone.png') });
  check(page.errors.length === 0, 'no console errors on a phone', page.errors.join(' | '));
  await page.close();
}

if (!existsSync(join(site, 'mallard.wasm'))) {
  console.error('browser test: no site in ' + site + ' (scripts/web builds it)');
  process.exit(1);
}
mkdirSync(shots, { recursive: true });
const server = await serve(site);
const base = 'http://127.0.0.1:' + server.address().port + '/';
const browser = await launchChromium(['--autoplay-policy=user-gesture-required']);
if (!browser) {
  console.log('browser test skipped: chromium cannot start (see the line above)');
  server.close();
  process.exit(0);
}
try {
  for (const run of [firstFrameAndStartScreen, levelSceneOpens, touchMovesTheDuck, progressSurvivesReload, layout]) {
    try {
      await run(browser, base);
    } catch (error) {
      check(false, run.name, error.message);
    }
  }
} finally {
  await browser.close();
  server.close();
}
console.log(failures === 0 ? 'browser test: all passed' : 'browser test: ' + failures + ' failed');
process.exit(failures === 0 ? 0 : 1);
