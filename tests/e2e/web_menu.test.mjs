// Our menus drawn by larkspire-menu.js: usable from the keyboard, real links for
// assistive tools and crawlers, safe with hostile menu files, and no Ruffle download
// unless the movie is not one of ours. (skins.test.mjs compares the drawing with the movie.)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync, spawnSync } from 'node:child_process';
import * as h from './harness.mjs';
import * as m from './menu_sites.mjs';

const { HH, ACCORDION } = m;
const html5 = h.RUNTIMES[0];
const missing = h.missingPrerequisites() || h.runtimeMissing(html5);
let browser;

before(async () => { if (!missing) browser = await h.launchBrowser(); });
after(async () => { if (browser) await browser.close(); });

const MAC = 'Mac Glass';
const { skinDir } = m;
const site = (t, skin, options) => m.site(t, skin, options);
const openPage = (t, url) => m.openPage(browser, t, url);

test('the keyboard opens a submenu and follows a link', { skip: missing || false, timeout: 60000 }, async (t) => {
  const { url } = await site(t, HH);
  const { page, log } = await openPage(t, url + 'index.html');
  await log.waitForEvent('ready', 30000);
  const followed = [];
  page.on('request', (r) => { if (r.isNavigationRequest() && r.frame() === page.mainFrame()) followed.push(r.url()); });
  const focused = () => page.evaluate(() => {
    const el = document.activeElement;
    return { text: el.textContent, role: el.getAttribute('role'), expanded: el.getAttribute('aria-expanded'),
             ring: getComputedStyle(el, '::after').borderTopStyle };
  });
  // Into the menu bar with Tab: the first item takes the focus, visibly.
  await page.keyboard.press('Tab');
  assert.deepEqual(await focused(), { text: 'Home', role: 'menuitem', expanded: null, ring: 'solid' });
  // Left from the first item wraps to the last; Home and End go to the ends.
  for (const [key, text] of [['ArrowLeft', 'Contact'], ['ArrowLeft', 'Support'], ['Home', 'Home'], ['End', 'Contact'],
                             ['ArrowRight', 'Home']]) {
    await page.keyboard.press(key);
    assert.equal((await focused()).text, text, key);
  }
  await page.keyboard.press('ArrowRight');
  assert.equal((await focused()).text, 'Products');
  await page.keyboard.press('ArrowDown');
  const open = await log.waitForEvent('open', 5000);
  assert.equal(open.pageCode, '1');
  assert.equal((await focused()).text, 'Software');
  assert.equal(await page.evaluate(() => document.querySelector('[data-page-code="1"]').getAttribute('aria-expanded')), 'true');
  // Escape goes back to the parent and closes its submenu; Down opens it again.
  await page.keyboard.press('Escape');
  assert.deepEqual(await focused(), { text: 'Products', role: 'menuitem', expanded: 'false', ring: 'solid' });
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowRight');
  assert.equal((await focused()).text, 'Hardware');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(500);
  assert.deepEqual(followed, [url + 'hardware.html']);
});

test('the menu is a navigation landmark of real links', { skip: missing || false, timeout: 60000 }, async (t) => {
  const { url } = await site(t, HH);
  const { page, log } = await openPage(t, url + 'index.html');
  await log.waitForEvent('ready', 30000);
  const links = await page.evaluate(() => [...document.querySelectorAll('nav a[role=menuitem]')].map((a) => ({
    text: a.textContent, href: a.getAttribute('href'), target: a.getAttribute('target'),
  })));
  // Every item is in the page, even inside closed submenus, with the address and window of the file.
  assert.deepEqual(links.map((l) => l.text),
                   ['Home', 'Products', 'Software', 'Editor', 'Converter & Tools', 'Hardware', 'Support', 'Contact']);
  assert.deepEqual(links.find((l) => l.text === 'Converter & Tools'),
                   { text: 'Converter & Tools', href: 'converter.html?lang=en&v=2', target: '_blank' });
  assert.deepEqual(links.find((l) => l.text === 'Contact'), { text: 'Contact', href: 'contact.html', target: '_top' });
  // A page function is no address.
  assert.equal(links.find((l) => l.text === 'Support').href, null);
  // What screen readers are given: a named landmark, a menu bar, named items.
  const tree = await page.locator('nav').ariaSnapshot();
  assert.match(tree, /^- navigation "Site menu":\n\s+- menubar:?/);
  assert.match(tree, /- menuitem "Products"/);
  assert.match(tree, /- menuitem "Support"/);
});

