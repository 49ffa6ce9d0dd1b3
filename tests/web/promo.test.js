// The cross-promotion card in the browser, against a local server that serves the page and, beside
// it, a descriptor and two icons: the first visit downloads them over the page's fetch and shows a
// game; a reload shows one at once from the copy kept in the page's IndexedDB, and downloads no
// icon again. SPRINKLES_WEB_PAGE is the built page, SPRINKLES_WEB_PROBE the test build of its module.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { launch, watch } = require('./lib/browser');
const { serve } = require('./lib/server');
const { Game, kViewport, givesProbeText } = require('./lib/game');

const pageDir = process.env.SPRINKLES_WEB_PAGE;
const probeDir = process.env.SPRINKLES_WEB_PROBE;
for (const dir of [pageDir, probeDir]) {
  if (!dir || !fs.existsSync(path.join(dir, 'sprinkles.wasm'))) {
    throw new Error('no built page: build the web preset first (cmake --build --preset web)');
  }
}
const icons = path.join(__dirname, '..', 'scripts', 'promo');

let browser;
test.before(async () => {
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
});

test('the card shows a downloaded game, and after a reload the one kept in the page', async () => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'sprinkles-promo-'));
  const g = new Game();
  g.server = await serve(pageDir, [probeDir, site]);
  const base = g.server.url.replace(/\/$/, '');
  fs.mkdirSync(path.join(site, 'promo'));
  fs.copyFileSync(path.join(icons, 'pancakes.png'), path.join(site, 'promo', 'pancakes.png'));
  fs.copyFileSync(path.join(icons, 'pizza.png'), path.join(site, 'promo', 'pizza.png'));
  fs.writeFileSync(path.join(site, 'promo', 'SelfCrossPromo.json'), JSON.stringify({
    Version: 3,
    'AppsList-Android': [
      { AppTitle: 'Sprinkles', IconUrl: `${base}/promo/own.png`, Id: 'com.sprinkles.kitchen' },
      { AppTitle: 'Pancake Party', IconUrl: `${base}/promo/pancakes.png`, Id: 'com.sprinkles.pancakes' },
      { AppTitle: 'Pizza Chef', IconUrl: `${base}/promo/pizza.png`, Id: 'com.sprinkles.pizza' },
    ],
  }));
  g.context = await browser.createBrowserContext();
  g.page = await g.context.newPage();
  g.console = watch(g.page);
  await g.page.setViewport(kViewport);
  await givesProbeText(g.page);
  // A grown-up accepted the policy before, and the cross-promotion switch is on.
  await g.page.evaluateOnNewDocument(() => {
    localStorage.setItem('sprinkles.PrivacyPolicy', 'i:1');
    localStorage.setItem('sprinkles.showAds', 'i:1');
  });
  const descriptor = `${base}/promo/SelfCrossPromo.json`;
  const asked = (file) => g.server.requests.filter((u) => u === `/promo/${file}`).length;
  try {
    await g.page.goto(`${g.server.url}index.html?promo=${encodeURIComponent(descriptor)}`, { waitUntil: 'load' });
    await g.started();
    await g.until('expect scene 0_0_Main_Scene', 30);
    await g.until('expect active PromoWindow true\nexpect active PromoImage true\nexpect log "SelfCrossPromo: showing com.sprinkles."', 30);
    assert.strictEqual(asked('own.png'), 0, 'the game asked for its own icon');
    assert.strictEqual(asked('pancakes.png'), 1);
    assert.strictEqual(asked('pizza.png'), 1);
    const shots = process.env.SPRINKLES_WEB_SHOTS;
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
      await new Promise((r) => setTimeout(r, 2500));  // the title pieces land
      await g.page.screenshot({ path: path.join(shots, 'promo_card.png') });
    }

    await g.reload();
    await g.until('expect scene 0_0_Main_Scene', 30);
    // Shown from the page's own copy at once, before its download says the version is not new.
    await g.until('expect active PromoWindow true\nexpect not log "First time file load"', 5);
    await g.until('expect log "SelfCrossPromo: Downloaded version is not new."', 30);
    assert.strictEqual(asked('pancakes.png'), 1, 'an icon was downloaded again');
    assert.strictEqual(asked('SelfCrossPromo.json') >= 2, true);
  } finally {
    await g.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
});
