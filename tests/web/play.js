#!/usr/bin/env node
// Runs a play script in the browser build (build/web/play, the runner compiled to WebAssembly) in
// headless Chromium, and, with --native, the same script through the desktop binary: both must
// print the same lines and end with the same status. Screenshots land in WORK/web (and
// WORK/native).
//
// usage: play.js --play-dir DIR --script FILE --work DIR [--native SPRINKLES] [--seed N]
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
  for (const need of ['playDir', 'script', 'work']) if (!args[need]) throw new Error(`--${need} is missing`);
  return args;
}

// One run in a fresh browser profile (so saved settings start empty, as with a fresh data
// folder). Resolves to { output, status, shots }.
async function runInBrowser(browser, playDir, text, seed) {
  const server = await serve(playDir);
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
    const result = await page.evaluate(
      (script, seedText) => {
        Module.playOutput = '';
        Module.playShots = {};
        let status;
        try {
          status = Module.ccall('sprinkles_play', 'number', ['string', 'string', 'number'], [script, seedText, 0]);
        } catch (e) {
          return { output: Module.playOutput, status: -1, crash: String(e && e.stack || e), shots: {} };
        }
        return { output: Module.playOutput, status, shots: Module.playShots };
      },
      text,
      seed
    );
    if (result.crash) result.output += `\n[the runner crashed: ${result.crash}]\n${console.join('\n')}`;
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

  const browser = await launch();
  let web;
  try {
    web = await runInBrowser(browser, args.playDir, text, args.seed);
  } finally {
    await browser.close();
  }
  writeShots(web.shots, path.join(args.work, 'web'));
  process.stdout.write(web.output);
  console.log(`(browser: exit status ${web.status})`);

  let ok = web.status === 0;
  if (!ok) console.log('the script did not pass in the browser');
  if (args.native) {
    const native = runNative(args.native, args.script, path.join(args.work, 'native'), args.seed);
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
  }
  process.exitCode = ok ? 0 : 1;
}

main().catch((e) => {
  console.error(String((e && e.stack) || e));
  process.exitCode = 2;
});
