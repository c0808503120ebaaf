// What the browser tests share: a static server for build/web on 127.0.0.1, Debian's Chromium through
// playwright-core (no browser is downloaded), the game's probe (engine/web/WebProbe.cpp), taps and
// drags by touch, PNG pixels, and waits on conditions (never on frame counts: the software renderer
// draws about two frames a second).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const webDir = process.env.ROMP_WEB_DIR || path.join(root, 'build/web');
// Pictures the tests take are kept here.
export const pictures = process.env.ROMP_WEB_PICTURES || path.join(root, 'build/web-test');
fs.mkdirSync(pictures, { recursive: true });

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

// Serves the build; stop() closes it. A fixed port keeps one origin for runs that share a profile.
export async function serve(port = 0) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = path.join(webDir, decodeURIComponent(url.pathname));
    if (!file.startsWith(webDir)) { res.writeHead(403); res.end(); return; }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (error, body) => {
      if (error) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(body);
    });
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  const address = `http://127.0.0.1:${server.address().port}/`;
  return {
    url: address,
    stop: () => new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); }),
  };
}

export const chromiumArgs = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
  '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
  '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows', '--no-first-run'];

export const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
export const phoneOnItsSide = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

// A browser context: a fresh one, or one on a profile folder that outlives the browser.
export async function open({ device = phone, profile = null, args = [] } = {}) {
  const options = { executablePath: '/usr/bin/chromium', args: [...chromiumArgs, ...args] };
  if (profile) {
    const context = await chromium.launchPersistentContext(profile, { ...options, ...device });
    return { context, close: () => context.close() };
  }
  const browser = await chromium.launch(options);
  const context = await browser.newContext(device);
  return { context, close: () => browser.close() };
}

export function tempProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'romp-web-profile-'));
}

// A page of the game with its console kept (listened to before it loads, or the first lines are lost).
export async function openGame(context, url) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(url);
  return new Game(page, lines);
}

export class Game {
  constructor(page, lines) {
    this.page = page;
    this.lines = lines;
  }

  async #probe(kind, objectPath = '') {
    return this.page.evaluate(([k, p]) => {
      if (!window.Module || !Module.calledRun || !Module.ccall) return null;
      const text = k === 'state' ? Module.ccall('romp_probe_state', 'string', [], [])
        : Module.ccall('romp_probe_object', 'string', ['string'], [p]);
      return JSON.parse(text);
    }, [kind, objectPath]);
  }

  scene() { return this.#probe('state'); }
  object(objectPath) { return this.#probe('object', objectPath); }
  async shown(objectPath) {
    const o = await this.object(objectPath);
    return !!(o && o.shown);
  }

  // Waits until check() gives a truthy value (checked twice a second); fails with what after timeout.
  async until(check, what, timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const value = await check();
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}; last console lines:\n` + this.lines.slice(-15).join('\n'));
      await new Promise((resolve) => setTimeout(resolve, 500));
    }
  }

  async firstFrame(timeoutMs = 90000) {
    await this.until(() => this.lines.some((l) => l.startsWith('romp: first frame drawn')), 'the first frame', timeoutMs);
    // Two more frames, so that the layout has settled.
    const frames = await this.page.evaluate(() => Module.rompFrames);
    await this.until(async () => (await this.page.evaluate(() => Module.rompFrames)) >= frames + 2, 'two more frames');
  }

  // The centre of a UI element in CSS pixels.
  async centre(objectPath) {
    const o = await this.until(async () => { const x = await this.object(objectPath); return x && x.shown && x.rect ? x : null; }, `${objectPath} shown`);
    const ratio = await this.page.evaluate(() => document.getElementById('canvas').width / document.getElementById('canvas').clientWidth);
    return { x: (o.rect[0] + o.rect[2] / 2) / ratio, y: (o.rect[1] + o.rect[3] / 2) / ratio };
  }

  // A finger held on the element for long enough that a game drawing two frames a second sees it.
  async touch(objectPath, holdMs = 1200) {
    const at = await this.centre(objectPath);
    await this.drag(at, at, holdMs);
  }

  // A finger put down at from, moved to to, held there, and lifted.
  async drag(from, to, holdMs) {
    const cdp = await this.page.context().newCDPSession(this.page);
    const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
    await new Promise((resolve) => setTimeout(resolve, 600));
    for (let i = 1; i <= 4; ++i) {
      const p = { x: from.x + (to.x - from.x) * i / 4, y: from.y + (to.y - from.y) * i / 4 };
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
      await new Promise((resolve) => setTimeout(resolve, 300));
    }
    await new Promise((resolve) => setTimeout(resolve, holdMs));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  }

  async picture(name) {
    const file = path.join(pictures, name + '.png');
    await this.page.screenshot({ path: file });
    return readPng(fs.readFileSync(file));
  }
}

// The pixels of a PNG (8-bit RGB or RGBA, as Chromium writes them).
export function readPng(buffer) {
  let at = 8;
  let width = 0, height = 0, channels = 4;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? line[x - channels] : 0, b = previous[x], c = x >= channels ? previous[x - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + add) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 4; ++k) pixels[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    }
    previous = line;
  }
  return { width, height, at: (x, y) => Array.from(pixels.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)) };
}

// A store file holding this record, made the way the game makes its own (one table kv).
export function storeWithRecord(record) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'romp-web-store-'));
  const file = path.join(dir, 'store.sqlite3');
  execFileSync('python3', ['-c', `import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute('PRAGMA journal_mode=DELETE')
c.execute('CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)')
c.execute('INSERT INTO kv VALUES (?, ?)', ('SaveData', sys.argv[2]))
c.commit()`, file, JSON.stringify(record)]);
  return fs.readFileSync(file);
}

// The record in a store file's bytes.
export function recordInStore(bytes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'romp-web-store-'));
  const file = path.join(dir, 'store.sqlite3');
  fs.writeFileSync(file, bytes);
  const text = execFileSync('python3', ['-c', `import sqlite3, sys
print(sqlite3.connect(sys.argv[1]).execute("SELECT value FROM kv WHERE key='SaveData'").fetchone()[0])`, file]).toString();
  return JSON.parse(text);
}

// The browser storage's copy of the game's files (the IndexedDB database under the /keep folder), read
// or written from any page of the origin.
export const keptStore = '/keep/data/romp/store.sqlite3';
export async function readKept(page, file) {
  const bytes = await page.evaluate((name) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/keep');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { resolve(null); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(name);
      get.onsuccess = () => resolve(get.result ? Array.from(get.result.contents) : null);
      get.onerror = () => reject(get.error);
    };
  }), file);
  return bytes ? Buffer.from(bytes) : null;
}

export async function writeKept(page, file, bytes) {
  await page.evaluate(([name, contents]) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/keep', 21);
    open.onupgradeneeded = () => {
      const store = open.result.createObjectStore('FILE_DATA');
      store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('FILE_DATA', 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      const now = new Date();
      const folders = name.split('/').slice(1, -1).map((_, i, parts) => '/' + parts.slice(0, i + 1).join('/'));
      for (const folder of folders) if (folder !== '/keep') store.put({ timestamp: now, mode: 16877 }, folder);
      store.put({ timestamp: now, mode: 33188, contents: new Uint8Array(contents) }, name);
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
    };
  }), [file, Array.from(bytes)]);
}
