// A menu whose font name points at a font movie made by our converter draws
// its texts with that font: Latin glyphs look different from the default
// font's, and Cyrillic item texts are drawn from the converted glyphs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const SERIF = '/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf';
const SKIN = 'Classic Blue HH';
const CYRILLIC = 'Контакты';
const BOX = { width: 800, height: 500 };
// The top-level bar of the skin (items start at the left).
const BAR = { x: 0, y: 0, width: 800, height: 60 };

const missing = h.missingPrerequisites() ||
  (!fs.existsSync(SERIF) ? `no ${SERIF}` : '') ||
  (h.dataDir && !fs.existsSync(path.join(h.dataDir, 'Fonts', 'larkspire-fontconv')) ? 'converter not built' : '');
let browser;

before(async () => {
  if (!missing) browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
});

const cli = (...args) => execFileSync(h.cliPath, args, { encoding: 'utf8' });

// The skin's project exported into `dir`, with the last top-level item renamed
// to a Cyrillic text.
function exportSkin(work, name, { font } = {}) {
  const lkp = path.join(work, `${name}.lkp`);
  cli('new', '--skin', SKIN, '--out', lkp);
  if (font) cli('set-font', lkp, font);
  const dir = path.join(work, name);
  cli('export', lkp, dir);
  const file = path.join(dir, 'open_menu_data.xml');
  const items = h.readMenuItems(fs.readFileSync(file, 'utf8'));
  const last = items[items.length - 1].text;
  const xml = fs.readFileSync(file, 'utf8');
  assert.equal(xml.split(`text="${last}"`).length, 2, `"${last}" names one item`);
  fs.writeFileSync(file, xml.replace(`text="${last}"`, `text="${CYRILLIC}"`));
  return dir;
}

// Runs the installed converter with a script of our own: only Basic Latin.
function latinOnlyFontMovie(work) {
  const dir = path.join(work, 'latin-only');
  fs.mkdirSync(dir);
  fs.copyFileSync(path.join(h.dataDir, 'Fonts', 'larkspire-fontconv'), path.join(dir, 'larkspire-fontconv'));
  fs.chmodSync(path.join(dir, 'larkspire-fontconv'), 0o755);
  fs.copyFileSync(SERIF, path.join(dir, 'custom_font.ttf'));
  fs.writeFileSync(path.join(dir, 'convert_font_script'),
                   'input custom_font.ttf\noutput custom_font.swf\nclass LarkspireFont\nglyphs 0020-007E\n');
  execFileSync(path.join(dir, 'larkspire-fontconv'), ['convert_font_script'], { cwd: dir });
  return path.join(dir, 'custom_font.swf');
}

// The menu folder published (the publish checks that the font movie runs nothing
// but its font class, so the movie may report to the page), with our test page,
// drawn by `runtime` (the movie in Ruffle, or the page runtime).
async function shoot(t, folder, runtime = 'flash') {
  const site = `${folder}-site`;
  cli('publish', folder, '--out', path.join(site, 'published'));
  assert.equal(JSON.parse(fs.readFileSync(path.join(site, 'menu_html5.json'), 'utf8')).scriptable, true);
  fs.writeFileSync(path.join(site, 'index.html'), h.embedPage({ ...BOX, background: '#ffffff' }));
  const server = await h.startServer(site);
  t.after(server.stop);
  const { context, page, log } = await h.openMenuPage(browser, server.url + 'index.html' + (runtime === 'flash' ? '?flash=1' : ''));
  t.after(() => context.close());
  // A loaded machine may need a while to start Ruffle.
  const ready = await log.waitForEvent('ready', 150000);
  assert.equal(await h.runtimeOf(page), runtime);
  await page.waitForTimeout(1500);  // appear effects
  const shot = await h.screenshot(page, { clip: { x: 0, y: 0, ...BOX },
                                          file: path.join(path.dirname(h.stageDir), `e2e-font-${path.basename(site)}.png`) });
  return { ready, shot, page };
}

