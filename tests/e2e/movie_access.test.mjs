// Movies get only what they need. A project's movie that is not our player, or a
// movie clip among its media, never reaches the script of the page that shows it:
// not in a published page, not in the editor's preview page. Our own player, the
// bytes the editor vouched for, still reports to the preview.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const SKIN = 'Classic Blue HH';
const missing = h.missingPrerequisites();
let browser;

before(async () => { if (!missing) browser = await h.launchBrowser(); });
after(async () => { if (browser) await browser.close(); });

const cli = (...args) => execFileSync(h.cliPath, args, { encoding: 'utf8' });
const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

function swfTag(code, body) {
  if (body.length < 63) {
    const head = Buffer.alloc(2);
    head.writeUInt16LE((code << 6) | body.length);
    return Buffer.concat([head, body]);
  }
  const head = Buffer.alloc(6);
  head.writeUInt16LE((code << 6) | 63);
  head.writeUInt32LE(body.length, 2);
  return Buffer.concat([head, body]);
}

// A stage rectangle of w x h twips.
function swfRect(w, h) {
  const bits = [];
  const put = (v, n) => { for (let i = n - 1; i >= 0; i--) bits.push((v >> i) & 1); };
  put(16, 5);
  for (const v of [0, w, 0, h]) put(v, 16);
  const out = Buffer.alloc(Math.ceil(bits.length / 8));
  bits.forEach((b, i) => { if (b) out[i >> 3] |= 0x80 >> (i & 7); });
  return out;
}

// An ActionScript 1 movie whose first frame opens `url` (getURL), as a movie put
// into someone else's project would.
function getUrlMovie(url) {
  const z = (s) => Buffer.concat([Buffer.from(s, 'latin1'), Buffer.from([0])]);
  const args = Buffer.concat([z(url), z('')]);
  const action = Buffer.concat([Buffer.from([0x83, args.length & 255, args.length >> 8]), args, Buffer.from([0])]);
  const body = Buffer.concat([swfRect(2000, 2000), Buffer.from([0x00, 0x0C, 0x01, 0x00]),
                              swfTag(12, action), swfTag(1, Buffer.alloc(0)), swfTag(0, Buffer.alloc(0))]);
  const head = Buffer.from('FWS\x08\0\0\0\0', 'latin1');
  head.writeUInt32LE(8 + body.length, 4);
  return Buffer.concat([head, body]);
}

const EVIL = getUrlMovie('javascript:window.__pwned=1');

// The starter skin exported as a project folder, changed by `edit(dir)`.
function projectFolder(work, name, edit) {
  const lkp = path.join(work, `${name}.lkp`);
  cli('new', '--skin', SKIN, '--out', lkp);
  const dir = path.join(work, name);
  cli('export', lkp, dir);
  edit(dir);
  return dir;
}

// Waits until a Ruffle player in the page has loaded its movie.
function waitForLoadedMovie(page) {
  return page.waitForFunction(() => {
    const player = document.querySelector('ruffle-player, ruffle-object');
    return player && player.readyState === 2;
  }, null, { timeout: 120000 });
}

// How long the hostile movie takes to reach the page's script when it is let:
// a page of our own gives it script access. The checks below wait that long.
async function timeToReachScript(t, folder) {
  fs.writeFileSync(path.join(folder, 'evil.swf'), EVIL);
  fs.writeFileSync(path.join(folder, 'control.html'), '<!DOCTYPE html><html><body><div id="c"></div>' +
    '<script>window.RufflePlayer = { config: { polyfills: false } };</script><script src="ruffle/ruffle.js"></script>' +
    '<script>const p = RufflePlayer.newest().createPlayer(); document.getElementById("c").appendChild(p);' +
    'p.ruffle().load({ url: "evil.swf", allowScriptAccess: true, allowNetworking: "all" });</script></body></html>');
  const server = await h.startServer(folder);
  t.after(server.stop);
  const context = await browser.newContext();
  t.after(() => context.close());
  const page = await context.newPage();
  await page.goto(server.url + 'control.html');
  await waitForLoadedMovie(page);
  const loaded = Date.now();
  await page.waitForFunction(() => window.__pwned === 1, null, { timeout: 60000 });
  return Date.now() - loaded;
}

