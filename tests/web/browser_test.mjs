// The browser build in headless Chromium, as a player's phone would run it: the page served by a
// plain static server, touched and reloaded through the DevTools protocol.
//
//   node --experimental-websocket tests/web/browser_test.mjs BUILD_WEB_DIR
import { launchChromium, newContext, openPage, serve, sleep } from './browser.mjs';
import { decodePng } from './png.mjs';

const root = process.argv[2];
if (!root) {
  console.error('usage: browser_test.mjs BUILD_WEB_DIR');
  process.exit(2);
}
const server = await serve(root);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();

const checks = [];
const check = (name, run) => checks.push({ name, run });
const fail = (message) => { throw new Error(message); };

async function load(page, query = '') {
  await page.navigate(base + query);
  await page.waitFor('window.splitfirePage && window.splitfirePage.firstFrameMs !== undefined');
}
const errorsOf = (page) => page.console.filter((l) => l.level === 'error').map((l) => l.text)
  .concat(page.errors);

// Pixels of the screenshot, in CSS pixels of a 540 x 960 page.
async function shot(page) {
  return decodePng(await page.screenshot());
}
function count(image, x0, y0, x1, y1, test) {
  let n = 0;
  for (let y = y0; y < y1; y++) for (let x = x0; x < x1; x++) if (test(image.pixel(x, y))) n++;
  return n;
}
const gold = ([r, g, b]) => r > 200 && g > 150 && b < 100;
const cannonRed = ([r, g, b]) => r > 180 && g < 110 && b < 110;
const bright = ([r, g, b]) => r > 200 && g > 180 && b > 100;
// The cannon's middle: the mean x of its red body in the band just above the floor.
function cannonX(image) {
  let sum = 0, n = 0;
  for (let y = 790; y < 850; y++) for (let x = 0; x < image.width; x++)
    if (cannonRed(image.pixel(x, y))) { sum += x; n++; }
  return n > 50 ? sum / n : NaN;
}

check('the first frame shows the main screen, with no console error', async () => {
  const page = await openPage(browser, { context: await newContext(browser) });
  await load(page);
  const image = await shot(page);
  // The gold title across the upper third, the cannon on the floor.
  if (count(image, 40, 220, 500, 320, gold) < 3000) fail('no title on the first frame');
  if (!(Math.abs(cannonX(image) - 270) < 30)) fail('no cannon in the middle of the floor');
  await sleep(500);
  if (errorsOf(page).length) fail('console errors:\n' + errorsOf(page).join('\n'));
});

check('a touch on the field starts a level; a held, dragged touch moves the cannon and fires', async () => {
  const page = await openPage(browser, { context: await newContext(browser) });
  await load(page);
  // Silent until the first touch, which starts the sound.
  if (await page.evaluate('!!(Module.SDL2 && Module.SDL2.audioContext)')) fail('sound before a touch');
  await page.touch('touchStart', [[270, 150]]);
  await page.waitForLine(/^info: Starting level 1$/);
  await page.waitFor(`Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running'`);
  // A second finger is ignored: the first goes on driving.
  await page.touch('touchMove', [[270, 150], [100, 400]]);
  for (let x = 270; x <= 420; x += 10) {
    await page.touch('touchMove', [[x, 150], [100, 400]]);
    await sleep(30);
  }
  await sleep(400);
  // The page draws on the browser's frame clock, which a loaded machine stretches: look again
  // for up to three seconds before calling the cannon lost.
  let image, x;
  for (const deadline = Date.now() + 3000; ;) {
    image = await shot(page);
    x = cannonX(image);
    if (x > 380 || Date.now() > deadline) break;
    await sleep(100);
  }
  if (!(x > 380)) fail(`the cannon is at x ${x}, not under the finger at 420`);
  const column = count(image, Math.round(x) - 15, 250, Math.round(x) + 15, 760, bright);
  if (column < 40) fail(`no bullets above the cannon (${column} bright pixels)`);
  await page.touch('touchEnd', []);
  if (page.console.filter((l) => /Starting level/.test(l.text)).length !== 1) fail('the level started twice');
});

check('the mouse drives the cannon too', async () => {
  const page = await openPage(browser, { context: await newContext(browser) });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: false });
  await load(page);
  const mouse = (type, x, y) => page.send('Input.dispatchMouseEvent',
    { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  await mouse('mousePressed', 270, 150);
  await page.waitForLine(/^info: Starting level 1$/);
  for (let x = 270; x >= 120; x -= 10) {
    await mouse('mouseMoved', x, 150);
    await sleep(30);
  }
  await sleep(400);
  const x = cannonX(await shot(page));
  if (!(x < 160)) fail(`the cannon is at x ${x}, not under the pointer at 120`);
  await mouse('mouseReleased', 120, 150);
});

check('once the page has been touched, a hit vibrates for 50 ms', async () => {
  const page = await openPage(browser, { context: await newContext(browser) });
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `
    window.vibrations = [];
    navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };` });
  await load(page, '?autoplay&levels=1&seed=3');
  await page.touch('touchStart', [[270, 150]]);
  await page.touch('touchEnd', []);
  await page.waitForLine(/^info: Level Finished Successfully!$/, 60000);
  const calls = await page.evaluate('window.vibrations');
  if (!calls.includes(50)) fail(`the vibrations: ${JSON.stringify(calls)}`);
});