// An item whose target window is empty opens its link in the page itself (the movie:
// movie_clicks.test.mjs).
test('an item without a target window opens its link in the same page (html5)', { skip: missing || false, timeout: 60000 },
     (t) => m.checkEmptyTarget(t, browser, html5));

// Page functions of the page only (the movie: movie_clicks.test.mjs).
test('item clicks call only page functions the page defines (html5)', { skip: missing || false, timeout: 300000 },
     (t) => m.checkPageFunctions(t, browser, html5));

// Requests of a page, by kind.
function watchRequests(page) {
  const urls = [];
  page.on('request', (r) => urls.push(r.url()));
  return {
    ruffle: () => urls.filter((u) => /\/ruffle\/|\.wasm(\?|$)/.test(u)),
    menuScript: () => urls.filter((u) => /larkspire-menu\.js/.test(u)),
  };
}

// `plays`: wait until Ruffle has started the movie; the other cases only need the choice.
// `access`: what the page lets the movie do in Ruffle ("script" only for our player,
// recognised by the SHA-256 in its note, with media that run no code of their own).
const flipLastByte = (dir) => {
  const file = path.join(dir, 'menu.swf');
  const bytes = fs.readFileSync(file);
  bytes[bytes.length - 1] ^= 0x01;
  fs.writeFileSync(file, bytes);
};
const CHOICES = [
  { name: 'our movie with its note', runtime: 'html5' },
  { name: 'a movie without the note', runtime: 'flash', plays: true, access: 'none',
    edit: (dir) => fs.rmSync(path.join(dir, 'menu_html5.json')) },
  { name: 'a movie replaced after the note was written', runtime: 'flash', access: 'none',
    edit: (dir) => fs.appendFileSync(path.join(dir, 'menu.swf'), Buffer.alloc(16)) },
  { name: 'flash=1 in the page address', runtime: 'flash', plays: true, access: 'script', query: '?flash=1' },
  // Recognised by content, not by size: the same size is no reason to trust a changed movie.
  { name: 'flash=1 with the movie changed in place', runtime: 'flash', access: 'none', query: '?flash=1',
    edit: flipLastByte },
  // The editor's preview shows its own working folder either way.
  { name: 'html5=1 in the page address', runtime: 'html5', query: '?html5=1',
    edit: (dir) => fs.rmSync(path.join(dir, 'menu_html5.json')) },
  // A movie clip as an item picture cannot be drawn in the page: the movie plays instead,
  // and (as the publish notes for media with a movie) without script access: the clip
  // would share it. The menu's links still open.
  { name: 'a menu the page cannot draw', runtime: 'flash', triedScript: true, access: 'links', edit: (dir) => {
    const file = path.join(dir, 'open_menu_data.xml');
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace('menu_data/icon_home.png', 'menu_data/spinner.swf'));
    const note = path.join(dir, 'menu_html5.json');
    fs.writeFileSync(note, JSON.stringify({ ...JSON.parse(fs.readFileSync(note, 'utf8')), scriptable: false }));
  } },
];

for (const c of CHOICES) {
  test(`runtime choice: ${c.name}`, { skip: missing || false, timeout: 90000 }, async (t) => {
    const { url } = await site(t, HH, { edit: c.edit });
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
    t.after(() => context.close());
    const page = await context.newPage();
    const requests = watchRequests(page);
    const log = new h.EventLog();
    await page.exposeFunction('__lkReport', (text) => log.push(String(text)));
    await page.addInitScript(() => { window.larkspireMenuEvent = (text) => { window.__lkReport(String(text)); return true; }; });
    await page.goto(url + 'index.html' + (c.query || ''));
    if (c.runtime === 'html5' || (c.plays && c.access === 'script')) {
      assert.equal((await log.waitForEvent('ready', 60000)).type, 1);
    } else {
      await page.waitForFunction(() => document.querySelector('#Larkspire [data-larkspire-access]'), null, { timeout: 30000 });
    }
    assert.equal(await h.runtimeOf(page), c.runtime);
    if (c.runtime === 'html5') {
      assert.deepEqual(requests.ruffle(), []);
    } else {
      assert.equal(await h.movieAccessOf(page), c.access);
      assert.ok(requests.ruffle().some((u) => u.endsWith('/ruffle/ruffle.js')), 'ruffle.js fetched');
      if (c.plays) await h.waitUntil(() => requests.ruffle().some((u) => /\.wasm$/.test(u)), 60000, 'the WebAssembly fetched');
      // Only a failed drawing needs the menu script at all.
      assert.equal(requests.menuScript().length, c.triedScript ? 1 : 0);
    }
  });
}

