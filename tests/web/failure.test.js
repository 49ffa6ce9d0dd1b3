// The game's page when the game cannot start: the wasm does not come, the browser has no
// WebAssembly, or JavaScript is off. The page must say so and offer to try again, never leave
// "Loading..." on screen for good. SPRINKLES_WEB_PAGE is the built page (build/web/page).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { launch, watch } = require('./lib/browser');
const { serve } = require('./lib/server');
const { kViewport } = require('./lib/game');

const pageDir = process.env.SPRINKLES_WEB_PAGE;
if (!pageDir || !fs.existsSync(path.join(pageDir, 'sprinkles.wasm'))) {
  throw new Error('no built page at SPRINKLES_WEB_PAGE (build/web/page): build the web preset first');
}

let browser;
test.before(async () => {
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
});

// A fresh profile on the page's server; `prepare(page)` runs before the page is opened.
async function openPage(prepare) {
  const server = await serve(pageDir);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const lines = watch(page);
  await page.setViewport(kViewport);
  if (prepare) await prepare(page);
  await page.goto(server.url + 'index.html', { waitUntil: 'load' });
  return {
    page,
    server,
    lines,
    close: async () => {
      await context.close();
      await server.close();
    },
  };
}

// What the page shows: which of its panels are on screen, the failure's line, and its picture.
function shown(page) {
  return page.evaluate(() => {
    const visible = (id) => {
      const e = document.getElementById(id);
      return !!e && getComputedStyle(e).display !== 'none' && e.getBoundingClientRect().height > 0;
    };
    const img = document.querySelector('#failed img');
    const retry = document.getElementById('retry').getBoundingClientRect();
    return {
      failed: visible('failed'),
      loading: visible('loading'),
      why: document.getElementById('failed-why').textContent,
      picture: img.complete ? img.naturalWidth : 0,
      retry: { w: Math.round(retry.width), h: Math.round(retry.height) },
      focused: document.activeElement && document.activeElement.id,
    };
  });
}

const failedShown = (page) => page.waitForFunction(() => document.body.classList.contains('failed'), { timeout: 30000 });

test('the wasm does not come: a donut, one line on what went wrong, and a retry that starts the game', async () => {
  let blocked = true;
  const p = await openPage(async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      if (blocked && /\.wasm(\?|$)/.test(r.url())) r.abort('internetdisconnected');
      else r.continue();
    });
  });
  try {
    await failedShown(p.page);
    const s = await shown(p.page);
    assert.strictEqual(s.failed, true);
    assert.strictEqual(s.loading, false, '"Loading..." is gone');
    assert.match(s.why, /could not be loaded.*connection/i);
    assert.ok(s.picture > 0, 'the donut is drawn');
    assert.ok(s.retry.h >= 48 && s.retry.w >= 150, `the retry button is big: ${JSON.stringify(s.retry)}`);
    assert.strictEqual(s.focused, 'retry', 'the retry button has the focus, for Enter');
    assert.ok(p.lines.some((l) => /requestfailed.*sprinkles\.wasm/.test(l)), 'the wasm request was the one that failed');

    // The connection is back: the retry reloads and the game starts.
    blocked = false;
    await Promise.all([p.page.waitForNavigation({ waitUntil: 'load' }), p.page.click('#retry')]);
    await p.page.waitForFunction(
      () => document.body.classList.contains('running') && Module.sprinkles.steps() > 0,
      { timeout: 60000 }
    );
    const after = await shown(p.page);
    assert.strictEqual(after.failed, false);
    assert.strictEqual(after.loading, false);
  } finally {
    await p.close();
  }
});

test('a browser without WebAssembly is told so at once, with a retry', async () => {
  const p = await openPage((page) =>
    page.evaluateOnNewDocument(() => {
      delete window.WebAssembly;
    })
  );
  try {
    await failedShown(p.page);
    const s = await shown(p.page);
    assert.strictEqual(s.failed, true);
    assert.strictEqual(s.loading, false);
    assert.match(s.why, /no WebAssembly/);
    assert.ok(s.picture > 0);
    assert.strictEqual(s.focused, 'retry');
  } finally {
    await p.close();
  }
});

test('with JavaScript off the page says the game needs it', async () => {
  const p = await openPage((page) => page.setJavaScriptEnabled(false));
  try {
    const text = await p.page.evaluate(() => {
      const e = document.getElementById('nojs');
      return e && e.getBoundingClientRect().height > 0 ? e.textContent : null;
    });
    assert.match(text || '', /needs JavaScript/);
    // Nothing of the game's was fetched.
    assert.deepStrictEqual(p.server.requests.filter((u) => /sprinkles\.(js|wasm)/.test(u)), []);
  } finally {
    await p.close();
  }
});
