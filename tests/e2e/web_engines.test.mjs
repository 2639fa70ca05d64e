// Every starter skin, published and drawn by larkspire-menu.js, measures the same in
// Firefox ESR (driven over WebDriver BiDi) as in Chromium: the menu box and every
// item shown stand within 2 px of each other.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import * as h from './harness.mjs';

const TOLERANCE_PX = 2;
const VIEWPORT = { width: 1000, height: 700 };
const missing = h.missingPrerequisites() || h.runtimeMissing(h.RUNTIMES[0]) ||
  (!fs.existsSync(h.firefoxPath) ? `no ${h.firefoxPath}` : '');
const skins = missing ? [] : h.starterSkins();
let chromium, firefox, site;

before(async () => {
  if (missing) return;
  site = await h.servePublishedSkins('engines', skins);
  [chromium, firefox] = await Promise.all([h.launchBrowser(), h.launchFirefox()]);
});
after(async () => {
  await Promise.all([chromium?.close(), firefox?.close()]);
  await site?.close();
});

// The menu box and the items shown, in the menu's own coordinates: their layout boxes,
// whatever the appear effects' transforms are doing at the time.
const MEASURE = `(() => {
  const nav = document.querySelector('#Larkspire nav');
  const box = (el) => {
    let x = 0, y = 0;
    for (let e = el; e && e !== nav; e = e.offsetParent) { x += e.offsetLeft; y += e.offsetTop; }
    return { x, y, width: el.offsetWidth, height: el.offsetHeight };
  };
  const items = {};
  for (const a of document.querySelectorAll('#Larkspire nav a[data-page-code]')) {
    if (a.getClientRects().length && getComputedStyle(a).visibility === 'visible') items[a.dataset.pageCode] = box(a);
  }
  return { nav: { x: 0, y: 0, width: nav.offsetWidth, height: nav.offsetHeight }, items,
           ready: window.__lkEvents.find((e) => e.event === 'ready') };
})()`;
// An expression (as both drivers take a string), true once the menu has reported ready.
const WAIT_READY = 'window.__lkEvents && window.__lkEvents.some((e) => e.event === "ready")';

async function inChromium(url) {
  const context = await chromium.newContext({ viewport: VIEWPORT });
  try {
    const page = await context.newPage();
    await page.addInitScript(h.KEEP_EVENTS);
    await page.goto(url);
    await page.waitForFunction(WAIT_READY, null, { timeout: 30000 });
    return await page.evaluate(MEASURE);
  } finally {
    await context.close();
  }
}

async function inFirefox(url) {
  const page = await firefox.newPage();
  try {
    await page.setViewport(VIEWPORT);
    await page.evaluateOnNewDocument(h.KEEP_EVENTS);
    await page.goto(url);
    await page.waitForFunction(WAIT_READY, { timeout: 30000 });
    return await page.evaluate(MEASURE);
  } finally {
    await page.close();
  }
}

const differences = {};

for (const skin of skins) {
  test(`${skin}: Firefox draws the menu where Chromium does`, { timeout: 90000 }, async (t) => {
    const url = site.url + site.pages[skin];
    const [c, f] = await Promise.all([inChromium(url), inFirefox(url)]);
    assert.ok(c.ready && f.ready, 'both reported the menu ready');
    assert.deepEqual(Object.keys(f.items).sort(), Object.keys(c.items).sort(), 'the same items are shown');
    const codes = Object.keys(c.items);
    const worst = Math.max(h.rectDistance([c.nav, ...codes.map((k) => c.items[k])], [f.nav, ...codes.map((k) => f.items[k])]),
                           h.rectDistance(c.ready.rects, f.ready.rects));
    differences[skin] = Math.round(worst * 10) / 10;
    t.diagnostic(`largest difference ${worst.toFixed(1)} px over ${codes.length} items and the menu box`);
    assert.ok(worst <= TOLERANCE_PX, `Firefox differs by ${worst.toFixed(1)} px:\nChromium ${JSON.stringify(c)}\nFirefox ${JSON.stringify(f)}`);
  });
}

after(() => {
  if (Object.keys(differences).length) console.log(`# Firefox against Chromium, largest difference in px: ${JSON.stringify(differences)}`);
});
