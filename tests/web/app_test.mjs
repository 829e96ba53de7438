// The page as an app on a phone-sized headless Chromium: installable, sent
// compressed, playable offline after one visit, replaced whole by a new
// build, filling the screen at any shape, asking for full screen on the
// first tap, and pausing a match on Back, when hidden and when held upright.
//   node --test tests/web/app_test.mjs   (REBOUND_WEB_DIR, REBOUND_SHOTS as in browser_test.mjs)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';

import { colours, firstFrame, launch, launchProfile, open, root, screenshot, serve, waitForEvent, webDir }
  from './harness.mjs';

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
let server, browser;

before(async () => {
  server = await serve(webDir);
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Waits until the service worker controls the page and holds its files.
const offlineReady = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller)
    await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
});

// A running duel: the round has begun and the tanks are free to move.
async function duel(ctx) {
  const run = await open(ctx, server.base + '?scene=2Player&seed=5&events=console');
  const start = await waitForEvent(run, (e) => e.event === 'round_start');
  await waitForEvent(run, (e) => e.t >= start.t + 1);
  return run;
}

test('Chromium finds nothing that stops the page being installed', async () => {
  const ctx = await launchProfile(phone);
  const run = await open(ctx, server.base + '?events=console');
  await offlineReady(run.page);
  const cdp = await ctx.newCDPSession(run.page);
  assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const { icons, display, orientation } = JSON.parse(manifest.data);
  assert.equal(display, 'fullscreen');
  assert.equal(orientation, 'landscape');
  // Every icon the manifest and the page name is there, at its size.
  const touch = await run.page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]').href);
  for (const [src, side] of [...icons.map((i) => [i.src, Number(i.sizes.split('x')[0])]), [touch, 180]]) {
    const size = await run.page.evaluate(async (u) => {
      const img = await createImageBitmap(await (await fetch(u)).blob());
      return [img.width, img.height];
    }, new URL(src, server.base).href);
    assert.deepEqual(size, [side, side], src);
  }
  assert.deepEqual(run.errors, []);
  await ctx.close();
});

test('a first visit comes compressed and a second one offline from the service worker', async () => {
  const ctx = await browser.newContext(phone);
  const page = await ctx.newPage();
  const wire = [];
  page.on('response', (r) => wire.push(r));
  const run = await open(ctx, server.base + '?events=console');
  const wasm = wire.find((r) => r.url().endsWith('rebound-tanks.wasm'));
  assert.match((await wasm.allHeaders())['content-encoding'] || '', /^(br|gzip)$/);
  await offlineReady(run.page);

  await ctx.setOffline(true);
  wire.length = 0;
  run.events.length = 0;
  await page.reload();
  await firstFrame(page);
  await waitForEvent(run, (e) => e.event === 'menu_screen' && e.name === 'Main', 30000);
  await page.waitForTimeout(1000);
  assert.ok(colours(await screenshot(run, 'offline-menu')) > 20, 'the menu drawn offline looks blank');
  const game = wire.filter((r) => /rebound-tanks\.(js|wasm|data)$/.test(r.url()));
  assert.equal(game.length, 3);
  for (const r of game) assert.ok(r.fromServiceWorker(), r.url() + ' came from the network');
  assert.deepEqual(run.errors, []);
  await ctx.close();
});

// One GET from the server, the body decoded as the browser would.
function get(url, headers) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => {
        const raw = Buffer.concat(parts);
        const coding = res.headers['content-encoding'];
        const body = coding === 'br' ? zlib.brotliDecompressSync(raw)
          : coding === 'gzip' ? zlib.gunzipSync(raw) : raw;
        resolve({ status: res.statusCode, headers: res.headers, body: body.toString() });
      });
    }).on('error', reject);
  });
}

