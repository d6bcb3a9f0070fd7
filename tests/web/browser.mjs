// A small harness for driving headless Chromium through its DevTools protocol, with no
// dependencies: Node's own WebSocket (node --experimental-websocket), a static file server, and
// the page's console lines collected as they come.
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { connect } from 'node:net';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.data': 'application/octet-stream',
};

// Serves `root` as any plain static server would: no special headers.
export function serve(root) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    let file = join(root, path);
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const body = readFileSync(file);
      res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end('not found');
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'splitfire-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-extensions', '--mute-audio', '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank'];
  // Chromium's sandbox cannot start as root.
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  const child = spawn(process.env.CHROMIUM || 'chromium', args, { stdio: ['ignore', 'ignore', 'pipe'] });
  const wsUrl = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start:\n' + text)), 30000);
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.on('exit', (code) => reject(new Error(`chromium exited (${code}):\n${text}`)));
  });
  const browser = new Connection(await openSocket(wsUrl));
  browser.close = async () => {
    try { await browser.send('Browser.close'); } catch { /* already gone */ }
    await new Promise((r) => { if (child.exitCode !== null) r(); else child.on('exit', r); setTimeout(r, 5000); });
    child.kill('SIGKILL');
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Node's own WebSocket where it has one (20 with --experimental-websocket, 22 and later); else a
// minimal client of our own, enough for DevTools on the loopback: text frames, unfragmented.
function openSocket(url) {
  if (typeof WebSocket === 'undefined') return openPlainSocket(url);
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    ws.onopen = () => resolve(ws);
    ws.onerror = (e) => reject(new Error('cannot reach DevTools: ' + (e.message || e.type)));
  });
}

class Connection {
  constructor(ws) {
    this.ws = ws;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    ws.onmessage = (event) => {
      const msg = JSON.parse(event.data);
      if (msg.id && this.pending.has(msg.id)) {
        const { resolve, reject } = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        if (msg.error) reject(new Error(`${msg.error.message} (${msg.error.code})`));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg);
      }
    };
  }
  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const msg = { id, method, params };
    if (sessionId) msg.sessionId = sessionId;
    this.ws.send(JSON.stringify(msg));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }
  on(listener) { this.listeners.push(listener); }
}

// One tab, with its console lines (text and level) and uncaught exceptions collected.
// A fresh browser profile (its own storage, service workers and caches) that pages can share.
export async function newContext(browser) {
  const { browserContextId } = await browser.send('Target.createBrowserContext', { disposeOnDetach: true });
  return browserContextId;
}

export async function openPage(browser, { width = 540, height = 960, scale = 1, mobile = true, context } = {}) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', browserContextId: context });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const send = (method, params) => browser.send(method, params, sessionId);
  const page = { send, targetId, sessionId, console: [], errors: [] };
  browser.on((msg) => {
    if (msg.sessionId !== sessionId) return;
    if (msg.method === 'Runtime.consoleAPICalled') {
      const text = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      page.console.push({ level: msg.params.type, text });
    } else if (msg.method === 'Runtime.exceptionThrown') {
      page.errors.push(msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text);
    } else if (msg.method === 'Log.entryAdded' && msg.params.entry.level === 'error') {
      page.console.push({ level: 'error', text: msg.params.entry.text });
    }
  });
  await send('Runtime.enable');
  await send('Log.enable');
  await send('Page.enable');
  await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile });
  await send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  page.evaluate = async (expression) => {
    const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error('page: ' + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
    return r.result.value;
  };
  page.navigate = async (url) => {
    page.console.length = 0;
    await send('Page.navigate', { url });
  };
  page.reload = async () => {
    page.console.length = 0;
    await send('Page.reload', { ignoreCache: false });
  };
  page.close = () => browser.send('Target.closeTarget', { targetId });
  // Waits until a console line matches `pattern` (a RegExp), or fails after `ms` with the lines.
  page.waitForLine = async (pattern, ms = 20000, count = 1) => {
    const end = Date.now() + ms;
    for (;;) {
      const found = page.console.filter((l) => pattern.test(l.text));
      if (found.length >= count) return found;
      if (Date.now() > end)
        throw new Error(`no console line like ${pattern} within ${ms} ms; the page said:\n` +
          page.console.map((l) => `  [${l.level}] ${l.text}`).join('\n'));
      await sleep(25);
    }
  };
  // An expression that throws (the element it reads is not on the page yet, as on a slow
  // load) counts as not yet true, until the time is up.
  page.waitFor = async (expression, ms = 20000) => {
    const end = Date.now() + ms;
    let lastError = null;
    for (;;) {
      try {
        if (await page.evaluate(expression)) return;
        lastError = null;
      } catch (error) {
        lastError = error;
      }
      if (Date.now() > end)
        throw new Error(`the page never had ${expression}` + (lastError ? `: ${lastError.message}` : ''));
      await sleep(25);
    }
  };
  page.screenshot = async () => {
    const { data } = await send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  };
  page.touch = (type, points) => send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id })),
  });
  return page;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function openPlainSocket(url) {
  const { hostname, port, pathname } = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = connect(Number(port), hostname);
    const ws = { onmessage: null, send: null };
    let buffer = Buffer.alloc(0);
    let open = false;
    socket.on('error', reject);
    socket.on('connect', () => {
      socket.write(`GET ${pathname} HTTP/1.1\r\nHost: ${hostname}:${port}\r\nUpgrade: websocket\r\n` +
        `Connection: Upgrade\r\nSec-WebSocket-Key: ${randomBytes(16).toString('base64')}\r\n` +
        'Sec-WebSocket-Version: 13\r\n\r\n');
    });
    socket.on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      if (!open) {
        const end = buffer.indexOf('\r\n\r\n');
        if (end < 0) return;
        if (!/^HTTP\/1\.1 101/.test(buffer.toString('latin1', 0, end))) return reject(new Error('no websocket'));
        buffer = buffer.subarray(end + 4);
        open = true;
        resolve(ws);
      }
      for (;;) {
        if (buffer.length < 2) return;
        let length = buffer[1] & 127, offset = 2;
        if (length === 126) { if (buffer.length < 4) return; length = buffer.readUInt16BE(2); offset = 4; }
        else if (length === 127) { if (buffer.length < 10) return; length = Number(buffer.readBigUInt64BE(2)); offset = 10; }
        if (buffer.length < offset + length) return;
        const opcode = buffer[0] & 15;
        const payload = buffer.subarray(offset, offset + length);
        buffer = buffer.subarray(offset + length);
        if (opcode === 1 && ws.onmessage) ws.onmessage({ data: payload.toString('utf8') });
      }
    });
    ws.send = (text) => {
      const payload = Buffer.from(text, 'utf8');
      const mask = randomBytes(4);
      const n = payload.length;
      const head = n < 126 ? Buffer.from([0x81, 0x80 | n])
        : n < 65536 ? Buffer.from([0x81, 0x80 | 126, n >> 8, n & 255])
          : Buffer.concat([Buffer.from([0x81, 0x80 | 127]), (() => { const b = Buffer.alloc(8); b.writeBigUInt64BE(BigInt(n)); return b; })()]);
      for (let i = 0; i < n; i++) payload[i] ^= mask[i & 3];
      socket.write(Buffer.concat([head, mask, payload]));
    };
  });
}
