// The app around the game on a phone: full screen and landscape on the
// first touch or key, a full-screen button on the menu, Back kept inside the
// game, a pause when the page is hidden or the phone held upright, the
// screen kept awake while a match runs, the service worker, and the canvas's
// pixel density. It follows the game through its event log (page.js hands
// every event to ReboundShell.gameEvent).
(function () {
  'use strict';

  // Pixels drawn per CSS pixel at most, and in all: beyond these the frame
  // gets slow on a phone's GPU for no difference a player sees.
  const kMaxPixelRatio = 2;
  const kMaxPixels = 2560 * 1440;
  const kMatchScenes = /^(2Player|1Player)$/;
  const kMenuScene = 'MobilMenu';

  const canvas = document.getElementById('canvas');
  const fullscreenButton = document.getElementById('fullscreen');
  const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');

  const game = { scene: '', menuScreen: '', paused: false, running: false };
  let module = null;

  // --- Pixel density -------------------------------------------------------
  // The canvas's own pixels per CSS pixel (the game's drawing toolkit asks
  // for it through Module.reboundPixelRatio).
  function pixelRatio() {
    const dpr = window.devicePixelRatio || 1;
    const css = Math.max(1, window.innerWidth * window.innerHeight);
    return Math.max(1, Math.min(dpr, kMaxPixelRatio, Math.sqrt(kMaxPixels / css)));
  }

  // --- Full screen and orientation ----------------------------------------
  const installedFullscreen = () => window.matchMedia('(display-mode: fullscreen)').matches;
  const fullscreenAllowed = () => document.fullscreenEnabled && !installedFullscreen();
  const isFullscreen = () => !!document.fullscreenElement || installedFullscreen();

  async function enterFullscreen() {
    if (!fullscreenAllowed() || document.fullscreenElement) return;
    try {
      await document.documentElement.requestFullscreen({ navigationUI: 'hide' });
    } catch (e) {
      console.warn('rebound-tanks: full screen was refused (' + e.message + ')');
      return;
    }
    lockLandscape();
  }

  function lockLandscape() {
    if (screen.orientation && screen.orientation.lock)
      screen.orientation.lock('landscape').catch(() => {});  // only some browsers, and only in full screen
  }

  function showFullscreenButton() {
    const on = game.scene === kMenuScene && fullscreenAllowed() && !isFullscreen();
    fullscreenButton.classList.toggle('shown', on);
  }
  fullscreenButton.addEventListener('click', (e) => {
    e.stopPropagation();
    enterFullscreen();
  });
  document.addEventListener('fullscreenchange', showFullscreenButton);

  // The first touch or key (not the game's own full-screen key) asks for
  // full screen once; afterwards the menu's button does. Any touch or key
  // sets the Back entry up again where it is missing (browsers skip entries
  // a page made without the player's touch).
  let firstInput = true;
  function onInput(e) {
    if (e.type === 'keydown' && (e.key === 'F11' || e.key === 'Escape')) return;
    armBack();
    if (!firstInput) return;
    firstInput = false;
    enterFullscreen();
  }
  window.addEventListener('pointerup', onInput, { capture: true });
  window.addEventListener('keydown', onInput, { capture: true });

  // --- Back ------------------------------------------------------------------
  // One history entry of our own above the page's: Back lands on the page's
  // entry, the game takes it (a running match pauses, the pause panel goes to
  // the menu, a menu page goes back a page) and the entry is put back. On
  // the main menu Back leaves the game as it leaves any page.
  // A reload stays on the entry it was on: ours, if it was set up before.
  let armed = !!(history.state && history.state.rebound === 'game');
  function armBack() {
    if (armed) return;
    armed = true;
    history.pushState({ rebound: 'game' }, '');
  }
  window.addEventListener('popstate', () => {
    if (!armed) return;
    armed = false;
    if (game.scene === kMenuScene && (game.menuScreen === 'Main' || game.menuScreen === '')) {
      history.back();
      return;
    }
    if (module && module._rb_page_back) module._rb_page_back();
    armBack();
  });

  // --- Away from the player ------------------------------------------------
  // Held upright, the "turn your phone" prompt covers the game: that pauses
  // a match as a window losing the focus does. (A hidden page reaches the
  // game by itself, as the window being hidden.)
  function tellAway() {
    if (module && module._rb_page_away) module._rb_page_away(upright.matches ? 1 : 0);
  }
  upright.addEventListener('change', tellAway);

  // --- Wake lock -----------------------------------------------------------
  let wakeLock = null;
  let wanted = false;
  async function keepAwake(on) {
    wanted = on;
    if (!('wakeLock' in navigator)) return;
    if (on && !wakeLock && document.visibilityState === 'visible') {
      try {
        wakeLock = await navigator.wakeLock.request('screen');
        wakeLock.addEventListener('release', () => { wakeLock = null; });
        if (!wanted) release();
      } catch (e) {
        wakeLock = null;  // refused (battery saver, no permission): the screen may dim
      }
    } else if (!on) {
      release();
    }
  }
  function release() {
    if (wakeLock) wakeLock.release().catch(() => {});
    wakeLock = null;
  }
  // The browser lets go of the lock when the page is hidden; take it again.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible' && wanted) keepAwake(true);
  });

  // --- The game's state, from its events -----------------------------------
  function gameEvent(e) {
    switch (e.event) {
      case 'scene_loaded':
        game.scene = e.name;
        game.paused = false;
        game.menuScreen = '';
        break;
      case 'menu_screen': game.menuScreen = e.name; break;
      case 'paused': game.paused = true; break;
      case 'resumed': game.paused = false; break;
      default: return;
    }
    game.running = kMatchScenes.test(game.scene) && !game.paused;
    keepAwake(game.running);
    showFullscreenButton();
  }

  // --- Service worker ------------------------------------------------------
  // Before the game's files load: a newer build found waiting (or installed
  // now, when the network answers soon) takes over and the page loads again
  // from it, so one page never runs files of two builds. True when the page
  // is about to load again.
  async function takeNewBuild() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return false;
    // Once per start at most: a build that would not take over is left for
    // the next start instead of loading the page again and again.
    if (sessionStorage.getItem('rebound-took-over')) {
      sessionStorage.removeItem('rebound-took-over');
      return false;
    }
    try {
      const reg = await navigator.serviceWorker.getRegistration();
      if (!reg) return false;
      await Promise.race([reg.update(), new Promise((r) => setTimeout(r, 3000))]).catch(() => {});
      const incoming = reg.installing;
      if (incoming)
        await Promise.race([new Promise((r) => incoming.addEventListener('statechange', () => {
          if (incoming.state !== 'installing') r();
        })), new Promise((r) => setTimeout(r, 30000))]);
      if (!reg.waiting) return false;
      const changed = new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      reg.waiting.postMessage('take-over');
      // Whichever build serves the page then, the new load takes all its
      // files from that one.
      await Promise.race([changed, new Promise((r) => setTimeout(r, 5000))]);
      sessionStorage.setItem('rebound-took-over', '1');
      location.reload();
      return true;
    } catch (e) {
      console.warn('rebound-tanks: could not check for a new version (' + e + ')');
      return false;
    }
  }

  // After the first frame, so the worker's copies come from the browser's
  // cache instead of the network a second time.
  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch((e) => {
      console.warn('rebound-tanks: no offline play (' + e.message + ')');
    });
  }

  // --- Safe area -------------------------------------------------------------
  // The insets a notch or rounded corners take, in the canvas's pixels; the
  // touch controls keep clear of them.
  function safeArea() {
    const s = getComputedStyle(document.getElementById('safe-area'));
    const k = pixelRatio();
    return ['Left', 'Top', 'Right', 'Bottom'].map((side) => (parseFloat(s['padding' + side]) || 0) * k);
  }
  function tellSafeArea() {
    if (module && module._rb_page_safe_area) module._rb_page_safe_area(...safeArea());
  }
  window.addEventListener('resize', tellSafeArea);

  window.ReboundShell = {
    pixelRatio,
    gameEvent,
    takeNewBuild,
    safeArea,
    game,
    // The game is running: tell it what it missed while it loaded.
    started(m) {
      module = m;
      if (upright.matches) tellAway();
      tellSafeArea();
      registerWorker();
      showFullscreenButton();
    },
  };
})();
