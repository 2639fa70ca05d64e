// Item clicks in the movie (Ruffle): an empty target window opens the link in the
// page itself, and only page functions the page defines are called, never a
// built-in. web_menu.test.mjs checks the same in the page runtime.
import { test, before, after } from 'node:test';
import * as h from './harness.mjs';
import * as m from './menu_sites.mjs';

const flash = h.RUNTIMES[1];
const missing = h.missingPrerequisites();
let browser;

before(async () => { if (!missing) browser = await h.launchBrowser(); });
after(async () => { if (browser) await browser.close(); });

test('an item without a target window opens its link in the same page', { skip: missing || false, timeout: 180000 },
     (t) => m.checkEmptyTarget(t, browser, flash));

test('item clicks call only page functions the page defines', { skip: missing || false, timeout: 400000 },
     (t) => m.checkPageFunctions(t, browser, flash));
