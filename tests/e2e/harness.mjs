// Browser test harness: serves a folder with `larkspire-cli serve`, drives
// Debian's chromium through playwright-core and collects the events that the
// menu movies report to the page through larkspireMenuEvent.
//
// Environment: LK_STAGE_DIR (the staged program folder), LK_CLI (defaults to
// $LK_STAGE_DIR/larkspire-cli), LK_CHROMIUM (defaults to /usr/bin/chromium),
// LK_E2E_WORK (scratch folder; defaults to a folder beside the stage).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import zlib from 'node:zlib';

const require = createRequire(import.meta.url);

export const stageDir = process.env.LK_STAGE_DIR || '';
export const cliPath = process.env.LK_CLI || (stageDir ? path.join(stageDir, 'larkspire-cli') : '');
export const chromiumPath = process.env.LK_CHROMIUM || '/usr/bin/chromium';
export const dataDir = stageDir ? path.join(stageDir, 'Data') : '';
export const ruffleDir = dataDir ? path.join(dataDir, 'Scripts', 'ruffle') : '';

// Rejects with a message naming `what` when `promise` takes longer than ms.
export function withTimeout(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms: ${what}`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Resolves once `condition()` holds (checked every 50 ms); rejects after ms naming `what`.
export function waitUntil(condition, ms, what) {
  let timer;
  const done = new Promise((resolve) => {
    const check = () => { if (condition()) resolve(); else timer = setTimeout(check, 50); };
    check();
  });
  return withTimeout(done, ms, what).finally(() => clearTimeout(timer));
}

// What is missing to run browser tests at all; '' when everything is there.
export function missingPrerequisites() {
  const missing = [];
  if (!stageDir) missing.push('LK_STAGE_DIR is not set');
  else if (!fs.existsSync(cliPath)) missing.push(`no ${cliPath}`);
  if (!fs.existsSync(chromiumPath)) missing.push(`no ${chromiumPath}`);
  if (ruffleDir && !fs.existsSync(path.join(ruffleDir, 'ruffle.js'))) missing.push(`no ${ruffleDir}/ruffle.js`);
  return missing.join('; ');
}

// A fresh scratch folder; removed by the returned cleanup function.
export function makeWorkDir(label) {
  const base = process.env.LK_E2E_WORK || path.join(stageDir ? path.dirname(stageDir) : '/tmp', 'e2e-work');
  fs.mkdirSync(base, { recursive: true });
  const dir = fs.mkdtempSync(path.join(base, `${label}-`));
  return { dir, cleanup: () => fs.rmSync(dir, { recursive: true, force: true }) };
}

// Copies a folder tree; files are hard-linked when possible (Ruffle is 28 MB).
export function copyTree(from, to, { link = false } = {}) {
  fs.mkdirSync(to, { recursive: true });
  for (const entry of fs.readdirSync(from, { withFileTypes: true })) {
    const src = path.join(from, entry.name);
    const dst = path.join(to, entry.name);
    if (entry.isDirectory()) copyTree(src, dst, { link });
    else if (entry.isFile()) {
      if (link) {
        try { fs.linkSync(src, dst); continue; } catch { /* other file system: copy */ }
      }
      fs.copyFileSync(src, dst);
    }
  }
}

// Places the page scripts (swfobject.js, flying.js, larkspire-menu.js, ruffle/) into folder.
export function addWebRuntime(folder) {
  const scripts = path.join(dataDir, 'Scripts');
  for (const name of ['swfobject.js', 'flying.js', 'larkspire-menu.js']) {
    if (fs.existsSync(path.join(scripts, name))) fs.copyFileSync(path.join(scripts, name), path.join(folder, name));
  }
  copyTree(ruffleDir, path.join(folder, 'ruffle'), { link: true });
}

// The two ways a page shows our menus: drawn by larkspire-menu.js, or the movie in
// Ruffle ("flash=1" in the page address forces the movie).
export const RUNTIMES = [
  { name: 'html5', query: '' },
  { name: 'flash', query: '?flash=1' },
];

// Why pages cannot use `runtime` ('' when they can).
export function runtimeMissing(runtime) {
  if (runtime.name !== 'html5' || !dataDir) return '';
  return fs.existsSync(path.join(dataDir, 'Scripts', 'larkspire-menu.js')) ? '' : 'larkspire-menu.js is not built';
}

// Which runtime drew the menu inside the "Larkspire" element.
export function runtimeOf(page) {
  return page.evaluate(() => {
    const box = document.querySelector('#Larkspire [data-larkspire-runtime]');
    return box ? box.getAttribute('data-larkspire-runtime') : null;
  });
}

// The movie and the note beside it that marks it as one of our menu players, as a
// publish writes it for a menu whose media run no code of their own ("scriptable":
// the movie may then reach the page's script).
export function copyMovie(movie, folder, { scriptable = true } = {}) {
  fs.copyFileSync(movie, path.join(folder, 'menu.swf'));
  const note = path.join(path.dirname(movie), 'menu_html5.json');
  if (!fs.existsSync(note)) return;
  const text = JSON.stringify({ ...JSON.parse(fs.readFileSync(note, 'utf8')), scriptable });
  fs.writeFileSync(path.join(folder, 'menu_html5.json'), text);
}

// The access the page gave the movie in Ruffle: "script", "links" or "none" (null before Ruffle runs).
export function movieAccessOf(page) {
  return page.evaluate(() => {
    const box = document.querySelector('#Larkspire [data-larkspire-access]');
    return box ? box.getAttribute('data-larkspire-access') : null;
  });
}

// A page that embeds `swf` the way published pages do.
export function embedPage({ swf = 'menu.swf', width = 800, height = 500, background = '#ffffff',
                            variables = {}, params = { scale: 'noscale', salign: 'TL' }, bodyStyle = '' } = {}) {
  const lines = [
    '<!DOCTYPE html>',
    '<html><head><meta charset="utf-8"><title>menu</title>',
    '<script type="text/javascript" src="swfobject.js"></script>',
    `<style>body{margin:0;background:${background};${bodyStyle}}</style>`,
    '</head><body>',
    '<div id="Larkspire"><p>You need to upgrade your Flash Player.</p></div>',
    '<script type="text/javascript">',
    `var so = new SWFObject(${JSON.stringify(swf)}, "menu", "${width}", "${height}", "8", ${JSON.stringify(background)});`,
  ];
  for (const [k, v] of Object.entries(params)) lines.push(`so.addParam(${JSON.stringify(k)}, ${JSON.stringify(v)});`);
  for (const [k, v] of Object.entries(variables)) lines.push(`so.addVariable(${JSON.stringify(k)}, ${JSON.stringify(v)});`);
  lines.push('so.write("Larkspire");', '</script>', '</body></html>', '');
  return lines.join('\n');
}

// Starts `larkspire-cli serve folder`; resolves with { url, stop }.
export async function startServer(folder, { timeoutMs = 10000 } = {}) {
  const child = spawn(cliPath, ['serve', folder], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr += d; });
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  const firstLine = new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const nl = out.indexOf('\n');
      if (nl >= 0) resolve(out.slice(0, nl).trim());
    });
    child.once('error', reject);
    exited.then(({ code }) => reject(new Error(`serve exited with ${code}: ${stderr.trim()}`)));
  });
  let url;
  try {
    url = await withTimeout(firstLine, timeoutMs, `larkspire-cli serve ${folder}`);
  } catch (e) {
    child.kill('SIGKILL');
    throw e;
  }
  const stop = async () => {
    if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
    return withTimeout(exited, 5000, 'serve to stop').catch(() => { child.kill('SIGKILL'); return exited; });
  };
  return { url, stop, process: child, exited };
}

export async function launchBrowser() {
  const { chromium } = require('playwright-core');
  return chromium.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// Events the page received through larkspireMenuEvent, in order.
export class EventLog {
  constructor() {
    this.events = [];
    this.errors = [];
    this.waiters = [];
  }
  push(text) {
    let event;
    try { event = JSON.parse(text); } catch { this.errors.push(`not JSON: ${text}`); return; }
    this.events.push(event);
    this.waiters = this.waiters.filter((w) => {
      if (!w.predicate(event)) return true;
      w.resolve(event);
      return false;
    });
  }
  // Resolves with the first event (already seen or coming) that matches.
  waitFor(predicate, timeoutMs, what) {
    const seen = this.events.find(predicate);
    if (seen) return Promise.resolve(seen);
    const p = new Promise((resolve) => this.waiters.push({ predicate, resolve }));
    return withTimeout(p, timeoutMs, `${what}; events so far: ${JSON.stringify(this.events)}`);
  }
  waitForEvent(name, timeoutMs) {
    return this.waitFor((e) => e.event === name, timeoutMs, `"${name}" event`);
  }
}

// Opens url in a new page whose larkspireMenuEvent feeds an EventLog.
// Console errors and page errors are kept in log.console for diagnostics;
// `prepare(page)` runs before the page loads (to watch its requests from the start).
export async function openMenuPage(browser, url, { viewport = { width: 1000, height: 700 }, timeoutMs = 20000,
                                                  prepare } = {}) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  if (prepare) await prepare(page);
  const log = new EventLog();
  log.console = [];
  page.on('console', (m) => { if (m.type() === 'error') log.console.push(m.text()); });
  page.on('pageerror', (e) => log.console.push(String(e)));
  await page.exposeFunction('__lkReport', (text) => log.push(String(text)));
  await page.addInitScript(() => {
    window.larkspireMenuEvent = function (text) {
      window.__lkReport(String(text));
      return true;
    };
  });
  await page.goto(url, { timeout: timeoutMs, waitUntil: 'load' });
  return { context, page, log };
}

// Clicked menu items navigate; answer every later page load (even of the
// same address) with "204 No Content" so the browser stays on the page.
export async function stayOnPage(page) {
  await page.route('**/*', (route) => {
    if (route.request().isNavigationRequest()) return route.fulfill({ status: 204, body: '' });
    return route.continue();
  });
  page.on('popup', (popup) => popup.close().catch(() => {}));
}

// PNG screenshot of the page (or of clip {x, y, width, height}), decoded.
export async function screenshot(page, { clip, file } = {}) {
  const png = await page.screenshot({ clip, type: 'png' });
  if (file) fs.writeFileSync(file, png);
  return decodePng(png);
}

// Minimal PNG decoder for screenshots: 8-bit RGB or RGBA, not interlaced.
export function decodePng(buffer) {
  const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
  if (!buffer.subarray(0, 8).equals(signature)) throw new Error('not a PNG');
  let offset = 8;
  let width = 0, height = 0, colourType = 0;
  const idat = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const data = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const depth = data[8];
      colourType = data[9];
      if (depth !== 8 || (colourType !== 2 && colourType !== 6) || data[12] !== 0)
        throw new Error(`unsupported PNG: depth ${depth}, colour type ${colourType}, interlace ${data[12]}`);
    } else if (type === 'IDAT') {
      idat.push(data);
    } else if (type === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const bpp = colourType === 6 ? 4 : 3;
  const stride = width * bpp;
  const pixels = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0;
      const b = prev[i];
      const c = i >= bpp ? prev[i - bpp] : 0;
      let v = line[i];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) >> 1; break;
        case 4: {
          const p = a + b - c;
          const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default: throw new Error(`bad PNG filter ${filter}`);
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      pixels[o] = line[x * bpp];
      pixels[o + 1] = line[x * bpp + 1];
      pixels[o + 2] = line[x * bpp + 2];
      pixels[o + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels };
}

// Two screenshots side by side as one PNG (8-bit RGBA, no filtering), for review.
export function writePngPair(file, left, right) {
  const width = left.width + right.width + 8;
  const height = Math.max(left.height, right.height);
  const raw = Buffer.alloc((width * 4 + 1) * height, 255);
  for (let y = 0; y < height; y++) {
    raw[y * (width * 4 + 1)] = 0;
    for (const [img, x0] of [[left, 0], [right, left.width + 8]]) {
      if (y >= img.height) continue;
      img.pixels.copy(raw, y * (width * 4 + 1) + 1 + x0 * 4, y * img.width * 4, (y + 1) * img.width * 4);
    }
  }
  const chunk = (type, data) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(body) >>> 0);
    return Buffer.concat([len, body, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
                                        chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}

// Largest difference between two lists of rectangles, in pixels.
export function rectDistance(a, b) {
  if (a.length !== b.length) return Infinity;
  let worst = 0;
  a.forEach((r, i) => {
    for (const k of ['x', 'y', 'width', 'height']) worst = Math.max(worst, Math.abs(r[k] - b[i][k]));
  });
  return worst;
}

// Share (0..1) of pixels in rect that differ from colour [r, g, b] by more than tolerance.
export function differingShare(image, rect, colour, tolerance = 24) {
  const x0 = Math.max(0, rect.x), y0 = Math.max(0, rect.y);
  const x1 = Math.min(image.width, rect.x + rect.width), y1 = Math.min(image.height, rect.y + rect.height);
  let differing = 0, total = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const o = (y * image.width + x) * 4;
      const d = Math.abs(image.pixels[o] - colour[0]) + Math.abs(image.pixels[o + 1] - colour[1]) +
                Math.abs(image.pixels[o + 2] - colour[2]);
      if (d > tolerance) differing++;
      total++;
    }
  }
  return total ? differing / total : 0;
}

// Share (0..1) of pixels in rect that differ between two screenshots of one size.
export function changedShare(a, b, rect, tolerance = 24) {
  if (a.width !== b.width || a.height !== b.height) throw new Error('screenshots differ in size');
  const x0 = Math.max(0, rect.x), y0 = Math.max(0, rect.y);
  const x1 = Math.min(a.width, rect.x + rect.width), y1 = Math.min(a.height, rect.y + rect.height);
  let changed = 0, total = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const o = (y * a.width + x) * 4;
      const d = Math.abs(a.pixels[o] - b.pixels[o]) + Math.abs(a.pixels[o + 1] - b.pixels[o + 1]) +
                Math.abs(a.pixels[o + 2] - b.pixels[o + 2]);
      if (d > tolerance) changed++;
      total++;
    }
  }
  return total ? changed / total : 0;
}

// --- Reading the menu XML without a DOM library --------------------------------

const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };
function decodeEntities(s) {
  return s.replace(/&(#x[0-9a-fA-F]+|#\d+|\w+);/g, (m, e) => {
    if (e[0] === '#') return String.fromCodePoint(e[1] === 'x' ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10));
    return ENTITIES[e] ?? m;
  });
}

// Parses XML text into { name, attrs, children, text } elements (no namespaces,
// no DTD); enough for the menu files.
export function parseXml(text) {
  const root = { name: '#document', attrs: {}, children: [], text: '' };
  const stack = [root];
  const re = /<!\[CDATA\[([\s\S]*?)\]\]>|<!--[\s\S]*?-->|<\?[\s\S]*?\?>|<\/([\w:.-]+)\s*>|<([\w:.-]+)((?:\s+[\w:.-]+\s*=\s*(?:"[^"]*"|'[^']*'))*)\s*(\/?)>|([^<]+)/g;
  let m;
  while ((m = re.exec(text))) {
    const top = stack[stack.length - 1];
    if (m[1] !== undefined) top.text += m[1];
    else if (m[2]) {
      if (top.name !== m[2]) throw new Error(`</${m[2]}> closes <${top.name}>`);
      stack.pop();
    } else if (m[3]) {
      const attrs = {};
      for (const a of m[4].matchAll(/([\w:.-]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g)) attrs[a[1]] = decodeEntities(a[2] ?? a[3]);
      const el = { name: m[3], attrs, children: [], text: '' };
      top.children.push(el);
      if (!m[5]) stack.push(el);
    } else if (m[6] !== undefined) top.text += decodeEntities(m[6]);
  }
  if (stack.length !== 1) throw new Error(`unclosed <${stack[stack.length - 1].name}>`);
  return root.children.find((c) => c.name) || null;
}

export const child = (el, name) => el?.children.find((c) => c.name === name) || null;
export const childrenNamed = (el, name) => (el ? el.children.filter((c) => c.name === name) : []);

// The item tree of open_menu_data.xml as [{ text, children }]: the accordion
// keeps titles in title_area/text and sub-items in children; the other types
// nest item elements under one root item without text.
export function readMenuItems(openMenuDataXml) {
  const doc = parseXml(openMenuDataXml);
  const structure = child(doc, 'menu_structure');
  if (!structure) throw new Error('no menu_structure');
  const accordion = (item) => ({
    text: child(child(item, 'title_area'), 'text')?.text.trim() ?? '',
    children: childrenNamed(child(item, 'children'), 'item').map(accordion),
  });
  const classic = (item) => ({ text: item.attrs.text ?? '', children: childrenNamed(item, 'item').map(classic) });
  const top = childrenNamed(structure, 'item');
  if (top.length && child(top[0], 'title_area')) return top.map(accordion);
  if (top.length === 1 && top[0].attrs.text === undefined) return childrenNamed(top[0], 'item').map(classic);
  return top.map(classic);
}

export function countItems(items) {
  return items.reduce((n, it) => n + 1 + countItems(it.children), 0);
}

// --- Published starter skins, in Chromium and Firefox ---------------------------

// The starter skins' folders under Data/templates-/.
export function starterSkins() {
  const root = path.join(dataDir, 'templates-');
  return fs.readdirSync(root, { withFileTypes: true })
    .filter((e) => e.isDirectory() && e.name !== '0000_templates').map((e) => e.name).sort();
}

// Publishes each skin as `<dir>/<skin>/index.htm` (spaces in folder names become '_');
// returns { skin: relative page path }.
export function publishSkins(skins, dir) {
  const { execFileSync } = require('node:child_process');
  const pages = {};
  for (const skin of skins) {
    const rel = `${skin.replace(/ /g, '_')}/index.htm`;
    execFileSync(cliPath, ['publish', path.join(dataDir, 'templates-', skin), '--out', path.join(dir, rel)]);
    pages[skin] = rel;
  }
  return pages;
}

// Published pages of `skins` served over loopback (`prepare(dir, pages)` may change them
// first): { dir, pages, url, close() }.
export async function servePublishedSkins(label, skins, prepare) {
  const work = makeWorkDir(label);
  try {
    const pages = publishSkins(skins, work.dir);
    if (prepare) prepare(work.dir, pages);
    const server = await startServer(work.dir);
    return { dir: work.dir, pages, url: server.url, close: async () => { await server.stop(); work.cleanup(); } };
  } catch (e) {
    work.cleanup();
    throw e;
  }
}

export const firefoxPath = process.env.LK_FIREFOX || '/usr/bin/firefox-esr';

// Debian's Firefox ESR driven over WebDriver BiDi.
export async function launchFirefox() {
  const puppeteer = require('puppeteer-core');
  return puppeteer.launch({ browser: 'firefox', executablePath: firefoxPath, headless: true });
}

// A page script that keeps the menu's events in window.__lkEvents (for drivers
// without exposed functions).
export const KEEP_EVENTS = `window.__lkEvents = []; window.larkspireMenuEvent = function (t) {
  window.__lkEvents.push(JSON.parse(String(t))); return true; };`;
