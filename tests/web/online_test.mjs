// The browser joins an online duel that a desktop game hosts: the relay
// server hands out the page and the rooms on one port, a headless desktop
// client makes the room, and the page joins it through ?room=CODE. Both
// must play the same match to its end.
//   node --test tests/web/online_test.mjs  (REBOUND_WEB_DIR: the browser build,
//   default build-web; REBOUND_PROGRAM: the desktop program, default
//   build/rebound-tanks)
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const webDir = path.resolve(process.env.REBOUND_WEB_DIR || path.join(root, 'build-web'));
const program = path.resolve(process.env.REBOUND_PROGRAM || path.join(root, 'build/rebound-tanks'));
const { chromium } = await import(
  pathToFileURL(path.join(webDir, 'npm/node_modules/playwright-core/index.mjs')).href);

let work, server, browser, address;
const children = [];

function start(args, out) {
  const child = spawn(program, args, { stdio: ['ignore', fs.openSync(out, 'w'), fs.openSync(out + '.err', 'w')] });
  children.push(child);
  return child;
}

async function waitFor(check, what, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = check();
    if (found) return found;
    assert.ok(Date.now() < end, 'timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

function lines(file) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}

// The match as both sides saw it: from the match's start (the delay event),
// without what only one side sees (its connection's news, how its screen
// lays out the controls and pages), the frame numbers (a window draws frames
// of its own) or the digest events (counted from each program's start).
const kOneSide = new Set(['digest', 'setting', 'room_created', 'touch_layout', 'menu_screen', 'focus']);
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
  for (const c of children) if (c.exitCode === null) c.kill('SIGKILL');
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('the page joins a desktop-hosted room by ?room= and plays the match in step to its end', async () => {
  const hostEvents = path.join(work, 'host.ev');
  const host = start(['--headless', '--host', '--server', address, '--bots', '1', '--seconds', '240',
                      '--store', path.join(work, 'host-store'), '--events', hostEvents], path.join(work, 'host.out'));
  const hostDone = new Promise((resolve) => host.on('exit', (code) => resolve(code)));
  const code = await waitFor(() => lines(hostEvents).find((e) => e.event === 'room_created')?.code, 'the room');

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
  await waitFor(() => events.find((e) => e.event === 'match_end'), 'the end of the match in the page', 240000);
  assert.equal(await hostDone, 0, fs.readFileSync(path.join(work, 'host.out.err'), 'utf8'));
  const desktop = lines(hostEvents);
  assert.ok(!desktop.some((e) => e.event === 'out_of_step') && !events.some((e) => e.event === 'out_of_step'),
            'the two sides went out of step');
  const seen = match(events), hosted = match(desktop);
  const end = seen.findIndex((e) => e.event === 'match_end');
  assert.deepEqual(seen.slice(0, end + 1), hosted.slice(0, hosted.findIndex((e) => e.event === 'match_end') + 1));
  assert.deepEqual(errors, []);
  await ctx.close();
});
