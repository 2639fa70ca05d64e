// Published menus on a phone: Chromium's device emulation at 375 × 667 with touch only.
// Nothing needs hover: a tap opens a submenu (or panel) without leaving the page, and a
// second tap follows the item's link; a bar wider than the screen waits behind a menu
// button as a column, and the page does not scroll sideways.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const PHONE = { viewport: { width: 375, height: 667 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };
const missing = h.missingPrerequisites() || h.runtimeMissing(h.RUNTIMES[0]);

// For each menu type: taps (by item text, or the menu button), and after each what must
// hold: the item's submenu open, and the pages followed so far.
const JOURNEYS = [
  { skin: 'Classic Blue HH', button: true, taps: [['Products', { open: true, followed: [] }],
                                                  ['Products', { followed: ['products.html'] }]] },
  { skin: 'Classic Blue HV', button: true, taps: [['Products', { open: true, followed: [] }],
                                                  ['Hardware', { followed: ['hardware.html'] }]] },
  { skin: 'Slide Ocean', taps: [['Services', { open: true, followed: [] }], ['Design', { open: true, followed: [] }],
                                ['Design', { followed: ['design.html'] }]] },
  { skin: 'Mac Glass', taps: [['Products', { open: true, followed: [] }], ['Cameras', { open: true, followed: [] }],
                              ['Compact', { followed: ['products/cameras/compact.html'] }]] },
  { skin: 'Accordion Soft', taps: [['Products', { open: true, followed: [] }],
                                   ['Products', { followed: ['products.html'] }]] },
];

let browser, site;

before(async () => {
  if (missing) return;
  // A site made for phones says so; without it a phone lays the page out 980 px wide.
  site = await h.servePublishedSkins('touch', JOURNEYS.map((j) => j.skin), (dir, published) => {
    for (const rel of Object.values(published)) {
      const file = path.join(dir, rel);
      fs.writeFileSync(file, fs.readFileSync(file, 'latin1')
        .replace('<HEAD>', '<HEAD>\r\n<meta name="viewport" content="width=device-width, initial-scale=1">'), 'latin1');
    }
  });
  browser = await h.launchBrowser();
});
after(async () => {
  await browser?.close();
  await site?.close();
});

// The item link with this text (its accessible name), shown now.
const item = (page, text) => page.locator('#Larkspire nav a[data-page-code]:visible', { hasText: text })
  .or(page.locator(`#Larkspire nav a[data-page-code][aria-label="${text}"]:visible`)).first();

for (const j of JOURNEYS) {
  test(`${j.skin} on a phone: taps open, a second tap follows`, { skip: missing || false, timeout: 60000 }, async (t) => {
    const context = await browser.newContext(PHONE);
    t.after(() => context.close());
    const page = await context.newPage();
    const log = new h.EventLog();
    await page.exposeFunction('__lkReport', (text) => log.push(String(text)));
    await page.addInitScript(() => { window.larkspireMenuEvent = (text) => { window.__lkReport(String(text)); return true; }; });
    const base = site.url + path.dirname(site.pages[j.skin]) + '/';
    await page.goto(site.url + site.pages[j.skin]);
    await h.stayOnPage(page);
    await log.waitForEvent('ready', 30000);
    assert.equal(await h.runtimeOf(page), 'html5');
    const followed = [];
    page.on('request', (r) => { if (r.isNavigationRequest() && r.frame() === page.mainFrame()) followed.push(r.url().slice(base.length)); });
    await page.waitForTimeout(1000);  // appear effects

    if (j.button) {
      const button = page.getByRole('button', { name: 'Menu', exact: true });
      assert.equal(await button.getAttribute('aria-expanded'), 'false');
      assert.equal(await page.locator('#Larkspire nav [role=menubar]').isVisible(), false, 'the list waits behind the button');
      await button.tap();
      assert.equal(await button.getAttribute('aria-expanded'), 'true');
    }
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    if (j.button) assert.ok(width <= 375, `the page is ${width} px wide`);

    for (const [text, expected] of j.taps) {
      const link = item(page, text);
      await link.tap();
      await page.waitForTimeout(700);
      if (expected.open) assert.equal(await link.getAttribute('aria-expanded'), 'true', `${text} opened`);
      assert.deepEqual(followed, expected.followed, `after tapping ${text}`);
    }
  });
}
