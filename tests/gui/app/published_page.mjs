// Opens a page published from the desktop program in Chromium and checks that
// its menu shows an item with the given text, linked to the given address.
// Usage: node published_page.mjs FOLDER PAGE TEXT URL   (exit 0 when it does)
// Environment as for the browser tests (LK_STAGE_DIR, NODE_PATH).
import * as h from '../../e2e/harness.mjs';

const [folder, page, text, url] = process.argv.slice(2);
const missing = h.missingPrerequisites();
if (missing) {
  console.error(`cannot look at the page: ${missing}`);
  process.exit(2);
}
let server, browser;
let status = 1;
try {
  server = await h.startServer(folder);
  browser = await h.launchBrowser();
  const { page: tab, log } = await h.openMenuPage(browser, `${server.url}${encodeURIComponent(page)}`);
  const ready = await log.waitForEvent('ready', 40000);
  const top = ready.top || [];
  if (!top.includes(text)) throw new Error(`the menu's top items are ${JSON.stringify(top)}, without ${JSON.stringify(text)}`);
  // The menu is drawn as real links in the page.
  const link = await tab.evaluate(({ t, u }) => {
    for (const a of document.querySelectorAll('#Larkspire a'))
      if (a.textContent.trim() === t) return a.getAttribute('href');
    return null;
  }, { t: text, u: url });
  if (link !== url) throw new Error(`the item ${JSON.stringify(text)} links to ${JSON.stringify(link)}, not ${JSON.stringify(url)}`);
  console.log(`the page shows ${JSON.stringify(text)} linking to ${url}`);
  status = 0;
} catch (e) {
  console.error(String(e && e.stack || e));
} finally {
  if (browser) await browser.close();
  if (server) await server.stop();
}
process.exit(status);
