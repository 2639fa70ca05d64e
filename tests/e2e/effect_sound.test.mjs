// An additional-image effect preset brings its own sound: applied with
// larkspire-cli as the panel applies it, published, and played in both runtimes,
// which fetch the sound once however often the additional image appears.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';
import { cli, skinMissing } from './output_common.mjs';

const SKIN = { folder: 'Classic Blue HH', movie: 'HorClassic', type: 1 };
const SOUND = 'menu_data/effect_golden_glow.mp3';
const BOX = { width: 800, height: 500 };
const missing = h.missingPrerequisites() || skinMissing(SKIN);
let browser;
let site;

before(async () => {
  if (missing) return;
  browser = await h.launchBrowser();
  site = h.makeWorkDir('effectsound');
  const project = path.join(site.dir, 'shop.lkp');
  cli('new', '--skin', SKIN.folder, '--out', project);
  cli('set', project, 'Additional image effects=Golden Glow');
  cli('publish', project, '--out', path.join(site.dir, 'web', 'published.htm'));
  // The menu at the page's top-left, so the movie's item boxes are page positions.
  fs.writeFileSync(path.join(site.dir, 'web', 'index.html'), h.embedPage(BOX));
});
after(async () => {
  if (browser) await browser.close();
  if (site) site.cleanup();
});

// The top-level item that shows an additional image, by its position in the bar.
function illustratedItem(openMenuDataXml) {
  const structure = h.child(h.parseXml(openMenuDataXml), 'menu_structure');
  const top = h.childrenNamed(h.childrenNamed(structure, 'item')[0], 'item');
  return top.findIndex((it) => it.attrs.illustration_clip_path);
}

test('the published menu carries the effect sound it names', { skip: missing || false }, () => {
  const web = path.join(site.dir, 'web');
  const menu = cli('unscramble', path.join(web, 'menu_data.xml'));
  assert.match(menu, new RegExp(`<illustration_clip_eff snd_path="${SOUND}"`));
  assert.ok(fs.statSync(path.join(web, SOUND)).size > 1000, `${SOUND} published`);
});

for (const runtime of h.RUNTIMES) {
  test(`${runtime.name}: the effect sound is fetched once for the additional image`,
       { skip: missing || h.runtimeMissing(runtime) || false, timeout: 90000 }, async (t) => {
    const server = await h.startServer(path.join(site.dir, 'web'));
    t.after(server.stop);
    // The page's network log of the sound: one entry per request, with its answer.
    const fetched = [];
    const { context, page, log } = await h.openMenuPage(browser, server.url + 'index.html' + runtime.query, {
      prepare: (p) => p.on('requestfinished', async (r) => {
        if (new URL(r.url()).pathname.endsWith('/' + SOUND)) fetched.push((await r.response())?.status());
      }),
    });
    t.after(() => context.close());
    const ready = await log.waitForEvent('ready', 40000);
    assert.equal(await h.runtimeOf(page), runtime.name);
    const index = illustratedItem(fs.readFileSync(path.join(site.dir, 'web', 'open_menu_data.xml'), 'utf8'));
    assert.ok(index >= 0, 'an item with an additional image');
    await page.waitForTimeout(1500);  // the items' appear effect settles
    const r = ready.rects[index];
    const centre = { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    // Over the item (the additional image appears), away, and over it again.
    for (const [x, y] of [[centre.x, centre.y], [centre.x, BOX.height - 5], [centre.x + 2, centre.y]]) {
      await page.mouse.move(x, y, { steps: 4 });
      await page.waitForTimeout(700);
    }
    if (runtime.name === 'html5')
      assert.ok(await page.evaluate(() => [...document.querySelectorAll('#Larkspire img')].some((i) => /products_ill/.test(i.src))),
                'the additional image is shown');
    assert.deepEqual(fetched, [200], `answers to the requests of ${SOUND}`);
  });
}
