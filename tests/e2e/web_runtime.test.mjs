// swfobject.js and flying.js: how SWFObject settings reach the player, what a
// page shows when the player cannot start, and the flying menu layer.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';
import * as h from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const scriptsDir = path.join(here, '..', '..', 'data', 'Scripts');

// Runs swfobject.js in a bare window object, enough to build options.
function loadSwfObject() {
  const window = {};
  vm.runInNewContext(fs.readFileSync(path.join(scriptsDir, 'swfobject.js'), 'utf8'), { window, document: {} });
  return window.SWFObject;
}

test('SWFObject settings become Ruffle options', () => {
  const SWFObject = loadSwfObject();
  const cases = [
    { name: 'published snippet: transparent, unscaled, top-left',
      params: { wmode: 'transparent', scale: 'noscale', salign: 'TL' }, background: '#000000',
      expect: { wmode: 'transparent', scale: 'noscale', salign: 'TL', backgroundColor: null } },
    { name: 'opaque page background from the constructor',
      params: { scale: 'noscale', salign: 'tl' }, background: '#ffffff',
      expect: { wmode: 'window', salign: 'TL', backgroundColor: '#FFFFFF' } },
    { name: 'bgcolor parameter wins over the constructor colour',
      params: { bgcolor: '#336699' }, background: '#ffffff',
      expect: { backgroundColor: '#336699', scale: 'showall' } },
    { name: 'an invalid colour is left to the movie',
      params: {}, background: 'blue',
      expect: { backgroundColor: undefined } },
  ];
  for (const c of cases) {
    const so = new SWFObject('menu.swf', 'menu', '600', '80', '8', c.background);
    for (const [k, v] of Object.entries(c.params)) so.addParam(k, v);
    const options = so.ruffleOptions('script');
    for (const [k, v] of Object.entries(c.expect)) assert.equal(options[k], v, `${c.name}: ${k}`);
    // Fixed for every page: the menu must start at once, without Ruffle's splash or play button.
    assert.equal(options.autoplay, 'on', c.name);
    assert.equal(options.splashScreen, false, c.name);
    assert.equal(options.letterbox, 'off', c.name);
    assert.equal(options.url, 'menu.swf', c.name);
  }
  const so = new SWFObject('menu.swf', 'menu', '600', '80', '8', '#000000');
  so.addVariable('page_code', '1_2');
  so.addVariable('other', 'x y');
  assert.deepEqual({ ...so.ruffleOptions('script').parameters }, { page_code: '1_2', other: 'x y' });
  // What the movie may do: our player reports through ExternalInterface; with a clip among
  // its media it only opens links; any other movie gets neither script nor navigation.
  const ACCESS = {
    script: { allowScriptAccess: true, allowNetworking: 'all', openUrlMode: 'allow' },
    links: { allowScriptAccess: false, allowNetworking: 'all', openUrlMode: 'allow' },
    none: { allowScriptAccess: false, allowNetworking: 'internal', openUrlMode: 'deny' },
  };
  for (const [access, expected] of Object.entries(ACCESS)) {
    const options = so.ruffleOptions(access);
    for (const [k, v] of Object.entries(expected)) assert.equal(options[k], v, `${access}: ${k}`);
  }
});

// The movie's bytes must be the ones its note vouches for (SHA-256), on secure pages
// with the browser's digest and on plain http:// pages with the script's own; byte
// counts around the digest's block edges.
test('a movie gets script access only when its bytes are the ones its note vouches for', async () => {
  const player = fs.readFileSync(path.join(h.dataDir || path.join(here, '..', '..', 'build', 'stage', 'Data'),
                                           'templates-', '0000_templates', 'HorClassic', 'menu.swf'), { flag: 'r' });
  const movies = [Buffer.alloc(0), Buffer.alloc(55, 7), Buffer.alloc(56, 7), Buffer.alloc(64, 7), Buffer.alloc(1000, 9), player];
  const sha = (b) => crypto.createHash('sha256').update(b).digest('hex');
  for (const secure of [false, true]) {
    for (const movie of movies) {
      const changed = Buffer.from(movie.length ? movie : Buffer.alloc(1));
      changed[changed.length - 1] ^= 1;
      const cases = [
        { name: 'our note', note: { player: 'HorClassic', sha256: sha(movie), scriptable: true }, served: movie, access: 'script' },
        { name: 'media with a clip', note: { player: 'HorClassic', sha256: sha(movie), scriptable: false }, served: movie, access: 'links' },
        { name: 'the movie changed', note: { player: 'HorClassic', sha256: sha(movie), scriptable: true }, served: changed, access: 'none' },
        { name: 'no player of ours', note: { player: 'Other', sha256: sha(movie), scriptable: true }, served: movie, access: 'none' },
        { name: 'no hash', note: { player: 'HorClassic', scriptable: true }, served: movie, access: 'none' },
        { name: 'no note', note: null, served: movie, access: 'none' },
      ];
      for (const c of cases) {
        const respond = (body) => Promise.resolve({
          ok: body !== null, json: () => Promise.resolve(body),
          arrayBuffer: () => Promise.resolve(new Uint8Array(body).buffer),
        });
        const window = {
          isSecureContext: secure, crypto: secure ? crypto.webcrypto : undefined, location: { search: '' },
          fetch: (url) => respond(url === 'menu_html5.json' ? c.note : c.served),
        };
        vm.runInNewContext(fs.readFileSync(path.join(scriptsDir, 'swfobject.js'), 'utf8'), { window, document: {} });
        assert.equal(await window.SWFObject.movieAccess('menu.swf'), c.access,
                     `${c.name}, ${movie.length} bytes, ${secure ? 'secure' : 'plain http'} page`);
      }
    }
  }
});

