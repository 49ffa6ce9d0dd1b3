// The installed Chromium, headless, through puppeteer-core (never a downloaded browser).
'use strict';
const fs = require('node:fs');
const puppeteer = require('puppeteer-core');

const kChromium = process.env.SPRINKLES_CHROMIUM || '/usr/bin/chromium';

async function launch() {
  if (!fs.existsSync(kChromium)) {
    throw new Error(`no Chromium at ${kChromium} (scripts/setup.sh installs the chromium package)`);
  }
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    // A play script runs synchronously inside one call; it may take a while.
    protocolTimeout: 15 * 60 * 1000,
    timeout: 180000,  // a busy machine starts Chromium slowly
    args: [
      '--no-sandbox',  // the tests may run as root in a container
      '--disable-dev-shm-usage',
      '--mute-audio',
      '--autoplay-policy=user-gesture-required',
      '--enable-precise-memory-info',
    ],
  });
}

// The page's console lines and errors, kept for a failure's message.
function watch(page) {
  const lines = [];
  page.on('console', (m) => lines.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => lines.push(`[pageerror] ${e.message}`));
  page.on('requestfailed', (r) => lines.push(`[requestfailed] ${r.url()} ${r.failure() && r.failure().errorText}`));
  return lines;
}

module.exports = { launch, watch, kChromium };
