// sitemap.htm, written by larkspire-cli and served over loopback, is read by a browser
// as the UTF-16 page it is: a heading and the menu's links, not raw markup.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import * as h from './harness.mjs';

const missing = h.missingPrerequisites();

test('Chromium shows sitemap.htm from the loopback server with its links', { skip: missing || false, timeout: 60000 },
     async (t) => {
  const work = h.makeWorkDir('sitemap');
  t.after(work.cleanup);
  execFileSync(h.cliPath, ['sitemap', path.resolve('tests/fixtures/menus/HorClassic'), '--out', work.dir, '--no-xml']);
  const server = await h.startServer(work.dir);
  t.after(server.stop);
  const browser = await h.launchBrowser();
  t.after(() => browser.close());
  const page = await browser.newPage();
  const response = await page.goto(server.url + 'sitemap.htm');
  assert.equal(response.headers()['content-type'], 'text/html; charset=utf-16le');
  const shown = await page.evaluate(() => ({
    charset: document.characterSet,
    heading: document.querySelector('h1')?.textContent,
    links: [...document.querySelectorAll('ul a')].map((a) => [a.textContent, a.getAttribute('href')]),
    nested: document.querySelectorAll('ul ul a').length,
  }));
  assert.deepEqual(shown, {
    charset: 'UTF-16LE',
    heading: 'Site Map',
    links: [['Home', 'index.html'], ['Products', 'products.html'], ['Software', 'software.html'],
            ['Editor', 'editor.html'], ['Converter & Tools', 'converter.html?lang=en&v=2'], ['Hardware', 'hardware.html'],
            ['Support', '#'], ['Contact', 'contact.html']],
    nested: 4,
  });
});
