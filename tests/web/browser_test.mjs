// The browser build in Debian's chromium (headless, WebGL2 on SwiftShader), driven by puppeteer-core:
//   node tests/web/browser_test.mjs [SITE_DIR]     (default build/web/site; scripts/web builds it)
// Screenshots go to build/web/screenshots. Skips (exit 0, one clear line) only when chromium cannot start.
import { appendFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { decodePng, spriteDifference } from './png.mjs';
import { centreOf, component, loadScene, screenRect } from './scene.mjs';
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

// Every address a page asked for that is not on this machine: the game's adverts come from its local test networks,
// so nothing may leave it.
const offMachine = [];

// A page (of the browser, or of a context with storage of its own) with its console errors and its log collected;
// `expected` lists the error lines a case provokes on purpose.
async function open(browser, url, viewport = { width: 1280, height: 720, hasTouch: true }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.errors = [];
  // Once the page is in full screen (the first touch asks for it), headless chromium hands the canvas its touchstart
  // events as not cancelable and says so when SDL cancels them; the touches reach the game all the same.
  page.expected = ['Ignored attempt to cancel a touchstart event with cancelable=false'];
  page.lines = [];
  page.on('console', (m) => {
    page.lines.push(m.text());
    if (m.type() === 'error' && !page.expected.some((e) => m.text().includes(e))) page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push('page error: ' + e.message));
  page.on('request', (r) => {
    if (!/^(data|blob):/.test(r.url()) && !r.url().startsWith('http://127.0.0.1:')) offMachine.push(r.url());
  });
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

// What the scene files put on screen, and the sprites they name, to find buttons and check pixels with.
const kScreen = { width: 1280, height: 720 };
const menuScene = loadScene(repo, 'MainMenu');
const selectionScene = loadScene(repo, 'LevelSelector');
const levelScene = loadScene(repo, 'MainScene');
const spriteImage = (name) => decodePng(readFileSync(join(repo, 'assets/sprites', name + '.png')));
const kLockSprite = component(selectionScene, 'LevelSelection', 'CLManager').lockImage;
// Per colour channel, 0 to 255: a sprite drawn where the scene puts it is within 3; another picture there is 50 away.
const kDrawnAsAuthored = 12;

async function tap(client, point) {
  await touch(client, 'touchStart', [point]);
  await touch(client, 'touchEnd', []);
}

// Waits until the page shows what `test` looks for; the error names the step that did not come.
async function until(page, what, test, arg, timeout = 20000) {
  try {
    await page.waitForFunction(test, { timeout, polling: 100 }, arg);
  } catch {
    throw new Error('timed out waiting for ' + what + ' (scene ' + await page.evaluate(() => Module.scene()) + ')');
  }
}
const shows = (page, path) => page.evaluate((p) => Module.object(p)?.shown === true, path);

// A full-screen advert of the local networks (the play button asks for one) is closed with its X, top right, as a
// player would; it swallows every other touch while it shows.
async function closeAdvert(page, client) {
  const seen = await page.evaluate(() => Module.adverts());
  if (seen.fullScreen) await tap(client, { x: kScreen.width - 48, y: 48 });
  return seen;
}

// Taps the button at a path of the scene file; an advert in front is closed first.
async function tapButton(page, client, scene, path) {
  if ((await closeAdvert(page, client)).fullScreen) await sleep(200);
  await tap(client, centreOf(screenRect(scene, path, kScreen)));
}

async function screenshot(page, name) {
  const file = join(shots, name);
  await page.screenshot({ path: file });
  return decodePng(readFileSync(file));
}

function checkDrawn(shot, scene, path, sprite, what) {
  const difference = spriteDifference(shot, screenRect(scene, path, kScreen), spriteImage(sprite));
  check(difference <= kDrawnAsAuthored, what, sprite + ' within ' + difference.toFixed(1) + ' of its pixels');
}

const kLocalNetworks = ['main ads', 'third ads', 'video ads'];
function checkLocalAdverts(seen, where) {
  const networks = [...seen.banners, ...(seen.fullScreen ? [seen.fullScreen] : [])];
  check(networks.length > 0 && networks.every((n) => kLocalNetworks.includes(n)),
    'the adverts ' + where + ' are the local test networks\'', networks.join(', '));
}

// With nothing stored, by touch alone: the menu after its boot wait, Play, level 0 in the level selection, and the
// level scene on the tutorial's first page; then through the tutorial and the objective to the on-screen controls,
// and on to the success screen and its promotion banner.
async function tapsFromMenuToLevel(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await open(context, base);
  const client = await page.createCDPSession();
  await until(page, 'the main menu after the boot wait', () => Module.object('MainCanvas')?.shown, undefined, 30000);
  check(!(await shows(page, 'LoadingCanvas')), 'the boot loading screen gives way to the main menu');
  await sleep(300);
  const menu = await screenshot(page, 'menu.png');
  checkDrawn(menu, menuScene, 'MainCanvas/Logo', 'title_logo', 'the menu shows the logo');
  checkDrawn(menu, menuScene, 'MainCanvas/PlayButton', 'icon_play', 'the menu shows the play button');
  checkLocalAdverts(await page.evaluate(() => Module.adverts()), 'on the menu');

  await tapButton(page, client, menuScene, 'MainCanvas/PlayButton');
  await until(page, 'the level selection', () => Module.scene() === 'LevelSelector');
  await sleep(600); // its locks are marked when it starts
  const locks = await page.evaluate(() => [0, 1].map((i) => Module.object('LevelCanvas/Levels/Level' + i).sprite));
  check(locks[0] !== kLockSprite && locks[1] === kLockSprite,
    'a tap on Play opens the level selection with only level 0 open', locks.join(', '));

  await tapButton(page, client, selectionScene, 'LevelCanvas/Levels/Level0');
  await until(page, 'the level scene', () => Module.scene() === 'MainScene');
  await until(page, 'the tutorial', () => Module.object('TutorialCanvas/TutorialPage0')?.shown);
  check(await page.evaluate(() => Module.setting('Level')) === 0,
    'a tap on level 0 plays level 0 and opens on the tutorial');
  await screenshot(page, 'tutorial-by-touch.png');

  for (let pageIndex = 0; pageIndex < 4; pageIndex++) {
    const shown = 'TutorialCanvas/TutorialPage' + pageIndex;
    await until(page, 'tutorial page ' + pageIndex, (p) => Module.object(p)?.shown, shown);
    await sleep(200);
    await tapButton(page, client, levelScene, shown + '/TutorialNext' + pageIndex);
    await until(page, 'the tutorial to turn page ' + pageIndex, (p) => !Module.object(p)?.shown, shown, 5000);
  }
  await until(page, 'the objective', () => Module.object('HUD/InfoBox')?.shown);
  await sleep(200);
  await tapButton(page, client, levelScene, 'HUD/InfoBox/InfoOKButton');
  await until(page, 'the on-screen controls, once the level has faded in', () =>
    Module.object('ButonsCanvas/Joystick')?.shown && !Module.object('HUD/FadeImage')?.shown);
  await sleep(200);
  const level = await screenshot(page, 'level-0-controls.png');
  // The pause button: the stick and action buttons are see-through over the world, so no pixel of theirs is their own.
  checkDrawn(level, levelScene, 'ButonsCanvas/PauseButton', 'icon_pause',
    'past the tutorial and the objective, level 0 shows its on-screen controls');
  checkLocalAdverts(await page.evaluate(() => Module.adverts()), 'in the level');

  // Left alone, the duck outlasts level 0's timer, which wins the level; the success screen's promotion banner
  // opens the store page of the game it shows.
  const tabs = await watchTabs(browser, page, client);
  await until(page, 'the success screen', () => Module.object('HUD/SuccessBox')?.shown, undefined, 150000);
  await sleep(1000);
  await screenshot(page, 'level-0-success.png');
  const promotion = component(levelScene, 'HUD/BannerImage', 'SuccessBanner');
  const promoted = await page.evaluate(() => Module.object('HUD/BannerImage'));
  check(promoted?.shown && promoted.sprite === promotion.BannerSprites[0],
    'the success screen shows the first promoted game', promoted?.sprite);
  await tabs.tapOpens(levelScene, 'HUD/BannerImage', 'market://details?id=' + promotion.Bannerurl[0],
    'the promotion banner');
  await tabs.stop();
  check(page.errors.length === 0, 'no console errors from the menu to the success screen', page.errors.join(' | '));
  await context.close();
}

// The program's arguments from the address: the computer plays level 0 from the menu in the page; the progress it
// makes is in IndexedDB, so after a reload the level selection has level 1 open.
async function autoplayWinsLevel0(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await open(context, base + '?autoplay=1');
  await until(page, 'the autoplayed run to end', () => window.mallardTimes.exitCode !== undefined, undefined, 150000);
  const won = page.lines.find((l) => l.startsWith('autoplay: level 0'));
  check(await page.evaluate(() => window.mallardTimes.exitCode) === 0 && /won/.test(won || ''),
    'the autoplayer wins level 0 in the page', won);
  const ended = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display !== 'none' &&
    document.getElementById('status').textContent);
  check(/^The game has ended/.test(ended || ''), 'the page says the game has ended', ended);
  check(await page.evaluate(() => Module.setting('SavedLevel')) === 1, 'winning level 0 opens level 1');
  await saved(page);
  await load(page, base + '?scene=LevelSelector');
  await sleep(1000);
  const sprites = await page.evaluate(() => [0, 1, 2].map((i) => Module.object('LevelCanvas/Levels/Level' + i).sprite));
  check(sprites[1] !== kLockSprite && sprites[2] === kLockSprite,
    'after a reload the level selection shows level 1 open and level 2 locked', sprites.join(', '));
  const selection = await screenshot(page, 'level-selection-after-autoplay.png');
  checkDrawn(selection, selectionScene, 'LevelCanvas/Levels/Level1', sprites[1], 'level 1\'s button is drawn open');
  checkDrawn(selection, selectionScene, 'LevelCanvas/Levels/Level2', kLockSprite, 'level 2\'s button is drawn locked');
  check(page.errors.length === 0, 'no console errors in the autoplayed run', page.errors.join(' | '));
  await context.close();
}

// Arguments the program refuses end it before its first frame: the loading screen says why instead of waiting on;
// a parameter that is no argument at all is ignored with a warning.
async function badAddressesAreShown(browser, base) {
  const page = await open(browser);
  await page.goto(base + '?autoplay=30');
  await until(page, 'the loading screen to give up',
    () => /could not start/.test(document.getElementById('status').textContent));
  const status = await page.$eval('#status', (e) => e.textContent);
  check(/--levels: 30 is out of range \(1 to 20\)/.test(status), 'a refused argument is named on the loading screen',
    status);
  await page.goto(base + '?autoplay=all&scene=Sample');
  await until(page, 'the sample scene', () => window.mallardTimes.firstFrame && Module.scene() === 'Sample');
  check(page.lines.some((l) => l === '?autoplay=all is ignored: it is not a number of levels'),
    'a parameter that is not a number of levels is ignored with a warning');
  check(page.errors.length === 0, 'no console errors for bad addresses', page.errors.join(' | '));
  await page.close();
}

// The tabs a page opens. The browser hands market:// on to the system's store application, so such a tab's own
// address stays empty here: the address is the one the page opened it with.
async function watchTabs(browser, page, client) {
  const { targetInfo: game } = await client.send('Target.getTargetInfo');
  const asked = [], made = [];
  client.on('Page.windowOpen', (e) => asked.push(e));
  await client.send('Page.enable');
  const watcher = await browser.target().createCDPSession();
  watcher.on('Target.targetCreated', (e) => e.targetInfo.openerId === game.targetId && made.push(e.targetInfo));
  await watcher.send('Target.setDiscoverTargets', { discover: true });
  return {
    // Taps the button: one new tab opens at the address, from the tap's own gesture.
    async tapOpens(scene, path, address, what) {
      const [askedBefore, madeBefore] = [asked.length, made.length];
      await tapButton(page, client, scene, path);
      await sleep(1000);
      const opens = asked.slice(askedBefore), tabs = made.slice(madeBefore);
      const [opened] = opens;
      check(opens.length === 1 && opened.url === address && opened.windowName === '_blank' && opened.userGesture &&
        tabs.length === 1 && tabs[0].type === 'page', 'a tap on ' + what + ' opens one new tab at ' + address,
      opens.map((o) => o.url).join(', ') + '; ' + tabs.length + ' new tab(s)');
      for (const tab of tabs) await watcher.send('Target.closeTarget', { targetId: tab.targetId });
      await page.bringToFront();
    },
    stop: () => watcher.detach(),
  };
}

// The menu's store links: the game's own page and the publisher's games.
async function storeLinksOpenTabs(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await open(context, base);
  const client = await page.createCDPSession();
  const tabs = await watchTabs(browser, page, client);
  await until(page, 'the main menu', () => Module.object('MainCanvas')?.shown, undefined, 30000);
  await tabs.tapOpens(menuScene, 'MainCanvas/RateButton', 'market://details?id=org.mallard.duckgame', 'Rate');
  await tabs.tapOpens(menuScene, 'MainCanvas/MoreGamesButton', 'market://search?q=pub:Mallard+Games', 'More');
  check(page.errors.length === 0, 'no console errors while opening links', page.errors.join(' | '));
  await tabs.stop();
  await context.close();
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

  // A notch on the left and the home bar below: the game keeps out of them.
  const client = await page.createCDPSession();
  const insets = { top: 0, left: 47, right: 0, bottom: 21 };
  await client.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await sleep(500);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { top: r.top, left: r.left, right: innerWidth - r.right, bottom: innerHeight - r.bottom };
  });
  check(JSON.stringify(box) === JSON.stringify(insets), 'the game keeps inside the safe area', JSON.stringify(box));
  await page.screenshot({ path: join(shots, 'landscape-phone-notch.png') });
  await client.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, left: 0, right: 0, bottom: 0 } });

  // The first touch asks for the whole screen (the orientation lock is left to phones: a desktop refuses it).
  check(!(await page.evaluate(() => document.fullscreenElement)), 'the page starts in the browser\'s window');
  await tap(client, { x: 420, y: 200 });
  const filled = await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 })
    .then(() => true, () => false);
  check(filled, 'the first touch makes the game fill the screen');
  check(page.errors.length === 0, 'no console errors on a phone', page.errors.join(' | '));
  await page.close();
}