// A rebuild right after a visit: the file changes within the same second
// and to the same size. The browser asks again with what the server gave
// it (Chromium checks a worker's script by its date alone); it must get the
// new file, or its service worker never sees the new build. And a
// compressed copy follows its file even when the file keeps its old time
// (as a copy that keeps times would), since the server sends it first.
test('a file changed within the same second is never sent as it was', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rebound-serve-'));
  const file = path.join(dir, 'page.js');
  fs.writeFileSync(path.join(dir, 'rebound-tanks.wasm'), 'not a program');
  fs.writeFileSync(file, 'first');
  const copyServer = await serve(dir);
  const url = copyServer.base + 'page.js';
  const stamp = () => execFileSync('python3', [path.join(root, 'scripts/web/finish_page.py'),
                                              path.join(root, 'app/web/sw.js'), dir, 'page.js']);
  try {
    // Both versions well inside one second.
    while (Date.now() % 1000 > 100) await new Promise((r) => setTimeout(r, 10));
    fs.writeFileSync(file, 'a'.repeat(4000));
    const first = await get(url, {});
    assert.equal(first.body, 'a'.repeat(4000));
    fs.writeFileSync(file, 'b'.repeat(4000));
    const asked = [['If-None-Match', first.headers.etag], ['If-Modified-Since', first.headers['last-modified']]];
    for (const [name, value] of asked.filter(([, v]) => v)) {
      const again = await get(url, { [name]: value });
      assert.equal(again.status, 200, name);
      assert.equal(again.body, 'b'.repeat(4000), name);
    }

    stamp();
    const { mtime, atime } = fs.statSync(file);
    fs.writeFileSync(file, 'c'.repeat(4000));
    fs.utimesSync(file, atime, mtime);
    stamp();
    for (const e of ['br', 'gzip']) {
      const packed = await get(url, { 'Accept-Encoding': e });
      assert.equal(packed.headers['content-encoding'], e);
      assert.equal(packed.body, 'c'.repeat(4000), e);
    }
  } finally {
    copyServer.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// A copy of the build's page in a folder of its own that the test can
// rebuild: `change` edits a file and stamps the service worker again the
// way the build does (or leaves it, for a server caught mid-copy).
function pageCopy() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rebound-page-'));
  const sw = fs.readFileSync(path.join(webDir, 'sw.js'), 'utf8');
  const names = JSON.parse(/const FILES = (.*);/.exec(sw)[1]).map(([n]) => n);
  for (const n of names) fs.copyFileSync(path.join(webDir, n), path.join(dir, n));
  const stamp = () => execFileSync('python3', [path.join(root, 'scripts/web/finish_page.py'),
                                              path.join(root, 'app/web/sw.js'), dir, ...names]);
  stamp();
  return {
    dir,
    change(file, text, restamp = true) {
      fs.appendFileSync(path.join(dir, file), text);
      if (restamp) stamp();
      else for (const packed of ['.br', '.gz']) fs.rmSync(path.join(dir, file + packed), { force: true });
    },
  };
}

test('a new build replaces the old one whole, and a half-copied one is never taken', async () => {
  const copy = pageCopy();
  const copyServer = await serve(copy.dir);
  const ctx = await browser.newContext(phone);
  try {
    const run = await open(ctx, copyServer.base + '?events=console');
    await offlineReady(run.page);
    const builds = () =>
      run.page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('rebound-tanks-')));
    const [first] = await builds();

    // The browser has found the new build (here at once; a page start waits
    // a few seconds for that, and takes it on a later start otherwise).
    const found = () => run.page.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      await reg.update().catch(() => {});
      const w = reg.installing || reg.waiting;
      if (w && w.state === 'installing')
        await new Promise((r) => w.addEventListener('statechange', () => w.state !== 'installing' && r()));
    });
    copy.change('shell.js', '\nwindow.reboundBuild = 2;\n');
    await found();
    // Taken on the next start (a busy machine may leave it for the one after).
    for (let tries = 3; ; --tries) {
      await run.page.reload();
      const taken = await run.page.waitForFunction(() => window.reboundBuild === 2, null, { timeout: 20000 })
        .then(() => true, () => false);
      if (taken) break;
      assert.ok(tries > 1, 'the new build was never taken');
    }
    await firstFrame(run.page);
    const second = await builds();
    assert.equal(second.length, 1, 'one build kept: ' + second);
    assert.notEqual(second[0], first);

    // The server has the new worker and page script, but the program is a
    // stale copy that fails its digest: the running build stays.
    copy.change('page.js', '\nwindow.reboundBuild = 3;\n');
    copy.change('rebound-tanks.js', '\n// stale\n', false);
    await found();
    await run.page.reload();
    await firstFrame(run.page);
    await run.page.waitForTimeout(2000);
    assert.equal(await run.page.evaluate(() => window.reboundBuild), 2, 'the checked build runs on');
    assert.deepEqual(await builds(), second);
  } finally {
    await ctx.close();
    copyServer.close();
    fs.rmSync(copy.dir, { recursive: true, force: true });
  }
});

// Fraction of 64 points along a line of the picture that are not black.
function lit(img, pick) {
  let n = 0;
  for (let i = 0; i < 64; ++i) {
    const [x, y] = pick(i / 63);
    const at = (Math.round(y) * img.width + Math.round(x)) * img.channels;
    if (img.data[at] + img.data[at + 1] + img.data[at + 2] > 30) ++n;
  }
  return n / 64;
}

