// Sharing a picture from the page: the share button on the judges' table hands a PNG of the
// canvas, named from the date and time, to the browser's share sheet (Web Share) with the
// game's words, or, where the browser has none, downloads it and says so in a toast.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('./lib/browser');
const { Game, sleep } = require('./lib/game');

const pageDir = process.env.SPRINKLES_WEB_PAGE;
const probeDir = process.env.SPRINKLES_WEB_PROBE;
for (const dir of [pageDir, probeDir]) {
  if (!dir || !fs.existsSync(path.join(dir, 'sprinkles.wasm'))) {
    throw new Error('no built page: build the web preset first (cmake --build --preset web)');
  }
}

let browser;
test.before(async () => {
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
});

const kName = /^\d{8}_\d{6}\.png$/;

// The page with the browser's sharing replaced by a recorder: `webShare` false takes Web Share
// away, so the page falls back to a download.
async function openJudges(webShare) {
  const g = await Game.open(browser, {
    pageDir,
    probeDir,
    beforeLoad: (game) =>
      game.page.evaluateOnNewDocument((withShare) => {
        window.sharedFiles = [];
        window.downloads = [];
        if (withShare) {
          navigator.canShare = (data) => !!(data && data.files && data.files.length);
          navigator.share = async (data) => {
            const f = data.files[0];
            const head = new Uint8Array(await f.slice(0, 8).arrayBuffer());
            window.sharedFiles.push({ name: f.name, type: f.type, size: f.size, text: data.text, head: [...head] });
          };
        } else {
          delete Navigator.prototype.share;
          delete Navigator.prototype.canShare;
          navigator.share = undefined;
          navigator.canShare = undefined;
        }
        HTMLAnchorElement.prototype.click = function () {
          window.downloads.push({ name: this.download, blob: this.href.startsWith('blob:') });
        };
      }, webShare),
  });
  await g.until('expect scene SplashPopup\nexpect active PolicyPanel true');
  await g.tap('AcceptButton');
  await g.until('expect scene 0_0_Main_Scene', 30);
  assert.strictEqual(await g.load('Judge_Scene_Donut_Glaze_Donut'), 1);
  await g.until('expect scene Judge_Scene_Donut_Glaze_Donut\nexpect active Share_Btn true');
  await sleep(300);
  return g;
}

test('share: the picture goes to the Web Share sheet with the game\'s words, once for a double tap', async () => {
  const g = await openJudges(true);
  try {
    await g.tap('Share_Btn');
    await g.tap('Share_Btn');
    await g.page.waitForFunction(() => window.sharedFiles.length > 0, { timeout: 10000 });
    await sleep(500);
    const shared = await g.page.evaluate(() => window.sharedFiles);
    assert.strictEqual(shared.length, 1, JSON.stringify(shared));
    assert.match(shared[0].name, kName);
    assert.strictEqual(shared[0].type, 'image/png');
    assert.deepStrictEqual(shared[0].head, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    assert.ok(shared[0].size > 10000, `a picture of the screen, not ${shared[0].size} bytes`);
    assert.strictEqual(shared[0].text, 'Look what I made in Sprinkles!');
    assert.deepStrictEqual(await g.page.evaluate(() => window.downloads), []);
    await g.until('expect field Share_Btn::ShareScreenScript.sharedCount 1');
  } finally {
    await g.close();
  }
});

test('share: without Web Share the picture is downloaded under its name', async () => {
  const g = await openJudges(false);
  try {
    await g.tap('Share_Btn');
    await g.page.waitForFunction(() => window.downloads.length > 0, { timeout: 10000 });
    const downloads = await g.page.evaluate(() => window.downloads);
    assert.strictEqual(downloads.length, 1);
    assert.match(downloads[0].name, kName);
    assert.ok(downloads[0].blob, 'the picture itself, from the page');
    assert.deepStrictEqual(await g.page.evaluate(() => window.sharedFiles), []);
    await g.until('expect field Share_Btn::ShareScreenScript.sharedCount 1');
  } finally {
    await g.close();
  }
});
