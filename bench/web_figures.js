// Figures of the browser build (run by bench/web_figures.sh): the page's size, raw and gzipped,
// with and without its sounds; the time to the first frame in headless Chromium; simulated frames
// per second of a fixed play-script run in the browser against the desktop binary; and the
// page's memory; and a first visit on a slow phone network (first frame, main menu, bytes).
//
// usage: node web_figures.js --web BUILD_WEB_DIR --native SPRINKLES [--runs N] [--only phone|fps]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { spawnSync, execFileSync } = require('node:child_process');

const testsDir = path.join(__dirname, '..', 'tests', 'web');
const { serve } = require(path.join(testsDir, 'lib', 'server'));
const { launch } = require(path.join(testsDir, 'lib', 'browser'));

function parseArgs(argv) {
  const args = { runs: '3' };
  for (let i = 0; i + 1 < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
  if (!args.web || !args.native) throw new Error('usage: web_figures.js --web BUILD_WEB_DIR --native SPRINKLES');
  return args;
}

const kB = (n) => `${(n / 1024).toFixed(1)} KB`;
const MB = (n) => `${(n / 1048576).toFixed(2)} MB`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function files(dir) {
  const out = [];
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) out.push(...files(p));
    else out.push(p);
  }
  return out;
}

function sizes(pageDir) {
  // The sounds are Ogg Vorbis with MP3 copies; a browser fetches and keeps one of the two.
  const rows = { wasm: [0, 0], js: [0, 0], rest: [0, 0], sounds: [0, 0], 'sounds (MP3 copies)': [0, 0] };
  for (const f of files(pageDir)) {
    const data = fs.readFileSync(f);
    const gz = zlib.gzipSync(data, { level: 9 }).length;
    const rel = path.relative(pageDir, f);
    const sound = rel.startsWith('sounds' + path.sep);
    const key = sound && f.endsWith('.mp3') ? 'sounds (MP3 copies)' : sound ? 'sounds'
      : f.endsWith('.wasm') ? 'wasm' : f.endsWith('.js') ? 'js' : 'rest';
    rows[key][0] += data.length;
    rows[key][1] += gz;
  }
  console.log('Size of build/web/page (raw / gzip -9):');
  for (const [k, [raw, gz]] of Object.entries(rows)) console.log(`  ${k.padEnd(28)} ${kB(raw).padStart(11)} / ${kB(gz)}`);
  const game = ['wasm', 'js', 'rest'].reduce((a, k) => [a[0] + rows[k][0], a[1] + rows[k][1]], [0, 0]);
  console.log(`  ${'the game without sounds'.padEnd(28)} ${kB(game[0]).padStart(11)} / ${kB(game[1])}  (goal: under 2 MB gzip)`);
  console.log(`  ${'with the Ogg sounds'.padEnd(28)} ${kB(game[0] + rows.sounds[0]).padStart(11)} / ${kB(game[1] + rows.sounds[1])}`);
  const mp3 = rows['sounds (MP3 copies)'];
  if (mp3[0] > 0) console.log(`  ${'with the MP3 sounds'.padEnd(28)} ${kB(game[0] + mp3[0]).padStart(11)} / ${kB(game[1] + mp3[1])}`);
}