check('?autoplay&levels=2&seed=3 plays two levels; after a reload the next level won is level 3', async () => {
  const page = await openPage(browser, { context: await newContext(browser) });
  await load(page, '?autoplay&levels=2&seed=3');
  await page.waitForLine(/^info: Saving the profile, level won \(level 2,/, 90000);
  if (page.console.filter((l) => /^info: Level Finished Successfully!$/.test(l.text)).length !== 2)
    fail('not two levels won');
  await page.waitFor('window.splitfirePage.ended');
  await load(page, '?autoplay&levels=1&seed=4');
  await page.waitForLine(/^info: Starting level 3$/);
  await page.waitForLine(/^info: Saving the profile, level won \(level 3,/, 90000);
  if (errorsOf(page).length) fail('console errors:\n' + errorsOf(page).join('\n'));
});

check('a hidden page runs no frame and saves; it goes on when shown again', async () => {
  const page = await openPage(browser, { context: await newContext(browser) });
  await load(page, '?autoplay&seed=2');
  await sleep(500);
  const setHidden = (hidden) => page.evaluate(`
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => ${hidden}});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}'});
    document.dispatchEvent(new Event('visibilitychange')); true`);
  await page.evaluate(`localStorage.removeItem('splitfire/data/prefs.json'); true`);
  await setHidden(true);
  await page.waitForLine(/the game is paused$/);
  const saved = await page.evaluate(`localStorage.getItem('splitfire/data/prefs.json')`);
  if (!saved || !saved.includes('"Player"')) fail(`nothing saved on hiding: ${saved}`);
  const before = await page.evaluate('Module._splitfire_frames()');
  await sleep(600);
  if (await page.evaluate('Module._splitfire_frames()') !== before) fail('frames ran while hidden');
  await setHidden(false);
  await sleep(600);
  if (!(await page.evaluate('Module._splitfire_frames()') > before)) fail('no frames after showing');
});

check('a second tab says the game is open elsewhere and leaves the first one\'s save alone', async () => {
  const context = await newContext(browser);
  const first = await openPage(browser, { context });
  await load(first, '?autoplay&levels=1&seed=3');
  await first.waitForLine(/^info: Saving the profile, level won \(level 1,/, 60000);
  const second = await openPage(browser, { context });
  await second.navigate(base);
  await second.waitFor(`document.getElementById('message').textContent.includes('another tab')`);
  if (await second.evaluate('!!window.splitfirePage.running')) fail('the second tab started the game');
  await first.close();
  await second.waitFor('window.splitfirePage.firstFrameMs !== undefined');
  // Leaving the page saves: what it saves is the first tab's profile, not a fresh one.
  await second.evaluate('Module._splitfire_page_event(1); true');
  const text = await second.evaluate(`localStorage.getItem('splitfire/data/prefs.json')`);
  if (!/"GameLevel":\s*\{\s*"int":\s*1\s*\}/.test(text))
    fail(`the second tab did not go on from the first one's save: ${text}`);
});

check('an unreadable stored profile is kept aside and the game starts afresh', async () => {
  const page = await openPage(browser, { context: await newContext(browser) });
  await page.navigate(base + '?help');
  await page.waitFor(`document.readyState === 'complete'`);
  await page.evaluate(`localStorage.setItem('splitfire/data/prefs.json', '{"entries": {"Player": '); true`);
  await load(page);
  await sleep(300);
  const kept = await page.evaluate(`Object.keys(localStorage).filter(k => k.startsWith('splitfire/data/prefs.json.'))
    .map(k => localStorage.getItem(k))`);
  if (kept.length !== 1 || kept[0] !== '{"entries": {"Player": ') fail(`kept aside: ${JSON.stringify(kept)}`);
});

check('a bad query value shows its line on the page and the game does not start', async () => {
  const page = await openPage(browser, { context: await newContext(browser) });
  await page.navigate(base + '?levels=many');
  // Right after the navigation the new page may not have parsed as far as the message yet.
  await page.waitFor(`document.getElementById('message')?.style.display === 'block'`);
  const message = await page.evaluate(`document.getElementById('message').textContent`);
  if (!message.includes('--levels')) fail(`the page says "${message}"`);
  if (!page.console.some((l) => l.level === 'error' && l.text === message)) fail('not on the console');
  if (await page.evaluate('!!window.splitfirePage.running')) fail('the game started');
});

check('after one visit the game starts with no network', async () => {
  const context = await newContext(browser);
  const page = await openPage(browser, { context });
  await load(page);
  await page.waitFor(`navigator.serviceWorker.ready.then(r => !!r.active && caches.keys().then(k => k.length > 0))`);
  await page.send('Network.enable');
  await page.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await load(page);
});

let failed = 0;
for (const { name, run } of checks) {
  const start = Date.now();
  try {
    await run();
    console.log(`ok   ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}\n     ${String(e.message || e).split('\n').join('\n     ')}`);
  }
}
await browser.close();
server.close();
console.log(failed ? `${failed} of ${checks.length} browser checks failed` : `all ${checks.length} browser checks passed`);
process.exit(failed ? 1 : 0);
