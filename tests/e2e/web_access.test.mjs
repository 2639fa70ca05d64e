// Published pages of every starter skin, as visitors with assistive technology meet
// them: axe-core finds nothing wrong in the menu, closed or with a submenu opened from
// the keyboard; the markup axe does not judge is valid too (styles in the head, no
// block inside a phrase); the focus ring stands out against every skin; and the
// accordion works from the keyboard.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import * as h from './harness.mjs';

const require = createRequire(import.meta.url);
const missing = h.missingPrerequisites() || h.runtimeMissing(h.RUNTIMES[0]);
const skins = missing ? [] : h.starterSkins();
let browser, site;

before(async () => {
  if (missing) return;
  site = await h.servePublishedSkins('access', skins);
  browser = await h.launchBrowser();
});
after(async () => {
  await browser?.close();
  await site?.close();
});

async function open(t, rel) {
  const opened = await h.openMenuPage(browser, site.url + rel);
  t.after(() => opened.context.close());
  await h.stayOnPage(opened.page);
  opened.ready = await opened.log.waitForEvent('ready', 30000);
  assert.equal(await h.runtimeOf(opened.page), 'html5');
  return opened;
}

// axe's findings, split into those inside the menu and those of the page around it.
async function axe(page) {
  const { AxeBuilder } = require('@axe-core/playwright');
  const { violations } = await new AxeBuilder({ page }).analyze();
  const split = { menu: [], page: [] };
  for (const v of violations) {
    for (const node of v.nodes) {
      const inMenu = await page.evaluate((sel) => {
        const el = document.querySelector(sel);
        return !!(el && el.closest('#Larkspire'));
      }, node.target[node.target.length - 1]);
      split[inMenu ? 'menu' : 'page'].push(`${v.id}: ${node.target.join(' ')} (${node.failureSummary})`);
    }
  }
  return split;
}

// Markup the Nu checker would refuse and axe does not look at.
function invalidMarkup(page) {
  return page.evaluate(() => {
    const out = [...document.body.querySelectorAll('style')].map(() => '<style> in the body');
    for (const el of document.querySelectorAll('#Larkspire :is(p,div,ul,ol,li,h1,h2,h3,table)')) {
      const phrase = el.parentElement && el.parentElement.closest(':is(span,font,b,i,u,em,strong,button)');
      if (phrase && phrase.closest('#Larkspire')) out.push(`<${el.tagName.toLowerCase()}> inside <${phrase.tagName.toLowerCase()}>`);
      if (el.tagName === 'LI' && !/^(UL|OL)$/.test(el.parentElement.tagName)) out.push('<li> outside a list');
    }
    return out;
  });
}

// The keys that walk each menu type: to the next item, and into its submenu.
const KEYS = { 1: { next: 'ArrowRight', into: 'ArrowDown' }, 2: { next: 'ArrowDown', into: 'ArrowRight' },
               3: { next: 'ArrowRight', into: 'ArrowDown' }, 4: { next: 'ArrowDown', into: 'ArrowRight' } };

// Walks the menu from the focused item to one with a submenu, which it opens.
async function openFromKeyboard(page, log, type) {
  for (let i = 0; i < 12; i++) {
    const expanded = await page.evaluate(() => document.activeElement.getAttribute('aria-expanded'));
    if (expanded === 'false') {
      await page.keyboard.press(KEYS[type].into);
      return log.waitForEvent('open', 5000);
    }
    await page.keyboard.press(KEYS[type].next);
  }
  throw new Error('no item with a submenu reached');
}

