// Frame figures of the browser build in headless Chromium (software WebGL),
// each run beside an empty WebGL 2 page of the same size (empty_page.mjs):
//  - a bot duel's animation frames over 20 ms after the round's first
//    second, each listed when over 30 ms or when the game's WebGL did
//    something for the first time in it or the frame before (a shader
//    compiled, with its #defines; a program bound, or first drawn with; an
//    image made), with the game tick of the event just before it;
//  - the duel's frames per second after its first second, and the empty
//    page's, medians over the runs.
// Only the ratios mean much on a shared machine: the empty page shows what
// the machine alone costs at that moment.
//   node scripts/web/frame_figures.mjs [BUILD_DIR] [WIDTHxHEIGHT] [RUNS] [SECONDS]
//   (defaults build-web, 1280x720, 3 runs, 20 seconds of duel each)
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveEmptyPage } from './empty_page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const [dirArg, sizeArg = '1280x720', runsArg = '3', secondsArg = '20'] = process.argv.slice(2);
process.env.REBOUND_WEB_DIR = path.resolve(dirArg || path.join(root, 'build-web'));
const { launch, serve } = await import('../../tests/web/harness.mjs');

const [width, height] = sizeArg.split('x').map(Number);
const runs = Number(runsArg), seconds = Number(secondsArg);
if (!(width > 0 && height > 0 && runs > 0 && seconds > 1)) {
  console.error('usage: frame_figures.mjs [BUILD_DIR] [WIDTHxHEIGHT] [RUNS] [SECONDS]');
  process.exit(2);
}
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };
const kLong = 20, kListed = 30;

