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
const { Game, sleep, kViewport } = require('./lib/game');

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
    assert.deepStrictEqual(g.server.missed, [], 'every file the page asked for is in the build');
    // The icon a browser asks for on its own, whatever the page names.
    const favicon = await g.page.evaluate(async () => {
      const img = new Image();
      img.src = '/favicon.ico';
      await img.decode();
      return [img.naturalWidth, img.naturalHeight];
    });
    assert.deepStrictEqual(favicon, [32, 32]);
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
    await g.until('expect field Donut_Making_2_Main.till_check true\nexpect localpos milk_pack -1.4 1.15', 5);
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

test('held upright, a phone shows the prompt to turn it and the game waits behind it, sound and all', async () => {
  const upright = { ...kViewport, width: 720, height: 1280, isLandscape: false };
  const g = await open();
  const prompt = () => g.page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
  const stepsIn = async (ms) => {
    const a = await g.steps();
    await sleep(ms);
    return (await g.steps()) - a;
  };
  const audioState = () => g.page.evaluate(() => window.sprinklesAudio.stats().state);
  try {
    await toMainMenu(g);  // the tap on accept let the sound start
    await g.page.waitForFunction(() => window.sprinklesAudio.stats().state === 'running', { timeout: 10000 });
    assert.strictEqual(await prompt(), 'none');

    await g.page.setViewport(upright);
    const seen = await g.logged(/The game waits while the phone is held upright/);
    assert.strictEqual(await prompt(), 'flex');
    assert.strictEqual(await stepsIn(700), 0, 'steps behind the prompt');
    await g.page.waitForFunction(() => window.sprinklesAudio.stats().state === 'suspended', { timeout: 5000 });

    await g.page.setViewport(kViewport);
    await g.logged(/The phone is turned back: the game goes on/, seen);
    assert.strictEqual(await prompt(), 'none');
    const after = await stepsIn(700);
    assert.ok(after >= 15, `${after} steps in 0.7 s once turned back`);
    await g.page.waitForFunction(() => window.sprinklesAudio.stats().state === 'running', { timeout: 5000 });
  } finally {
    await g.close();
  }
  // A tall window on a desktop (a mouse, no touch) is not a phone held upright: the game goes on.
  const desk = await open({ viewport: { width: 720, height: 1280, deviceScaleFactor: 1 } });
  try {
    await desk.until('expect scene SplashPopup');
    assert.strictEqual(await desk.page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display), 'none');
    const a = await desk.steps();
    await sleep(500);
    assert.ok((await desk.steps()) - a >= 10);
  } finally {
    await desk.close();
  }
});

test('offline: once loaded, the page opens again with no server, pictures, font and sounds from its copy', async () => {
  const g = await open();
  try {
    await toMainMenu(g);
    // The service worker has kept the page's files once it controls the page.
    await g.page.waitForFunction(
      () => navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated',
      { timeout: 60000 }
    );
    // Everything the renderer and the sound player ask for is in the copy.
    const lacking = await g.page.evaluate(async () => {
      const names = await caches.keys();
      const kept = new Set();
      for (const n of names.filter((k) => k.startsWith('sprinkles-'))) {
        for (const r of await (await caches.open(n)).keys()) kept.add(new URL(r.url).pathname.slice(1));
      }
      const sprites = await (await fetch('sprites/index.json')).json();
      // The sounds in the format this browser plays (Chromium: Ogg Vorbis).
      const mp3 = window.sprinklesAudio.stats().format === 'mp3';
      const clips = Object.values((await (await fetch('sounds/manifest.json')).json()).clips);
      const sounds = clips.map((c) => (mp3 ? c.mp3 : c.file));
      const other = clips.map((c) => `sounds/${encodeURIComponent(mp3 ? c.file : c.mp3)}`).filter((f) => kept.has(f));
      const want = ['index.html', 'sprinkles.js', 'sprinkles.wasm', 'sprites/index.json', 'sounds/manifest.json',
        'sounds/captions.tsv', 'fonts/ComicNeue-Bold.woff2', 'favicon.ico', 'manifest.webmanifest',
        ...sprites.map((n) => `sprites/${encodeURIComponent(n)}.svg`),
        ...sounds.map((f) => `sounds/${f.split('/').map(encodeURIComponent).join('/')}`)];
      return { count: want.length, lacking: want.filter((f) => !kept.has(f)), other };
    });
    assert.ok(lacking.count > 400, `${lacking.count} files looked for`);
    assert.deepStrictEqual(lacking.lacking, []);
    assert.deepStrictEqual(lacking.other, [], 'sounds kept in the format this browser does not play');

    g.server.setOffline(true);
    const asked = g.server.requests.length;
    await g.reload();
    await g.until('expect scene 0_0_Main_Scene', 30);
    const missing = await g.page.evaluate(() => Module.sprinklesCanvas.preload());
    assert.deepStrictEqual(missing, [], 'sprites without their pictures offline');
    assert.ok(await g.page.evaluate(() => document.fonts.check('bold 20px "Comic Neue"')), 'the font offline');
    assert.ok((await g.page.evaluate(() => window.sprinklesAudio.stats().manifestClips)) > 100);
    await sleep(2500);
    await canvasShot(g, 'menu-offline.png');
    const failed = g.console.filter((l) => /pageerror|requestfailed/.test(l));
    assert.deepStrictEqual(failed, []);
    // (the browser's own look for a newer service worker is the only request let out)
    assert.deepStrictEqual(g.server.requests.slice(asked).filter((u) => !u.startsWith('/sw.js')), [], 'requests that reached the network');
  } finally {
    await g.close();
  }
});

