// The browser build in headless Chromium: the page loads cleanly and draws, a
// seeded bot duel plays to its end, two fingers drive both tanks at once and
// their engines are heard, one on each side,
// computer tanks steer with the browser's navigation library, settings
// survive a reload, and a damaged settings file still starts the game on
// defaults.
//   node --test tests/web/browser_test.mjs     (REBOUND_WEB_DIR: the build,
//   default build-web; REBOUND_SHOTS: a folder to keep screenshots in)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import * as harness from './harness.mjs';
import { colours, screenshot, waitForEvent } from './harness.mjs';

const kSettings = '/home/web_user/.config/rebound-tanks/settings.json';

let server, base, browser;

before(async () => {
  server = await harness.serve();
  base = server.base;
  browser = await harness.launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Opens the page in a context of its own (or the given one).
async function open(query, context) {
  const ctx = context || (await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true }));
  return harness.open(ctx, base + query);
}

test('the page loads without a console error and draws the menu', async () => {
  const run = await open('?events=console');
  await run.page.waitForTimeout(1500);
  const img = await screenshot(run, 'menu');
  assert.ok(colours(img) > 20, 'the first screen looks blank');
  assert.deepEqual(run.errors, []);
  await run.ctx.close();
});

// The same matches as the desktop, bit for bit: the digest streams the
// desktop tests pin in digests.json, for a duel and a single-player game.
test('seeded matches give the desktop\'s digests, tick for tick', async () => {
  const pinned = JSON.parse(fs.readFileSync(path.join(harness.root, 'tests/web/digests.json'), 'utf8'));
  for (const c of pinned.cases) {
    const query = new URLSearchParams({ ...c.args, events: 'console', mute: '1' });
    const run = await open('?' + query.toString());
    const last = Number(c.digests[c.digests.length - 1].split(' ')[0]);
    await waitForEvent(run, (e) => e.event === 'digest' && e.tick >= last, 300000);
    const got = run.events.filter((e) => e.event === 'digest').map((e) => `${e.tick} ${e.digest}`);
    assert.deepEqual(got.slice(0, c.digests.length), c.digests, c.name);
    assert.deepEqual(run.errors, []);
    await run.ctx.close();
  }
});

test('a seeded bot duel plays to the end of the match and shows the winner screen', async () => {
  const run = await open('?scene=2Player&bots=both&seed=5&events=console');
  const started = await waitForEvent(run, (e) => e.event === 'round_start');
  assert.equal(started.round, 1);
  await run.page.waitForTimeout(4000);
  assert.ok(colours(await screenshot(run, 'duel')) > 20, 'the duel looks blank');
  const end = await waitForEvent(run, (e) => e.event === 'match_end', 240000);
  assert.ok([1, 2].includes(end.winner), 'match_end names a winner: ' + JSON.stringify(end));
  await waitForEvent(run, (e) => e.event === 'winner_screen', 30000);
  // The winner screen comes with an advert over it, which closes by itself.
  await run.page.waitForTimeout(1000);
  if (run.events.some((e) => e.event === 'advert_shown'))
    await waitForEvent(run, (e) => e.event === 'advert_closed', 30000);
  await run.page.waitForTimeout(1000);
  assert.ok(colours(await screenshot(run, 'winner')) > 20, 'the winner screen looks blank');
  assert.deepEqual(run.errors, []);
  await run.ctx.close();
});

// Listens in on what the page sends to its speakers: everything connected to
// a sound context's output also feeds a left and a right analyser.
function tapSpeakers() {
  const connect = AudioNode.prototype.connect;
  const taps = new Map();
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      let tap = taps.get(target.context);
      if (!tap) {
        const ctx = target.context;
        const split = ctx.createChannelSplitter(2);
        const sides = [ctx.createAnalyser(), ctx.createAnalyser()];
        sides.forEach((a, i) => {
          a.fftSize = 32768;
          connect.call(split, a, i);
        });
        tap = { split, sides };
        taps.set(ctx, tap);
      }
      connect.call(this, tap.split, ...rest);
    }
    return connect.call(this, target, ...rest);
  };
  // RMS of the left, the right and the left minus the right channel over the
  // last analyser window, loudest context first.
  window.reboundSpeakers = () => [...taps.values()].map(({ sides }) => {
    const [l, r] = sides.map((a) => {
      const b = new Float32Array(a.fftSize);
      a.getFloatTimeDomainData(b);
      return b;
    });
    const rms = (f) => Math.sqrt(l.reduce((s, _, i) => s + f(i) ** 2, 0) / l.length);
    return { left: rms((i) => l[i]), right: rms((i) => r[i]), difference: rms((i) => l[i] - r[i]) };
  }).sort((a, b) => b.left + b.right - a.left - a.right);
}

