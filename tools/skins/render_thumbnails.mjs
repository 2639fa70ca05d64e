// Renders each skin's preview.gif (130 x 40) from its menu playing in
// Debian's chromium through Ruffle: the movie is served over loopback, shot
// once its ready event has come and its appear effects have settled, and the
// shot is cropped and scaled down by thumbnail.py.
//
//   LK_STAGE_DIR=build/stage NODE_PATH=node_modules node tools/skins/render_thumbnails.mjs [SKIN...]
//
// Uses the staged program (larkspire-cli serve, the menu movies, Ruffle);
// writes into data/templates-/<skin>/preview.gif. Same build, same bytes.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as h from '../../tests/e2e/harness.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const SKINS = path.join(ROOT, 'data', 'templates-');
const BOX = { width: 800, height: 500 };
const SETTLE_MS = 3000;

const missing = h.missingPrerequisites();
if (missing) {
  console.error(`render_thumbnails: ${missing}`);
  process.exit(1);
}
const wanted = process.argv.slice(2);
const skins = fs.readdirSync(SKINS).filter((s) => fs.existsSync(path.join(SKINS, s, 'open_menu_data.xml')))
  .filter((s) => !wanted.length || wanted.includes(s)).sort();

const browser = await h.launchBrowser();
const work = h.makeWorkDir('thumbs');
let failed = 0;
try {
  for (const skin of skins) {
    const site = path.join(work.dir, skin.replace(/[^A-Za-z0-9]+/g, '_'));
    h.copyTree(path.join(SKINS, skin), site);
    fs.copyFileSync(path.join(h.dataDir, 'templates-', skin, 'menu.swf'), path.join(site, 'menu.swf'));
    h.addWebRuntime(site);
    fs.writeFileSync(path.join(site, 'index.html'), h.embedPage({ ...BOX, background: '#ffffff' }));
    const server = await h.startServer(site);
    const { context, page, log } = await h.openMenuPage(browser, server.url + 'index.html', { viewport: BOX });
    try {
      await page.mouse.move(BOX.width - 1, BOX.height - 1);  // the pointer away from every item
      await log.waitForEvent('ready', 60000);
      await page.waitForTimeout(SETTLE_MS);
      const png = path.join(work.dir, `${path.basename(site)}.png`);
      await h.screenshot(page, { clip: { x: 0, y: 0, ...BOX }, file: png });
      const out = path.join(SKINS, skin, 'preview.gif');
      execFileSync('/usr/bin/python3', [path.join(ROOT, 'tools', 'skins', 'thumbnail.py'), png, out], { stdio: 'inherit' });
      console.log(`${skin}: ${out}`);
    } catch (e) {
      failed++;
      console.error(`${skin}: ${e.message}`);
    } finally {
      await context.close();
      await server.stop();
    }
  }
} finally {
  await browser.close();
  work.cleanup();
}
process.exit(failed ? 1 : 0);
