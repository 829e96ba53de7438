// Online duels begun from the page's own menu, against desktop games, through
// a relay that also hands out the page: the page HOSTs on a phone-sized
// screen (its page shows the code and the ?room= link to share) and a
// headless desktop game joins the code; then a desktop game hosts and the
// page JOINs by the code typed on the keyboard. Each pair plays the match to
// its end in step. A ?room= link opens JOIN, where a refusal is read.
//   node --test tests/web/online_menu_test.mjs  (REBOUND_WEB_DIR, REBOUND_PROGRAM,
//   REBOUND_SHOTS as for the other browser tests)
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { eventLines as lines, launch, root, screenshot, until, waitForEvent, webDir } from './harness.mjs';

const program = path.resolve(process.env.REBOUND_PROGRAM || path.join(root, 'build/rebound-tanks'));
let work, browser, address;
const children = [];

function start(args, name) {
  const out = path.join(work, name);
  const child = spawn(program, args, { stdio: ['ignore', fs.openSync(out, 'w'), fs.openSync(out + '.err', 'w')] });
  children.push(child);
  child.done = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  return child;
}

// A headless desktop game that plays its side with the autopilot.
function desktop(name, role) {
  const events = path.join(work, name + '.ev');
  const child = start(['--headless', ...role, '--server', address, '--bots', '1', '--seconds', '240',
                       '--store', path.join(work, name + '-store'), '--events', events], name + '.out');
  child.events = () => lines(events);
  child.err = () => fs.readFileSync(path.join(work, name + '.out.err'), 'utf8');
  return child;
}

// The page, served by the relay itself, its own player driven by the autopilot.
async function page(viewport, query = '') {
  const ctx = await browser.newContext({ viewport });
  const p = await ctx.newPage();
  const run = { ctx, page: p, errors: [], events: [] };
  p.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error' && !text.startsWith('Blocked call to navigator.vibrate')) run.errors.push(text);
    if (text.startsWith('{"frame"')) run.events.push(JSON.parse(text));
  });
  p.on('pageerror', (e) => run.errors.push(String(e)));
  await p.goto(`http://${address}/index.html?bots=1&events=console&mute=1${query}`);
  return run;
}

// Clicks a button where the page's latest announcement of `screen` puts it.
async function click(run, screen, name) {
  const shown = await waitForEvent(run, (e) => e.event === 'menu_screen' && e.name === screen);
  const b = shown.buttons.find((x) => x.name === name);
  assert.ok(b, `${screen} offers no ${name}: ${shown.buttons.map((x) => x.name)}`);
  await run.page.mouse.click(b.x + b.w / 2, b.y + b.h / 2);
  return run.events.length;
}

function outcome(events) {
  return events.filter((e) => e.event === 'round_end' || e.event === 'match_end').map(({ frame, t, ...rest }) => rest);
}

async function playedInStep(run, other) {
  await waitForEvent(run, (e) => e.event === 'match_end', 240000);
  assert.equal(await other.done, 0, other.err());
  const theirs = other.events();
  assert.ok(!theirs.some((e) => e.event === 'out_of_step') && !run.events.some((e) => e.event === 'out_of_step'),
            'the two sides went out of step');
  const mine = outcome(run.events);
  assert.deepEqual(mine, outcome(theirs).slice(0, mine.length));
  assert.deepEqual(run.errors, []);
}

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, 'rebound-tanks.wasm')), `no browser build in ${webDir}`);
  assert.ok(fs.existsSync(program), `no desktop program at ${program}`);
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'rebound-web-online-menu-'));
  start(['--server', '0', '--web-root', webDir], 'server.out');
  address = await until(() => /listening on (\S+)/.exec(fs.readFileSync(path.join(work, 'server.out'), 'utf8'))?.[1],
                        'the server');
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  for (const c of children) if (c.exitCode === null) c.kill('SIGKILL');
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test('the page hosts from its menu, shows the code and its link, and a desktop game joins it', async () => {
  const run = await page({ width: 844, height: 390 });
  await click(run, 'Main', '2 PLAYERS');
  await click(run, 'Select Color', 'ONLINE');
  const from = await click(run, 'Online', 'HOST');
  const made = await waitForEvent(run, (e) => e.event === 'room_created', 60000, from);
  // The page's server is the one that served it; its link joins the room.
  const link = await waitForEvent(run, (e) => e.event === 'online_link', 30000, from);
  assert.equal(link.link, `http://${address}/index.html?room=${made.code}`);
  await waitForEvent(run, (e) => e.event === 'menu_screen' && e.name === 'Online Host', 30000, from);
  await screenshot(run, 'online-host-844x390');

  const guest = desktop('guest', ['--join', made.code]);
  assert.equal((await waitForEvent(run, (e) => e.event === 'online_joined', 60000, from)).player, 1);
  await playedInStep(run, guest);
  await run.ctx.close();
});

test('the page joins a desktop-hosted room by the code typed on its JOIN page', async () => {
  const host = desktop('host', ['--host']);
  const code = await until(() => host.events().find((e) => e.event === 'room_created')?.code, 'the room');
  const run = await page({ width: 1280, height: 720 });
  await click(run, 'Main', '2 PLAYERS');
  await click(run, 'Select Color', 'ONLINE');
  // Another colour than the host's, which keeps the stored one.
  await click(run, 'Online', 'P1 Right');
  const from = await click(run, 'Online', 'JOIN');
  await waitForEvent(run, (e) => e.event === 'menu_screen' && e.name === 'Online Join', 30000, from);
  await run.page.keyboard.type(code.slice(0, 4).toLowerCase() + '-' + code.slice(4));
  await screenshot(run, 'online-join-1280x720');
  await run.page.keyboard.press('Enter');
  const asked = await waitForEvent(run, (e) => e.event === 'online_join_asked', 30000, from);
  assert.equal(asked.code, code);
  assert.equal((await waitForEvent(run, (e) => e.event === 'online_joined', 60000, from)).player, 2);
  await playedInStep(run, host);
  await run.ctx.close();
});

test('a ?room= link with a wrong code opens JOIN, says why and keeps the code for another try', async () => {
  const run = await page({ width: 844, height: 390 }, '&room=zzzz-zzzz');
  const shown = await waitForEvent(run, (e) => e.event === 'online_menu', 60000);
  assert.equal(shown.page, 'join');
  const refused = await waitForEvent(run, (e) => e.event === 'online_refused', 60000);
  assert.equal(refused.reason, 'wrong_code');
  await waitForEvent(run, (e) => e.event === 'menu_screen' && e.name === 'Online Join', 30000);
  await screenshot(run, 'online-join-refused-844x390');
  // JOIN again asks the same server for the same code.
  const from = await click(run, 'Online Join', 'JOIN');
  assert.equal((await waitForEvent(run, (e) => e.event === 'online_join_asked', 30000, from)).code, 'ZZZZZZZZ');
  assert.equal((await waitForEvent(run, (e) => e.event === 'online_refused', 30000, from)).reason, 'wrong_code');
  assert.deepEqual(run.errors, []);
  await run.ctx.close();
});