test('two fingers on the two halves drive both tanks at once, and the first touch starts the sound', async () => {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  await ctx.addInitScript(tapSpeakers);
  const run = await open('?scene=2Player&seed=5&events=console&trace=0.25', ctx);
  const start = await waitForEvent(run, (e) => e.event === 'round_start');
  // Tanks are held while the round's banner shows.
  const ready = await waitForEvent(run, (e) => e.event === 'snapshot' && e.t >= start.t + 3.5, 60000);
  const before = ready.tanks;
  const cdp = await run.ctx.newCDPSession(run.page);
  // Each player pushes their stick up and towards the middle: both axes
  // non-zero, so each tank turns to that heading and drives.
  const sticks = [{ x: 150, y: 570, id: 1, dx: 7 }, { x: 1130, y: 570, id: 2, dx: -7 }];
  const at = (step) => sticks.map((p) => ({ x: p.x + p.dx * step, y: p.y - 7 * step, id: p.id }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let step = 1; step <= 8; ++step) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(step) });
    await run.page.waitForTimeout(50);
  }
  const heldFrom = run.events.length;
  await run.page.waitForTimeout(1000);
  // Two engines at the two sides of the screen: heard, and heard apart.
  const [speakers] = await run.page.evaluate(() => window.reboundSpeakers());
  assert.ok(speakers, 'nothing was connected to the speakers');
  assert.ok(speakers.left > 0.005 && speakers.right > 0.005, 'engines heard: ' + JSON.stringify(speakers));
  assert.ok(speakers.difference > 0.05 * (speakers.left + speakers.right),
            'the two sides differ: ' + JSON.stringify(speakers));
  await run.page.waitForTimeout(500);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const moved = run.events.slice(heldFrom).filter((e) => e.event === 'snapshot').pop();
  assert.ok(moved, 'no snapshot while the fingers were down');
  for (const tank of before) {
    const now = moved.tanks.find((t) => t.player === tank.player);
    const d = Math.hypot(now.position[0] - tank.position[0], now.position[2] - tank.position[2]);
    const turn = Math.abs(((now.heading - tank.heading + 540) % 360) - 180);
    assert.ok(d > 0.5 || turn > 10,
              `tank ${tank.player} moved ${d.toFixed(2)} and turned ${turn.toFixed(1)} degrees while its stick was held`);
  }
  const sound = await run.page.evaluate(() => Module.reboundAudioContexts().map((c) => c.state));
  assert.ok(sound.length > 0 && sound.every((s) => s === 'running'), 'sound after the first touch: ' + sound);
  assert.deepEqual(run.errors, []);
  await run.ctx.close();
});

test('computer tanks find their way with the browser\'s navigation library', async () => {
  const run = await open('?scene=1Player&bots=1&seed=3&events=console&trace=1');
  const wave = await waitForEvent(run, (e) => e.event === 'wave_start', 60000);
  const computer = (e) => e.tanks.filter((t) => t.player !== 1 && t.active);
  const first = await waitForEvent(run, (e) => e.event === 'snapshot' && e.t >= wave.t && computer(e).length > 0);
  const later = await waitForEvent(run, (e) => e.event === 'snapshot' && e.t >= first.t + 2, 60000);
  const a = computer(first)[0], b = later.tanks.find((t) => t.player === a.player);
  const d = Math.hypot(b.position[0] - a.position[0], b.position[2] - a.position[2]);
  assert.ok(d > 2, `the computer tank moved ${d.toFixed(2)} in two seconds`);
  assert.deepEqual(run.errors, []);
  await run.ctx.close();
});

// Clicks the middle of a button the game listed in its last "menu_screen".
async function click(run, screen, pattern) {
  const button = screen.buttons.find((b) => pattern.test(b.name));
  assert.ok(button, `no button ${pattern} on ${screen.name}: ` + screen.buttons.map((b) => b.name));
  await run.page.mouse.click(button.x + button.w / 2, button.y + button.h / 2);
}

test('a setting changed in the menu survives a reload', async () => {
  const run = await open('?events=console');
  const main = await waitForEvent(run, (e) => e.event === 'menu_screen' && e.name === 'Main', 30000);
  await click(run, main, /^SETTINGS$/);
  const settings = await waitForEvent(run, (e) => e.event === 'menu_screen' && e.name === 'Settings', 30000);
  await click(run, settings, /^Night$/);
  const write = await waitForEvent(run, (e) => e.event === 'setting' && e.key === 'night_mode', 20000);
  assert.equal(write.value, 1, 'night switched on');
  await run.page.waitForTimeout(500);
  // A new page load of the same site: the duel's arena comes up at night.
  run.events.length = 0;
  await run.page.goto(base + '?scene=2Player&seed=5&events=console');
  await run.page.waitForFunction(() => window.reboundFirstFrameMs !== undefined, null, { timeout: 60000 });
  const stored = JSON.parse(await run.page.evaluate((f) => FS.readFile(f, { encoding: 'utf8' }), kSettings));
  assert.equal(stored.night_mode, 1);
  const theme = await waitForEvent(run, (e) => e.event === 'theme', 30000);
  assert.equal(theme.night, true, 'the arena after the reload is drawn at night');
  assert.deepEqual(run.errors, []);
  await run.ctx.close();
});

test('a damaged stored settings file is kept aside and the game starts on defaults', async () => {
  const run = await open('?scene=2Player&seed=5&events=console');
  await run.page.evaluate((f) => new Promise((resolve, reject) => {
    FS.mkdirTree(f.slice(0, f.lastIndexOf('/')));
    FS.writeFile(f, '{"night_mode": 1, "p1_color": ');
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }), kSettings);
  run.errors.length = 0;
  run.events.length = 0;
  await run.page.reload();
  await run.page.waitForFunction(() => window.reboundFirstFrameMs !== undefined, null, { timeout: 60000 });
  const theme = await waitForEvent(run, (e) => e.event === 'theme', 30000);
  assert.equal(theme.night, false, 'defaults: day');
  assert.ok(run.errors.some((l) => /were damaged; kept them as/.test(l)), 'one clear line: ' + run.errors);
  const kept = await run.page.evaluate((f) => FS.readFile(f + '.damaged', { encoding: 'utf8' }), kSettings);
  assert.equal(kept, '{"night_mode": 1, "p1_color": ');
  await run.ctx.close();
});