const missing = h.missingPrerequisites();
let browser;
before(async () => { if (!missing) browser = await h.launchBrowser(); });
after(async () => { if (browser) await browser.close(); });

test('a page opened from file:// keeps its fallback text and says why', { skip: missing || false, timeout: 60000 }, async (t) => {
  const work = h.makeWorkDir('file');
  t.after(work.cleanup);
  h.addWebRuntime(work.dir);
  fs.writeFileSync(path.join(work.dir, 'menu.swf'), 'FWS');
  fs.writeFileSync(path.join(work.dir, 'index.html'), h.embedPage({}));
  const { context, page } = await h.openMenuPage(browser, 'file://' + path.join(work.dir, 'index.html'));
  t.after(() => context.close());
  await page.waitForSelector('#Larkspire .larkspire-note', { timeout: 20000 });
  const text = await page.evaluate(() => document.getElementById('Larkspire').textContent);
  assert.match(text, /upgrade your Flash Player/);
  assert.match(text, /web server/);
  assert.equal(await page.evaluate(() => document.querySelector('#Larkspire ruffle-player') === null), true);
});

test('flying.js brings the menu layer back into view after scrolling', { skip: missing || false, timeout: 60000 }, async (t) => {
  const work = h.makeWorkDir('flying');
  t.after(work.cleanup);
  fs.copyFileSync(path.join(scriptsDir, 'flying.js'), path.join(work.dir, 'flying.js'));
  fs.writeFileSync(path.join(work.dir, 'index.html'), [
    '<!DOCTYPE html><html><head><script src="flying.js"></script></head>',
    '<body style="margin:0">',
    '<div id="Larkspire" style="position:absolute; top:30px; padding-left:20px; z-index:10; width:100px; height:40px; background:red"></div>',
    '<div style="height:5000px"></div></body></html>'].join('\n'));
  const server = await h.startServer(work.dir);
  t.after(server.stop);
  const { context, page } = await h.openMenuPage(browser, server.url + 'index.html');
  t.after(() => context.close());
  const topInView = () => page.evaluate(() => document.getElementById('Larkspire').getBoundingClientRect().top);
  assert.equal(Math.round(await topInView()), 30);
  for (const y of [1200, 300]) {
    await page.evaluate((to) => window.scrollTo(0, to), y);
    await page.waitForFunction(
      () => Math.abs(document.getElementById('Larkspire').getBoundingClientRect().top - 30) < 1, null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => window.scrollY), y);
  }
  assert.ok(Math.abs((await topInView()) - 30) < 1);
});

test('a movie that cannot be loaded leaves the fallback text in place', { skip: missing || false, timeout: 60000 }, async (t) => {
  const work = h.makeWorkDir('nomovie');
  t.after(work.cleanup);
  h.addWebRuntime(work.dir);
  fs.writeFileSync(path.join(work.dir, 'index.html'), h.embedPage({ swf: 'missing.swf' }));
  const server = await h.startServer(work.dir);
  t.after(server.stop);
  const { context, page } = await h.openMenuPage(browser, server.url + 'index.html');
  t.after(() => context.close());
  // The player element is created (so Ruffle did start) but never revealed.
  await page.waitForSelector('#Larkspire ruffle-player', { state: 'attached', timeout: 20000 });
  await page.waitForTimeout(3000);
  const state = await page.evaluate(() => ({
    text: document.getElementById('Larkspire').textContent,
    hidden: document.querySelector('#Larkspire ruffle-player').parentElement.style.visibility,
  }));
  assert.match(state.text, /upgrade your Flash Player/);
  assert.equal(state.hidden, 'hidden');
});

test('larkspire-cli serve prints its address first and stops cleanly', { skip: missing || false, timeout: 30000 }, async (t) => {
  const work = h.makeWorkDir('serve');
  t.after(work.cleanup);
  fs.writeFileSync(path.join(work.dir, 'a.xml'), '<a/>');
  const server = await h.startServer(work.dir);
  assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  const res = await fetch(server.url + 'a.xml');
  assert.equal(res.status, 200);
  assert.equal(res.headers.get('content-type'), 'application/xml');
  assert.equal(await res.text(), '<a/>');
  const { code, signal } = await server.stop();
  assert.deepEqual({ code, signal }, { code: 0, signal: null });
  await assert.rejects(fetch(server.url + 'a.xml'));

  await assert.rejects(h.startServer(path.join(work.dir, 'missing')), /exited with 1: .*Folder not found/);
});

test('the Ruffle location can be set by the page, and a missing Ruffle is reported', { skip: missing || false, timeout: 60000 }, async (t) => {
  const work = h.makeWorkDir('ruffleurl');
  t.after(work.cleanup);
  h.addWebRuntime(work.dir);
  const page1 = h.embedPage({}).replace('<script type="text/javascript" src="swfobject.js">',
    '<script>window.LARKSPIRE_RUFFLE_URL = "player/none.js";</script>\n<script type="text/javascript" src="swfobject.js">');
  fs.writeFileSync(path.join(work.dir, 'index.html'), page1);
  const server = await h.startServer(work.dir);
  t.after(server.stop);
  const { context, page } = await h.openMenuPage(browser, server.url + 'index.html');
  t.after(() => context.close());
  await page.waitForSelector('#Larkspire .larkspire-note', { timeout: 20000 });
  const text = await page.evaluate(() => document.getElementById('Larkspire').textContent);
  assert.match(text, /upgrade your Flash Player/);
  assert.match(text, /could not start: cannot load .*\/player\/none\.js/);
});