test('while the program downloads, the page shows the loading picture and a bar that fills with its bytes', async () => {
  // A slow link (about 60 KB/s), so the download takes a few seconds to watch.
  const g = await open({
    probe: false,
    beforeLoad: async (game) => {
      await game.cdp.send('Network.enable');
      await game.cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 100, downloadThroughput: 60 * 1024, uploadThroughput: 60 * 1024,
      });
      // Back to full speed once the program is in, for the rest of the start.
      (async () => {
        for (let i = 0; i < 600; ++i) {
          await sleep(100);
          const full = await game.page.evaluate(() => window.barSteps && window.barSteps.some((s) => s.percent === 100))
            .catch(() => false);
          if (full) break;
        }
        await game.cdp.send('Network.emulateNetworkConditions', {
          offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
        }).catch(() => {});
      })();
      // Every step of the bar, with whether the game's program was running yet.
      await game.page.evaluateOnNewDocument(() => {
        window.barSteps = [];
        document.addEventListener('DOMContentLoaded', () => {
          const box = document.getElementById('loading');
          const note = () => window.barSteps.push({
            percent: Number(box.getAttribute('aria-valuenow')),
            width: parseFloat(getComputedStyle(document.getElementById('loading-fill')).width),
            running: document.body.classList.contains('running'),
            shown: getComputedStyle(box).display !== 'none',
          });
          note();
          new MutationObserver(note).observe(box, { attributes: true, attributeFilter: ['aria-valuenow'] });
        });
      });
    },
  });
  try {
    const steps = await g.page.evaluate(() => window.barSteps);
    const loading = await g.page.evaluate(() => {
      const box = document.getElementById('loading');
      return {
        text: box.innerText.trim(),
        pictures: [...box.querySelectorAll('img')].map((i) => [i.getAttribute('src'), i.complete && i.naturalWidth > 0]),
        backdrop: getComputedStyle(box).backgroundImage,
        hidden: getComputedStyle(box).display === 'none',
      };
    });
    assert.strictEqual(loading.text, '', 'words on the loading screen');
    assert.deepStrictEqual(loading.pictures, [['sprites/loading_donut_picture.svg', true]]);
    assert.match(loading.backdrop, /loading_bg\.svg/);
    assert.ok(loading.hidden, 'the loading screen stays over the running game');
    // Shown from the start, empty; then a climb of many steps to full, all before the program ran.
    assert.deepStrictEqual(steps[0], { ...steps[0], percent: 0, width: 0, running: false, shown: true });
    const during = steps.filter((s) => !s.running);
    assert.ok(during.length >= 5, `${during.length} steps of the bar: ${JSON.stringify(steps)}`);
    assert.strictEqual(during[during.length - 1].percent, 100);
    for (let i = 1; i < during.length; ++i) assert.ok(during[i].percent > during[i - 1].percent, JSON.stringify(during));
    assert.ok(during.filter((s) => s.percent > 0 && s.percent < 100).every((s) => s.shown));
  } finally {
    await g.close();
  }
});

