// The browser sample page of every style of every menu type plays when served:
// the movie reports ready inside the "Larkspire" element of the page's layout.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';
import { SKINS, skinDir, skinMissing, cli, PageSession, menuBoxes } from './output_common.mjs';

// Styles offered per menu type.
const STYLES = { 1: [0, 2, 3, 4], 2: [0, 1, 4], 3: [0, 4], 4: [5, 6] };
const missing = h.missingPrerequisites();
const session = new PageSession();

before(async () => {
  if (!missing) await session.start('sample');
});
after(() => session.stop());

for (const skin of SKINS) {
  for (const style of STYLES[skin.type]) {
    for (const runtime of h.RUNTIMES) {
      test(`sample page of ${skin.folder} in style ${style} plays (${runtime.name})`,
           { skip: missing || skinMissing(skin) || h.runtimeMissing(runtime) || false, timeout: 120000 }, async (t) => {
        const name = `${skin.movie}-${style}-${runtime.name}`;
        const dir = session.folder(name);
        assert.equal(cli('preview-page', skinDir(skin), '--style', `${style}`, '--out', dir).trim(),
                     path.join(dir, 'Test.htm'));
        assert.ok(fs.existsSync(path.join(dir, 'lkp_sample.css')));

        const { page, ready, log } = await session.open(t, name, 'Test.htm', { query: runtime.query });
        assert.equal(ready.type, skin.type);
        assert.equal(await h.runtimeOf(page), runtime.name);
        assert.equal(await page.title(), 'Larkspire - Sample page');
        const boxes = await menuBoxes(page);
        assert.ok(boxes.player, 'the player sits inside the Larkspire element');
        assert.doesNotMatch(boxes.fallback, /upgrade your Flash Player/);
        // The content column is as wide as the style sheet says (plus its 1-pixel borders).
        const column = await page.evaluate(() => document.querySelector('.content').getBoundingClientRect().width);
        const sideMenu = skin.type === 2 || style === 6;
        const html = fs.readFileSync(path.join(dir, 'Test.htm'), 'utf8');
        const menuWidth = Number(/"menu\.swf", "menu", "(\d+)"/.exec(html)[1]);
        assert.equal(Math.round(column), (sideMenu ? 800 : menuWidth) + 2);
        assert.deepEqual(log.errors, []);
      });
    }
  }
}

test('the flying sample page keeps the menu in view',
     { skip: missing || skinMissing(SKINS[2]) || false, timeout: 120000 }, async (t) => {
  const dir = session.folder('scroll');
  cli('preview-page', skinDir(SKINS[2]), '--style', '4', '--out', dir);
  const { page } = await session.open(t, 'scroll', 'Test.htm', { viewport: { width: 1000, height: 400 } });
  const start = await menuBoxes(page);
  const scrollable = await page.evaluate(() => document.documentElement.scrollHeight - window.innerHeight);
  assert.ok(scrollable > 500, `the sample text makes the page scroll (${scrollable} px)`);
  await page.evaluate(() => window.scrollTo(0, 500));
  await page.waitForFunction((top) => Math.abs(document.getElementById('Larkspire').getBoundingClientRect().top - top) < 1,
                             start.layer.viewY, { timeout: 10000 });
  const end = await menuBoxes(page);
  assert.ok(end.layer.y >= start.layer.y + 500, `the layer moved down with the page (${start.layer.y} -> ${end.layer.y})`);
});