// WCAG relative luminance and contrast of two [r, g, b] colours.
const luminance = ([r, g, b]) => [r, g, b].map((v) => {
  const c = v / 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
const contrast = (a, b) => {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
};

// The share of places along each side of `box` where the ring is seen: at least two
// pixels across the 6 px inside the edge change by 3:1 or more from the unfocused look.
function ringSeen(focused, unfocused, box) {
  const px = (img, x, y) => { const o = (y * img.width + x) * 4; return [img.pixels[o], img.pixels[o + 1], img.pixels[o + 2]]; };
  const changed = (x, y) => contrast(px(focused, x, y), px(unfocused, x, y)) >= 3;
  const sides = {};
  const { x, y, width: w, height: hh } = box;
  const along = (n, at) => {
    let seen = 0, total = 0;
    for (let i = 6; i < n - 6; i++) {
      let count = 0;
      for (let d = 0; d < 6; d++) if (changed(...at(i, d))) count++;
      total++;
      if (count >= 2) seen++;
    }
    return total ? seen / total : 1;
  };
  sides.top = along(w, (i, d) => [x + i, y + d]);
  sides.bottom = along(w, (i, d) => [x + i, y + hh - 1 - d]);
  sides.left = along(hh, (i, d) => [x + d, y + i]);
  sides.right = along(hh, (i, d) => [x + w - 1 - d, y + i]);
  return sides;
}

// What a screen reader is told about the menu: item names that are just the items' texts
// (no badge letters), and no empty (closed) submenus.
async function toldOfMenu(page, texts) {
  const wrong = [];
  for (const item of await page.locator('#Larkspire nav a[data-page-code]:visible').all()) {
    const name = /^- \w+ "(.*?)"/.exec(await item.ariaSnapshot())?.[1]?.replace(/\\"/g, '"');
    if (!texts.has(name)) wrong.push(`item named "${name}"`);
  }
  const lines = (await page.locator('#Larkspire nav').ariaSnapshot()).split('\n');
  const indent = (l) => l.length - l.trimStart().length;
  lines.forEach((line, i) => {
    if (/^\s*- menu\b/.test(line) && !(i + 1 < lines.length && indent(lines[i + 1]) > indent(line))) wrong.push(`empty: ${line.trim()}`);
  });
  return wrong;
}

const axeCounts = {};

for (const skin of skins) {
  test(`${skin}: axe finds nothing in the menu, closed or opened from the keyboard; valid markup; a visible focus ring`,
       { timeout: 90000 }, async (t) => {
    const { page, log, ready } = await open(t, site.pages[skin]);
    await page.waitForTimeout(1200);  // appear effects
    const closed = await axe(page);
    assert.deepEqual(await invalidMarkup(page), []);
    const xml = fs.readFileSync(path.join(site.dir, path.dirname(site.pages[skin]), 'open_menu_data.xml'), 'utf8');
    const texts = new Set();
    const collect = (items) => items.forEach((it) => { texts.add(it.text); collect(it.children); });
    collect(h.readMenuItems(xml));
    assert.deepEqual(await toldOfMenu(page, texts), []);

    // The first item, focused from the keyboard, against the same pixels before.
    const unfocusedPage = await h.screenshot(page);
    await page.keyboard.press('Tab');
    await page.waitForTimeout(100);
    const box = await page.evaluate(() => {
      const r = document.activeElement.getBoundingClientRect();
      return { x: Math.ceil(r.x), y: Math.ceil(r.y), width: Math.floor(r.width), height: Math.floor(r.height) };
    });
    const focused = await h.screenshot(page);
    const seen = ringSeen(focused, unfocusedPage, box);
    for (const [side, share] of Object.entries(seen))
      assert.ok(share >= 0.9, `focus ring at 3:1 along only ${(share * 100).toFixed(0)}% of the ${side} side ${JSON.stringify(box)}`);

    const opened = await openFromKeyboard(page, log, ready.type);
    await page.waitForTimeout(1200);  // the opening's effects
    const afterOpen = await axe(page);
    assert.deepEqual(await invalidMarkup(page), []);
    assert.deepEqual(await toldOfMenu(page, texts), []);
    axeCounts[skin] = { closed: closed.menu.length, open: afterOpen.menu.length, page: closed.page.length };
    t.diagnostic(`axe: menu ${closed.menu.length} closed, ${afterOpen.menu.length} with ${opened.pageCode} open; ` +
                 `page template ${closed.page.length}: ${[...new Set(closed.page.map((v) => v.split(':')[0]))].join(', ')}`);
    assert.deepEqual(closed.menu, []);
    assert.deepEqual(afterOpen.menu, []);
  });
}

// A Mac slider item without a picture shows its initial on a tile: a picture, not a name.
test('a Mac slider item without its picture is named by its text alone', { skip: missing || !skins.includes('Mac Glass'), timeout: 60000 },
     async (t) => {
  const rel = h.publishSkins(['Mac Glass'], path.join(site.dir, 'tile'))['Mac Glass'];
  const file = path.join(site.dir, 'tile', path.dirname(rel), 'open_menu_data.xml');
  fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace('image="menu_data/pic_home.png"', 'image=""'));
  const { page } = await open(t, 'tile/' + rel);
  const tile = page.locator('#Larkspire nav a[data-page-code="0"] [aria-hidden="true"]', { hasText: /^H$/ });
  assert.ok(await tile.count() >= 1, 'the tile with the letter is drawn');
  assert.match(await page.locator('#Larkspire nav a[data-page-code="0"]').ariaSnapshot(), /^- menuitem "Home"$/);
});

// Where the focus is, as a visitor's screen reader would say it.
function focused(page) {
  return page.evaluate(() => {
    const el = document.activeElement;
    return { name: el.getAttribute('aria-label') || el.textContent.trim(), role: el.getAttribute('role') || el.tagName.toLowerCase(),
             expanded: el.getAttribute('aria-expanded') };
  });
}

test('the accordion from the keyboard: arrows along, → or Space into a panel, Enter follows a linked title',
     { skip: missing || !skins.includes('Accordion Soft'), timeout: 60000 }, async (t) => {
  // Contact calls a page function; without it, it is a title with nothing but its panel.
  const rel = h.publishSkins(['Accordion Soft'], path.join(site.dir, 'journey'))['Accordion Soft'];
  const file = path.join(site.dir, 'journey', path.dirname(rel), 'open_menu_data.xml');
  fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace('call_function_name="showContactForm"', 'call_function_name=""'));
  const { page } = await open(t, 'journey/' + rel);
  const followed = [];
  page.on('request', (r) => { if (r.isNavigationRequest() && r.frame() === page.mainFrame()) followed.push(r.url()); });
  // Panels are disclosures: each title controls its region, and no menu roles are left.
  const structure = await page.evaluate(() => ({
    menuRoles: document.querySelectorAll('nav [role^=menu]').length,
    controlled: [...document.querySelectorAll('nav [aria-controls]')].every((a) => {
      const panel = document.getElementById(a.getAttribute('aria-controls'));
      return panel && panel.getAttribute('role') === 'region' && panel.getAttribute('aria-labelledby') === a.id;
    }),
  }));
  assert.deepEqual(structure, { menuRoles: 0, controlled: true });

  const steps = [
    ['Tab', { name: 'Welcome', role: 'a', expanded: 'true' }],
    ['ArrowDown', { name: 'Products', role: 'a', expanded: 'false' }],
    // → opens and moves into the panel: its first title.
    ['ArrowRight', { name: 'Cameras', role: 'a', expanded: 'false' }],
    ['Escape', { name: 'Products', role: 'a', expanded: 'true' }],
    // A title without a link is a button: Enter opens it and moves to the panel's link.
    ['ArrowDown', { name: 'Contact', role: 'button', expanded: 'false' }],
    ['Enter', { name: 'write', role: 'a', expanded: null }],
    ['ArrowLeft', { name: 'Contact', role: 'button', expanded: 'true' }],
    // A linked title opens with Space.
    ['ArrowUp', { name: 'Products', role: 'a', expanded: 'false' }],
    ['Space', { name: 'Cameras', role: 'a', expanded: 'false' }],
    ['Space', { name: 'Compact', role: 'a', expanded: 'false' }],
    ['Escape', { name: 'Cameras', role: 'a', expanded: 'true' }],
  ];
  for (const [key, expected] of steps) {
    await page.keyboard.press(key);
    assert.deepEqual(await focused(page), expected, `after ${key}`);
  }
  assert.deepEqual(followed, [], 'opening followed a link');
  // Enter on a linked title follows its link, open or not.
  await page.keyboard.press('Enter');
  await page.waitForTimeout(300);
  assert.deepEqual(followed, [site.url + 'journey/Accordion_Soft/products/cameras.html']);
});

after(() => {
  if (Object.keys(axeCounts).length) console.log(`# axe violations per skin: ${JSON.stringify(axeCounts)}`);
});
