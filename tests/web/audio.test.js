// The browser half of the web mixer backend against a fake Web Audio: when clips start, wait,
// drop or stop, how much decoded sound is kept, and what the first tap and a hidden page do.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');

const SprinklesAudio = require(path.join(__dirname, '../../platform/web/audio/web_audio.js'));

const flush = () => new Promise((resolve) => setImmediate(resolve));

// A Web Audio context whose clock and state the test sets.
class FakeContext {
  constructor() {
    this.state = 'suspended';
    this.currentTime = 0;
    this.sampleRate = 22050;
    this.started = [];  // every buffer source started: { clip, offset, loop, node }
    this.destination = { connect() {} };
    this.allowResume = true;
    FakeContext.last = this;
  }
  createGain() {
    return { gain: { value: 1 }, connect() {}, disconnect() {} };
  }
  createBufferSource() {
    const ctx = this;
    const node = {
      buffer: null,
      loop: false,
      stopped: false,
      onended: null,
      connect() {},
      disconnect() {},
      start(when, offset) {
        ctx.started.push({ clip: this.buffer.clip, offset, loop: this.loop, node: this });
      },
      stop() {
        this.stopped = true;
      },
      end() {
        if (this.onended) this.onended();
      },
    };
    return node;
  }
  createMediaElementSource(element) {
    element.routed = true;
    return { connect() {} };
  }
  decodeAudioData(bytes, resolve, reject) {
    if (bytes.broken) reject(new Error('bad data'));
    else resolve({ clip: bytes.clip, length: bytes.frames, numberOfChannels: 1, duration: bytes.frames / 22050 });
  }
  resume() {
    if (this.allowResume) this.state = 'running';
    return Promise.resolve();
  }
  suspend() {
    this.state = 'suspended';
    return Promise.resolve();
  }
}

// An <audio> element that refuses to play until the page has had a gesture.
function makeElementClass(page) {
  return class FakeElement {
    constructor() {
      this.paused = true;
      this.currentTime = 0;
      this.loop = false;
      this.plays = 0;
      page.elements.push(this);
    }
    play() {
      if (!page.gestured) return Promise.reject(new Error('NotAllowedError'));
      this.paused = false;
      this.plays += 1;
      return Promise.resolve();
    }
    pause() {
      this.paused = true;
    }
    addEventListener() {}
  };
}

function fakeDocument() {
  const listeners = new Map();
  return {
    visibilityState: 'visible',
    listeners,
    addEventListener(type, fn) {
      if (!listeners.has(type)) listeners.set(type, new Set());
      listeners.get(type).add(fn);
    },
    removeEventListener(type, fn) {
      if (listeners.has(type)) listeners.get(type).delete(fn);
    },
    fire(type) {
      for (const fn of [...(listeners.get(type) || [])]) fn({ type });
    },
  };
}

const kManifest = {
  version: 1,
  clips: {
    click: { file: 'click.ogg', mp3: 'click.mp3', seconds: 0.5, stream: false },
    voice: { file: 'voice.ogg', mp3: 'voice.mp3', seconds: 2, stream: false },
    loop: { file: 'loop.ogg', seconds: 4, stream: false },
    big_a: { file: 'big_a.ogg', seconds: 100, stream: false },
    big_b: { file: 'big_b.ogg', seconds: 100, stream: false },
    broken: { file: 'broken.ogg', seconds: 1, stream: false },
    music: { file: 'music.ogg', mp3: 'music.mp3', seconds: 28, stream: true },
  },
};

