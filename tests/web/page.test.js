// The game's page in headless Chromium, as a phone would use it: touch, tilt, saved settings
// across a reload, sound after the first tap, and pictures of the menu and a cooking scene.
// SPRINKLES_WEB_PAGE is the built page (build/web/page), SPRINKLES_WEB_PROBE the test build of its
// module (build/web/probe), SPRINKLES_WEB_SHOTS where the pictures go.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('./lib/browser');
const { Game, sleep } = require('./lib/game');

const pageDir = process.env.SPRINKLES_WEB_PAGE;
const probeDir = process.env.SPRINKLES_WEB_PROBE;
const shotsDir = process.env.SPRINKLES_WEB_SHOTS || path.join(__dirname, 'shots');

for (const [dir, what] of [
  [pageDir, 'SPRINKLES_WEB_PAGE (build/web/page)'],
  [probeDir, 'SPRINKLES_WEB_PROBE (build/web/probe)'],
]) {
  if (!dir || !fs.existsSync(path.join(dir, 'sprinkles.wasm'))) {
    throw new Error(`no built page at ${what}: build the web preset first (cmake --build --preset web)`);
  }
}

let browser;
test.before(async () => {
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
});

async function open(options = {}) {
  return Game.open(browser, { pageDir, probeDir, ...options });
}

// From a first launch to the main menu: the privacy screen's accept button, touched.
async function toMainMenu(g) {
  await g.until('expect scene SplashPopup\nexpect active PolicyPanel true');
  await g.tap('AcceptButton');
  await g.until('expect scene 0_0_Main_Scene', 30);
}

// A picture of the canvas as the page shows it; not one flat colour.
async function canvasShot(g, name) {
  fs.mkdirSync(shotsDir, { recursive: true });
  const file = path.join(shotsDir, name);
  const canvas = await g.page.$('#canvas');
  await canvas.screenshot({ path: file });
  const colours = await g.page.evaluate(() => {
    const c = document.getElementById('canvas');
    const probe = document.createElement('canvas');
    probe.width = 64;
    probe.height = 36;
    const ctx = probe.getContext('2d');
    ctx.drawImage(c, 0, 0, 64, 36);
    const d = ctx.getImageData(0, 0, 64, 36).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4) seen.add(((d[i] >> 4) << 8) | ((d[i + 1] >> 4) << 4) | (d[i + 2] >> 4));
    return seen.size;
  });
  assert.ok(colours > 8, `${name} shows ${colours} colours: the canvas looks empty`);
  return file;
}

test('the game page loads, runs its frames and reaches the first scene', async () => {
  const g = await open({ probe: false });
  try {
    await g.page.waitForFunction(() => Module.sprinkles.scene() === 'SplashPopup', { timeout: 20000 });
    const a = await g.page.evaluate(() => Module.sprinkles.steps());
    await sleep(500);
    const b = await g.page.evaluate(() => Module.sprinkles.steps());
    assert.ok(b - a >= 10, `the loop ran ${b - a} steps in half a second`);
    const canvas = await g.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height };
    });
    assert.deepStrictEqual(canvas, { w: 1280, h: 720 }, 'the canvas fills the screen');
    const missing = g.console.filter((l) => /pageerror|requestfailed/.test(l));
    assert.deepStrictEqual(missing, []);
    // (the browser's own guess at /favicon.ico is not the page's ask)
    const notFound = g.server.requests.filter(
      (u) => u !== '/favicon.ico' && !fs.existsSync(path.join(pageDir, decodeURIComponent(u.split('?')[0])))
    );
    assert.deepStrictEqual(notFound, [], 'every file the page asked for is in the build');
    const audio = await g.page.evaluate(() => window.sprinklesAudio.stats());
    assert.ok(audio.manifestClips > 100, `the sound manifest lists ${audio.manifestClips} clips`);
  } finally {
    await g.close();
  }
});