// The menu's settings panel has a vibration row in the browser, which can vibrate; a tap on it turns it off.
async function settingsHaveVibration(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await open(context, base);
  const client = await page.createCDPSession();
  await until(page, 'the main menu', () => Module.object('MainCanvas')?.shown, undefined, 30000);
  check(await page.evaluate(() => Module.setSetting('Settings.Vibration', 1)), 'stored the vibration on');
  if ((await closeAdvert(page, client)).fullScreen) await sleep(200);
  await tap(client, { x: kScreen.width - 70, y: 120 }); // the gear, 70 and 120 from the menu's top right corner
  await until(page, 'the settings panel\'s vibration row',
    () => Module.object('Settings/SettingsCanvas/Box/Vibration')?.shown);
  await sleep(300);
  await page.screenshot({ path: join(shots, 'settings-panel.png') });
  await tap(client, { x: kScreen.width / 2, y: kScreen.height / 2 + 220 }); // the middle of the second row
  const off = await page.waitForFunction(() => Module.setting('Settings.Vibration') === 0, { timeout: 5000 })
    .then(() => true, () => false);
  check(off, 'a tap on the settings panel\'s vibration row turns it off');
  check(page.errors.length === 0, 'no console errors in the settings', page.errors.join(' | '));
  await context.close();
}

