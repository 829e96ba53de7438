// The browser joins an online duel that a desktop game hosts: the relay
// server hands out the page and the rooms on one port, a desktop game makes
// the room (a headless client, or a window on a virtual display), and the
// page joins it through ?room=CODE. Both must play the same match to its end.
//   node --test tests/web/online_test.mjs  (REBOUND_WEB_DIR: the browser build,
//   default build-web; REBOUND_PROGRAM: the desktop program, default
//   build/rebound-tanks; REBOUND_SHOTS: a folder to keep screenshots in)
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { chromium, eventLines as lines, root, until as waitFor, webDir } from './harness.mjs';

const program = path.resolve(process.env.REBOUND_PROGRAM || path.join(root, 'build/rebound-tanks'));

let work, server, browser, address;
const children = [];

function start(args, out, command = program) {
  // Each in a process group of its own, so that a window's virtual display goes with it.
  const child = spawn(command, args, { detached: true,
                                       stdio: ['ignore', fs.openSync(out, 'w'), fs.openSync(out + '.err', 'w')] });
  children.push(child);
  return child;
}

function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone already */ }
}

// The page joins room `code`, its autopilot driving player 2; its events and errors are gathered.
async function joinPage(code) {
  const ctx = await browser.newContext({ viewport: { width: 960, height: 540 } });
  const page = await ctx.newPage();
  const events = [], errors = [];
  page.on('console', (m) => {
    const text = m.text();
    // Chromium's own word on a shake asked for before any tap is no fault of the game's.
    if (m.type() === 'error' && !text.startsWith('Blocked call to navigator.vibrate')) errors.push(text);
    if (text.startsWith('{"frame"')) events.push(JSON.parse(text));
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  // Served by the relay itself: the page's own address is the server's.
  await page.goto(`http://${address}/index.html?room=${code}&bots=2&events=console&mute=1`);
  const joined = await waitFor(() => events.find((e) => e.event === 'online_joined'), 'the page to join');
  assert.equal(joined.player, 2);
  return { ctx, page, events, errors };
}

// The two sides' matches, each up to its first match_end, are the same.
function assertSameMatch(seen, hosted) {
  assert.ok(!hosted.some((e) => e.event === 'out_of_step') && !seen.some((e) => e.event === 'out_of_step'),
            'the two sides went out of step');
  const a = match(seen), b = match(hosted);
  const upTo = (list) => list.slice(0, list.findIndex((e) => e.event === 'match_end') + 1);
  assert.ok(upTo(b).length > 0, 'the desktop never reached the end of the match');
  assert.deepEqual(upTo(a), upTo(b));
}

// The match as both sides saw it: from the match's start (the delay event),
// without what only one side sees (its connection's news, how its screen
// lays out the controls and pages), the frame numbers (a window draws frames
// of its own) or the digest events (counted from each program's start).
const kOneSide = new Set(['digest', 'setting', 'room_created', 'touch_layout', 'menu_screen', 'focus', 'button']);
function match(events) {
  const from = events.findIndex((e) => e.event === 'online_delay');
  return events.slice(from).filter((e) => !e.event.startsWith('online_') && !kOneSide.has(e.event))
    .map(({ frame, ...rest }) => rest);
}

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'rebound-tanks.wasm')), `no browser build in ${webDir}`);
  assert.ok(fs.existsSync(program), `no desktop program at ${program}`);
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'rebound-web-online-'));
  server = start(['--server', '0', '--web-root', webDir], path.join(work, 'server.out'));
  address = await waitFor(() => {
    const m = /listening on (\S+)/.exec(fs.readFileSync(path.join(work, 'server.out'), 'utf8'));
    return m && m[1];
  }, 'the server');
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--disable-dev-shm-usage'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });
});

after(async () => {
  if (browser) await browser.close();
  for (const c of children) stop(c);
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('the page joins a desktop-hosted room by ?room= and plays the match in step to its end', async () => {
  const hostEvents = path.join(work, 'host.ev');
  // The desktop's player pauses for two seconds: the page shows whose pause it is.
  const script = path.join(work, 'host.in');
  fs.writeFileSync(script, '4.0 tap Escape\n6.0 tap Escape\n');
  const host = start(['--headless', '--host', '--server', address, '--bots', '1', '--seconds', '240', '--input', script,
                      '--store', path.join(work, 'host-store'), '--events', hostEvents], path.join(work, 'host.out'));
  const hostDone = new Promise((resolve) => host.on('exit', (code) => resolve(code)));
  const code = await waitFor(() => lines(hostEvents).find((e) => e.event === 'room_created')?.code, 'the room');

  const { ctx, page, events, errors } = await joinPage(code);
  const paused = await waitFor(() => events.find((e) => e.event === 'online_pause'), 'the pause in the page');
  assert.equal(paused.player, 1);
  await waitFor(() => events.find((e) => e.event === 'menu_screen' && e.name === 'pause'), 'the pause panel');
  const shot = await page.screenshot();
  if (process.env.REBOUND_SHOTS) fs.writeFileSync(path.join(process.env.REBOUND_SHOTS, 'online-player-1-paused.png'), shot);
  const resumed = await waitFor(() => events.find((e) => e.event === 'online_resume'), 'the resume in the page');
  assert.equal(resumed.player, 1);
  await waitFor(() => events.find((e) => e.event === 'match_end'), 'the end of the match in the page', 240000);
  // With a script the desktop's run plays on after the match: it is ended here.
  const desktop = await waitFor(() => {
    const all = lines(hostEvents);
    return all.some((e) => e.event === 'match_end') && all;
  }, 'the end of the match on the desktop', 60000);
  assertSameMatch(events, desktop);
  stop(host);
  await hostDone;
  assert.deepEqual(errors, []);
  await ctx.close();
});

test('a desktop window hosts, the page joins, and the two play the duel in step to its end', async () => {
  const hostEvents = path.join(work, 'window.ev');
  // A window on a virtual display of its own, as a player's would be.
  const host = start(['-a', '-s', '-screen 0 1280x720x24', program, '--host', '--server', address, '--bots', '1',
                      '--mute', '--size', '800x450', '--store', path.join(work, 'window-store'), '--events', hostEvents],
                     path.join(work, 'window.out'), 'xvfb-run');
  const code = await waitFor(() => lines(hostEvents).find((e) => e.event === 'room_created')?.code, 'the room', 90000);
  const { ctx, events, errors } = await joinPage(code);
  await waitFor(() => events.find((e) => e.event === 'match_end'), 'the end of the match in the page', 240000);
  const desktop = await waitFor(() => {
    const all = lines(hostEvents);
    return all.some((e) => e.event === 'match_end') && all;
  }, 'the end of the match in the window', 60000);
  assertSameMatch(events, desktop);
  assert.ok(desktop.some((e) => e.event === 'scene_loaded' && e.name === 'MobilMenu'),
            'the window went from its menu into the match');
  stop(host);
  assert.deepEqual(errors, []);
  await ctx.close();
});
