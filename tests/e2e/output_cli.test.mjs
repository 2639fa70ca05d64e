// The web output commands of larkspire-cli: exact snippet bytes, the files each
// command writes, and its exit codes. No browser needed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as h from './harness.mjs';

const FIXTURES = path.resolve('tests/fixtures/menus');
const skip = !h.cliPath || !fs.existsSync(h.cliPath) ? 'larkspire-cli is not built' : false;

function run(...args) {
  const r = spawnSync(h.cliPath, args, { encoding: 'latin1' });
  return { code: r.status, out: r.stdout, err: r.stderr };
}

test('snippet prints the code exactly as a page gets it', { skip }, () => {
  const body = run('snippet', path.join(FIXTURES, 'SlideDown'), '--part', 'body', '--method', 'layered',
                   '--top', '10', '--left', '20', '--z', '5', '--page-code', '1_2');
  assert.equal(body.code, 0, body.err);
  const lines = body.out.split('\r\n');
  // en dash as UTF-8, read here byte by byte
  assert.equal(lines[0], '<!-- Larkspire \xe2\x80\x93 http://www.larkspire.example/ -->');
  assert.equal(lines[1], '    <div id="Larkspire" style="position:absolute; top:10px; padding-left:20px; z-index:5;">');
  assert.equal(lines[7], '        var so = new SWFObject("menu.swf", "menu", "220", "420", "8", "#000000");');
  assert.equal(lines[8], '        so.addVariable("page_code", "1_2");');
  assert.equal(lines.at(-1), '    </script>');   // no line end after the last line

  const head = run('snippet', path.join(FIXTURES, 'HorClassic'), '--part', 'head', '--title', 'Shop');
  assert.equal(head.code, 0, head.err);
  assert.equal(head.out, '    <title>Shop</title>\r\n    <script type="text/javascript" src="swfobject.js"></script> \r\n    ');
});

test('usage errors and failures have their exit codes', { skip }, () => {
  const work = h.makeWorkDir('output-cli');
  try {
    const menu = path.join(FIXTURES, 'HorClassic');
    const usage = [
      ['snippet', menu],
      ['snippet', menu, '--part', 'foot'],
      ['snippet', menu, '--part', 'body', '--method', 'floating'],
      ['snippet', menu, '--part', 'body', '--top', '10px'],
      ['publish', menu],
      ['publish', menu, '--out', path.join(work.dir, 'a.htm'), '--bogus'],
      ['preview-page', menu, '--out', work.dir],
      ['sitemap', '--out', work.dir],
    ];
    for (const args of usage) assert.equal(run(...args).code, 2, args.join(' '));

    assert.equal(run('snippet', path.join(work.dir, 'nothing'), '--part', 'head').code, 1);
    const notOffered = run('preview-page', menu, '--style', '1', '--out', path.join(work.dir, 'sample'));
    assert.equal(notOffered.code, 1);
    assert.match(notOffered.err, /style 1 is not offered/);
    assert.equal(fs.existsSync(path.join(work.dir, 'sample')), false);

    // A page that cannot be created: nothing is written.
    fs.writeFileSync(path.join(work.dir, 'file'), 'x');
    const blocked = run('publish', menu, '--out', path.join(work.dir, 'file', 'index.html'));
    assert.equal(blocked.code, 1);
    assert.match(blocked.err, /Error! Fail to write file:/);
    assert.deepEqual(fs.readdirSync(work.dir), ['file']);
  } finally {
    work.cleanup();
  }
});

