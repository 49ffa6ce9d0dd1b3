// The game's page for a player without a finger or without sight: the privacy screen accepted
// from the keyboard, Tab reaching the game, and what the game says in a live region a screen
// reader reads. SPRINKLES_WEB_PAGE is the built page (build/web/page), SPRINKLES_WEB_PROBE the
// test build of its module (build/web/probe).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('./lib/browser');
const { Game, sleep } = require('./lib/game');

const pageDir = process.env.SPRINKLES_WEB_PAGE;
const probeDir = process.env.SPRINKLES_WEB_PROBE;
for (const [dir, what] of [
  [pageDir, 'SPRINKLES_WEB_PAGE (build/web/page)'],
  [probeDir, 'SPRINKLES_WEB_PROBE (build/web/probe)'],
]) {
  if (!dir || !fs.existsSync(path.join(dir, 'sprinkles.wasm'))) {
    throw new Error(`no built page at ${what}: build the web preset first (cmake --build --preset web)`);
  }
}

// A desktop window: a mouse and a keyboard, no touch.
const kDesk = { width: 1280, height: 720, deviceScaleFactor: 1 };

let browser;
test.before(async () => {
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
});

const said = (g) => g.page.evaluate(() => document.getElementById('said').textContent);

for (const key of ['Enter', 'Space']) {
  test(`the privacy screen read out, Tab to the game and ${key} accepts it`, async () => {
    const g = await Game.open(browser, { pageDir, probeDir, viewport: kDesk });
    try {
      await g.until('expect scene SplashPopup\nexpect active PolicyPanel true');
      // The card's words are in the live region, with the key that accepts them.
      await g.page.waitForFunction(() => /care about your privacy/.test(document.getElementById('said').textContent), {
        timeout: 5000,
      });
      const words = await said(g);
      assert.match(words, /^Privacy Policy\. Welcome to Sprinkles! .*Press Enter to accept\.$/);
      const region = await g.page.evaluate(() => {
        const r = document.getElementById('said');
        return { live: r.getAttribute('aria-live'), inMain: !!r.closest('main') };
      });
      assert.deepStrictEqual(region, { live: 'polite', inMain: true });

      await g.page.keyboard.press('Tab');
      assert.strictEqual(await g.page.evaluate(() => document.activeElement.id), 'canvas', 'Tab focuses the game');
      // Another key leaves the card where it is.
      await g.page.keyboard.press('KeyX');
      await sleep(500);
      await g.until('expect scene SplashPopup\nexpect active PolicyPanel true', 2);
      await g.page.keyboard.press(key);
      await g.until('expect pref PrivacyPolicy 1', 5);
      await g.until('expect scene 0_0_Main_Scene', 30);
    } finally {
      await g.close();
    }
  });
}

test('the caption of a voice-over reaches the live region', async () => {
  const g = await Game.open(browser, { pageDir, probeDir });
  try {
    const tsv = fs.readFileSync(path.join(pageDir, 'sounds', 'captions.tsv'), 'utf8');
    const captions = new Set(tsv.split('\n').filter((l) => l.includes('\t')).map((l) => l.split('\t')[1].trim()));
    await g.until('expect scene SplashPopup\nexpect active PolicyPanel true');
    await g.tap('AcceptButton');
    await g.until('expect scene 0_0_Main_Scene', 30);
    assert.strictEqual(await g.load('2_Donut_Making'), 1);
    await g.until('expect scene 2_Donut_Making');
    await sleep(800);
    await g.drag('milk_pack', 'Bowl', 700);
    const heard = await g.page.waitForFunction(
      (texts) => {
        const t = document.getElementById('said').textContent;
        return texts.includes(t) && t;
      },
      { timeout: 20000 },
      [...captions]
    );
    assert.ok(captions.has(await heard.jsonValue()));
  } finally {
    await g.close();
  }
});

test('asked for less motion, the prompt to turn the phone stands still', async () => {
  const upright = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: false };
  const g = await Game.open(browser, { pageDir, probeDir });  // the game starts held sideways
  const phone = () =>
    g.page.evaluate(() => {
      const p = document.querySelector('#rotate .phone');
      return { shown: getComputedStyle(document.getElementById('rotate')).display, animation: getComputedStyle(p).animationName };
    });
  try {
    await g.page.setViewport(upright);
    await g.page.waitForFunction(() => document.body.classList.contains('upright'), { timeout: 5000 });
    assert.deepStrictEqual(await phone(), { shown: 'flex', animation: 'turn' });
    await g.page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    assert.deepStrictEqual(await phone(), { shown: 'flex', animation: 'none' });
  } finally {
    await g.close();
  }
});
