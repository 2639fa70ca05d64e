// Shared by the web output browser tests: the starter skin of each menu type,
// running larkspire-cli, and finding the movie on a page.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

export const SKINS = [
  { folder: 'Classic Blue HH', movie: 'HorClassic', type: 1 },
  { folder: 'Slide Ocean', movie: 'SlideDown', type: 2 },
  { folder: 'Mac Glass', movie: 'MacHorSlider', type: 3 },
  { folder: 'Accordion Soft', movie: 'Accrodion', type: 4 },
];

export function skinDir(skin) {
  return path.join(h.dataDir, 'templates-', skin.folder);
}

// Why a skin's pages cannot play ('' when they can).
export function skinMissing(skin) {
  const own = path.join(skinDir(skin), 'menu.swf');
  const typeMovie = path.join(h.dataDir, 'templates-', '0000_templates', skin.movie, 'menu.swf');
  return fs.existsSync(own) || fs.existsSync(typeMovie) ? '' : `the ${skin.movie} movie is not built`;
}

// Runs larkspire-cli; returns its stdout, throws with stderr on a non-zero exit.
export function cli(...args) {
  const r = spawnSync(h.cliPath, args, { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`larkspire-cli ${args.join(' ')} exited ${r.status}: ${r.stderr}`);
  return r.stdout;
}

// One server over a scratch folder and one browser context for a whole test
// file: every page comes from the same origin, so the browser fetches and
// compiles the web player once instead of once per page.
export class PageSession {
  async start(label) {
    this.work = h.makeWorkDir(label);
    this.server = await h.startServer(this.work.dir);
    this.browser = await h.launchBrowser();
    this.context = await this.browser.newContext({ viewport: { width: 1000, height: 700 } });
    this.logs = new Map();
    await this.context.exposeBinding('__lkReport', ({ page }, text) => this.logs.get(page)?.push(String(text)));
    await this.context.addInitScript(() => {
      window.larkspireMenuEvent = function (text) {
        window.__lkReport(String(text));
        return true;
      };
    });
  }

  async stop() {
    if (this.browser) await this.browser.close();
    if (this.server) await this.server.stop();
    if (this.work) this.work.cleanup();
  }

  // A fresh folder under the served one: { dir, name }.
  folder(name) {
    const dir = path.join(this.work.dir, name);
    fs.mkdirSync(dir, { recursive: true });
    return dir;
  }

  // Opens `folderName/file` and waits until the movie reports ready.
  async open(t, folderName, file, { viewport, query = '' } = {}) {
    const page = await this.context.newPage();
    t.after(() => page.close());
    if (viewport) await page.setViewportSize(viewport);
    const log = new h.EventLog();
    this.logs.set(page, log);
    await page.goto(`${this.server.url}${encodeURIComponent(folderName)}/${file}${query}`, { waitUntil: 'load' });
    const ready = await log.waitForEvent('ready', 40000);
    return { page, log, ready };
  }
}

// Page boxes of the "Larkspire" element and of the player inside it.
export async function menuBoxes(page) {
  return page.evaluate(() => {
    const layer = document.getElementById('Larkspire');
    const player = layer && layer.querySelector('#menu');
    const box = (el) => {
      if (!el) return null;
      const r = el.getBoundingClientRect();
      return { x: r.left + window.scrollX, y: r.top + window.scrollY, viewY: r.top, width: r.width, height: r.height };
    };
    return { layer: box(layer), player: box(player), fallback: layer ? layer.textContent : '' };
  });
}