// Navigation start to the first step and to the first drawn frame (a canvas that is no longer
// blank), in a fresh profile each run.
async function firstFrame(browser, pageDir, runs) {
  const server = await serve(pageDir);
  const steps = [];
  const drawn = [];
  const memory = [];
  try {
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
      await page.evaluateOnNewDocument(() => {
        window.__firstStep = 0;
        const look = () => {
          const m = window.Module;
          try {
            if (m && m.sprinkles && m.sprinkles.steps() > 0) window.__firstStep = performance.now();
          } catch (e) {
            // the module is not running yet
          }
          if (!window.__firstStep) requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      });
      await page.goto(server.url + 'index.html');
      await page.waitForFunction(() => window.__firstStep > 0, { timeout: 60000 });
      // The page's own figure: the game logs when its first frame is on screen.
      await page.waitForFunction(() => Module.sprinkles.log().some((l) => /First frame on screen/.test(l)), { timeout: 20000 });
      const t = await page.evaluate(() => ({
        step: window.__firstStep,
        line: Module.sprinkles.log().find((l) => /First frame on screen/.test(l)),
      }));
      steps.push(t.step);
      drawn.push(parseFloat(/(\d+(\.\d+)?) ms/.exec(t.line)[1]));
      if (i === 0) {
        // The memory after ten seconds on the first scene, then with sound on: the privacy
        // screen accepted by a touch, the main menu, the play button and the mode selection.
        await new Promise((r) => setTimeout(r, 10000));
        memory.push(await pageMemory(page));
        const tap = async (name) => {
          const p = await page.evaluate((n) => Module.sprinkles.pagePoint(n), name);
          if (!p) throw new Error(`no ${name} on the page`);
          await page.touchscreen.tap(p.x, p.y);
        };
        await tap('AcceptButton');
        await page.waitForFunction(() => Module.sprinkles.scene() === '0_0_Main_Scene', { timeout: 30000 });
        await new Promise((r) => setTimeout(r, 3000));
        await tap('PlayButton');
        await page.waitForFunction(() => Module.sprinkles.scene() === '0_Order_Mode_Simple_Mode', { timeout: 30000 });
        await new Promise((r) => setTimeout(r, 5000));
        memory.push(await pageMemory(page));
      }
      await context.close();
    }
  } finally {
    await server.close();
  }
  console.log(`Time to first frame in headless Chromium (median of ${runs}, from navigation start):`);
  console.log(`  first simulation step   ${median(steps).toFixed(0)} ms`);
  console.log(`  first frame on screen   ${median(drawn).toFixed(0)} ms  (the game's own log line, from the page's start)`);
  const labels = ['after 10 s on the first scene (no touch yet)', 'after a touch, the main menu and the mode selection (sound on)'];
  memory.forEach((m, k) => {
    console.log(`Page memory ${labels[k]}:`);
    console.log(`  JS heap used / total    ${MB(m.jsUsed)} / ${MB(m.jsTotal)}  (CDP Performance.getMetrics)`);
    console.log(`  performance.memory      ${m.perfUsed ? MB(m.perfUsed) : 'n/a'}`);
    console.log(`  WebAssembly memory      ${MB(m.wasm)}`);
    console.log(`  decoded sound (peak)    ${MB(m.audio)}`);
    console.log(`  renderer process RSS    ${m.rss ? MB(m.rss) : 'n/a'}`);
  });
}

async function pageMemory(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const get = (name) => (metrics.find((x) => x.name === name) || { value: 0 }).value;
  const inPage = await page.evaluate(() => ({
    perfUsed: performance.memory ? performance.memory.usedJSHeapSize : 0,
    wasm: Module.sprinkles.memoryBytes ? Module.sprinkles.memoryBytes() : 0,
    audio: window.sprinklesAudio ? window.sprinklesAudio.stats().peakDecodedBytes : 0,
  }));
  let rss = 0;
  // The renderer: the Chromium process whose command line says so, with this page's one site.
  try {
    const out = execFileSync('ps', ['-eo', 'rss=,args='], { encoding: 'utf8' });
    const renderers = out.split('\n').filter((l) => /chromium.*--type=renderer/.test(l) && !/extension/.test(l));
    rss = Math.max(0, ...renderers.map((l) => parseInt(l.trim().split(/\s+/)[0], 10) * 1024));
  } catch (e) {
    rss = 0;
  }
  return { jsUsed: get('JSHeapUsedSize'), jsTotal: get('JSHeapTotalSize'), ...inPage, rss };
}

// The whole Free-mode donut game script without its screenshots, in the browser's runner and the
// desktop binary: simulated frames per second, best of `runs`. The frames it plays are found as
// bench/free_game.sh finds them (the shortest --max-seconds it passes with); the desktop's
// start-up (a one-frame script) is taken off its time.
// The frame benchmark's busy scene, the same frames in the browser and natively, with the
// checksum of where everything ended (the same on both or the browser build computes otherwise).
async function busyScene(browser, playDir, busyBin, runs) {
  const frames = 6000;
  const server = await serve(playDir);
  let web;
  try {
    const page = await browser.newPage();
    await page.goto(server.url + 'busy.html');
    await page.waitForFunction(() => window.Module && Module.busyReady, { timeout: 60000 });
    web = await page.evaluate(
      (n, k) => {
        let best = Infinity;
        for (let i = 0; i < k; ++i) best = Math.min(best, Module._sprinkles_busy_run(n));
        return { ms: best, checksum: Module._sprinkles_busy_checksum() };
      },
      frames,
      runs
    );
    await page.close();
  } finally {
    await server.close();
  }
  const out = execFileSync(busyBin, [String(frames)], { encoding: 'utf8' });
  const m = /best_ms ([\d.]+) .*checksum ([-\d.]+)/.exec(out);
  const natMs = parseFloat(m[1]);
  const same = Math.abs(parseFloat(m[2]) - web.checksum) < 1e-3;
  console.log(`Simulated frames per second, the frame benchmark's busy scene (${frames} frames, best of ${runs}):`);
  console.log(`  browser (WebAssembly)   ${(frames / (web.ms / 1000)).toFixed(0)} frames/s  (${web.ms.toFixed(1)} ms)`);
  console.log(`  desktop (release)       ${(frames / (natMs / 1000)).toFixed(0)} frames/s  (${natMs.toFixed(1)} ms)`);
  console.log(`  browser time / desktop  ${(web.ms / natMs).toFixed(2)}x;  checksum ${web.checksum.toFixed(6)} ${same ? 'the same on both' : 'DIFFERS from the desktop: ' + m[2]}`);
}

