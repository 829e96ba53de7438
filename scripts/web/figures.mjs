// Figures of the browser build in headless Chromium (software WebGL), served
// by scripts/web/serve.py as `scripts/web.sh --serve` serves it:
//  - bytes on the wire for a first visit (compressed) and for a second one
//    (the service worker's copies), and each file raw and compressed;
//  - time from navigation to the first drawn frame, first and second visit,
//    at 844x390 with device scale 3 (median of five), and a first visit
//    over a 4G-like link (9 Mbit/s down, 60 ms round trip; median of three);
//  - frames per second of a bot duel against an empty WebGL 2 page of the
//    same size that only clears, at 844x390 scale 3, with the canvas drawn at
//    1, 2 (the page's cap) and 3 pixels per CSS pixel (on software GL only
//    the ratios mean much).
//   node scripts/web/figures.mjs [BUILD_DIR]      (default build-web)
import fs from 'node:fs';
import path from 'node:path';
import { spawn } from 'node:child_process';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { serveEmptyPage } from './empty_page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const dir = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const { chromium } = await import(pathToFileURL(path.join(dir, 'npm/node_modules/playwright-core/index.mjs')).href);
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
const kib = (n) => (n / 1024).toFixed(0).padStart(6) + ' KiB';

const sw = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
const files = JSON.parse(/const FILES = (.*);/.exec(sw)[1]).map(([n]) => n);
for (const f of [...files, 'sw.js']) {
  const size = (s) => (fs.existsSync(path.join(dir, f + s)) ? fs.statSync(path.join(dir, f + s)).size : NaN);
  console.log(`${f.padEnd(24)} ${kib(size(''))}  gzip ${kib(size('.gz'))}  brotli ${kib(size('.br'))}`);
}

const server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), dir, '0', '127.0.0.1'],
                     { stdio: ['ignore', 'pipe', 'inherit'] });
const port = await new Promise((resolve) => server.stdout.on('data', (d) => {
  const m = /on port (\d+)/.exec(String(d));
  if (m) resolve(Number(m[1]));
}));
const base = `http://127.0.0.1:${port}/`;

const emptyServer = await serveEmptyPage();
const emptyBase = emptyServer.base;

const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--disable-dev-shm-usage'];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// Bytes the network delivered (compressed, headers left out) while the page loaded.
async function visit(page, url, link) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  if (link) await cdp.send('Network.emulateNetworkConditions', { offline: false, ...link });
  const sizes = new Map();
  cdp.on('Network.responseReceived', (e) => sizes.set(e.requestId, { url: e.response.url, sw: e.response.fromServiceWorker, bytes: 0 }));
  cdp.on('Network.dataReceived', (e) => { const s = sizes.get(e.requestId); if (s) s.bytes += e.encodedDataLength; });
  cdp.on('Network.loadingFinished', (e) => { const s = sizes.get(e.requestId); if (s) s.bytes = Math.max(s.bytes, e.encodedDataLength); });
  await page.goto(url);
  await page.waitForFunction(() => window.reboundFirstFrameMs !== undefined, null, { timeout: 60000 });
  const ms = await page.evaluate(() => window.reboundFirstFrameMs);
  await page.waitForTimeout(500);
  await cdp.detach();
  const all = [...sizes.values()];
  const game = all.filter((s) => /rebound-tanks\.(js|wasm|data)$/.test(s.url) && !s.sw);
  return { ms, wire: all.filter((s) => !s.sw).reduce((a, s) => a + s.bytes, 0), game: game.reduce((a, s) => a + s.bytes, 0) };
}

const first = [], second = [];
let firstWire = 0, secondWire = 0, secondGame = 0;
for (let i = 0; i < 5; ++i) {
  const ctx = await browser.newContext(phone);
  const page = await ctx.newPage();
  const a = await visit(page, base);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(1000);
  const b = await visit(page, base);
  first.push(a.ms);
  second.push(b.ms);
  firstWire = a.wire;
  secondWire = b.wire;
  secondGame = b.game;
  await ctx.close();
}
console.log(`first visit: ${(firstWire / 1048576).toFixed(2)} MiB on the wire; second: ${secondWire} bytes, ${secondGame} of them game files`);
console.log(`to the first frame at 844x390 scale 3: first visit median ${median(first).toFixed(0)} ms (${first.map((x) => x.toFixed(0)).join(', ')}), second ${median(second).toFixed(0)} ms (${second.map((x) => x.toFixed(0)).join(', ')})`);

const slow = [];
for (let i = 0; i < 3; ++i) {
  const ctx = await browser.newContext(phone);
  const page = await ctx.newPage();
  slow.push((await visit(page, base, { latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8 })).ms);
  await ctx.close();
}
console.log(`first visit over 9 Mbit/s, 60 ms: median ${median(slow).toFixed(0)} ms to the first frame (${slow.map((x) => x.toFixed(0)).join(', ')})`);

// The page's pixel ratio replaced by a fixed one, before the page reads it.
function fixRatio(r) {
  let shell;
  Object.defineProperty(window, 'ReboundShell', {
    configurable: true,
    get: () => shell,
    set: (v) => { shell = v; if (r) v.pixelRatio = () => Math.min(r, devicePixelRatio); },
  });
}

async function fps(url, ratio) {
  const ctx = await browser.newContext(phone);
  await ctx.addInitScript(fixRatio, ratio);
  const page = await ctx.newPage();
  await page.goto(url);
  if (!url.startsWith(emptyBase))
    await page.waitForFunction(() => window.reboundFirstFrameMs !== undefined, null, { timeout: 60000 });
  await page.waitForTimeout(4000);
  const rate = await page.evaluate(() => new Promise((resolve) => {
    let n = 0; const t0 = performance.now();
    (function tick() { ++n; if (performance.now() - t0 < 8000) requestAnimationFrame(tick);
      else resolve((n - 1) / ((performance.now() - t0) / 1000)); })();
  }));
  await ctx.close();
  return rate;
}

for (const ratio of [1, 2, 3]) {
  const e = [], g = [];
  for (let i = 0; i < 3; ++i) {
    e.push(await fps(emptyBase + '#' + ratio, 0));
    g.push(await fps(base + '?scene=2Player&bots=both&seed=5', ratio));
  }
  console.log(`at ${ratio} pixel(s) per CSS pixel: empty page median ${median(e).toFixed(1)} frames/s, bot duel ${median(g).toFixed(1)} (${g.map((x) => x.toFixed(1)).join(', ')}), duel / empty ${(median(g) / median(e)).toFixed(2)}`);
}
await browser.close();
server.kill();
emptyServer.close();