test('hostile texts in a menu file are shown as text, never run', { skip: missing || false, timeout: 60000 }, async (t) => {
  const hostile = '<p class="x" style="position:fixed" onclick="window.__pwned=1">Hi <b>bold</b> <i>it</i> ' +
    '<font color="#ff0000" size="14">red</font> ' +
    '<a href="javascript:window.__pwned=2">a</a> <a href=" JavaScript:window.__pwned=3">b</a> ' +
    '<a href="data:text/html,x">c</a> <a href="vbscript:x">d</a> <a href="event:0">e</a> ' +
    '<a href="products.html" target="_blank">ok</a></p><script>window.__pwned=4</script>' +
    '<img src="nothing.png" onerror="window.__pwned=5"><iframe src="about:blank"></iframe><u>end</u>';
  const { url } = await site(t, ACCORDION, { edit: (dir) => {
    const file = path.join(dir, 'open_menu_data.xml');
    const text = fs.readFileSync(file, 'utf8');
    // The first panel's main text, however the skin stores it (escaped or CDATA).
    fs.writeFileSync(file, text.replace(/(<html_field[^>]*>[\s\S]*?<text>)[\s\S]*?(<\/text>)/,
                                        (all, open, close) => `${open}<![CDATA[${hostile}]]>${close}`));
  } });
  const { page, log } = await openPage(t, url + 'index.html');
  await log.waitForEvent('ready', 30000);
  const shown = await page.evaluate(() => {
    const box = document.querySelector('nav .lk-html');
    const tags = [...box.querySelectorAll('*')].map((e) => e.tagName.toLowerCase());
    const attrs = [...box.querySelectorAll('*')].flatMap((e) => [...e.attributes].map((a) => a.name));
    const links = [...box.querySelectorAll('a')].map((a) => [a.textContent, a.getAttribute('href'), a.getAttribute('target')]);
    return { tags, attrs: [...new Set(attrs)].sort(), links, red: box.querySelector('font').style.color };
  });
  assert.deepEqual(shown.tags, ['p', 'b', 'i', 'font', 'a', 'a', 'a', 'a', 'a', 'a', 'img', 'u']);
  assert.deepEqual(shown.attrs, ['class', 'href', 'rel', 'src', 'style', 'target']);
  assert.deepEqual(shown.links, [['a', null, null], ['b', null, null], ['c', null, null], ['d', null, null],
                                 ['e', null, null], ['ok', 'products.html', '_blank']]);
  assert.equal(shown.red, 'rgb(255, 0, 0)');
  for (const text of ['a', 'b', 'c', 'd', 'e']) await page.click(`nav .lk-html a:text-is("${text}")`);
  await page.waitForTimeout(300);
  assert.equal(await page.evaluate(() => window.__pwned), undefined);
});