async function framesPerSecond(browser, pageDir, playDir, native, runs) {
  const source = path.join(__dirname, '..', 'tests', 'scripts', 'donut_free_whole_game.play');
  const game = fs.readFileSync(source, 'utf8').split('\n').filter((l) => !/^\s*screenshot\s/.test(l)).join('\n');
  await measure(browser, pageDir, playDir, native, runs, 'the Free-mode donut game script without screenshots', game);
}

async function measure(browser, pageDir, playDir, native, runs, label, script) {
  const os = require('node:os');
  const scriptFile = path.join(os.tmpdir(), `sprinkles_fps_${process.pid}.play`);
  const oneFrame = path.join(os.tmpdir(), `sprinkles_fps1_${process.pid}.play`);
  fs.writeFileSync(scriptFile, script);
  fs.writeFileSync(oneFrame, 'frames 1\n');
  const runNative = (file, extra = []) => {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), 'sprinkles_fps_'));
    const t0 = process.hrtime.bigint();
    const r = spawnSync(native, ['--headless', '--play', file, '--data-dir', data, ...extra], { encoding: 'utf8' });
    const ms = Number(process.hrtime.bigint() - t0) / 1e6;
    fs.rmSync(data, { recursive: true, force: true });
    return { ms, status: r.status, out: r.stdout };
  };
  if (runNative(scriptFile).status !== 0) throw new Error(`${label}: the script does not pass on the desktop`);
  let lo = 0;
  let hi = 60 * 3600;
  while (hi - lo > 1) {
    const mid = Math.floor((lo + hi) / 2);
    if (runNative(scriptFile, ['--max-seconds', (mid / 60).toFixed(6)]).status === 0) hi = mid;
    else lo = mid;
  }
  const frames = hi;

  const server = await serve(pageDir, [playDir]);
  const web = [];
  try {
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(server.url + 'index.html');
      await page.waitForFunction(() => window.Module && Module.playReady, { timeout: 60000 });
      const r = await page.evaluate((text) => {
        localStorage.clear();
        Module.playOutput = '';
        const t0 = performance.now();
        const status = Module.ccall('sprinkles_play', 'number', ['string', 'string', 'number'], [text, '1', 0]);
        return { ms: performance.now() - t0, status, out: Module.playOutput };
      }, script);
      if (r.status !== 0) throw new Error(`the browser run failed: ${r.out}`);
      web.push(r.ms);
      await context.close();
    }
  } finally {
    await server.close();
  }
  const nat = [];
  const base = [];
  for (let i = 0; i < runs; ++i) {
    nat.push(runNative(scriptFile).ms);
    base.push(runNative(oneFrame).ms);
  }
  fs.rmSync(scriptFile, { force: true });
  fs.rmSync(oneFrame, { force: true });
  const webMs = Math.min(...web);
  const natMs = Math.max(1e-3, Math.min(...nat) - Math.min(...base));
  const webFps = frames / (webMs / 1000);
  const natFps = frames / (natMs / 1000);
  console.log(`Simulated frames per second (${label}: ${frames} frames, ${(frames / 60).toFixed(1)} s of game time; best of ${runs}):`);
  console.log(`  browser (WebAssembly)   ${webFps.toFixed(0)} frames/s  (${webMs.toFixed(0)} ms with the world's set-up, ${(frames / 60 / (webMs / 1000)).toFixed(0)}x real time)`);
  console.log(`  desktop (${path.basename(path.dirname(native))})${' '.repeat(Math.max(1, 14 - path.basename(path.dirname(native)).length))}${natFps.toFixed(0)} frames/s  (${natMs.toFixed(0)} ms after a ${Math.min(...base).toFixed(0)} ms start-up)`);
  console.log(`  browser / desktop       ${(webFps / natFps).toFixed(2)}`);
}

