// Starts the game in the page: downloads its files with a loading bar,
// restores the stored settings from IndexedDB, maps the page's query to the
// game's command line, and hands the game's events to the app shell
// (shell.js). Each step is a function of its own; start() runs them in order.
(function () {
  'use strict';

  const kStoreRoot = '/home/web_user/.config';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const shell = window.ReboundShell;

  // Query parameters that mirror the command line, e.g.
  // ?scene=2Player&bots=both&seed=5&events=console. Values go to the game's
  // own parser as separate arguments, which checks them as it does on the
  // desktop; anything else in the query is ignored. The event log always
  // runs: the shell follows the game by it.
  function commandLine(query) {
    const args = [];
    const valued = ['scene', 'bots', 'seed', 'seconds', 'frames', 'log-level', 'size', 'trace', 'digest-every'];
    for (const name of valued)
      if (query.has(name)) args.push('--' + name, query.get(name));
    if (query.has('events') && query.get('events') !== 'console')
      console.warn('rebound-tanks: events=' + query.get('events') + ' is not known here; use events=console');
    args.push('--events', '-');
    if (query.has('mute') && query.get('mute') !== '0') args.push('--mute');
    // ?room=CODE joins that online duel through the server that served the
    // page (rebound-tanks --server PORT --web-root DIR serves both).
    if (query.has('room')) {
      const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
      args.push('--join', query.get('room'), '--server', query.get('server') || scheme + location.host + '/');
    }
    return args;
  }

  function failed(why) {
    loading.style.display = 'none';
    const box = document.getElementById('failed');
    box.textContent = 'The game could not start: ' + why;
    box.style.display = 'flex';
    console.error('rebound-tanks: ' + why);
  }

  // Fetches every file at once, moving the bar by the bytes received.
  async function download(files) {
    const got = files.map(() => 0);
    const sizes = files.map((f) => f.size);
    const show = () => {
      const total = sizes.reduce((a, b) => a + b, 0);
      fill.style.width = Math.min(100, (100 * got.reduce((a, b) => a + b, 0)) / Math.max(total, 1)) + '%';
    };
    return Promise.all(files.map(async (f, i) => {
      const response = await fetch(f.url);
      if (!response.ok) throw new Error(f.url + ': ' + response.status);
      const length = Number(response.headers.get('Content-Length')) || 0;
      if (length && !response.headers.get('Content-Encoding')) sizes[i] = length;
      const reader = response.body.getReader();
      const parts = [];
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        got[i] += value.length;
        show();
      }
      const bytes = new Uint8Array(got[i]);
      let at = 0;
      for (const p of parts) { bytes.set(p, at); at += p.length; }
      sizes[i] = got[i];
      show();
      return bytes;
    }));
  }

  // Copies the settings folder into IndexedDB; a change made while a copy
  // runs starts another one after it, so the last write is always kept.
  let syncing = false, again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.error('rebound-tanks: the settings could not be kept in the browser: ' + err);
      if (again) { again = false; persist(); }
    });
  }

  // The game's standard output: event lines go to the shell (and to the
  // console with ?events=console), the rest to the console.
  function printer(query) {
    const echo = query.get('events') === 'console';
    return (line) => {
      if (line.startsWith('{"frame"')) {
        try {
          shell.gameEvent(JSON.parse(line));
        } catch (e) {
          console.warn('rebound-tanks: an event line that is no JSON: ' + line);
        }
        if (!echo) return;
      }
      console.log(line);
    };
  }

  async function start() {
    if (await shell.takeNewBuild()) return;  // the page loads again from the new build
    const query = new URLSearchParams(window.location.search);
    const started = performance.now();
    let files;
    try {
      files = await download([
        { url: 'rebound-tanks.wasm', size: 3000000 },
        { url: 'rebound-tanks.data', size: 40000 },
      ]);
    } catch (e) {
      failed('a file did not download (' + e.message + ')');
      return;
    }
    window.Module = {
      canvas,
      arguments: commandLine(query),
      wasmBinary: files[0],
      getPreloadedPackage: () => files[1].buffer,
      reboundPersist: persist,
      reboundPixelRatio: shell.pixelRatio,
      print: printer(query),
      printErr: (line) => (/^rebound-tanks error:/.test(line) ? console.error(line) : console.warn(line)),
      preRun: [() => {
        // The stored settings live in IndexedDB; read them before main runs.
        FS.mkdirTree(kStoreRoot);
        FS.mount(IDBFS, {}, kStoreRoot);
        Module.addRunDependency('settings');
        FS.syncfs(true, (err) => {
          if (err) console.error('rebound-tanks: the stored settings could not be read: ' + err);
          Module.removeRunDependency('settings');
        });
      }],
      onFirstFrame: () => {
        loading.style.display = 'none';
        window.reboundFirstFrameMs = performance.now();
        window.reboundLoadMs = performance.now() - started;
        shell.started(Module);
      },
      onAbort: (what) => failed(String(what)),
    };
    const script = document.createElement('script');
    script.src = 'rebound-tanks.js';
    script.onerror = () => failed('rebound-tanks.js did not load');
    document.body.appendChild(script);
  }

  // Browsers start sound suspended until the page is touched or a key is
  // pressed; resume it on the first of those.
  function resumeSound() {
    const contexts = (window.Module && Module.reboundAudioContexts && Module.reboundAudioContexts()) || [];
    for (const ctx of contexts) if (ctx.state === 'suspended') ctx.resume();
  }
  for (const ev of ['pointerdown', 'pointerup', 'touchend', 'keydown'])
    window.addEventListener(ev, resumeSound, { capture: true, passive: true });

  start();
})();
