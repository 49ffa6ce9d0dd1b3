// The game's page in a fresh browser profile, driven with real touch events, and questions to the
// test build of its module (build/web/probe) between frames.
'use strict';
const { serve } = require('./server');
const { watch } = require('./browser');

const kViewport = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Game {
  // probe: serve the test build's module over the page (false: the game's own module).
  // viewport: the screen the page opens on (a phone in landscape unless told).
  static async open(browser, { pageDir, probeDir, probe = true, beforeLoad, viewport = kViewport } = {}) {
    const g = new Game();
    g.server = await serve(pageDir, probe ? [probeDir] : []);
    g.context = await browser.createBrowserContext();
    g.page = await g.context.newPage();
    g.console = watch(g.page);
    await g.page.setViewport(viewport);
    g.cdp = await g.page.createCDPSession();
    await givesProbeText(g.page);
    try {
      if (beforeLoad) await beforeLoad(g);
      await g.goto();
    } catch (e) {
      await g.close();  // a page that did not start leaves no server behind to keep node running
      throw e;
    }
    return g;
  }

  async goto() {
    await this.page.goto(this.server.url + 'index.html', { waitUntil: 'load' });
    await this.started();
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load' });
    await this.started();
  }

  async started() {
    try {
      // The hooks are there as soon as the game's script has run, before its module is ready
      // (page.js loads the script only once the tab holds the game; on a slow link the page has
      // loaded before the program is in): until then they throw, or the run has not begun.
      await this.page.waitForFunction(
        () => {
          try {
            return Module.calledRun && Module.sprinkles.steps() > 0;
          } catch (e) {
            return false;
          }
        },
        { timeout: 60000 }
      );
    } catch (e) {
      const asked = this.server.requests.filter((u) => !/^\/(sprites|sounds)\//.test(u));
      throw new Error(`the game did not start: ${e.message}\nasked for: ${asked.join(' ')}\n${this.console.slice(-30).join('\n')}`);
    }
  }

  async close() {
    await this.context.close();
    await this.server.close();
  }

  steps() {
    return this.page.evaluate(() => Module.sprinkles.steps());
  }

  // Waits until the game's debug log has a line matching `pattern` after its first `from` lines;
  // resolves to the number of lines then.
  async logged(pattern, from = 0, seconds = 10) {
    const handle = await this.page.waitForFunction(
      (source, start) => {
        const lines = Module.sprinkles.log(start);
        const re = new RegExp(source);
        return lines.some((l) => re.test(l)) && start + lines.length;
      },
      { timeout: seconds * 1000 },
      pattern.source,
      from
    );
    return handle.jsonValue();
  }

  scene() {
    return this.page.evaluate(() => Module.sprinkles.scene());
  }

  // Runs play-script expect lines against the game now: { status, output }.
  check(lines) {
    return this.page.evaluate((text) => {
      const status = Module._sprinkles_probe_check(window.probeText(text));
      return { status, output: Module.UTF8ToString(Module._sprinkles_probe_output()) };
    }, lines);
  }

  // Waits (in real time, while the page plays) until the lines hold; throws with the last
  // answer when they do not within `seconds` (an object still missing is waited for too).
  async until(lines, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    let last;
    for (;;) {
      last = await this.check(lines);
      if (last.status === 0) return last;
      if (Date.now() > end) throw new Error(`not within ${seconds} s: ${lines}\n${last.output}\n${this.console.slice(-20).join('\n')}`);
      await sleep(100);
    }
  }

  load(scene) {
    return this.page.evaluate((name) => Module._sprinkles_probe_load(window.probeText(name)), scene);
  }

  // The page point (CSS pixels) of a play-script TARGET, through the canvas's place on the page.
  async point(target) {
    const r = await this.page.evaluate((t) => {
      const ok = Module._sprinkles_probe_point(window.probeText(t));
      const x = Module._sprinkles_probe_x();
      const y = Module._sprinkles_probe_y();
      const c = document.getElementById('canvas').getBoundingClientRect();
      const canvas = document.getElementById('canvas');
      return {
        ok,
        why: Module.UTF8ToString(Module._sprinkles_probe_output()),
        x: c.left + (x * c.width) / canvas.width,
        y: c.top + (y * c.height) / canvas.height,
      };
    }, target);
    if (!r.ok) throw new Error(`no point for ${target}: ${r.why}`);
    return r;
  }

  async tap(target) {
    const p = await this.point(target);
    await this.page.touchscreen.tap(p.x, p.y);
    return p;
  }

  // A finger from one target to another in small steps over about `ms`.
  async drag(from, to, ms = 600) {
    const a = await this.point(from);
    const b = await this.point(to);
    const steps = Math.max(2, Math.round(ms / 16));
    await this.page.touchscreen.touchStart(a.x, a.y);
    for (let i = 1; i <= steps; ++i) {
      await this.page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
      await sleep(ms / steps);
    }
    await sleep(50);
    await this.page.touchscreen.touchEnd();
  }
}

// Text for the probe's functions, in its module's memory (window.probeText in every document the
// page opens).
function givesProbeText(page) {
  return page.evaluateOnNewDocument(() => {
    window.probeText = (text) => {
      const n = Module.lengthBytesUTF8(text) + 1;
      const p = Module._sprinkles_probe_buffer(n);
      Module.stringToUTF8(text, p, n);
      return p;
    };
  });
}

module.exports = { Game, sleep, kViewport, givesProbeText };
