// The page around the game: the loading bar, the canvas at a capped pixel ratio, sound that starts with the first
// touch and stops while the tab is hidden, a phone's first touch filling the screen, the game's log in the browser
// console, and the offline copy of the site (worker.js) with its updates.
'use strict';
(function () {
  const kMaxPixelRatio = 2; // a phone's 3x screen drawn at 2x: a third fewer pixels per frame, hardly less sharp
  const kDownloadShare = 0.9; // of the bar; the rest is start-up (unpacking, compiling, the first scene)
  const kUpdateNoticeMs = 8000;
  const kHandOverMs = 10000;
  const kRetryKey = 'mallard-take-over-retried';
  const kGameSeesTouchMs = 150; // a few frames: the game has acted on a touch by then

  const loading = document.getElementById('loading');
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');

  // SDL sizes its canvas by window.devicePixelRatio when the window is made and on every resize.
  const ratio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
    Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (ratio && ratio.get) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: () => Math.min(ratio.get.call(window) || 1, kMaxPixelRatio),
    });
  }

  const downloads = { wasm: [0, 0], data: [0, 0] };
  let failed = false;

  function showProgress(fraction, text) {
    if (failed) return;
    bar.style.width = (100 * Math.max(0, Math.min(1, fraction))).toFixed(1) + '%';
    status.textContent = text;
  }

  function showDownloads() {
    const loaded = downloads.wasm[0] + downloads.data[0];
    const total = Math.max(downloads.wasm[1], downloads.wasm[0]) + Math.max(downloads.data[1], downloads.data[0]);
    const mb = (n) => (n / 1048576).toFixed(1);
    if (total > 0) showProgress(kDownloadShare * loaded / total, 'Loading… ' + mb(loaded) + ' of ' + mb(total) + ' MB');
  }

  function fail(text) {
    showProgress(1, text);
    failed = true;
    loading.classList.add('failed');
    loading.classList.remove('done');
  }

  // The program's code, fetched with its progress shown (the browser compiles it while it arrives otherwise).
  async function fetchCode(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    downloads.wasm[1] = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      downloads.wasm[0] += value.length;
      showDownloads();
    }
    return new Blob(parts).arrayBuffer();
  }

  // The game's log: its errors and warnings stay errors and warnings in the console.
  function log(line) {
    if (line.startsWith('error: ')) console.error(line);
    else if (line.startsWith('warning: ')) console.warn(line);
    else console.log(line);
  }

  // ?scene=Name starts in that scene, as --scene does on the desktop; ?autoplay=N lets the computer play the first
  // N levels from the start scene (--autoplay --levels N), which the program checks like its own arguments.
  function argumentsFromAddress() {
    const query = new URLSearchParams(location.search);
    const args = [];
    const take = (name, pattern, meaning, ...given) => {
      const value = query.get(name);
      if (value === null) return;
      if (pattern.test(value)) args.push(...given, value);
      else console.warn('?' + name + '=' + value + ' is ignored: it is not ' + meaning);
    };
    take('scene', /^[A-Za-z0-9_]{1,64}$/, 'a scene name', '--scene');
    take('autoplay', /^[0-9]{1,2}$/, 'a number of levels', '--autoplay', '--levels');
    return args;
  }

  function audioContext() {
    return window.Module.SDL2 && window.Module.SDL2.audioContext;
  }

  // Browsers keep sound off until a gesture: the first touch, click or key starts it.
  let unlocked = false;
  function unlockAudio() {
    const context = audioContext();
    if (!context) return;
    unlocked = true;
    if (context.state === 'suspended' && !document.hidden) context.resume();
    for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown'])
      window.removeEventListener(type, unlockAudio, true);
  }
  for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown'])
    window.addEventListener(type, unlockAudio, true);

  // A hidden tab is silent; its frames stop by themselves, but the sound device would play on.
  document.addEventListener('visibilitychange', () => {
    const context = audioContext();
    if (!context) return;
    if (document.hidden) context.suspend();
    else if (unlocked) context.resume();
  });

  // A phone's first touch asks for the whole screen, turned to landscape, where the browser allows it (most lock the
  // orientation only in full screen, and an installed page may be in it already). A desktop's click changes nothing.
  // Both the request and a new tab use up the touch's permission: the game, which sees the touch in its next frame,
  // goes first, so a first touch on a link opens it, and the next touch asks for the screen.
  function fillScreenAfterTouch() {
    window.removeEventListener('touchend', fillScreenAfterTouch, true);
    setTimeout(() => {
      if (navigator.userActivation && !navigator.userActivation.isActive) {
        window.addEventListener('touchend', fillScreenAfterTouch, true);
        return;
      }
      const root = document.documentElement;
      const whole = !document.fullscreenElement && root.requestFullscreen ?
        root.requestFullscreen({ navigationUI: 'hide' }) : Promise.resolve();
      whole.then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch((error) => console.log('the browser keeps its own screen layout (' + error.message + ')'));
    }, kGameSeesTouchMs);
  }
  window.addEventListener('touchend', fillScreenAfterTouch, true);

  window.addEventListener('error', (event) => fail('The game stopped: ' + event.message));

  let firstError = ''; // what the program said first on its error stream
  window.mallardTimes = { pageStart: performance.now() };
  window.Module = {
    canvas,
    arguments: argumentsFromAddress(),
    print: log,
    printErr(line) {
      firstError = firstError || line;
      log(line);
    },
    // main() has returned: it either left its frames to the page (and said so) or ended at once, refusing its
    // arguments or finding no WebGL2, which the loading screen then says instead of waiting on.
    postRun() {
      if (!window.mallardTimes.running) fail('The game could not start: ' + (firstError || 'see the browser console'));
    },
    mallardRunning() {
      window.mallardTimes.running = true;
    },
    setStatus(text) {
      // The packed assets report "Downloading data... (loaded/total)".
      const match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (!match) return;
      downloads.data = [Number(match[1]), Number(match[2])];
      showDownloads();
    },
    monitorRunDependencies(left) {
      if (left === 0) showProgress(kDownloadShare + 0.05, 'Starting…');
    },
    instantiateWasm(imports, done) {
      fetchCode('mallard.wasm')
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => {
          showProgress(kDownloadShare, 'Starting…');
          done(result.instance, result.module);
        })
        .catch((error) => fail('The game could not be loaded: ' + error.message));
      return {};
    },
    onAbort(what) {
      fail('The game stopped: ' + what);
    },
    mallardFirstFrame() {
      window.mallardTimes.firstFrame = performance.now();
      showProgress(1, '');
      loading.classList.add('done');
      canvas.focus();
    },
    // The program ended (the menu's Exit, or an autoplayed run's end): its exit code, 0 when every autoplayed level
    // was won. A page cannot close itself, so it says so rather than leaving a still picture that looks hung.
    mallardExit(code) {
      window.mallardTimes.exitCode = code;
      showProgress(1, 'The game has ended. Reload the page to play again.');
      loading.classList.remove('done');
    },
    // What the page can read of the game: the scene's name, an object's world position ([x, y, z] or null), an
    // object at a path of names ({active, shown, sprite, position} or null), the adverts' networks on screen
    // ({banners, fullScreen}) and the stored progress; and a value to store (true once it is durable).
    scene: () => window.Module.ccall('mallard_scene', 'string', [], []),
    position(name) {
      const text = window.Module.ccall('mallard_position', 'string', ['string'], [name]);
      return text ? text.split(' ').map(Number) : null;
    },
    object(path) {
      const text = window.Module.ccall('mallard_object', 'string', ['string'], [path]);
      return text ? JSON.parse(text) : null;
    },
    adverts: () => JSON.parse(window.Module.ccall('mallard_adverts', 'string', [], [])),
    setting: (key) => window.Module.ccall('mallard_setting', 'number', ['string'], [key]),
    setSetting: (key, value) => window.Module.ccall('mallard_set_setting', 'number', ['string', 'number'], [key, value]) === 1,
  };

  function loadProgram() {
    const script = document.createElement('script');
    script.src = 'mallard.js';
    script.async = true;
    document.body.appendChild(script);
  }

  const update = document.getElementById('update');
  function announceUpdate() {
    update.classList.add('shown');
    setTimeout(() => update.classList.remove('shown'), kUpdateNoticeMs);
  }

  // A new build's worker installs while this page plays on; once it has the whole site, the page says so.
  function watchInstall(worker) {
    if (!worker || !navigator.serviceWorker.controller) return; // the first install: nothing older to replace
    worker.addEventListener('statechange', () => {
      if (worker.state === 'installed') announceUpdate();
    });
  }

  // Registers the offline copy and resolves to true when this start hands over to a build that is waiting: the
  // page then starts again on that build's files, before any of the game has loaded, so never in a level.
  async function startOffline() {
    const registration = await navigator.serviceWorker.register('worker.js');
    if (registration.waiting && navigator.serviceWorker.controller) {
      const handedOver = new Promise((done) =>
        navigator.serviceWorker.addEventListener('controllerchange', () => done(true), { once: true }));
      const waiting = registration.waiting;
      waiting.postMessage('take over');
      // A worker that never takes over leaves this build to play, not a page that waits for ever.
      const tookOver = await Promise.race([handedOver,
        new Promise((done) => setTimeout(() => done(false), kHandOverMs))]);
      // The browser may hold the take-over while the old worker still serves something of the page: one new start
      // lets it go. Once more with no take-over, this build plays.
      const retried = sessionStorage.getItem(kRetryKey) !== null;
      if (tookOver) sessionStorage.removeItem(kRetryKey);
      else if (!retried) {
        sessionStorage.setItem(kRetryKey, 'once');
        console.log('the new version is slow to take over: starting again');
      }
      if (tookOver || !retried) {
        location.reload();
        return true;
      }
      sessionStorage.removeItem(kRetryKey); // the next start tries again
      console.warn('the new version did not take over (it is ' + waiting.state + '); this one plays');
      return false;
    }
    watchInstall(registration.installing);
    registration.addEventListener('updatefound', () => watchInstall(registration.installing));
    registration.update().catch(() => {}); // no server: the cached build plays
    return false;
  }

  if (!('serviceWorker' in navigator)) {
    loadProgram();
    return;
  }
  startOffline()
    .catch((error) => {
      console.warn('the game cannot be kept offline here: ' + error.message);
      return false;
    })
    .then((handingOver) => handingOver || loadProgram());
})();