test('a converted font draws the item texts, Cyrillic included', { skip: missing || false, timeout: 540000 }, async (t) => {
  const work = h.makeWorkDir('font');
  t.after(work.cleanup);
  const plain = exportSkin(work.dir, 'default');
  const serif = exportSkin(work.dir, 'serif', { font: SERIF });
  const latin = exportSkin(work.dir, 'latin', { font: SERIF });
  fs.copyFileSync(latinOnlyFontMovie(work.dir), path.join(latin, 'menu_data', 'custom_font.swf'));
  assert.ok(fs.existsSync(path.join(serif, 'menu_data', 'custom_font.swf')), 'set-font put the font movie into the project');
  assert.ok(!fs.existsSync(path.join(plain, 'menu_data', 'custom_font.swf')));

  const D = await shoot(t, plain);
  const S = await shoot(t, serif);
  const L = await shoot(t, latin);
  const items = h.readMenuItems(fs.readFileSync(path.join(serif, 'open_menu_data.xml'), 'utf8'));
  for (const r of [D, S, L]) {
    assert.deepEqual(r.ready.top, items.map((it) => it.text));
    assert.equal(r.ready.items, h.countItems(items));
  }
  assert.equal(S.ready.top[S.ready.top.length - 1], CYRILLIC);

  // The first item is Latin: its glyphs differ from the default font's, and
  // are the same whether the font movie has Cyrillic or not.
  const firstItem = { x: 0, y: 0, width: 110, height: 40 };
  const serifVsDefault = h.changedShare(D.shot, S.shot, firstItem);
  const serifVsLatin = h.changedShare(S.shot, L.shot, firstItem);
  // The Cyrillic item is drawn only by the font movie that holds Cyrillic glyphs.
  const cyrillicDrawn = h.changedShare(S.shot, L.shot, BAR);
  t.diagnostic(`first item, serif vs default: ${(serifVsDefault * 100).toFixed(2)}%; ` +
               `serif vs Latin-only: ${(serifVsLatin * 100).toFixed(2)}%; bar with Cyrillic: ${(cyrillicDrawn * 100).toFixed(2)}%`);
  assert.ok(serifVsDefault > 0.01, `the converted font looks like the default one (${serifVsDefault})`);
  assert.ok(serifVsLatin < 0.005, `Latin glyphs differ between the two font movies (${serifVsLatin})`);
  assert.ok(cyrillicDrawn > 0.01, `the Cyrillic item looks the same without Cyrillic glyphs (${cyrillicDrawn})`);
});

// The page runtime draws the same custom font from the web font the converter wrote
// beside the movie; a project without one (converted before there were web fonts)
// plays the movie instead.
test('the page runtime draws a converted font with its web font', { skip: missing || false, timeout: 300000 }, async (t) => {
  const work = h.makeWorkDir('font');
  t.after(work.cleanup);
  const plain = exportSkin(work.dir, 'default');
  const serif = exportSkin(work.dir, 'serif', { font: SERIF });
  const old = exportSkin(work.dir, 'old', { font: SERIF });
  assert.equal(fs.readFileSync(path.join(serif, 'menu_data', 'custom_font.woff2')).subarray(0, 4).toString('latin1'), 'wOF2');
  fs.rmSync(path.join(old, 'menu_data', 'custom_font.woff2'));

  const D = await shoot(t, plain, 'html5');
  const S = await shoot(t, serif, 'html5');
  const family = await S.page.evaluate(() => getComputedStyle(document.querySelector('#Larkspire nav .lk-t')).fontFamily);
  assert.match(family, /larkspire-custom_font-woff2/);
  const firstItem = { x: 0, y: 0, width: 110, height: 40 };
  const serifVsDefault = h.changedShare(D.shot, S.shot, firstItem);
  // The Cyrillic item's glyphs come from the web font too: no box of a missing glyph.
  const cyrillic = await S.page.evaluate((text) => {
    const label = [...document.querySelectorAll('#Larkspire nav .lk-t')].find((l) => l.textContent === text);
    return document.fonts.check(getComputedStyle(label).font, text);
  }, CYRILLIC);
  t.diagnostic(`page runtime, first item, serif vs default: ${(serifVsDefault * 100).toFixed(2)}%`);
  assert.ok(serifVsDefault > 0.01, `the web font looks like the default one (${serifVsDefault})`);
  assert.equal(cyrillic, true);

  h.addWebRuntime(old);
  fs.writeFileSync(path.join(old, 'index.html'), h.embedPage({ ...BOX, background: '#ffffff' }));
  const server = await h.startServer(old);
  t.after(server.stop);
  const { context, page } = await h.openMenuPage(browser, server.url + 'index.html');
  t.after(() => context.close());
  await page.waitForFunction(() => document.querySelector('#Larkspire [data-larkspire-runtime="flash"]'), null, { timeout: 30000 });
});