test('a first launch: touching accept leads through the splash to the main menu, with music', async () => {
  const g = await open();
  try {
    await toMainMenu(g);
    await g.until('expect exists AdsManager true\nexpect playing BgSound true');
    // The first touch resumed the sound; the music streams from its element.
    await g.page.waitForFunction(
      () => {
        const s = window.sprinklesAudio.stats();
        return s.state === 'running' && s.playing.some((p) => p.sounding && s.streams > 0);
      },
      { timeout: 10000 }
    );
    const audio = await g.page.evaluate(() => window.sprinklesAudio.stats());
    assert.ok(audio.gestures >= 1);
    assert.deepStrictEqual(audio.failed, []);
    // The engine knows the music's length from the manifest, not the one-second guess.
    const length = await g.page.evaluate(() => window.sprinklesAudio.clipSeconds('bg_music_kitchen'));
    assert.ok(length > 8, `music length ${length}`);
    // The menu once its buttons have come in.
    await sleep(3000);
    await canvasShot(g, 'menu.png');
  } finally {
    await g.close();
  }
});

test('touch: a tap on the play button opens the loading panel, a drag moves an item onto the bowl', async () => {
  const g = await open();
  try {
    await toMainMenu(g);
    await g.until('expect active LoadingPanel false\nexpect active PlayButton true');
    await sleep(300);
    await g.tap('PlayButton');
    await g.until('expect active LoadingPanel true', 5);
    // The button's click sound was fetched and decoded on demand.
    await g.page.waitForFunction(() => window.sprinklesAudio.stats().decodedClips > 0, { timeout: 5000 });
    assert.deepStrictEqual((await g.page.evaluate(() => window.sprinklesAudio.stats())).failed, []);

    assert.strictEqual(await g.load('2_Donut_Making'), 1);
    await g.until('expect scene 2_Donut_Making\nexpect field Donut_Making_2_Main.till_check false');
    await sleep(800);
    await g.drag('milk_pack', 'Bowl', 700);
    await g.until('expect field Donut_Making_2_Main.till_check true\nexpect localpos milk_pack -1.4 0.6', 5);
    await canvasShot(g, 'cooking.png');
  } finally {
    await g.close();
  }
});

test('tilt: the phone tilted to the left pours the milk (the motion sensor set before the page loads)', async () => {
  // The page starts with the accelerometer overridden: the phone lies flat. The phone is held in
  // landscape (the screen turned 90 degrees: the device's y axis points to the screen's left).
  const reading = (xyz) => ({ type: 'accelerometer', reading: { xyz } });
  const g = await open({
    beforeLoad: async (game) => {
      await game.cdp.send('Emulation.setSensorOverrideEnabled', { enabled: true, type: 'accelerometer' });
      await game.cdp.send('Emulation.setSensorOverrideReadings', reading({ x: 0, y: 0, z: 9.81 }));
    },
  });
  try {
    assert.strictEqual(await g.page.evaluate(() => screen.orientation.angle), 90, 'held in landscape');
    await toMainMenu(g);
    assert.strictEqual(await g.load('2_Donut_Making'), 1);
    await g.until('expect scene 2_Donut_Making');
    await sleep(800);
    await g.drag('milk_pack', 'Bowl', 700);
    await g.until('expect field Donut_Making_2_Main.till_check true', 5);
    await sleep(500);
    await g.until('expect rotation milk_pack 0\nexpect active Milk_Particle false', 2);
    // The left side 30 degrees down: 0.5 g up the screen's rightward axis, the device's -y.
    await g.cdp.send('Emulation.setSensorOverrideReadings', reading({ x: 0, y: -0.5 * 9.81, z: 8.5 }));
    await g.until('expect rotation milk_pack 90\nexpect active Milk_Particle true', 5);
  } finally {
    await g.close();
  }
});

test('a saved setting survives a reload of the page', async () => {
  const g = await open();
  try {
    await toMainMenu(g);
    await g.until('expect pref PrivacyPolicy 1');
    await g.reload();
    // The choice was kept: the second launch goes on without the privacy screen.
    await g.until('expect scene SplashPopup\nexpect active PolicyPanel false\nexpect active PrivacyLoadingPanel true', 10);
    await g.until('expect pref PrivacyPolicy 1\nexpect scene 0_0_Main_Scene', 30);
  } finally {
    await g.close();
  }
});
