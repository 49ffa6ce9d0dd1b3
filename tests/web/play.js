#!/usr/bin/env node
// Runs a play script in the browser build (build/web/play, the runner compiled to WebAssembly) in
// headless Chromium, and, with --native, the same script through the desktop binary: both must
// print the same lines and end with the same status. Screenshots land in WORK/web (and
// WORK/native).
//
// usage: play.js --page-dir DIR --play-dir DIR --script FILE --work DIR [--native SPRINKLES] [--seed N]
// (the game's page, whose sprites and font the runner's page uses, and the runner's page)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { serve } = require('./lib/server');
const { launch, watch } = require('./lib/browser');

function parseArgs(argv) {
  const args = { seed: '1' };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '').replace(/-(.)/g, (_, c) => c.toUpperCase());
    if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a value`);
    args[key] = argv[i + 1];
  }
  for (const need of ['pageDir', 'playDir', 'script', 'work']) if (!args[need]) throw new Error(`--${need} is missing`);
  return args;
}

// Has the page's renderer load every sprite's picture first: the canvas draws a sprite only once
// the browser has its picture, and a run never yields to let one load.
async function loadPictures(page) {
  const missing = await page.evaluate(() => Module.sprinklesCanvas.preload());
  if (missing.length) throw new Error(`the pictures of ${missing.length} sprites did not load: ${missing.slice(0, 10).join(', ')}`);
}

// Each browser picture against the desktop's of the same frame: the mean difference of the
// colour channels (0 to 255) and the share of pixels that differ by more than a quarter.
async function comparePictures(page, shots, nativeDir) {
  const out = [];
  for (const [file, webUrl] of Object.entries(shots)) {
    const rel = file.replace(/^\/shots\//, '');
    const nativeFile = path.join(nativeDir, rel);
    if (!fs.existsSync(nativeFile)) {
      out.push({ rel, missing: true });
      continue;
    }
    const nativeUrl = 'data:image/png;base64,' + fs.readFileSync(nativeFile).toString('base64');
    const d = await page.evaluate(async (a, b) => {
      const pixels = async (url) => {
        const img = new Image();
        img.src = url;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const ctx = c.getContext('2d');
        ctx.drawImage(img, 0, 0);
        return { w: img.width, h: img.height, data: ctx.getImageData(0, 0, img.width, img.height).data };
      };
      const x = await pixels(a);
      const y = await pixels(b);
      if (x.w !== y.w || x.h !== y.h) return { size: `${x.w}x${x.h} against ${y.w}x${y.h}` };
      let sum = 0;
      let off = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        let most = 0;
        for (let k = 0; k < 3; ++k) {
          const e = Math.abs(x.data[i + k] - y.data[i + k]);
          sum += e;
          most = Math.max(most, e);
        }
        if (most > 64) ++off;
      }
      const n = x.data.length / 4;
      return { mean: sum / (n * 3), off: off / n };
    }, webUrl, nativeUrl);
    out.push({ rel, ...d });
  }
  return out;
}

// The script in a fresh browser profile (so saved settings start empty, as with a fresh data
// folder), every sprite's picture loaded first when it takes screenshots. Resolves to
// { output, status, shots }.
async function runInBrowser(browser, pageDir, playDir, text, seed, nativeShots) {
  const server = await serve(pageDir, [playDir]);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const console = watch(page);
    await page.goto(server.url + 'index.html');
    try {
      await page.waitForFunction(() => window.Module && Module.playReady, { timeout: 60000 });
    } catch (e) {
      throw new Error(`the runner did not start: ${e.message}\n${console.join('\n')}`);
    }
    if (/^\s*screenshot\s/m.test(text)) await loadPictures(page);
    const result = await page.evaluate(
      (script, seedText) => {
        Module.playOutput = '';
        Module.playShots = {};
        let status;
        try {
          status = Module.ccall('sprinkles_play', 'number', ['string', 'string', 'number'], [script, seedText, 0]);
        } catch (e) {
          return { output: Module.playOutput, status: -1, crash: String((e && e.stack) || e), shots: {} };
        }
        return { output: Module.playOutput, status, shots: Module.playShots };
      },
      text,
      seed
    );
    if (result.crash) result.output += `\n[the runner crashed: ${result.crash}]\n${console.join('\n')}`;
    result.compared = nativeShots ? await comparePictures(page, result.shots, nativeShots) : [];
    result.missed = [...server.missed];
    return result;
  } finally {
    await context.close();
    await server.close();
  }
}

function writeShots(shots, dir) {
  for (const [file, dataUrl] of Object.entries(shots)) {
    const rel = file.replace(/^\/shots\//, '');
    const out = path.join(dir, rel);
    fs.mkdirSync(path.dirname(out), { recursive: true });
    fs.writeFileSync(out, Buffer.from(dataUrl.replace(/^data:image\/png;base64,/, ''), 'base64'));
  }
}

function runNative(bin, script, work, seed) {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(path.join(work, 'data'), { recursive: true });
  fs.mkdirSync(path.join(work, 'shots'), { recursive: true });
  const r = spawnSync(bin, ['--headless', '--play', script, '--seed', seed, '--data-dir', path.join(work, 'data'),
    '--screenshots', path.join(work, 'shots')], { encoding: 'utf8', maxBuffer: 64 << 20 });
  return { output: r.stdout, status: r.status };
}

// The runner's lines, with the one thing that differs by design: the screenshot folder's name.
// How far a browser picture may be from the desktop's (see comparePictures).
const kMostMeanDifference = 4;
const kMostPixelsOff = 0.02;

function normalise(output) {
  return output.replace(/\/shots\//g, 'SHOTS/').split('\n');
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  if (!fs.existsSync(path.join(args.playDir, 'sprinkles_web_play.wasm'))) {
    throw new Error(`no runner in ${args.playDir}: build the web preset first (cmake --build --preset web)`);
  }
  const text = fs.readFileSync(args.script, 'utf8');
  fs.rmSync(path.join(args.work, 'web'), { recursive: true, force: true });
  fs.mkdirSync(path.join(args.work, 'web'), { recursive: true });

  const native = args.native ? runNative(args.native, args.script, path.join(args.work, 'native'), args.seed) : null;
  const browser = await launch();
  let web;
  try {
    web = await runInBrowser(browser, args.pageDir, args.playDir, text, args.seed,
                             native ? path.join(args.work, 'native', 'shots') : null);
  } finally {
    await browser.close();
  }
  writeShots(web.shots, path.join(args.work, 'web'));
  process.stdout.write(web.output);
  console.log(`(browser: exit status ${web.status})`);

  let ok = web.status === 0;
  if (!ok) console.log('the script did not pass in the browser');
  if (web.missed.length) {
    ok = false;
    console.log(`the runner's page asked for files the build does not have: ${web.missed.join(', ')}`);
  }
  if (native) {
    const a = normalise(web.output);
    const b = normalise(native.output);
    if (native.status !== web.status) {
      ok = false;
      console.log(`the desktop runner ended with status ${native.status}, the browser with ${web.status}`);
    }
    for (let i = 0; i < Math.max(a.length, b.length); ++i) {
      if (a[i] !== b[i]) {
        ok = false;
        console.log(`line ${i + 1} differs:\n  browser: ${a[i]}\n  desktop: ${b[i]}`);
        break;
      }
    }
    // The same frame drawn by the browser and by the desktop renderer: fonts and the SVG
    // rasterisers differ a little at edges; a missing sprite, a wrong place, colour or order
    // differs a lot.
    for (const c of web.compared) {
      if (c.missing || c.size) {
        ok = false;
        console.log(`picture ${c.rel}: ${c.missing ? 'the desktop made none' : c.size}`);
        continue;
      }
      const bad = c.mean > kMostMeanDifference || c.off > kMostPixelsOff;
      if (bad) ok = false;
      console.log(`picture ${c.rel}: mean difference ${c.mean.toFixed(2)}, ${(c.off * 100).toFixed(2)}% of pixels off${bad ? ' (too different)' : ''}`);
    }
  }
  process.exitCode = ok ? 0 : 1;
}

main().catch((e) => {
  console.error(String((e && e.stack) || e));
  process.exitCode = 2;
});