// The offline copy. A site of its own (a copy of the built one, on a port of its own) is visited once; with its
// server stopped, a reload reaches the menu from the cache. The site is then rebuilt with a change, which gives it
// another build name, and served again: the next visit installs that build while the game plays on and says so,
// and the start after it plays the new build from the new cache, the old one gone.
const buildOf = (folder) => /const kBuild = '([^']+)'/.exec(readFileSync(join(folder, 'worker.js'), 'utf8'))[1];
const cacheNames = (page) => page.evaluate(() => caches.keys());
const workerBuild = (page) => page.evaluate(() => new Promise((done) => {
  navigator.serviceWorker.addEventListener('message', (e) => done(e.data.build), { once: true });
  navigator.serviceWorker.controller.postMessage('build');
}));
async function stop(server) {
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
}

async function playsOfflineAndTakesNewBuilds(browser) {
  const folder = mkdtempSync(join(tmpdir(), 'mallard-site-'));
  cpSync(site, folder, { recursive: true });
  const first = buildOf(folder);
  let server = await serve(folder);
  const { port } = server.address();
  const origin = 'http://127.0.0.1:' + port + '/';
  const context = await browser.createBrowserContext();
  try {
    const page = await open(context, origin);
    const client = await page.createCDPSession();
    const { errors, data } = await client.send('Page.getAppManifest');
    const manifest = JSON.parse(data || '{}');
    check(errors.length === 0 && manifest.display === 'fullscreen' && manifest.orientation === 'landscape' &&
      manifest.icons.some((i) => i.sizes === '512x512'), 'the page is installable: its manifest reads without an error',
    errors.map((e) => e.message).join(' | '));
    await until(page, 'the worker to keep the site', () => navigator.serviceWorker.controller !== null);
    check(JSON.stringify(await cacheNames(page)) === JSON.stringify([first]), 'the first visit keeps the site in a cache named after its build', (await cacheNames(page)).join(', '));

    await stop(server);
    await load(page, origin);
    await until(page, 'the main menu from the cache', () => Module.object('MainCanvas')?.shown, undefined, 30000);
    await sleep(300);
    const offline = await screenshot(page, 'offline-menu.png');
    checkDrawn(offline, menuScene, 'MainCanvas/Logo', 'title_logo', 'with the server stopped, a reload reaches the menu');

    appendFileSync(join(folder, 'page.css'), '\n/* rebuilt */\n');
    execFileSync('python3', [join(repo, 'src/app/web/write_worker.py'), join(repo, 'src/app/web/worker.js'), folder]);
    const second = buildOf(folder);
    check(second !== first, 'a rebuilt site has another build name', first + ' then ' + second);
    server = await serve(folder, port);
    await load(page, origin);
    const started = await page.evaluate(() => window.mallardTimes.pageStart);
    await until(page, 'the new version notice', () => document.getElementById('update').classList.contains('shown'));
    await page.screenshot({ path: join(shots, 'new-version-ready.png') });
    const notice = await page.$eval('#update', (e) => e.textContent);
    check(/^A new version is ready/.test(notice), 'the next visit says a new version is ready', notice);
    await sleep(1000);
    const same = await page.evaluate(() => [window.mallardTimes.pageStart, Module.scene()]);
    check(same[0] === started && (await workerBuild(page)) === first,
      'the running game keeps its build while the new one waits', 'scene ' + same[1]);

    await until(page, 'the new build to wait', () => navigator.serviceWorker.getRegistration().then((r) => !!r.waiting));
    await load(page, origin);
    await until(page, 'the main menu of the new build', () => Module.object('MainCanvas')?.shown, undefined, 30000);
    const names = await cacheNames(page);
    const said = page.lines.filter((l) => /version|offline/.test(l));
    check(JSON.stringify(names) === JSON.stringify([second]) && (await workerBuild(page)) === second,
      'the next start plays the new build from its own cache, the old cache gone', [...names, ...said].join(', '));
    const css = await page.evaluate(() => fetch('page.css').then((r) => r.text()));
    check(css.includes('/* rebuilt */'), 'and its files are the rebuilt ones');
    check(page.errors.length === 0, 'no console errors offline and across the update', page.errors.join(' | '));
  } finally {
    await context.close();
    await stop(server);
    rmSync(folder, { recursive: true, force: true });
  }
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
  for (const run of [firstFrameAndStartScreen, levelSceneOpens, touchMovesTheDuck, progressSurvivesReload, layout,
    badAddressesAreShown, tapsFromMenuToLevel, autoplayWinsLevel0, storeLinksOpenTabs, settingsHaveVibration,
    playsOfflineAndTakesNewBuilds]) {
    try {
      await run(browser, base);
    } catch (error) {
      check(false, run.name, error.message);
    }
  }
  check(offMachine.length === 0, 'every request stayed on this machine', offMachine.slice(0, 3).join(', '));
} finally {
  await browser.close();
  server.close();
}
console.log(failures === 0 ? 'browser test: all passed' : 'browser test: ' + failures + ' failed');
process.exit(failures === 0 ? 0 : 1);
