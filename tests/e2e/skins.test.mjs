// Each starter skin, served over loopback and embedded with our swfobject.js,
// must draw its menu, report the items of its XML and open a submenu on hover.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

// How each type opens a submenu or panel, and where its items stand:
// the mouse sweeps `area` in reading order (steps in pixels, `dwell` ms per
// point) hovering or clicking until an "open" event arrives.
const SWEEP_ROW = { action: 'hover', area: { x: 6, y: 6, width: 754, height: 54 }, step: [20, 10], dwell: 25 };
const SKINS = [
  { folder: 'Classic Blue HH', movie: 'HorClassic', type: 1, label: 'HH', sweep: SWEEP_ROW },
  { folder: 'Classic Blue HV', movie: 'HorClassic', type: 1, label: 'HV', sweep: SWEEP_ROW },
  // Slide-down items open after the pointer rests on them for a moment.
  { folder: 'Slide Ocean', movie: 'SlideDown', type: 2, label: 'Slide',
    sweep: { action: 'hover', area: { x: 60, y: 4, width: 1, height: 416 }, step: [20, 10], dwell: 300 } },
  // The slider and the accordion open on a click.
  { folder: 'Mac Glass', movie: 'MacHorSlider', type: 3, label: 'Mac Slider',
    sweep: { action: 'click', area: { x: 20, y: 70, width: 600, height: 80 }, step: [40, 40], dwell: 300 } },
  { folder: 'Accordion Soft', movie: 'Accrodion', type: 4, label: 'Accordion', anyItemOpens: true,
    sweep: { action: 'click', area: { x: 100, y: 4, width: 1, height: 436 }, step: [20, 12], dwell: 300 } },
];
const BOX = { width: 800, height: 500 };  // the embedded movie box, at the page's top-left
const WHITE = [255, 255, 255];
const TEST_TIMEOUT = 150000;

const missing = h.missingPrerequisites();
let browser;

before(async () => {
  if (!missing) browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
});

function skinDir(skin) {
  return path.join(h.dataDir, 'templates-', skin.folder);
}
function movieOf(skin) {
  const own = path.join(skinDir(skin), 'menu.swf');
  return fs.existsSync(own) ? own : path.join(h.dataDir, 'templates-', '0000_templates', skin.movie, 'menu.swf');
}

// Page codes ("1", "1_0") of the items that have children.
function parentCodes(items, prefix = '') {
  return items.flatMap((it, i) => {
    const code = prefix + i;
    return it.children.length ? [code, ...parentCodes(it.children, code + '_')] : [];
  });
}

// Page codes of all items.
function allCodes(items, prefix = '') {
  return items.flatMap((it, i) => [prefix + i, ...allCodes(it.children, prefix + i + '_')]);
}

// Sweeps the mouse over the movie until an "open" event comes.
async function sweepUntilOpen(page, log, { action, area, step, dwell }, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (let y = area.y; y < area.y + area.height && Date.now() < deadline; y += step[1]) {
    for (let x = area.x; x < area.x + area.width && Date.now() < deadline; x += step[0]) {
      if (action === 'click') await page.mouse.click(x, y);
      else await page.mouse.move(x, y);
      await page.waitForTimeout(dwell);
      const open = log.events.find((e) => e.event === 'open');
      if (open) return open;
    }
  }
  return log.waitForEvent('open', 1000);
}

// The program itself must load every starter skin (scrambled settings,
// description, matching types) and list it under its type.
test('the program lists every starter skin with its type', { skip: missing || false }, () => {
  const listed = JSON.parse(execFileSync(h.cliPath, ['skins', '--json'], { encoding: 'utf8' }));
  for (const skin of SKINS) {
    const entry = listed.find((e) => e.name === skin.folder);
    assert.ok(entry, `${skin.folder} is not listed: ${JSON.stringify(listed.map((e) => e.name))}`);
    assert.equal(entry.type, skin.label, skin.folder);
  }
  // Every skin has its thumbnail at the size the skin list shows.
  for (const skin of SKINS) {
    const gif = fs.readFileSync(path.join(skinDir(skin), 'preview.gif'));
    assert.match(gif.toString('latin1', 0, 6), /^GIF8[79]a$/, skin.folder);
    assert.deepEqual([gif.readUInt16LE(6), gif.readUInt16LE(8)], [130, 40], skin.folder);
  }
});

for (const skin of SKINS) {
  const movieMissing = !fs.existsSync(movieOf(skin)) ? `the ${skin.movie} movie is not built` : '';
  for (const runtime of h.RUNTIMES) {
    test(`starter skin "${skin.folder}" plays in the browser (${runtime.name})`,
         { skip: missing || movieMissing || h.runtimeMissing(runtime) || false, timeout: TEST_TIMEOUT }, async (t) => {
      const work = h.makeWorkDir('skin');
      t.after(work.cleanup);
      const site = work.dir;
      h.copyTree(skinDir(skin), site);
      h.copyMovie(movieOf(skin), site);
      h.addWebRuntime(site);
      fs.writeFileSync(path.join(site, 'index.html'), h.embedPage({ ...BOX, background: '#ffffff' }));
      const items = h.readMenuItems(fs.readFileSync(path.join(site, 'open_menu_data.xml'), 'utf8'));

      const server = await h.startServer(site);
      t.after(server.stop);
      const { context, page, log } = await h.openMenuPage(browser, server.url + 'index.html' + runtime.query);
      t.after(() => context.close());
      await h.stayOnPage(page);

      const ready = await log.waitForEvent('ready', 60000);
      assert.equal(ready.type, skin.type);
      assert.equal(ready.items, h.countItems(items));
      assert.deepEqual(ready.top, items.map((it) => it.text));
      assert.equal(ready.rects.length, items.length);
      assert.equal(await h.runtimeOf(page), runtime.name);

      // The fallback text is gone and the movie drew over its white background.
      const fallbackLeft = await page.evaluate(() => document.getElementById('Larkspire').textContent);
      assert.doesNotMatch(fallbackLeft, /upgrade your Flash Player/);
      await page.waitForTimeout(1000);  // appear effects
      const shot = await h.screenshot(page, { clip: { x: 0, y: 0, ...BOX },
                                              file: path.join(path.dirname(h.stageDir), `e2e-${skin.folder.replace(/ /g, '_')}-${runtime.name}.png`) });
      const drawn = h.differingShare(shot, { x: 0, y: 0, ...BOX }, WHITE);
      assert.ok(drawn > 0.03, `only ${(drawn * 100).toFixed(2)}% of the movie box differs from the background`);

      const canOpen = skin.anyItemOpens ? allCodes(items) : parentCodes(items);
      assert.ok(canOpen.length > 0, 'the example menu has something to open');
      const open = await sweepUntilOpen(page, log, skin.sweep, 40000);
      assert.ok(canOpen.includes(open.pageCode), `opened ${open.pageCode}, expected one of: ${canOpen.join(', ')}`);
      // What opened is drawn: with the pointer still on the item, the movie
      // looks different from before the sweep.
      await page.waitForTimeout(1000);
      const opened = await h.screenshot(page, { clip: { x: 0, y: 0, ...BOX } });
      const changed = h.changedShare(shot, opened, { x: 0, y: 0, ...BOX });
      t.diagnostic(`drawn ${(drawn * 100).toFixed(1)}%, changed on opening ${open.pageCode}: ${(changed * 100).toFixed(2)}%`);
      assert.ok(changed > 0.015, `only ${(changed * 100).toFixed(3)}% of the movie changed after opening ${open.pageCode}`);
      assert.deepEqual(log.errors, []);
    });
  }
}