// In the page, before it runs: each animation frame's start, the game's
// events (through the shell, as page.js hands them over) and the first time
// the game's WebGL compiles a shader, draws with a program or makes an image.
function record() {
  const rec = { ticks: [], events: [], firsts: [] };
  window.reboundFrames = rec;
  const gl = WebGL2RenderingContext.prototype;
  const note = (name, what) => {
    const call = gl[name];
    gl[name] = function (...a) {
      const said = what(a);
      if (said) rec.firsts.push({ t: performance.now(), what: said });
      return call.apply(this, a);
    };
  };
  const sources = new WeakMap();
  const definesOf = (shader) => {
    const defines = (sources.get(shader) || '').match(/^\s*#define\s+\w+/gm) || [];
    return [...new Set(defines.map((d) => d.trim().split(/\s+/)[1]))];
  };
  note('shaderSource', ([shader, source]) => { sources.set(shader, source); return ''; });
  note('compileShader', ([shader]) => 'shader [' + definesOf(shader).join(' ') + ']');
  // Each program also goes by its shaders' #defines, so that its first
  // draw says which variant it was.
  const programDefines = new WeakMap();
  note('attachShader', ([p, shader]) => {
    programDefines.set(p, [...new Set([...(programDefines.get(p) || []), ...definesOf(shader)])]);
    return '';
  });
  // Programs are numbered as first bound; drawing with one for the first
  // time is noted apart (the driver may build its code for it only then).
  const numbers = new WeakMap(), drawn = new WeakSet();
  let current = null, programs = 0;
  const named = (p) => `program #${numbers.get(p) || '?'} [${(programDefines.get(p) || []).join(' ')}]`;
  note('useProgram', ([p]) => {
    current = p;
    if (!p || numbers.has(p)) return '';
    numbers.set(p, ++programs);
    return named(p);
  });
  for (const draw of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced'])
    note(draw, () => {
      if (!current || drawn.has(current)) return '';
      drawn.add(current);
      return 'first draw with ' + named(current);
    });
  note('texImage2D', (a) => (a.length >= 9 ? `image ${a[3]}x${a[4]}` : 'image'));
  let shell;
  Object.defineProperty(window, 'ReboundShell', {
    configurable: true,
    get: () => shell,
    set: (v) => {
      shell = v;
      const pass = v.gameEvent;
      v.gameEvent = (e) => { rec.events.push({ t: performance.now(), event: e.event, frame: e.frame }); pass(e); };
    },
  });
  (function tick() { rec.ticks.push(performance.now()); requestAnimationFrame(tick); })();
}

// Animation frames of the empty page for the same time.
async function emptyFrames(browser, url) {
  const ctx = await browser.newContext({ viewport: { width, height } });
  const page = await ctx.newPage();
  await page.goto(url);
  await page.waitForTimeout(1000);
  const ticks = await page.evaluate((ms) => new Promise((resolve) => {
    const t = [], t0 = performance.now();
    (function tick() { t.push(performance.now()); if (performance.now() - t0 < ms) requestAnimationFrame(tick); else resolve(t); })();
  }), (seconds - 1) * 1000);
  await ctx.close();
  return ticks;
}

async function duel(browser, url) {
  const ctx = await browser.newContext({ viewport: { width, height } });
  await ctx.addInitScript(record);
  const page = await ctx.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.reboundFrames.events.some((e) => e.event === 'round_start'), null,
                             { timeout: 120000 });
  await page.waitForTimeout(seconds * 1000);
  const rec = await page.evaluate(() => window.reboundFrames);
  await ctx.close();
  return rec;
}

const rate = (ticks) => (ticks.length - 1) / ((ticks[ticks.length - 1] - ticks[0]) / 1000);
const gaps = (ticks) => ticks.slice(1).map((t, i) => t - ticks[i]);

const server = await serve();
const empty = await serveEmptyPage();
const browser = await launch();
const figures = { empty: [], duel: [], emptyLong: [], duelLong: [] };
try {
  for (let run = 1; run <= runs; ++run) {
    const e = await emptyFrames(browser, empty.base);
    const rec = await duel(browser, server.base + '?scene=2Player&bots=both&seed=5&mute=1');
    const start = rec.events.find((x) => x.event === 'round_start').t;
    const ticks = rec.ticks.filter((t) => t >= start + 1000);
    // A compile the GPU process takes on stalls the frame it was asked in or the next.
    const long = gaps(ticks).map((ms, i) => ({ ms, from: ticks[Math.max(0, i - 1)], to: ticks[i + 1], at: ticks[i] }))
      .filter((f) => f.ms > kLong);
    figures.empty.push(rate(e));
    figures.duel.push(rate(ticks));
    figures.emptyLong.push(gaps(e).filter((ms) => ms > kLong).length);
    figures.duelLong.push(long.length);
    console.log(`run ${run} at ${width}x${height}: duel ${rate(ticks).toFixed(1)} frames/s, ${long.length} of ` +
                `${ticks.length - 1} frames over ${kLong} ms (longest ${Math.max(0, ...long.map((f) => f.ms)).toFixed(0)} ms); ` +
                `empty page ${rate(e).toFixed(1)} frames/s, ${figures.emptyLong.at(-1)} of ${e.length - 1} over ${kLong} ms`);
    for (const f of long) {
      const firsts = rec.firsts.filter((x) => x.t >= f.from && x.t < f.to).map((x) => x.what);
      if (f.ms <= kListed && !firsts.length) continue;
      const before = rec.events.filter((x) => x.t <= f.to).at(-1);
      console.log(`  ${f.ms.toFixed(0)} ms, ${((f.at - start) / 1000).toFixed(2)} s into the round, after ` +
                  `${before.event} at tick ${before.frame}${firsts.length ? ': ' + firsts.join(', ') : ''}`);
    }
  }
  const m = (k) => median(figures[k]);
  console.log(`${width}x${height}, medians of ${runs}: duel ${m('duel').toFixed(1)} frames/s against the empty page's ` +
              `${m('empty').toFixed(1)} (${(m('duel') / m('empty')).toFixed(2)}); frames over ${kLong} ms: duel ` +
              `${m('duelLong')}, empty page ${m('emptyLong')}`);
} finally {
  await browser.close();
  server.close();
  empty.close();
}
