// Served copies of the starter skins, and the item-click checks that both
// runtimes must pass (web_menu.test.mjs drives the page runtime,
// movie_clicks.test.mjs the movie).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

export const HH = 'Classic Blue HH';
export const ACCORDION = 'Accordion Soft';
export const BOX = { width: 800, height: 500 };
const MOVIES = { [HH]: 'HorClassic', [ACCORDION]: 'Accrodion', 'Mac Glass': 'MacHorSlider' };
export const skinDir = (skin) => path.join(h.dataDir, 'templates-', skin);
const movieOf = (skin) => path.join(h.dataDir, 'templates-', '0000_templates', MOVIES[skin], 'menu.swf');

// A served copy of a starter skin with the page scripts; `edit(site)` may change it.
export async function site(t, skin, { edit } = {}) {
  const work = h.makeWorkDir('webmenu');
  t.after(work.cleanup);
  h.copyTree(skinDir(skin), work.dir);
  h.copyMovie(movieOf(skin), work.dir);
  h.addWebRuntime(work.dir);
  if (edit) edit(work.dir);
  fs.writeFileSync(path.join(work.dir, 'index.html'), h.embedPage(BOX));
  const server = await h.startServer(work.dir);
  t.after(server.stop);
  return { dir: work.dir, url: server.url };
}

// The page at `url`, where clicked links are recorded but not followed.
export async function openPage(browser, t, url) {
  const opened = await h.openMenuPage(browser, url);
  t.after(() => opened.context.close());
  await h.stayOnPage(opened.page);
  return opened;
}

// Clicks item `index` (a top-level item: page code and box in the ready event) as a
// visitor does; in the movie, once its appear effect has settled, over the item first.
async function clickItem(page, runtime, ready, index) {
  if (runtime.name === 'html5') {
    await page.click(`nav a[data-page-code="${index}"]`);
    return;
  }
  const r = ready.rects[index];
  const x = r.x + r.width / 2, y = r.y + r.height / 2;
  await page.waitForTimeout(1500);
  await page.mouse.move(x, y, { steps: 4 });
  await page.waitForTimeout(300);
  await page.mouse.click(x, y);
}

// An item whose target window is empty opens its link in the page itself: no new tab.
export async function checkEmptyTarget(t, browser, runtime) {
  const { url } = await site(t, HH, { edit: (dir) => {
    const file = path.join(dir, 'open_menu_data.xml');
    const text = fs.readFileSync(file, 'utf8');
    const home = 'text="Home" url="index.html" icon="menu_data/icon_home.png" open_window="_self"';
    assert.ok(text.includes(home));
    fs.writeFileSync(file, text.replace(home, home.replace('open_window="_self"', 'open_window=""')));
  } });
  const { page, log } = await openPage(browser, t, url + 'index.html' + runtime.query);
  const followed = [];
  const popups = [];
  page.on('request', (r) => { if (r.isNavigationRequest() && r.frame() === page.mainFrame()) followed.push(r.url()); });
  page.on('popup', (p) => popups.push(p.url()));
  const ready = await log.waitForEvent('ready', 120000);
  if (runtime.name === 'html5')
    assert.equal(await page.evaluate(() => document.querySelector('nav a[data-page-code="0"]').getAttribute('target')), null);
  await clickItem(page, runtime, ready, 0);
  await h.waitUntil(() => followed.length + popups.length > 0, 20000, 'the link followed');
  assert.deepEqual(followed, [url + 'index.html']);
  assert.deepEqual(popups, []);
}

// The item's page function runs only when it is a plain (dotted) name of a function
// the page defines: never a built-in, which would run the parameter as script.
// `movie`: also checked in the movie (each case there starts the web player again).
const CALLS = [
  { name: 'openSupport', called: true, movie: true },
  { name: 'app.nav.go', called: true },
  { name: 'openSupport(1)', called: false },
  { name: 'window.__pwned=1', called: false },
  { name: 'app.nav.go;openSupport', called: false },
  { name: 'eval', param: 'window.__pwned=2', called: false, movie: true },
  { name: 'setTimeout', param: 'window.__pwned=3', called: false },
  { name: 'Function', param: 'window.__pwned=4', called: false },
  { name: 'window.eval', param: 'window.__pwned=5', called: false },
  { name: 'openSupport.constructor', param: 'window.__pwned=6', called: false, movie: true },
];

export async function checkPageFunctions(t, browser, runtime) {
  for (const c of CALLS.filter((k) => runtime.name === 'html5' || k.movie)) {
    const { url } = await site(t, HH, { edit: (dir) => {
      const file = path.join(dir, 'open_menu_data.xml');
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8')
        .replace('call_function_name="openSupport"', `call_function_name="${c.name}"`)
        .replace('call_function_parameter="chat"', `call_function_parameter="${c.param || 'chat'}"`));
    } });
    const { page, log } = await openPage(browser, t, url + 'index.html' + runtime.query);
    await page.addScriptTag({ content: 'window.calls = []; window.openSupport = (p) => calls.push(p);' +
                                       'window.app = { nav: { go(p) { calls.push(this === app.nav ? p : "wrong this"); } } };' });
    const ready = await log.waitForEvent('ready', 120000);
    await clickItem(page, runtime, ready, 2);
    if (c.called) await page.waitForFunction(() => window.calls.length > 0, null, { timeout: 10000 });
    else await page.waitForTimeout(500);
    assert.deepEqual(await page.evaluate(() => window.calls), c.called ? [c.param || 'chat'] : [], c.name);
    assert.equal(await page.evaluate(() => window.__pwned), undefined, c.name);
  }
}
