// Published pages of each menu type and positioning method play in the browser
// when their folder is served: the movie reports ready inside the "Larkspire"
// element, which the layered and flying methods place at the chosen offsets.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';
import { SKINS, skinDir, skinMissing, cli, PageSession, menuBoxes } from './output_common.mjs';

const TOP = 30, LEFT = 40, Z = 7;
const missing = h.missingPrerequisites();
const session = new PageSession();

before(async () => {
  if (!missing) await session.start('publish');
});
after(() => session.stop());

for (const skin of SKINS) {
  for (const method of ['simple', 'layered', 'flying']) {
    for (const runtime of h.RUNTIMES) {
      test(`published ${skin.folder} page (${method}) plays (${runtime.name})`,
           { skip: missing || skinMissing(skin) || h.runtimeMissing(runtime) || false, timeout: 120000 }, async (t) => {
        const name = `${skin.movie}-${method}-${runtime.name}`;
        const dir = session.folder(name);
        const written = cli('publish', skinDir(skin), '--out', path.join(dir, 'index.html'), '--method', method,
                            '--title', 'Shop', '--top', `${TOP}`, '--left', `${LEFT}`, '--z', `${Z}`).trim();
        assert.equal(written, path.join(dir, 'index.htm'));
        for (const file of ['menu.swf', 'menu_html5.json', 'menu_data.xml', 'open_menu_data.xml', 'swfobject.js',
                            'larkspire-menu.js', 'ruffle/ruffle.js'])
          assert.ok(fs.existsSync(path.join(dir, file)), `${file} beside the page`);
        assert.equal(fs.existsSync(path.join(dir, 'flying.js')), method === 'flying');

        const { page, ready, log } = await session.open(t, name, 'index.htm', { query: runtime.query });
        assert.equal(ready.type, skin.type);
        assert.equal(await h.runtimeOf(page), runtime.name);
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
}

test('a flying menu stays in view when the page scrolls',
     { skip: missing || skinMissing(SKINS[0]) || false, timeout: 120000 }, async (t) => {
  const dir = session.folder('scroll');
  cli('publish', skinDir(SKINS[0]), '--out', path.join(dir, 'index.htm'), '--method', 'flying', '--top', `${TOP}`);
  const { page } = await session.open(t, 'scroll', 'index.htm', { viewport: { width: 1000, height: 600 } });
  // A long page to scroll.
  await page.evaluate(() => { document.body.style.height = '4000px'; });
  await page.evaluate(() => window.scrollTo(0, 1500));
  await page.waitForFunction((top) => Math.abs(document.getElementById('Larkspire').getBoundingClientRect().top - top) < 1,
                             TOP, { timeout: 10000 });
  const boxes = await menuBoxes(page);
  assert.equal(Math.round(boxes.layer.viewY), TOP);
  assert.ok(boxes.layer.y >= 1500, `the layer moved down with the page (at ${boxes.layer.y})`);
});
