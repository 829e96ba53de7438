// What the browser tests share: the build served by scripts/web/serve.py on
// a free port of this machine's loopback, headless Chromium (Debian's, driven
// by playwright-core), pages that record their console errors and the game's
// events, and a look at screenshots.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { decodePng } from './png.mjs';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webDir = path.resolve(process.env.REBOUND_WEB_DIR || path.join(root, 'build-web'));
const shots = process.env.REBOUND_SHOTS || '';
export const { chromium } = await import(
  pathToFileURL(path.join(webDir, 'npm/node_modules/playwright-core/index.mjs')).href);

export const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                             '--disable-dev-shm-usage'];
if (process.getuid && process.getuid() === 0) chromiumArgs.push('--no-sandbox');
export const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';

// A build folder served as `scripts/web.sh --serve` serves it.
export async function serve(dir = webDir) {
  assert.ok(fs.existsSync(path.join(dir, 'rebound-tanks.wasm')), `no browser build in ${dir}`);
  const child = spawn('python3', [path.join(root, 'scripts/web/serve.py'), dir, '0', '127.0.0.1'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /on port (\d+)/.exec(out);
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', (code) => reject(new Error('serve.py ended: ' + code + ' ' + out)));
  });
  return { base: `http://127.0.0.1:${port}/`, close: () => child.kill() };
}

export async function launch() {
  return chromium.launch({ executablePath, args: chromiumArgs });
}

// A browser with a profile of its own on disk: an installable page needs
// one (a fresh context is incognito), and it keeps the service worker.
export async function launchProfile(options = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'rebound-profile-'));
  const ctx = await chromium.launchPersistentContext(dir, { executablePath, args: chromiumArgs, ...options });
  const close = ctx.close.bind(ctx);
  ctx.close = async () => {
    await close();
    fs.rmSync(dir, { recursive: true, force: true });
  };
  return ctx;
}

export const firstFrame = (page) =>
  page.waitForFunction(() => window.reboundFirstFrameMs !== undefined, null, { timeout: 60000 });

// Opens the page in the given context and records console errors, uncaught
// errors and the game's events.
export async function open(ctx, url) {
  const page = ctx.pages().find((p) => p.url() === 'about:blank') || (await ctx.newPage());
  const run = { ctx, page, errors: [], events: [] };
  page.on('console', (m) => {
    const text = m.text();
    if (m.type() === 'error') run.errors.push(text);
    if (text.startsWith('{"frame"')) run.events.push(JSON.parse(text));
  });
  page.on('pageerror', (e) => run.errors.push(String(e)));
  await page.goto(url);
  await firstFrame(page);
  return run;
}

export async function waitForEvent(run, pred, timeout = 120000, from = 0) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = run.events.slice(from).find(pred);
    if (found) return found;
    assert.ok(Date.now() < end, 'timed out waiting for an event; last: ' + JSON.stringify(run.events.slice(-3)));
    await run.page.waitForTimeout(100);
  }
}

export async function screenshot(run, name) {
  const png = await run.page.screenshot();
  if (shots) fs.writeFileSync(path.join(shots, name + '.png'), png);
  return decodePng(png);
}

// Distinct colours in a picture, counted on a coarse grid.
export function colours(img) {
  const seen = new Set();
  for (let y = 0; y < img.height; y += 8)
    for (let x = 0; x < img.width; x += 8) {
      const i = (y * img.width + x) * img.channels;
      seen.add((img.data[i] << 16) | (img.data[i + 1] << 8) | img.data[i + 2]);
    }
  return seen.size;
}

// Polls `check` every 100 ms until it returns something, which it returns;
// fails the test, naming `what`, after `timeout` ms.
export async function until(check, what, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = check();
    if (found) return found;
    assert.ok(Date.now() < end, 'timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The events a program has written so far to its JSON Lines file.
export function eventLines(file) {
  if (!fs.existsSync(file)) return [];
  return fs.readFileSync(file, 'utf8').split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}