// The menu's style sheet keeps the text styles the movies know and nothing that
// could fetch anything: no address survives, however it is hidden.
test('hostile style sheets fetch nothing', { skip: missing || false, timeout: 60000 }, async (t) => {
  const css = [
    'p { color: #ff0000; font-family: Verdana; font-size: 13 }',
    '.a { color: uurl(rl(http://evil.example/1.png)) }',
    '.b { font-family: u\\72l(http://evil.example/2.png) }',
    '.c { color: red; background: url(http://evil.example/3.png) }',
    '.d { font-family: ur/**/l(http://evil.example/4.png) }',
    '@import url(http://evil.example/5.css);',
    '.e { color: expression(alert(1)); font-family: image-set("http://evil.example/6.png" 1x) }',
    '.f, .g:hover { text-decoration: underline }',
  ].join('\n');
  const { url } = await site(t, ACCORDION, { edit: (dir) => {
    const file = path.join(dir, 'menu_data.xml');
    const clear = path.join(dir, 'clear.xml');
    execFileSync(h.cliPath, ['unscramble', file, clear]);
    const text = fs.readFileSync(clear, 'utf8');
    const escaped = css.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    assert.ok(/<css>[\s\S]*?<\/css>/.test(text));
    fs.writeFileSync(clear, text.replace(/<css>[\s\S]*?<\/css>/, `<css>${escaped}</css>`));
    execFileSync(h.cliPath, ['scramble', clear, file]);
  } });
  const requests = [];
  const { page, log } = await h.openMenuPage(browser, url + 'index.html', { prepare: (p) => p.on('request', (r) => requests.push(r.url())) });
  t.after(() => page.context().close());
  await log.waitForEvent('ready', 30000);
  const sheet = await page.evaluate(() => [...document.querySelectorAll('style[data-larkspire="menu-style"], nav style, [data-larkspire-runtime] style')]
    .map((s) => s.textContent).join('\n'));
  for (const banned of ['url', 'expression', 'image-set', 'import', 'evil', '\\', '('])
    assert.ok(!sheet.toLowerCase().includes(banned), `"${banned}" in the style sheet:\n${sheet}`);
  assert.match(sheet, /p\{color:#ff0000;font-family:Verdana;font-size:13px\}/);
  assert.match(sheet, /\.f,\.[^ ]+ \.g:hover\{text-decoration:underline\}/);
  assert.deepEqual(requests.filter((u) => u.includes('evil')), []);
});

// A page whose pictures matching `slow` arrive `delayMs` late (or, with `answer`, are answered
// by it: a status code, or 'never' until `release()`); `slowDone()` counts those delivered so far.
async function pageWithSlowPictures(t, url, slow, delayMs, { page: pageName = 'index.html', answer } = {}) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
  t.after(() => context.close());
  let delivered = 0;
  const held = [];
  if (slow) {
    await context.route(slow, async (route) => {
      if (answer === 'never') { held.push(route); return; }
      if (typeof answer === 'number') { await route.fulfill({ status: answer, body: '' }); delivered++; return; }
      await new Promise((r) => setTimeout(r, delayMs));
      await route.continue().catch(() => {});
      delivered++;
    });
  }
  const page = await context.newPage();
  const log = new h.EventLog();
  await page.exposeFunction('__lkReport', (text) => log.push(String(text)));
  await page.addInitScript(() => { window.larkspireMenuEvent = (text) => { window.__lkReport(String(text)); return true; }; });
  const started = Date.now();
  await page.goto(url + pageName);
  const ready = await log.waitForEvent('ready', 30000);
  const release = async () => { for (const r of held.splice(0)) { await r.continue().catch(() => {}); delivered++; } };
  return { page, log, ready, readyAfterMs: Date.now() - started, deliveredAtReady: delivered, slowDone: () => delivered, release };
}

// The top-level items' boxes as drawn now, in the menu's own coordinates (as the ready event gives them).
function drawnTopRects(page) {
  return page.evaluate(() => {
    const nav = document.querySelector('nav').getBoundingClientRect();
    return [...document.querySelectorAll('nav [role=menubar] > li > a')].map((a) => {
      const r = a.getBoundingClientRect();
      return { x: Math.round(r.x - nav.x), y: Math.round(r.y - nav.y), width: Math.round(r.width), height: Math.round(r.height) };
    });
  });
}

// Waits (up to 10 s) until the top-level boxes are `expected`.
async function settlesTo(page, expected) {
  const deadline = Date.now() + 10000;
  let now;
  while (Date.now() < deadline) {
    now = await drawnTopRects(page);
    if (h.rectDistance(now, expected) <= 1) return true;
    await page.waitForTimeout(100);
  }
  assert.fail(`boxes ${JSON.stringify(now)}, expected ${JSON.stringify(expected)}`);
}

const rounded = (rects) => rects.map((r) => ({ x: Math.round(r.x), y: Math.round(r.y), width: Math.round(r.width), height: Math.round(r.height) }));

// A published copy of a starter skin (its note gives the pictures' sizes); `edit(dir)` may change it.
async function publishedSite(t, skin, edit) {
  const work = h.makeWorkDir('webpub');
  t.after(work.cleanup);
  const r = spawnSync(h.cliPath, ['publish', skinDir(skin), '--out', path.join(work.dir, 'index.htm')]);
  assert.equal(r.status, 0, String(r.stderr));
  if (edit) edit(work.dir);
  const server = await h.startServer(work.dir);
  t.after(server.stop);
  return { url: server.url, dir: work.dir };
}

// The note's sizes stand in for the pictures until they come; a wrong size is put right when its picture comes.
const TOLD = [
  { name: 'the sizes are right', readyAsDrawn: true },
  { name: 'a size is told wrong', readyAsDrawn: false, edit: (dir) => {
    const file = path.join(dir, 'menu_html5.json');
    const note = JSON.parse(fs.readFileSync(file, 'utf8'));
    assert.deepEqual(note.pictures['menu_data/icon_home.png'], [16, 16]);
    note.pictures['menu_data/icon_home.png'] = [40, 40];
    fs.writeFileSync(file, JSON.stringify(note));
  } },
];

for (const c of TOLD) {
  test(`published pages lay the menu out before its pictures arrive: ${c.name}`, { skip: missing || false, timeout: 90000 }, async (t) => {
    const normal = await pageWithSlowPictures(t, (await site(t, HH)).url, null, 0);
    const { url, dir } = await publishedSite(t, HH, c.edit);
    const slow = await pageWithSlowPictures(t, url, /menu_data\/.*\.(png|jpg)$/, 1500, { page: 'index.htm' });
    assert.equal(slow.deliveredAtReady, 0, 'the ready event waited for pictures');
    assert.equal(h.rectDistance(slow.ready.rects, normal.ready.rects) <= 1, c.readyAsDrawn, JSON.stringify(slow.ready.rects));
    await settlesTo(slow.page, rounded(normal.ready.rects));
    // The pictures the drawing did not show at once come all the same (this skin uses every one).
    const all = Object.keys(JSON.parse(fs.readFileSync(path.join(dir, 'menu_html5.json'), 'utf8')).pictures).length;
    const deadline = Date.now() + 10000;
    while (slow.slowDone() < all && Date.now() < deadline) await slow.page.waitForTimeout(100);
    assert.equal(slow.slowDone(), all);
  });
}

test('a picture whose size was told but that fails is left out once it fails', { skip: missing || false, timeout: 90000 }, async (t) => {
  const normal = await pageWithSlowPictures(t, (await site(t, HH)).url, null, 0);
  const { url } = await publishedSite(t, HH);
  const slow = await pageWithSlowPictures(t, url, /menu_data\/icon_home\.png$/, 0, { page: 'index.htm', answer: 404 });
  assert.ok(h.rectDistance(slow.ready.rects, normal.ready.rects) <= 1, 'drawn with the told size first');
  const deadline = Date.now() + 10000;
  let now;
  do {
    await slow.page.waitForTimeout(100);
    now = await drawnTopRects(slow.page);
  } while (!(now[0].width < normal.ready.rects[0].width - 10) && Date.now() < deadline);
  assert.ok(now[0].width < normal.ready.rects[0].width - 10, `Home still ${now[0].width} px wide`);
  assert.ok(now[1].x < normal.ready.rects[1].x);
});

// A picture the top-level boxes need that fails, or never comes: the menu is drawn without it
// after a while at most, and drawn again should it come after all.
const MISSING = [
  { name: 'fails', answer: 404 },
  { name: 'never comes', answer: 'never' },
];

for (const c of MISSING) {
  test(`a top-level picture that ${c.name} holds the menu back only so long`, { skip: missing || false, timeout: 90000 }, async (t) => {
    const { url } = await site(t, HH);
    const normal = await pageWithSlowPictures(t, url, null, 0);
    const slow = await pageWithSlowPictures(t, url, /menu_data\/icon_home\.png$/, 0, { answer: c.answer });
    assert.ok(slow.readyAfterMs < 8000, `ready after ${slow.readyAfterMs} ms`);
    assert.equal(slow.ready.rects.length, normal.ready.rects.length);
    // Home is drawn without its icon; the items after it move up to it.
    assert.ok(slow.ready.rects[0].width < normal.ready.rects[0].width, JSON.stringify(slow.ready.rects));
    assert.ok(slow.ready.rects[1].x < normal.ready.rects[1].x);
    await settlesTo(slow.page, rounded(slow.ready.rects));
    if (c.answer === 'never') {
      await slow.release();
      await settlesTo(slow.page, rounded(normal.ready.rects));
    }
  });
}

// The boxes of the Products submenu's items, once opened from the keyboard and settled.
async function openedSubmenu(page, log) {
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  await log.waitForEvent('open', 5000);
  await page.waitForTimeout(1500);
  return page.evaluate(() => [...document.querySelectorAll('nav a[data-page-code^="1_"]')]
    .filter((a) => a.getClientRects().length > 0)
    .map((a) => { const r = a.getBoundingClientRect(); return [a.dataset.pageCode, r.x, r.y, r.width, r.height]; }));
}

test('pictures the top-level boxes do not need hold back neither the menu nor its layout', { skip: missing || false, timeout: 90000 }, async (t) => {
  const { url } = await site(t, HH);
  const normal = await pageWithSlowPictures(t, url, null, 0);
  const expected = await openedSubmenu(normal.page, normal.log);
  assert.ok(expected.length >= 2, JSON.stringify(expected));
  // The submenu's caps, middles and arrow and the background come late.
  const DELAY = 4000;
  const slow = await pageWithSlowPictures(t, url, /menu_data\/(lev1_.*|bg\.jpg)$/, DELAY);
  assert.equal(slow.deliveredAtReady, 0, 'the ready event waited for pictures it does not need');
  assert.deepEqual(slow.ready.rects, normal.ready.rects);
  // Once they are in, the submenu is laid out as if they had come at once.
  const deadline = Date.now() + DELAY + 10000;
  while (slow.slowDone() < 9 && Date.now() < deadline) await slow.page.waitForTimeout(100);
  await slow.page.waitForTimeout(300);
  assert.deepEqual(await openedSubmenu(slow.page, slow.log), expected);
});

// Closing a submenu, watched frame by frame on its first item: it must leave over a while
// (HH: the skin's fade and slide, 0.4 s staggered; Mac slider: it shrinks back into its
// parent), not vanish at once, and be gone in the end.
const CLOSINGS = [
  { skin: HH, item: '1_0', open: async (page, log) => openedSubmenu(page, log),
    close: () => document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true })) },
  { skin: MAC, item: '1_0',
    open: async (page, log) => { await page.click('nav a[data-page-code="1"]'); await log.waitForEvent('open', 5000); await page.waitForTimeout(1500); },
    close: () => document.querySelector('nav a[data-page-code="1"]').click() },
];

