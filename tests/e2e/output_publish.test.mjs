// Published pages of each menu type and positioning method play in the browser
// when their folder is served: the movie reports ready inside the "Larkspire"
// element, which the layered and flying methods place at the chosen offsets.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';
import { SKINS, skinDir, skinMissing, cli, openServedPage, menuBoxes } from './output_common.mjs';

const TOP = 30, LEFT = 40, Z = 7;
const missing = h.missingPrerequisites();
let browser;

before(async () => {
  if (!missing) browser = await h.launchBrowser();
});
after(async () => {
  if (browser) await browser.close();
});

for (const skin of SKINS) {
  for (const method of ['simple', 'layered', 'flying']) {
    test(`published ${skin.folder} page (${method}) plays`,
         { skip: missing || skinMissing(skin) || false, timeout: 120000 }, async (t) => {
      const work = h.makeWorkDir('publish');
      t.after(work.cleanup);
      const written = cli('publish', skinDir(skin), '--out', path.join(work.dir, 'index.html'), '--method', method,
                          '--title', 'Shop', '--top', `${TOP}`, '--left', `${LEFT}`, '--z', `${Z}`).trim();
      assert.equal(written, path.join(work.dir, 'index.htm'));
      for (const name of ['menu.swf', 'menu_data.xml', 'open_menu_data.xml', 'swfobject.js', 'ruffle/ruffle.js'])
        assert.ok(fs.existsSync(path.join(work.dir, name)), `${name} beside the page`);
      assert.equal(fs.existsSync(path.join(work.dir, 'flying.js')), method === 'flying');

      const { page, ready, log } = await openServedPage(t, browser, work.dir, 'index.htm');
      assert.equal(ready.type, skin.type);
      assert.equal(await page.title(), 'Shop');
      const boxes = await menuBoxes(page);
      assert.ok(boxes.player, 'the player sits inside the Larkspire element');
      assert.doesNotMatch(boxes.fallback, /upgrade your Flash Player/);
      if (method !== 'simple') {
        assert.equal(boxes.layer.y, TOP);
        assert.equal(boxes.player.y, TOP);
        assert.equal(boxes.player.x - boxes.layer.x, LEFT);
        assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('Larkspire')).zIndex), `${Z}`);
      }
      assert.deepEqual(log.errors, []);
    });
  }
}

test('a flying menu stays in view when the page scrolls',
     { skip: missing || skinMissing(SKINS[0]) || false, timeout: 120000 }, async (t) => {
  const work = h.makeWorkDir('publish-scroll');
  t.after(work.cleanup);
  cli('publish', skinDir(SKINS[0]), '--out', path.join(work.dir, 'index.htm'), '--method', 'flying',
      '--top', `${TOP}`);
  const { page } = await openServedPage(t, browser, work.dir, 'index.htm', { viewport: { width: 1000, height: 600 } });
  // A long page to scroll.
  await page.evaluate(() => { document.body.style.height = '4000px'; });
  await page.evaluate(() => window.scrollTo(0, 1500));
  await page.waitForFunction(() => Math.abs(document.getElementById('Larkspire').getBoundingClientRect().top - 30) < 1,
                             null, { timeout: 10000 });
  const boxes = await menuBoxes(page);
  assert.equal(Math.round(boxes.layer.viewY), TOP);
  assert.ok(boxes.layer.y >= 1500, `the layer moved down with the page (at ${boxes.layer.y})`);
});