// A first visit as on a slow phone network: one 1.6 Mbit/s link with 150 ms of latency and the
// CPU slowed 4x (Chromium's own throttling). Times from navigation start: the first frame (the
// game's log line), the privacy screen's Accept button findable (tapped at once), the main menu
// interactive (its play button findable); the bytes the server sent before the main menu; and,
// once the offline copy has been fetched too, every file the server sent in full more than once.
async function phoneNetwork(browser, pageDir, runs) {
  const rows = [];
  for (let i = 0; i < runs; ++i) {
    const server = await serve(pageDir);
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
      const cdp = await page.createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8,
      });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      const start = Date.now();
      await page.goto(server.url + 'index.html', { waitUntil: 'domcontentloaded', timeout: 120000 });
      const since = () => Date.now() - start;
      const find = (name) => page.evaluate((n) => {
        try { return Module.sprinkles.pagePoint(n); } catch (e) { return null; }
      }, name);
      await page.waitForFunction(() => {
        try { return Module.sprinkles.log().some((l) => /First frame on screen/.test(l)); } catch (e) { return false; }
      }, { timeout: 120000, polling: 50 });
      const firstFrame = since();
      let accept = null;
      while (!(accept = await find('AcceptButton'))) {
        if (since() > 120000) throw new Error('no Accept button within 120 s');
        await new Promise((r) => setTimeout(r, 50));
      }
      const acceptAt = since();
      await page.touchscreen.tap(accept.x, accept.y);
      await page.waitForFunction(() => {
        try { return Module.sprinkles.scene() === '0_0_Main_Scene' && !!Module.sprinkles.pagePoint('PlayButton'); } catch (e) { return false; }
      }, { timeout: 120000, polling: 50 });
      const menu = since();
      const menuBytes = server.bytes.filter((b) => b.at - start <= menu).reduce((a, b) => a + b.bytes, 0);
      // The offline copy follows the main menu: wait until the server has been quiet for 5 s.
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      let last = server.requests.length;
      for (let quiet = 0; quiet < 5000 && since() < 240000; ) {
        await new Promise((r) => setTimeout(r, 250));
        quiet = server.requests.length === last ? quiet + 250 : 0;
        last = server.requests.length;
      }
      const counts = new Map();
      for (const u of server.fetched) counts.set(u.split('?')[0], (counts.get(u.split('?')[0]) || 0) + 1);
      const twice = [...counts].filter(([, n]) => n > 1).map(([u, n]) => `${u} x${n}`);
      const total = server.bytes.reduce((a, b) => a + b.bytes, 0);
      rows.push({ firstFrame, acceptAt, menu, menuBytes, twice, total, files: server.fetched.length });
    } finally {
      await context.close();
      await server.close();
    }
  }
  const m = (k) => median(rows.map((r) => r[k]));
  console.log(`A first visit on a slow phone network (1.6 Mbit/s, 150 ms, CPU slowed 4x; median of ${runs}):`);
  console.log(`  first frame on screen   ${(m('firstFrame') / 1000).toFixed(1)} s  (goal: under 3 s)`);
  console.log(`  Accept button findable  ${(m('acceptAt') / 1000).toFixed(1)} s`);
  console.log(`  main menu interactive   ${(m('menu') / 1000).toFixed(1)} s  (goal: under 12 s, at most 2.5 s of it loading)`);
  console.log(`  bytes before the menu   ${kB(m('menuBytes'))}  (goal: under 700 KB)`);
  console.log(`  the whole first visit   ${kB(m('total'))} in ${m('files')} files, the offline copy included`);
  const twice = [...new Set(rows.flatMap((r) => r.twice))];
  console.log(`  files sent twice        ${twice.length ? twice.join(', ') : 'none'}  (goal: none)`);
}

