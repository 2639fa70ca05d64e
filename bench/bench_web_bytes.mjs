// What a visitor downloads to see a published starter-skin menu, media excluded,
// with the menu drawn by larkspire-menu.js and (for comparison) by the movie in
// Ruffle; the size of the menu script gzipped; and the time from the menu files'
// arrival to the ready event (a published page's note gives the pictures' sizes, so it
// waits for no picture), with how many pictures had arrived by then. Run by hand after a build:
//   LK_STAGE_DIR=build/stage node bench/bench_web_bytes.mjs
// Also prints the fidelity figures the browser tests wrote under build/fidelity/.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { spawnSync } from 'node:child_process';
import * as h from '../tests/e2e/harness.mjs';

const SKINS = ['Classic Blue HH', 'Classic Blue HV', 'Slide Ocean', 'Mac Glass', 'Accordion Soft'];
const RUNS = 9;  // the machine may be busy: a median of more runs holds still
const KB = (n) => `${(n / 1024).toFixed(1)} KB`;

if (h.missingPrerequisites()) {
  console.error(`cannot run: ${h.missingPrerequisites()}`);
  process.exit(2);
}

const script = fs.readFileSync(path.join(h.dataDir, 'Scripts', 'larkspire-menu.js'));
console.log(`larkspire-menu.js: ${KB(script.length)}, gzipped ${KB(zlib.gzipSync(script, { level: 9 }).length)} (goal <= 60 KB)`);

const work = h.makeWorkDir('bench-web');
const browser = await h.launchBrowser();
const server = await h.startServer(work.dir);
try {
  console.log(`\nskin               runtime  bytes on the wire (unpacked), no media  requests  ready after XML (median of ${RUNS})`);
  console.log(`(load average at the start: ${(await import('node:os')).loadavg()[0].toFixed(1)} on ${(await import('node:os')).cpus().length} cores)`);
  for (const skin of SKINS) {
    const dir = path.join(work.dir, skin.replace(/ /g, '_'));
    const r = spawnSync(h.cliPath, ['publish', path.join(h.dataDir, 'templates-', skin), '--out', path.join(dir, 'index.htm')]);
    if (r.status !== 0) throw new Error(`publish ${skin}: ${r.stderr}`);
    for (const runtime of h.RUNTIMES) {
      const bytes = [], decoded = [], counts = [], delays = [], own = [], waited = [];
      for (let run = 0; run < (runtime.name === 'html5' ? RUNS : 1); run++) {
        // A new context each run: nothing comes from the cache, as for a first visit.
        const context = await browser.newContext();
        const page = await context.newPage();
        await page.addInitScript(() => {
          window.larkspireMenuEvent = (text) => {
            if (JSON.parse(text).event === 'ready') window.__readyAt = performance.now();
            return true;
          };
        });
        await page.goto(`${server.url}${path.basename(dir)}/index.htm${runtime.query}`);
        await page.waitForFunction(() => window.__readyAt !== undefined, null, { timeout: 60000 });
        const got = await page.evaluate(() => {
          const entries = [performance.getEntriesByType('navigation')[0], ...performance.getEntriesByType('resource')];
          const counted = entries.filter((e) => !/\/menu_data\//.test(e.name));
          const xml = entries.filter((e) => /menu_data\.xml/.test(e.name)).map((e) => e.responseEnd);
          const pictures = entries.filter((e) => /\/menu_data\/.*\.(png|jpe?g|gif)$/i.test(e.name));
          const media = pictures.filter((e) => e.responseEnd <= window.__readyAt);
          return {
            bytes: counted.reduce((n, e) => n + (e.encodedBodySize || 0), 0),
            decoded: counted.reduce((n, e) => n + (e.decodedBodySize || 0), 0),
            count: counted.length,
            delay: window.__readyAt - Math.max(...xml),
            // The script's own work: from the last picture it waited for to the event.
            own: window.__readyAt - Math.max(...xml, ...media.map((e) => e.responseEnd)),
            waited: `${media.length} of ${pictures.length}`,
          };
        });
        bytes.push(got.bytes);
        decoded.push(got.decoded);
        counts.push(got.count);
        delays.push(got.delay);
        own.push(got.own);
        waited.push(got.waited);
        await context.close();
      }
      const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
      console.log(`${skin.padEnd(19)}${runtime.name.padEnd(9)}${KB(Math.max(...bytes)).padStart(12)} (${KB(Math.max(...decoded))})`.padEnd(58) +
                  `${String(counts[0]).padStart(8)}` +
                  `  ${runtime.name === 'html5' ? `${median(delays).toFixed(0)} ms (runs: ${delays.map((d) => d.toFixed(0)).join(', ')}); ` +
                                             `after the last picture in ${median(own).toFixed(0)} ms; pictures in by then ${waited[0]}` : '-'}`);
    }
  }
} finally {
  await browser.close();
  await server.stop();
  work.cleanup();
}

const fidelity = path.join(path.dirname(h.stageDir), 'fidelity');
if (fs.existsSync(fidelity)) {
  console.log('\nfidelity (from the browser tests; screenshot pairs in build/fidelity/)');
  console.log('skin               rects closed  rects open  differing pixels closed / open');
  for (const skin of SKINS) {
    const file = path.join(fidelity, `${skin.replace(/ /g, '_')}.json`);
    if (!fs.existsSync(file)) continue;
    const f = JSON.parse(fs.readFileSync(file, 'utf8'));
    console.log(`${skin.padEnd(19)}${`${f.closedGap} px`.padStart(12)}${`${f.openGap} px`.padStart(12)}` +
                `  ${(f.shares.closed * 100).toFixed(1)}% / ${(f.shares.open * 100).toFixed(1)}%`);
  }
}