for (const c of CLOSINGS) {
  test(`a closing submenu leaves with its effect (${c.skin})`, { skip: missing || false, timeout: 60000 }, async (t) => {
    const { url } = await site(t, c.skin);
    const { page, log } = await pageWithSlowPictures(t, url, null, 0);
    await h.stayOnPage(page);
    await c.open(page, log);
    const frames = await page.evaluate(({ code, close }) => new Promise((resolve) => {
      const item = document.querySelector(`nav a[data-page-code="${code}"]`);
      const list = item.closest('ul');
      const out = [];
      const start = performance.now();
      (0, eval)(`(${close})`)();
      const look = () => {
        const style = getComputedStyle(item);
        out.push({ t: performance.now() - start, hidden: list.hidden || style.visibility === 'hidden', opacity: Number(style.opacity) });
        if (performance.now() - start < 2000) requestAnimationFrame(look); else resolve(out);
      };
      look();
    }), { code: c.item, close: c.close.toString() });
    assert.equal(frames[0].hidden, false, 'hidden at once');
    assert.ok(frames.some((f) => !f.hidden && f.opacity > 0 && f.opacity < 1), 'no frame on the way out');
    assert.equal(frames[frames.length - 1].hidden, true, 'still shown after 2 s');
  });
}

// The Mac slider's arrows scroll for as long as they are held, as in the movie, and stop when let go.
test('the Mac slider scrolls while an arrow is held', { skip: missing || false, timeout: 60000 }, async (t) => {
  const { url } = await site(t, MAC);
  const { page, log } = await pageWithSlowPictures(t, url, null, 0);
  await h.stayOnPage(page);
  // With a submenu open the row is wider than its area.
  await page.click('nav a[data-page-code="1"]');
  await log.waitForEvent('open', 5000);
  await page.waitForTimeout(1500);
  const arrow = async (n) => {
    const r = await page.evaluate((i) => {
      const b = document.querySelector('nav > div.lk-p[aria-hidden="true"]').children[i].getBoundingClientRect();
      return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
    }, n);
    return r;
  };
  const rowX = () => page.evaluate(() => document.querySelector('nav a[data-page-code="0"]').getBoundingClientRect().x);
  // How far the row moves for a press of `ms` on the right arrow, once it has come to rest.
  const press = async (ms) => {
    const start = await rowX();
    const at = await arrow(1);
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await page.waitForTimeout(ms);
    await page.mouse.up();
    await page.waitForTimeout(1200);
    const rest = await rowX();
    await page.waitForTimeout(400);
    assert.equal(await rowX(), rest, 'still moving after the arrow was let go');
    // Back to the start with the left arrow held.
    const left = await arrow(0);
    await page.mouse.move(left.x, left.y);
    await page.mouse.down();
    await page.waitForTimeout(1500);
    await page.mouse.up();
    await page.waitForTimeout(1200);
    assert.equal(await rowX(), start);
    return start - rest;
  };
  const short = await press(60);
  const long = await press(1000);
  assert.ok(short > 0, `a short press moved ${short} px`);
  assert.ok(long > 2 * short, `held 1 s: ${long} px, pressed: ${short} px`);
});
