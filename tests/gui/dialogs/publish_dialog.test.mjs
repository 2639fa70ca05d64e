// A page published through the publish dialog plays in the browser, with the
// layer at the offsets typed into the dialog.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import * as h from '../../e2e/harness.mjs';
import { SKINS, skinDir, skinMissing, PageSession, menuBoxes } from '../../e2e/output_common.mjs';

const driver = process.env.LK_PUBLISH_DRIVER || '';
const missing = h.missingPrerequisites() || (fs.existsSync(driver) ? '' : 'the publish dialog driver is not built');
const session = new PageSession();

before(async () => {
  if (!missing) await session.start('dialog-publish');
});
after(() => session.stop());

const TOP = 25, LEFT = 35, Z = 9;

for (const [skin, method] of [[SKINS[0], 'layered']]) {
  test(`${skin.folder} published from the dialog (${method}) plays`,
       { skip: missing || skinMissing(skin) || false, timeout: 120000 }, async (t) => {
    const name = `${skin.movie}-${method}`;
    const dir = session.folder(name);
    const r = spawnSync(driver, [h.stageDir, skinDir(skin), path.join(dir, 'shop.html'), method,
                                 `${TOP}`, `${LEFT}`, `${Z}`, 'Dialog shop'],
                        { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
    assert.equal(r.status, 0, r.stderr);
    assert.equal(r.stdout.trim(), path.join(dir, 'shop.htm'));
    const { page, ready, log } = await session.open(t, name, 'shop.htm');
    assert.equal(ready.type, skin.type);
    assert.equal(await page.title(), 'Dialog shop');
    const boxes = await menuBoxes(page);
    assert.ok(boxes.player, 'the player sits inside the Larkspire element');
    assert.equal(boxes.layer.y, TOP);
    assert.equal(boxes.player.x - boxes.layer.x, LEFT);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('Larkspire')).zIndex), `${Z}`);
    assert.deepEqual(log.errors, []);
  });
}