// A page: the audio player over fakes, the manifest loaded. fetch answers at once unless the
// test holds a clip's reply back.
function page({ manifest = kManifest, running = false, playsVorbis } = {}) {
  const p = { elements: [], gestured: false, held: new Map(), fetched: [] };
  p.document = fakeDocument();
  p.fetch = (url) => {
    p.fetched.push(url);
    const file = url.replace(/^sounds\//, '');
    if (file === 'manifest.json') {
      return Promise.resolve(manifest ? { ok: true, json: () => Promise.resolve(manifest) } : { ok: false, status: 404 });
    }
    const clip = file.replace(/\.(ogg|mp3)$/, '');
    const entry = kManifest.clips[clip];
    // 'broken' decodes in neither format; with vorbisBroken set no Ogg file decodes.
    const broken = clip === 'broken' || (p.vorbisBroken && file.endsWith('.ogg'));
    const reply = {
      ok: true,
      arrayBuffer: () => Promise.resolve({ clip, frames: Math.round(entry.seconds * 22050), broken }),
    };
    if (p.holdNext === clip) {
      p.holdNext = null;
      return new Promise((resolve) => p.held.set(clip, () => resolve(reply)));
    }
    return Promise.resolve(reply);
  };
  p.audio = SprinklesAudio.create({
    AudioContext: FakeContext,
    fetch: p.fetch,
    Audio: makeElementClass(p),
    document: p.document,
    baseUrl: 'sounds/',
    playsVorbis,
  });
  p.audio.attach();
  p.audio.setChannelCount(16);
  p.tap = () => {
    p.gestured = true;
    p.document.fire('pointerdown');
  };
  p.ready = async () => {
    await p.audio.loadManifest();
    if (running) {
      p.audio.load('click');  // makes the context
      FakeContext.last.state = 'running';
    }
    return p;
  };
  return p;
}

test('clip lengths come from the manifest, and a missing clip says why', async (t) => {
  await t.test('known and unknown clips', async () => {
    const p = await page().ready();
    assert.strictEqual(p.audio.load('voice'), 2);
    assert.strictEqual(p.audio.load('music'), 28);
    assert.strictEqual(p.audio.load('nope'), -1);
    assert.match(p.audio.whyMissing('nope'), /manifest has no clip nope/);
    assert.strictEqual(p.audio.play(0, 'nope', false, 1), false);
  });
  await t.test('a manifest that did not load makes every clip missing, with the reason', async () => {
    const p = await page({ manifest: null }).ready();
    assert.strictEqual(p.audio.load('voice'), -1);
    assert.match(p.audio.whyMissing('voice'), /manifest could not be read \(HTTP 404\)/);
  });
  await t.test('a manifest without clips is refused', () => {
    const p = page();
    assert.strictEqual(p.audio.setManifest({ version: 1 }), false);
    assert.strictEqual(p.audio.clipSeconds('voice'), -1);
  });
});

test('a clip still decoding starts late, at the point it would have reached', async () => {
  const p = await page({ running: true }).ready();
  const ctx = FakeContext.last;
  p.holdNext = 'voice';
  ctx.currentTime = 10;
  assert.strictEqual(p.audio.play(3, 'voice', false, 1), true);
  assert.strictEqual(p.audio.busy(3), true, 'busy while it waits for its clip');
  ctx.currentTime = 10.75;
  p.held.get('voice')();
  await flush();
  await flush();
  assert.strictEqual(ctx.started.length, 1);
  assert.ok(Math.abs(ctx.started[0].offset - 0.75) < 1e-9, `offset ${ctx.started[0].offset}`);

  // Decoded once: the next play starts at its beginning and fetches nothing.
  const fetches = p.fetched.length;
  p.audio.play(4, 'voice', false, 1);
  assert.strictEqual(ctx.started[1].offset, 0);
  assert.strictEqual(p.fetched.length, fetches);

  // A one-shot whose whole length passed while decoding is never heard, and frees its channel.
  p.holdNext = 'click';
  p.audio.buffers.delete('click');
  p.audio.decoding.delete('click');
  ctx.currentTime = 20;
  p.audio.play(5, 'click', false, 1);
  ctx.currentTime = 21;
  p.held.get('click')();
  await flush();
  await flush();
  assert.strictEqual(ctx.started.length, 2);
  assert.strictEqual(p.audio.busy(5), false);
});

test('a channel plays one clip: halt and a new play cut it, a stale decode never starts', async () => {
  const p = await page({ running: true }).ready();
  const ctx = FakeContext.last;
  p.audio.play(0, 'click', false, 1);
  await flush();
  await flush();
  const first = ctx.started.at(-1).node;
  p.audio.halt(0);
  assert.strictEqual(first.stopped, true);
  assert.strictEqual(p.audio.busy(0), false);

  p.holdNext = 'voice';
  p.audio.play(0, 'voice', false, 1);
  p.audio.play(0, 'click', false, 1);  // replaces the voice before it was decoded
  const startedBefore = ctx.started.length;
  p.held.get('voice')();
  await flush();
  await flush();
  assert.deepStrictEqual(
    ctx.started.slice(startedBefore).map((s) => s.clip),
    [],
    'the voice asked for earlier does not start over the click'
  );
  assert.strictEqual(ctx.started.at(-1).clip, 'click');

  // A sound that ends frees its channel; an ended node that was replaced does not free the new one.
  const clickNode = ctx.started.at(-1).node;
  clickNode.end();
  assert.strictEqual(p.audio.busy(0), false);
  p.audio.play(0, 'click', false, 1);
  clickNode.end();
  assert.strictEqual(p.audio.busy(0), true);
});

test('before the first tap one-shots are dropped and loops wait; the tap resumes the context', async () => {
  const p = await page().ready();
  p.audio.load('loop');
  p.audio.load('click');
  await flush();
  await flush();
  const ctx = FakeContext.last;
  assert.strictEqual(ctx.state, 'suspended');
  p.audio.play(0, 'click', false, 1);
  p.audio.play(1, 'loop', true, 1);
  p.audio.play(2, 'music', true, 0.5);
  await flush();
  assert.strictEqual(ctx.started.length, 0);
  assert.strictEqual(p.audio.busy(0), false, 'the dropped click holds no channel');
  assert.strictEqual(p.audio.busy(1), true);
  assert.strictEqual(p.audio.busy(2), true);

  ctx.currentTime = 0;
  p.tap();
  await flush();
  assert.strictEqual(ctx.state, 'running');
  assert.deepStrictEqual(ctx.started.map((s) => [s.clip, s.loop]), [['loop', true]]);
  const music = p.elements[0];
  assert.strictEqual(music.routed, true, 'the music goes through the context');
  assert.strictEqual(music.paused, false);
  assert.strictEqual(music.loop, true);
  assert.strictEqual(p.audio.stats().gestures, 1);

  // Once running, taps no longer reach the player.
  p.tap();
  assert.strictEqual(p.audio.stats().gestures, 1);
});

test('a tap that the browser does not honour leaves the listeners for the next one', async () => {
  const p = await page().ready();
  p.audio.load('click');
  FakeContext.last.allowResume = false;
  p.tap();
  await flush();
  FakeContext.last.allowResume = true;
  p.tap();
  await flush();
  assert.strictEqual(p.audio.stats().gestures, 2);
  assert.strictEqual(FakeContext.last.state, 'running');
});

test('the game pausing, a hidden page and the prompt to turn the phone silence everything until all allow sound', async () => {
  const p = await page().ready();
  p.audio.load('loop');
  p.tap();
  await flush();
  const ctx = FakeContext.last;
  p.audio.play(1, 'music', true, 1);
  await flush();
  const music = p.elements[0];
  assert.strictEqual(music.paused, false);

  p.audio.pause(-1);
  assert.strictEqual(ctx.state, 'suspended');
  assert.strictEqual(music.paused, true);
  p.audio.play(0, 'click', false, 1);
  assert.strictEqual(p.audio.busy(0), false, 'a one-shot while paused is not saved for later');

  p.document.visibilityState = 'hidden';
  p.document.fire('visibilitychange');
  p.audio.resume();
  await flush();
  assert.strictEqual(ctx.state, 'suspended', 'still hidden');
  assert.strictEqual(music.paused, true);

  p.document.visibilityState = 'visible';
  p.document.fire('visibilitychange');
  await flush();
  assert.strictEqual(ctx.state, 'running');
  assert.strictEqual(music.paused, false);
  assert.strictEqual(p.audio.busy(1), true);

  p.audio.setCovered(true);
  assert.strictEqual(ctx.state, 'suspended', 'covered by the prompt');
  assert.strictEqual(music.paused, true);
  p.document.visibilityState = 'hidden';
  p.document.fire('visibilitychange');
  p.document.visibilityState = 'visible';
  p.document.fire('visibilitychange');
  await flush();
  assert.strictEqual(ctx.state, 'suspended', 'still covered after the page came back into view');
  p.audio.setCovered(false);
  await flush();
  assert.strictEqual(ctx.state, 'running');
  assert.strictEqual(music.paused, false);

  p.audio.halt(1);
  assert.strictEqual(music.paused, true);
  assert.strictEqual(music.currentTime, 0);
  assert.strictEqual(p.audio.busy(1), false);
});

test('decoded sound stays under its budget, keeping what plays', async () => {
  const p = await page({ running: true }).ready();
  // Each big clip is 100 s of 22050 Hz mono: 8.8 MB of samples, so two do not fit the budget.
  p.audio.play(0, 'big_a', true, 1);
  await flush();
  await flush();
  p.audio.play(1, 'big_b', false, 1);
  await flush();
  await flush();
  assert.ok(p.audio.buffers.has('big_a'), 'the playing loop is kept');
  assert.ok(p.audio.buffers.has('big_b'));
  p.audio.halt(0);
  p.audio.play(2, 'voice', false, 1);
  await flush();
  await flush();
  assert.ok(!p.audio.buffers.has('big_a'), 'the idle clip went');
  assert.ok(p.audio.decodedBytes <= SprinklesAudio.decodedBudget);
  assert.ok(p.audio.buffers.has('big_b'), 'still playing');
});

test('a clip that cannot be decoded is reported once and frees its channel', async () => {
  const p = await page({ running: true }).ready();
  p.audio.play(0, 'broken', false, 1);
  await flush();
  await flush();
  p.audio.play(1, 'broken', false, 1);
  await flush();
  await flush();
  assert.strictEqual(p.audio.busy(0), false);
  assert.strictEqual(p.audio.busy(1), false);
  assert.deepStrictEqual(p.audio.takeReports(), ['Sound "broken" is silent: bad data']);
  assert.deepStrictEqual(p.audio.takeReports(), []);
});

test('the MP3 copies where Ogg Vorbis cannot be played', async (t) => {
  const cases = [
    // [what, page options, vorbis decodes, the files fetched, the player's format at the end]
    ['a browser that plays Vorbis', { playsVorbis: true }, true, ['sounds/click.ogg', 'sounds/voice.ogg'], 'ogg'],
    ['a browser that says it cannot (Safari before 17)', { playsVorbis: false }, true,
      ['sounds/click.mp3', 'sounds/voice.mp3'], 'mp3'],
    ['a browser that says it can and cannot decode it', { playsVorbis: true }, false,
      ['sounds/click.ogg', 'sounds/voice.ogg', 'sounds/click.mp3', 'sounds/voice.mp3'], 'mp3'],
  ];
  for (const [what, options, decodes, fetched, format] of cases) {
    await t.test(what, async () => {
      const p = page({ running: true, ...options });
      p.vorbisBroken = !decodes;
      await p.ready();
      p.audio.play(0, 'click', false, 1);
      p.audio.play(1, 'voice', false, 1);  // decoding at the same time
      for (let i = 0; i < 6; ++i) await flush();
      assert.deepStrictEqual(p.fetched.filter((u) => u !== 'sounds/manifest.json'), fetched);
      assert.strictEqual(p.audio.stats().format, format);
      assert.deepStrictEqual(FakeContext.last.started.map((s) => s.clip), ['click', 'voice'], 'both play');
      assert.deepStrictEqual(p.audio.stats().failed, []);
      assert.deepStrictEqual(p.audio.takeReports(),
        decodes ? [] : ['Sound "click" does not decode as Ogg Vorbis here; playing the MP3 copies']);
      // The music streams from the same format.
      p.audio.play(2, 'music', true, 1);
      assert.ok(p.elements[0].src.endsWith(format === 'mp3' ? 'music.mp3' : 'music.ogg'), p.elements[0].src);
    });
  }
  await t.test('a clip without a copy still fails once, with the reason', async () => {
    const p = await page({ running: true, playsVorbis: false }).ready();
    p.audio.play(0, 'broken', false, 1);
    for (let i = 0; i < 4; ++i) await flush();
    assert.deepStrictEqual(p.audio.takeReports(), ['Sound "broken" is silent: bad data']);
  });
});
