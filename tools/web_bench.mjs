// Figures of the browser build for docs/benchmarks.md: the compressed download, navigation to the
// first frame in headless Chromium beside the desktop window's start to its first frame (same run,
// same machine), the frame time while the bot plays level 40, and the wasm heap in play.
//
//   node tools/web_bench.mjs BUILD_WEB_DIR NATIVE_BINARY LEVEL40_PREFS_JSON
//
// NATIVE_BINARY is a desktop build of the game (it runs in a window: DISPLAY must be set, an Xvfb
// will do). LEVEL40_PREFS_JSON is a prefs.json whose profile is at level 39, such as the one
// `splitfire --headless --autoplay --levels 39 --seed 1 --data-dir D` leaves in D.
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';
import { launchChromium, newContext, openPage, serve, sleep } from '../tests/web/browser.mjs';

const [root, nativeBinary, level40Prefs] = process.argv.slice(2);
if (!root || !nativeBinary || !level40Prefs) {
  console.error('usage: web_bench.mjs BUILD_WEB_DIR NATIVE_BINARY LEVEL40_PREFS_JSON');
  process.exit(2);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];

// The download: what a first visit fetches.
let raw = 0, gz = 0, br = 0;
for (const name of ['index.html', 'splitfire.js', 'splitfire.wasm', 'splitfire.data']) {
  const body = readFileSync(join(root, name));
  raw += body.length;
  gz += gzipSync(body, { level: 9 }).length;
  br += brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
}
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
console.log(`download: ${mb(raw)} raw, ${mb(gz)} gzip -9, ${mb(br)} brotli 11`);

const server = await serve(root);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();

// Navigation to the first frame, each in a fresh profile (nothing cached), then the window's start.
const firstFrames = [];
for (let i = 0; i < 7; i++) {
  const page = await openPage(browser, { context: await newContext(browser) });
  await page.navigate(base);
  await page.waitFor('window.splitfirePage && window.splitfirePage.firstFrameMs !== undefined');
  firstFrames.push(await page.evaluate('window.splitfirePage.firstFrameMs'));
  await page.close();
}
const windowStarts = [];
for (let i = 0; i < 7; i++) {
  const run = spawnSync(nativeBinary, ['--frames', '1', '--data-dir', '/tmp/splitfire-web-bench'], {
    env: { ...process.env, SPLITFIRE_REPORT_START: '1' }, encoding: 'utf8', timeout: 30000,
  });
  const m = (run.stderr || '').match(/start: first frame after (\d+(?:\.\d+)?) ms/);
  if (m) windowStarts.push(Number(m[1]));
}
console.log(`first frame: page ${median(firstFrames).toFixed(0)} ms from navigation (median of 7: ` +
  `${firstFrames.map((x) => x.toFixed(0)).join(', ')}); window ` +
  (windowStarts.length ? `${median(windowStarts)} ms (median of ${windowStarts.length})` : 'did not start (DISPLAY?)'));

// Level 40, the bot playing: every display frame's work timed where the browser calls it.
const page = await openPage(browser, { context: await newContext(browser) });
await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `
  window.frameTimes = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    callback(t);
    window.frameTimes.push(performance.now() - start);
  });` });
await page.navigate(base + '?help');
await page.waitFor(`document.readyState === 'complete'`);
await page.evaluate(`localStorage.setItem('splitfire/data/prefs.json', ${JSON.stringify(readFileSync(level40Prefs, 'utf8'))}); true`);
await page.navigate(base + '?autoplay&levels=1&seed=1');
await page.waitForLine(/^info: Starting level 40$/, 30000);
const startFrame = await page.evaluate('window.frameTimes.length');
let heap = 0;
const ended = page.waitForLine(/^info: Saving the profile, level (won|lost)/, 300000);
let done = false;
ended.then(() => { done = true; }, () => { done = true; });
while (!done) {
  heap = Math.max(heap, await page.evaluate('HEAP8.length'));
  await sleep(250);
}
await ended;
const times = (await page.evaluate('window.frameTimes')).slice(startFrame);
const result = page.console.find((l) => /level (won|lost)/.test(l.text)).text;
// The busiest moment of play: the two seconds (120 frames) whose frames took the longest in all,
// after the level's first second (its start builds the level's pools once; reported apart).
const skip = 60;
let busiest = skip, sum = 0, best = -1;
for (let i = skip; i < times.length; i++) {
  sum += times[i] - (i >= skip + 120 ? times[i - 120] : 0);
  if (i >= skip + 119 && sum > best) { best = sum; busiest = i - 119; }
}
console.log(`level 40, its first second: max ${Math.max(...times.slice(0, skip)).toFixed(2)} ms`);
const span = times.slice(busiest, busiest + 120);
console.log(`level 40, busiest two seconds (from frame ${busiest}): mean ${(best / 120).toFixed(2)} ms, ` +
  `p99 ${percentile(span, 0.99).toFixed(2)} ms`);
console.log(`level 40: ${times.length} frames; frame time p50 ${percentile(times, 0.5).toFixed(2)} ms, ` +
  `p99 ${percentile(times, 0.99).toFixed(2)} ms, max ${Math.max(...times).toFixed(2)} ms; wasm heap ` +
  `${(heap / 1048576).toFixed(0)} MB (${result.replace(/^info: /, '')})`);
await browser.close();
server.close();
