// axe-core's accessibility rules on the game's page: while the game runs (the privacy screen)
// and when the game could not start (the failure panel). Every violation is printed with the
// elements it was found on, and the test fails on any. SPRINKLES_WEB_PAGE is the built page
// (build/web/page).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('./lib/browser');
const { Game } = require('./lib/game');
const { serve } = require('./lib/server');

const pageDir = process.env.SPRINKLES_WEB_PAGE;
if (!pageDir || !fs.existsSync(path.join(pageDir, 'sprinkles.wasm'))) {
  throw new Error('no built page at SPRINKLES_WEB_PAGE (build/web/page): build the web preset first');
}
const kAxe = require.resolve('axe-core/axe.min.js');

let browser;
test.before(async () => {
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
});

// axe on the page as it is now: its violations, one line per rule with where it was found.
async function violations(page) {
  await page.addScriptTag({ path: kAxe });
  const found = await page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ['violations'] });
    return r.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help, nodes: v.nodes.map((n) => n.target.join(' ')) }));
  });
  for (const v of found) console.log(`axe: ${v.id} (${v.impact}): ${v.help} at ${v.nodes.join(', ')}`);
  return found;
}

test('axe finds nothing on the running page', async () => {
  const g = await Game.open(browser, { pageDir, probe: false });
  try {
    await g.page.waitForFunction(() => Module.sprinkles.scene() === 'SplashPopup', { timeout: 20000 });
    const found = await violations(g.page);
    assert.deepStrictEqual(found, []);
  } finally {
    await g.close();
  }
});

test('axe finds nothing on the page that could not start the game', async () => {
  const server = await serve(pageDir);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      delete window.WebAssembly;
    });
    await page.goto(server.url + 'index.html', { waitUntil: 'load' });
    await page.waitForFunction(() => document.body.classList.contains('failed'), { timeout: 20000 });
    const found = await violations(page);
    assert.deepStrictEqual(found, []);
  } finally {
    await context.close();
    await server.close();
  }
});