test('publish, preview-page and sitemap write their files', { skip }, () => {
  const work = h.makeWorkDir('output-cli');
  try {
    const menu = path.join(FIXTURES, 'Accordion');
    const site = path.join(work.dir, 'site');
    const pub = run('publish', menu, '--out', path.join(site, 'page.html'), '--method', 'flying');
    assert.equal(pub.code, 0, pub.err);
    assert.equal(pub.out.trim(), path.join(site, 'page.htm'));
    const page = fs.readFileSync(path.join(site, 'page.htm'), 'latin1');
    // The page declares its encoding ahead of the head snippet, which follows unchanged.
    assert.ok(page.startsWith('<HTML>\r\n<HEAD>\r\n<meta http-equiv="Content-Type" content="text/html; charset=utf-8">\r\n' +
                              '    <title>Untitled</title>\r\n'));
    assert.ok(page.endsWith('    </script>\r\n</BODY>\r\n</HTML>\r\n'));
    for (const name of ['menu.swf', 'menu_data.xml', 'open_menu_data.xml', 'swfobject.js', 'flying.js', 'ruffle'])
      assert.ok(fs.existsSync(path.join(site, name)), name);

    const sample = path.join(work.dir, 'sample');
    const prev = run('preview-page', menu, '--style', '6', '--out', sample);
    assert.equal(prev.code, 0, prev.err);
    assert.match(fs.readFileSync(path.join(sample, 'lkp_sample.css'), 'latin1'), /width: 800px;/);
    assert.match(fs.readFileSync(path.join(sample, 'Test.htm'), 'latin1'), /<td class="slidedown">/);

    const maps = path.join(work.dir, 'maps');
    const sm = run('sitemap', path.join(FIXTURES, 'HorClassic'), '--out', maps, '--base-url', 'http://example.com/',
                   '--no-html');
    assert.equal(sm.code, 0, sm.err);
    assert.deepEqual(fs.readdirSync(maps), ['sitemap.xml']);
    const xml = fs.readFileSync(path.join(maps, 'sitemap.xml'), 'utf8');
    assert.match(xml, /<loc>http:\/\/example\.com\/index\.html<\/loc>/);
    assert.doesNotMatch(xml, /&(?!amp;|lt;|gt;|quot;|apos;)/, 'every & in sitemap.xml is escaped');

    assert.equal(run('sitemap', path.join(FIXTURES, 'HorClassic'), '--out', maps, '--no-xml').code, 0);
    const htm = fs.readFileSync(path.join(maps, 'sitemap.htm'));
    assert.equal(htm.subarray(0, 6).toString('latin1'), '\xFF\xFE<\0h\0');
    assert.match(htm.subarray(2).toString('utf16le'), /^<h1>Site Map<\/h1>\n<ul>\n\t<li><a href="/);
  } finally {
    work.cleanup();
  }
});

test('a project file publishes like its menu folder', { skip }, () => {
  const work = h.makeWorkDir('output-cli');
  try {
    const project = path.join(work.dir, 'shop.lkp');
    const made = run('new', '--skin', 'Slide Ocean', '--out', project);
    assert.equal(made.code, 0, made.err);
    const site = path.join(work.dir, 'site');
    const pub = run('publish', project, '--out', path.join(site, 'index.htm'));
    assert.equal(pub.code, 0, pub.err);
    for (const name of ['index.htm', 'menu.swf', 'menu_data.xml', 'open_menu_data.xml', 'swfobject.js'])
      assert.ok(fs.existsSync(path.join(site, name)), name);
    const body = run('snippet', project, '--part', 'body');
    assert.match(body.out, /so\.addVariable\("page_code", "a_b_c"\);/);
  } finally {
    work.cleanup();
  }
});

test('--serve shows the written page through the loopback server', { skip }, async () => {
  const work = h.makeWorkDir('output-cli');
  try {
    const child = spawn(h.cliPath, ['preview-page', path.join(FIXTURES, 'MacHorSlider'), '--style', '4',
                                    '--out', path.join(work.dir, 'sample page'), '--serve'],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    const exited = new Promise((resolve) => child.once('exit', (code) => resolve(code)));
    const url = await h.withTimeout(new Promise((resolve) => {
      let out = '';
      child.stdout.on('data', (d) => {
        out += d;
        if (out.includes('\n')) resolve(out.slice(0, out.indexOf('\n')));
      });
    }), 20000, 'the address');
    try {
      assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/Test\.htm$/);
      const served = await (await fetch(url)).text();
      assert.equal(served, fs.readFileSync(path.join(work.dir, 'sample page', 'Test.htm'), 'utf8'));
      assert.equal((await fetch(new URL('flying.js', url))).status, 200);
    } finally {
      child.kill('SIGTERM');
    }
    assert.equal(await h.withTimeout(exited, 5000, 'the server to stop'), 0);
  } finally {
    work.cleanup();
  }
});
