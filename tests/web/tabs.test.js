// Two tabs of the game in one browser profile: only one plays at a time, the other shows a card
// with a button to play there, and the game moving between them loses no coin and no claimed
// reward in the saved settings (nor coins a full storage held back). Run with Web Locks and, as in
// a browser without them, with only a BroadcastChannel. SPRINKLES_WEB_PAGE is the built page, SPRINKLES_WEB_PROBE the test build of
// its module (it can pay coins and claim a reward the way the game does).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { launch, watch } = require('./lib/browser');
const { serve } = require('./lib/server');
const { Game, sleep, kViewport, givesProbeText } = require('./lib/game');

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

// A tab of the game in `context`, not yet loaded.
async function newTab(context, server, beforeLoad) {
  const g = new Game();
  g.server = server;
  g.context = context;
  g.page = await context.newPage();
  g.console = watch(g.page);
  await g.page.setViewport(kViewport);
  await givesProbeText(g.page);
  if (beforeLoad) await g.page.evaluateOnNewDocument(beforeLoad);
  return g;
}

// What a tab shows, brought to the front (a browser runs no animation frames in a tab behind
// another): whether its card is up (and says what it should), whether its game program has
// started and whether its loop still steps.
async function tabState(g) {
  await g.page.bringToFront();
  return g.page.evaluate(async () => {
    const card = document.getElementById('elsewhere');
    const shown = document.body.classList.contains('elsewhere') && getComputedStyle(card).display !== 'none';
    const running = !!(window.Module && Module.sprinkles);
    const before = running ? Module.sprinkles.steps() : 0;
    await new Promise((r) => setTimeout(r, 400));
    return {
      card: shown,
      text: shown ? document.getElementById('elsewhere-text').textContent : '',
      button: shown && !document.getElementById('play-here').disabled,
      running,
      stepping: running && Module.sprinkles.steps() > before,
    };
  });
}

const kPlaying = { card: false, text: '', button: false, running: true, stepping: true };
const kNeverStarted = { card: true, text: 'The game is open in another tab', button: true, running: false, stepping: false };
const kStopped = { ...kNeverStarted, running: true };

// The saved items as the browser holds them, and the coins as the tab's game holds them.
function saved(g) {
  return g.page.evaluate(() => ({
    coins: localStorage.getItem('sprinkles.TotalCoin'),
    claimed: localStorage.getItem('sprinkles.isFirstDonut'),
    game: Module.sprinkles ? Module.sprinkles.pref('TotalCoin') : null,
  }));
}
const addCoins = (g, n) => g.page.evaluate((k) => Module._sprinkles_probe_add_coins(k), n);
const claim = (g) => g.page.evaluate(() => Module._sprinkles_probe_claim(window.probeText('FirstDonut'), 50));

async function playHere(g, { reloads }) {
  await g.page.bringToFront();
  if (reloads) {
    await Promise.all([g.page.waitForNavigation({ waitUntil: 'load' }), g.page.click('#play-here')]);
  } else {
    await g.page.click('#play-here');
  }
  await g.started();
}

for (const [what, beforeLoad] of [
  ['Web Locks', null],
  [
    'a BroadcastChannel where Web Locks are missing',
    () => Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined, configurable: true }),
  ],
]) {
  test(`two tabs take turns with the game and no coin or claim is lost (${what})`, async () => {
    const server = await serve(pageDir, [probeDir]);
    const context = await browser.createBrowserContext();
    try {
      const a = await newTab(context, server, beforeLoad);
      const b = await newTab(context, server, beforeLoad);
      await a.page.bringToFront();
      await a.goto();
      if (beforeLoad) assert.strictEqual(await a.page.evaluate(() => navigator.locks), undefined);

      // The second tab shows the card and never starts its program meanwhile.
      await b.page.bringToFront();
      await b.page.goto(server.url + 'index.html', { waitUntil: 'load' });
      await b.page.waitForSelector('#elsewhere', { visible: true, timeout: 10000 });
      assert.deepStrictEqual(await tabState(b), kNeverStarted);
      assert.deepStrictEqual(await tabState(a), kPlaying);

      // The first tab earns coins and claims a reward.
      assert.strictEqual(await addCoins(a, 40), 40);
      assert.strictEqual(await claim(a), 1);
      assert.deepStrictEqual(await saved(a), { coins: 'i:90', claimed: 'i:1', game: 'i:90' });

      // The second takes over: the first stops behind the card, the second sees its coins.
      await playHere(b, { reloads: false });
      assert.deepStrictEqual(await tabState(a), kStopped);
      await a.logged(/The game is played in another tab: this one waits/);
      assert.deepStrictEqual(await tabState(b), kPlaying);
      assert.deepStrictEqual(await saved(b), { coins: 'i:90', claimed: 'i:1', game: 'i:90' });
      assert.strictEqual(await claim(b), 0, 'the reward claimed in the other tab is paid again');
      assert.strictEqual(await addCoins(b, 25), 115);

      // The first takes it back: it starts afresh on what the second saved.
      await playHere(a, { reloads: true });
      assert.deepStrictEqual(await tabState(b), kStopped);
      await b.logged(/The game is played in another tab: this one waits/);
      assert.deepStrictEqual(await tabState(a), kPlaying);
      assert.deepStrictEqual(await saved(a), { coins: 'i:115', claimed: 'i:1', game: 'i:115' });
      assert.strictEqual(await claim(a), 0);
      assert.strictEqual(await addCoins(a, 10), 125);

      // And the second once more, from its stopped game: it reloads too.
      await playHere(b, { reloads: true });
      assert.deepStrictEqual(await saved(b), { coins: 'i:125', claimed: 'i:1', game: 'i:125' });
      assert.deepStrictEqual(await tabState(a), kStopped);
      assert.strictEqual(await addCoins(b, 5), 130);
      await sleep(300);
      assert.deepStrictEqual(await saved(a), { coins: 'i:130', claimed: 'i:1', game: 'i:125' },
                             'the stopped tab wrote over the playing one');
      const errors = [...a.console, ...b.console].filter((l) => /pageerror/.test(l));
      assert.deepStrictEqual(errors, []);
    } finally {
      await context.close();
      await server.close();
    }
  });
}

test('coins a full storage refused are written before another tab takes the game', async () => {
  const server = await serve(pageDir, [probeDir]);
  const context = await browser.createBrowserContext();
  try {
    const a = await newTab(context, server);
    const b = await newTab(context, server);
    await a.page.bringToFront();
    await a.goto();
    assert.strictEqual(await addCoins(a, 10), 10);
    // The storage is full for a while: the game keeps its coins in memory, to be written later.
    await a.page.evaluate(() => {
      const setItem = Storage.prototype.setItem;
      window.storageFull = true;
      Storage.prototype.setItem = function (key, value) {
        if (window.storageFull) throw new DOMException('no room', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
    });
    assert.strictEqual(await addCoins(a, 60), 70);
    assert.deepStrictEqual(await saved(a), { coins: 'i:10', claimed: null, game: 'i:70' });
    await a.page.evaluate(() => {
      window.storageFull = false;
    });

    await b.page.bringToFront();
    await b.page.goto(server.url + 'index.html', { waitUntil: 'load' });
    await b.page.waitForSelector('#elsewhere', { visible: true, timeout: 10000 });
    await playHere(b, { reloads: false });
    assert.deepStrictEqual(await saved(b), { coins: 'i:70', claimed: null, game: 'i:70' });
    assert.deepStrictEqual(await tabState(a), kStopped);
  } finally {
    await context.close();
    await server.close();
  }
});