// Projects that carry the hostile movie, published: as their movie (with a note
// forged to vouch for it), or as a movie clip among our player's media.
const PROJECTS = [
  { name: 'a movie put into a project runs no script in the published page', note: null, access: 'none', edit: (dir) => {
    fs.writeFileSync(path.join(dir, 'menu.swf'), EVIL);
    fs.writeFileSync(path.join(dir, 'menu_html5.json'),
                     JSON.stringify({ player: 'HorClassic', bytes: EVIL.length, sha256: sha256(EVIL), scriptable: true }));
  } },
  { name: 'a movie clip among our player\'s media takes away its script access', note: { scriptable: false },
    query: '?flash=1', access: 'links', edit: (dir) => {
      fs.writeFileSync(path.join(dir, 'menu_data', 'clip.swf'), EVIL);
      const file = path.join(dir, 'open_menu_data.xml');
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace('menu_data/icon_home.png', 'menu_data/clip.swf'));
    } },
];

for (const c of PROJECTS) {
  test(c.name, { skip: missing || false, timeout: 300000 }, async (t) => {
    const work = h.makeWorkDir('access');
    t.after(work.cleanup);
    const site = path.join(work.dir, 'site');
    cli('publish', projectFolder(work.dir, 'project', c.edit), '--out', path.join(site, 'index'));
    const notePath = path.join(site, 'menu_html5.json');
    const note = fs.existsSync(notePath) ? JSON.parse(fs.readFileSync(notePath, 'utf8')) : null;
    if (c.note) assert.equal(note && note.scriptable, c.note.scriptable);
    else assert.equal(note, null, 'the publish vouched for a movie that is not ours');
    const reach = await timeToReachScript(t, site);

    const server = await h.startServer(site);
    t.after(server.stop);
    const { page } = await h.openMenuPage(browser, server.url + 'index.htm' + (c.query || ''));
    t.after(() => page.context().close());
    await waitForLoadedMovie(page);
    assert.equal(await h.movieAccessOf(page), c.access);
    await page.waitForTimeout(3 * reach + 2000);  // a clip loads with the menu's pictures
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
  });
}

// The editor's preview page (served by the editor with the working folder and
// the runtime files only): script access only for the movie whose SHA-256 the
// editor passes, checked against the bytes served.
test('the preview page gives script access only to the movie the editor vouched for', { skip: missing || false, timeout: 300000 }, async (t) => {
  const work = h.makeWorkDir('preview');
  t.after(work.cleanup);
  const root = path.join(work.dir, 'served');
  h.copyTree(path.join(h.dataDir, 'Preview'), path.join(root, 'Preview'));
  h.copyTree(path.join(h.dataDir, 'Scripts'), path.join(root, 'Scripts'), { link: true });
  const ours = projectFolder(root, 'work', () => {});
  fs.writeFileSync(path.join(root, 'evil.swf'), EVIL);
  const reach = await timeToReachScript(t, path.join(root, 'Scripts'));
  const oursHash = sha256(fs.readFileSync(path.join(ours, 'menu.swf')));

  const server = await h.startServer(root);
  t.after(server.stop);
  const context = await browser.newContext();
  t.after(() => context.close());
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(server.url + 'Preview/host.html');
  await h.waitUntil(() => lines.includes('larkspire-host:0:ready'), 60000, 'the host page ready');
  const load = (file, serial, trusted) => page.evaluate(([url, s, sha]) => window.larkspireLoad(url, 800, 300, s, false, sha),
                                                        [server.url + file, serial, trusted]);
  const accessOf = () => page.evaluate(() => {
    const p = document.querySelector('#menu [data-larkspire-access]');
    return p ? p.getAttribute('data-larkspire-access') : null;
  });

  // Our player with the hash the editor passes reports to the page.
  await load('work/menu.swf', 1, oursHash);
  await h.waitUntil(() => lines.some((l) => l.startsWith('larkspire-menu:1:') && l.includes('"ready"')), 120000,
                    'our player reports ready');
  assert.equal(await accessOf(), 'script');

  // The hostile movie: not vouched for, or passed off under our player's hash.
  for (const [serial, trusted] of [[2, ''], [3, oursHash]]) {
    await load('evil.swf', serial, trusted);
    await waitForLoadedMovie(page);
    assert.equal(await accessOf(), 'none', `serial ${serial}`);
    await page.waitForTimeout(3 * reach + 1000);
    assert.equal(await page.evaluate(() => window.__pwned), undefined, `serial ${serial}`);
  }
});