// Frames per second the page shows with the CPU slowed 4x: each scene is loaded by name through
// the test module (build/web/probe), left to settle, then the page's own animation frames are
// counted for 5 s. A scene's set-up, when given, is a play script run inside the page first (its
// frames run at once, not in real time).
async function screenFps(browser, pageDir, probeDir, setups) {
  const { Game } = require(path.join(testsDir, 'lib', 'game'));
  const g = await Game.open(browser, { pageDir, probeDir });
  const rows = [];
  try {
    const accept = await g.page.evaluate(() => Module.sprinkles.pagePoint('AcceptButton'));
    if (accept) await g.page.touchscreen.tap(accept.x, accept.y);
    await g.page.waitForFunction(() => Module.sprinkles.scene() === '0_0_Main_Scene', { timeout: 60000 });
    for (const [label, scene, setup] of setups) {
      if (scene !== '0_0_Main_Scene' && !(await g.load(scene))) throw new Error(`no scene ${scene}`);
      await new Promise((r) => setTimeout(r, 1500));
      if (setup) {
        const status = await g.page.evaluate((text) => Module._sprinkles_probe_run(window.probeText(text)), setupScript(setup));
        if (status !== 0) throw new Error(`the set-up of ${label} failed: ${await g.page.evaluate(() => Module.UTF8ToString(Module._sprinkles_probe_output()))}`);
      }
      await g.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await new Promise((r) => setTimeout(r, 1000));
      const fps = await g.page.evaluate(() => new Promise((resolve) => {
        let n = 0;
        let t0 = 0;
        const tick = (t) => {
          if (!t0) t0 = t;
          else ++n;
          if (t - t0 < 5000) requestAnimationFrame(tick);
          else resolve(n / ((t - t0) / 1000));
        };
        requestAnimationFrame(tick);
      }));
      await g.cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      rows.push([label, fps]);
    }
  } finally {
    await g.close();
  }
  console.log('Frames per second on screen with the CPU slowed 4x (5 s each, 1280 x 720):');
  for (const [label, fps] of rows) console.log(`  ${label.padEnd(34)} ${fps.toFixed(1)}`);
}

// The scenes of the on-screen figure: a label, the scene and its set-up (play-script lines).
const kFpsScenes = [
  ['the main menu', '0_0_Main_Scene', null],
  ['mixing (the first donut step)', '2_Donut_Making', null],
  ['rolling the dough', '3_Donut_Making', null],
  ['decorating, nothing placed yet', '7_Donut_Making', null],
  ['decorating, 100 showers and 100 candies', '7_Donut_Making', 'decoration 100 100'],
  ['eating it, 10 bites taken', '0_Order_Mode_Simple_Mode', 'eating 100 100'],
];

// A set-up named 'decoration SHOWERS CANDIES' is the decoration benchmark's play script; 'eating
// SHOWERS CANDIES' is that donut in a Free game, finished and bitten ten times.
function setupScript(setup) {
  const m = /^(decoration|eating) (\d+) (\d+)$/.exec(setup || '');
  if (!m) return setup;
  const file = path.join(require('node:os').tmpdir(), `sprinkles-decoration-${m[2]}-${m[3]}.play`);
  execFileSync('sh', [path.join(__dirname, 'decoration_bench.sh'), 'script', m[2], m[3], file]);
  const decoration = fs.readFileSync(file, 'utf8');
  if (m[1] === 'decoration') return decoration;
  return 'scene 0_Order_Mode_Simple_Mode\nwait 1\ntap free_Mode_New\nwait 2\n' + decoration +
    'wait 2.6\ntap Next_Btn_click_Donut\nwait 1.6\nrepeat 10\ntap Donut_Main+(1.5,1.0)\nend\nwait 0.8\nexpect count finish 10\n';
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const runs = parseInt(args.runs, 10);
  sizes(path.join(args.web, 'page'));
  const browser = await launch();
  try {
    if (!args.only || args.only === 'phone') await phoneNetwork(browser, path.join(args.web, 'page'), runs);
    if (!args.only || args.only === 'fps') await screenFps(browser, path.join(args.web, 'page'), path.join(args.web, 'probe'), kFpsScenes);
    if (args.only) return;
    await firstFrame(browser, path.join(args.web, 'page'), runs);
    await busyScene(browser, path.join(args.web, 'play'), path.join(path.dirname(args.native), 'bench', 'busy_scene_run'), runs);
    await framesPerSecond(browser, path.join(args.web, 'page'), path.join(args.web, 'play'), args.native, runs);
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(String((e && e.stack) || e));
  process.exitCode = 1;
});