test('a first visit fetches no file twice, and the offline copy only once the main menu is on screen', async () => {
  // The game's own module: its files are the ones the offline list names.
  const g = await open({ probe: false });
  const path = (u) => u.split('?')[0];
  try {
    await g.page.waitForFunction(() => Module.sprinkles.pagePoint('AcceptButton'), { timeout: 30000 });
    const accept = await g.page.evaluate(() => {
      const p = Module.sprinkles.pagePoint('AcceptButton');
      return { x: p.x, y: p.y };
    });
    await sleep(300);
    await g.page.touchscreen.tap(accept.x, accept.y);
    await g.page.waitForFunction(() => Module.sprinkles.scene() === '0_0_Main_Scene', { timeout: 30000 });
    const atMenu = g.server.requests.slice();
    const bytesAtMenu = await g.page.evaluate(() =>
      performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
        .reduce((sum, e) => sum + (e.transferSize || 0), 0));
    assert.deepStrictEqual(atMenu.filter((u) => path(u) === '/sw.js'), [], 'the worker came before the main menu');

    await g.page.waitForFunction(
      () => navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated',
      { timeout: 60000 }
    );
    const kept = await g.page.evaluate(async () => {
      const names = (await caches.keys()).filter((k) => k.startsWith('sprinkles-'));
      return names.length === 1 ? (await (await caches.open(names[0])).keys()).length : -names.length;
    });
    assert.ok(kept > 400, `${kept} files in the offline copy`);
    const seen = new Map();
    for (const u of g.server.fetched) seen.set(path(u), (seen.get(path(u)) || 0) + 1);
    const twice = [...seen].filter(([, n]) => n > 1).map(([u, n]) => `${u} x${n}`);
    assert.deepStrictEqual(twice, [], 'files downloaded more than once');
    assert.strictEqual(seen.get('/sprinkles.wasm'), 1);
    // Nothing was even asked again (no revalidation either).
    const asked = new Map();
    for (const u of g.server.requests) asked.set(path(u), (asked.get(path(u)) || 0) + 1);
    assert.deepStrictEqual([...asked].filter(([, n]) => n > 1).map(([u, n]) => `${u} x${n}`), []);
    console.log(`first visit: ${atMenu.length} requests and ${bytesAtMenu} bytes before the main menu; ` +
      `${g.server.requests.length} requests in all, ${kept} files kept`);
  } finally {
    await g.close();
  }
});

test('a browser without Ogg Vorbis (Safari before 17) plays the MP3 copies, and keeps them offline', async () => {
  const g = await open({
    beforeLoad: (game) =>
      game.page.evaluateOnNewDocument(() => {
        const plays = HTMLMediaElement.prototype.canPlayType;
        HTMLMediaElement.prototype.canPlayType = function (type) {
          return /ogg|vorbis/i.test(type) ? '' : plays.call(this, type);
        };
      }),
  });
  try {
    await toMainMenu(g);
    await g.until('expect playing BgSound true');
    await g.page.waitForFunction(() => {
      const s = window.sprinklesAudio.stats();
      return s.state === 'running' && s.playing.some((p) => p.sounding) && s.streams > 0;
    }, { timeout: 10000 });
    await g.until('expect active PlayButton true');
    await g.tap('PlayButton');
    await g.page.waitForFunction(() => window.sprinklesAudio.stats().decodedClips > 0, { timeout: 5000 });
    const audio = await g.page.evaluate(() => window.sprinklesAudio.stats());
    assert.strictEqual(audio.format, 'mp3');
    assert.deepStrictEqual(audio.failed, []);
    const sounds = g.server.requests.filter((u) => u.startsWith('/sounds/') && !u.endsWith('.json') && !u.endsWith('.tsv'));
    const played = sounds.filter((u) => !u.endsWith('.mp3'));
    assert.deepStrictEqual(played, [], 'Ogg files fetched by a browser that cannot play them');
    // The offline copy holds the MP3s, not the Ogg files.
    await g.page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 60000 });
    const kept = await g.page.evaluate(async () => {
      const out = { mp3: 0, ogg: 0 };
      for (const n of (await caches.keys()).filter((k) => k.startsWith('sprinkles-'))) {
        for (const r of await (await caches.open(n)).keys()) {
          const m = /\/sounds\/.*\.(mp3|ogg)$/.exec(new URL(r.url).pathname);
          if (m) out[m[1]] += 1;
        }
      }
      return out;
    });
    assert.ok(kept.mp3 > 100 && kept.ogg === 0, JSON.stringify(kept));
  } finally {
    await g.close();
  }
});