test('the canvas fills the window at every shape, at the capped pixel density', async () => {
  for (const [width, height, scale] of [[844, 390, 3], [1280, 720, 1], [2560, 1080, 1]]) {
    const ctx = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: scale > 1 });
    const run = await duel(ctx);
    const fit = await run.page.evaluate(() => {
      const r = canvas.getBoundingClientRect();
      return { x: r.x, y: r.y, w: r.width, h: r.height, pw: canvas.width, ph: canvas.height,
               ratio: window.ReboundShell.pixelRatio() };
    });
    const name = `${width}x${height}`;
    assert.deepEqual([fit.x, fit.y, fit.w, fit.h], [0, 0, width, height], name);
    assert.ok(Math.abs(fit.pw - width * fit.ratio) <= 1 && Math.abs(fit.ph - height * fit.ratio) <= 1,
              `${name}: ${fit.pw}x${fit.ph} pixels at ratio ${fit.ratio}`);
    assert.ok(fit.ratio <= Math.min(scale, 2), `${name}: ratio ${fit.ratio} at device scale ${scale}`);
    // No bars: every edge of the picture has something drawn on it.
    const img = await screenshot(run, 'duel-' + name);
    const W = img.width - 2, H = img.height - 2;
    for (const [side, pick] of [['left', (f) => [1, f * H]], ['right', (f) => [W, f * H]],
                                ['top', (f) => [f * W, 1]], ['bottom', (f) => [f * W, H]]])
      assert.ok(lit(img, pick) > 0.5, `${name}: the ${side} edge is bare`);
    assert.deepEqual(run.errors, []);
    await ctx.close();
  }
});

test('the first tap asks for full screen', async () => {
  const ctx = await browser.newContext(phone);
  await ctx.addInitScript(() => {
    const ask = Element.prototype.requestFullscreen;
    window.reboundFullscreenAsked = 0;
    Element.prototype.requestFullscreen = function (...a) {
      ++window.reboundFullscreenAsked;
      return ask.apply(this, a);
    };
  });
  const run = await open(ctx, server.base + '?events=console');
  await waitForEvent(run, (e) => e.event === 'menu_screen' && e.name === 'Main', 30000);
  assert.equal(await run.page.evaluate(() => window.reboundFullscreenAsked), 0, 'not before a tap');
  await run.page.touchscreen.tap(60, 60);
  await run.page.waitForFunction(() => window.reboundFullscreenAsked === 1, null, { timeout: 10000 });
  await run.page.touchscreen.tap(60, 60);
  await run.page.waitForTimeout(500);
  assert.equal(await run.page.evaluate(() => window.reboundFullscreenAsked), 1, 'only the first tap asks');
  await ctx.close();
});

test('Back pauses a running match and a second Back goes to the menu, staying on the page', async () => {
  const ctx = await browser.newContext(phone);
  const run = await duel(ctx);
  await run.page.touchscreen.tap(422, 200);  // a first touch, as a player's (on no button)
  const url = run.page.url();
  await run.page.waitForTimeout(500);
  assert.equal(run.events.filter((e) => e.event === 'paused').length, 0, 'the touch paused nothing');
  const from = run.events.length;
  await run.page.evaluate(() => history.back());
  await waitForEvent(run, (e) => e.event === 'paused', 10000, from);
  await run.page.waitForTimeout(1000);  // the panel has slid in
  await run.page.evaluate(() => history.back());
  await waitForEvent(run, (e) => e.event === 'scene_loaded' && e.name === 'MobilMenu', 10000, from);
  assert.equal(run.page.url(), url);
  assert.deepEqual(run.errors, []);
  await ctx.close();
});

test('after a reload Back still pauses, and the page adds no second history entry', async () => {
  const ctx = await browser.newContext(phone);
  const run = await duel(ctx);
  await run.page.touchscreen.tap(422, 200);
  const length = await run.page.evaluate(() => history.length);
  run.events.length = 0;
  await run.page.reload();
  await firstFrame(run.page);
  const start = await waitForEvent(run, (e) => e.event === 'round_start');
  await waitForEvent(run, (e) => e.t >= start.t + 1);
  await run.page.touchscreen.tap(422, 200);
  assert.equal(await run.page.evaluate(() => history.length), length);
  const from = run.events.length;
  await run.page.evaluate(() => history.back());
  await waitForEvent(run, (e) => e.event === 'paused', 10000, from);
  assert.deepEqual(run.errors, []);
  await ctx.close();
});

test('hiding the page pauses a running match', async () => {
  const ctx = await browser.newContext(phone);
  const run = await duel(ctx);
  const from = run.events.length;
  await run.page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await waitForEvent(run, (e) => e.event === 'paused', 10000, from);
  assert.deepEqual(run.errors, []);
  await ctx.close();
});

test('turning the phone upright pauses a running match under the prompt', async () => {
  const ctx = await browser.newContext(phone);
  const run = await duel(ctx);
  const from = run.events.length;
  await run.page.setViewportSize({ width: 390, height: 844 });
  await waitForEvent(run, (e) => e.event === 'paused', 10000, from);
  assert.equal(await run.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'flex');
  await screenshot(run, 'duel-390x844');
  // Turned back, the match waits for the player on its pause panel.
  await run.page.setViewportSize({ width: 844, height: 390 });
  await run.page.waitForTimeout(1000);
  assert.equal(run.events.slice(from).filter((e) => e.event === 'resumed').length, 0);
  assert.deepEqual(run.errors, []);
  await ctx.close();
});
