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

// Serves `folder`, opens `file` and waits until the movie reports ready.
export async function openServedPage(t, browser, folder, file, options = {}) {
  const server = await h.startServer(folder);
  t.after(server.stop);
  const opened = await h.openMenuPage(browser, server.url + file, options);
  t.after(() => opened.context.close());
  const ready = await opened.log.waitForEvent('ready', 40000);
  return { ...opened, ready };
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
