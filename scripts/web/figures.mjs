// Figures of the browser build in headless Chromium (software WebGL):
//  - what the page downloads, raw and gzip-compressed;
//  - time from navigation to the first drawn frame (median of five loads);
//  - frames per second of a bot duel against an empty WebGL 2 page of the
//    same size that only clears (on software GL only the ratio means much).
//   node scripts/web/figures.mjs [BUILD_DIR]      (default build-web)
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { pathToFileURL } from 'node:url';

const dir = path.resolve(process.argv[2] || 'build-web');
const { chromium } = await import(pathToFileURL(path.join(dir, 'npm/node_modules/playwright-core/index.mjs')).href);
const page_files = ['index.html', 'page.js', 'rebound-tanks.js', 'rebound-tanks.wasm', 'rebound-tanks.data'];
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

let raw = 0, packed = 0;
for (const f of page_files) {
  const bytes = fs.readFileSync(path.join(dir, f));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`${f.padEnd(30)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KiB  gzip ${(gz / 1024).toFixed(0).padStart(6)} KiB`);
}
console.log(`${'everything'.padEnd(30)} ${(raw / 1048576).toFixed(2).padStart(6)} MiB  gzip ${(packed / 1048576).toFixed(2).padStart(6)} MiB`);

const empty = `<!doctype html><canvas id=c width=1280 height=720 style="position:absolute;left:0;top:0"></canvas><script>
const gl = document.getElementById('c').getContext('webgl2');
(function frame() { gl.clearColor(0.2, 0.3, 0.4, 1); gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  requestAnimationFrame(frame); })();
</script>`;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://x').pathname.slice(1) || 'index.html';
  if (name === 'empty.html') return res.writeHead(200, { 'Content-Type': 'text/html' }).end(empty);
  const file = path.join(dir, path.basename(name));
  if (!page_files.includes(path.basename(name)) || !fs.existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
if (process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });

async function fps(url, waitFor) {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await ctx.newPage();
  await page.goto(base + url);
  if (waitFor) await page.waitForFunction(waitFor, null, { timeout: 60000 });
  await page.waitForTimeout(4000);
  const rate = await page.evaluate(() => new Promise((resolve) => {
    let n = 0; const t0 = performance.now();
    (function tick() { ++n; if (performance.now() - t0 < 8000) requestAnimationFrame(tick);
      else resolve((n - 1) / ((performance.now() - t0) / 1000)); })();
  }));
  await ctx.close();
  return rate;
}

const first = [];
for (let i = 0; i < 5; ++i) {
  const ctx = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await ctx.newPage();
  await page.goto(base + '?scene=2Player&bots=both&seed=5');
  await page.waitForFunction(() => window.reboundFirstFrameMs !== undefined, null, { timeout: 60000 });
  first.push(await page.evaluate(() => window.reboundFirstFrameMs));
  await ctx.close();
}
console.log(`navigation to first drawn frame: median ${median(first).toFixed(0)} ms (${first.map((x) => x.toFixed(0)).join(', ')})`);
const e = [], g = [];
for (let i = 0; i < 3; ++i) {
  e.push(await fps('empty.html'));
  g.push(await fps('?scene=2Player&bots=both&seed=5', () => window.reboundFirstFrameMs !== undefined));
}
console.log(`empty WebGL 2 page: median ${median(e).toFixed(1)} frames/s (${e.map((x) => x.toFixed(1)).join(', ')})`);
console.log(`bot duel: median ${median(g).toFixed(1)} frames/s (${g.map((x) => x.toFixed(1)).join(', ')})`);
console.log(`bot duel / empty page: ${(median(g) / median(e)).toFixed(2)}`);
await browser.close();
server.close();
