// Lighthouse on the game's page as a phone in landscape (844 x 390) sees it: its four category
// scores and every audit that did not pass are printed; the test fails on any audit of
// accessibility, best practices or search that fails. The performance figures are Lighthouse's
// own simulation of a slow phone and are printed, not judged (bench/web_figures.sh measures the
// load on a throttled link). SPRINKLES_WEB_PAGE is the built page (build/web/page).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('./lib/browser');
const { serve } = require('./lib/server');

const pageDir = process.env.SPRINKLES_WEB_PAGE;
if (!pageDir || !fs.existsSync(path.join(pageDir, 'sprinkles.wasm'))) {
  throw new Error('no built page at SPRINKLES_WEB_PAGE (build/web/page): build the web preset first');
}

const kJudged = ['accessibility', 'best-practices', 'seo'];

test('Lighthouse finds nothing to mend on a phone in landscape', async () => {
  const { default: lighthouse } = await import('lighthouse');
  const server = await serve(pageDir);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const result = await lighthouse(server.url + 'index.html', { logLevel: 'error', output: 'json' }, {
      extends: 'lighthouse:default',
      settings: {
        formFactor: 'mobile',
        screenEmulation: { mobile: true, width: 844, height: 390, deviceScaleFactor: 2, disabled: false },
        onlyCategories: ['performance', ...kJudged],
        // The page serves 127.0.0.1 over plain HTTP: a real host serves it over HTTPS.
        skipAudits: ['is-on-https', 'redirects-http'],
      },
    }, page);
    const { categories, audits } = result.lhr;
    for (const [id, c] of Object.entries(categories)) console.log(`lighthouse: ${id} ${Math.round(c.score * 100)}`);
    for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index']) {
      if (audits[id]) console.log(`lighthouse: ${audits[id].title} ${audits[id].displayValue}`);
    }
    const failing = [];
    for (const id of kJudged) {
      for (const ref of categories[id].auditRefs) {
        const a = audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative') {
          console.log(`lighthouse: ${id}: ${a.id}: ${a.title}${a.displayValue ? ` (${a.displayValue})` : ''}`);
          failing.push(`${id}/${a.id}`);
        }
      }
    }
    for (const ref of categories.performance.auditRefs) {
      const a = audits[ref.id];
      if (a.score !== null && a.score < 0.9) console.log(`lighthouse: performance: ${a.id}: ${a.title} (${a.displayValue || a.score})`);
    }
    assert.deepStrictEqual(failing, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
