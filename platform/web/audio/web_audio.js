// The game's sound on Web Audio: the browser half of the web mixer backend (web_audio.cpp calls
// in here through EM_JS). Linked in front of the game's module with --pre-js, and loadable by node
// for the unit tests (they hand in a fake AudioContext).
//
// - The clips' lengths and files come from sounds/manifest.json, written when the sounds are made:
//   decoding is asynchronous, but the engine needs a clip's length the moment it plays.
// - Short clips are fetched and decoded on first use and kept while memory allows (least recently
//   used ones go first); a play asked for before its clip is decoded starts late, at the point the
//   clip would have reached, so sounds stay in time with the game.
// - Long clips (the music) are streamed from an <audio> element through a MediaElementSource.
// - A browser starts audio suspended until the first tap or key; every gesture until then resumes
//   it. While it is not running, one-shots are dropped (they would all burst out at the first tap)
//   and loops wait to start.
// - Every clip is Ogg Vorbis, most with an MP3 copy: a browser that cannot play Vorbis (Safari
//   before 17) plays the copies, as does one whose first Vorbis decode fails.
// - A hidden page is silent: the game's frames stop there, its loops must not go on for ever. So
//   is a page whose prompt to turn the phone covers the game (the loop calls setCovered).

// eslint-disable-next-line no-unused-vars
var SprinklesAudio = (function () {
  'use strict';

  // Decoded sound kept at most, in bytes of samples; the music is streamed and not counted.
  var kDecodedBudget = 12 * 1024 * 1024;
  // The clips are mono 22050 Hz: a context at that rate keeps their decoded samples small.
  var kSampleRate = 22050;
  var kGestures = ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'];

  function create(env) {
    // env: { AudioContext, fetch, Audio (element constructor), document, baseUrl, playsVorbis }
    var self = {
      manifest: null,  // clip -> { file, seconds, stream }
      manifestError: 'the sounds manifest has not loaded',
      context: null,
      master: null,
      channels: [],
      buffers: new Map(),  // clip -> { buffer, bytes, used } once decoded
      decoding: new Map(),  // clip -> promise of the decoded buffer (or null)
      elements: new Map(),  // streamed clip -> { element, gain }
      decodedBytes: 0,
      peakDecodedBytes: 0,
      failed: new Set(),  // clips that could not be fetched or decoded (reported once)
      paused: false,  // by the game (the listener's pause)
      hidden: false,  // the page is not shown
      covered: false,  // the page's prompt to turn the phone hides the game
      volume: 1,
      gestures: 0,
      clock: 0,  // use counter for the recently-used order
      mp3: env.playsVorbis === false,  // clips are played from their MP3 copies
    };
    // Lines for the game's debug log, taken by the module each frame.
    self.reports = [];
    function log(line) {
      self.reports.push(line);
    }

    function url(file) {
      return (env.baseUrl || 'sounds/') + file.split('/').map(encodeURIComponent).join('/');
    }

    // The file a clip is played from.
    function fileOf(clip) {
      var entry = self.manifest[clip];
      return self.mp3 && entry.mp3 ? entry.mp3 : entry.file;
    }

    self.setManifest = function (json) {
      var clips = json && json.clips;
      if (!clips || typeof clips !== 'object') {
        self.manifestError = 'the sounds manifest lists no clips';
        return false;
      }
      self.manifest = clips;
      self.manifestError = '';
      return true;
    };

    self.takeReports = function () {
      var lines = self.reports;
      self.reports = [];
      return lines;
    };

    self.loadManifest = function () {
      return env.fetch(url('manifest.json'))
        .then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.json();
        })
        .then(self.setManifest)
        .catch(function (e) {
          self.manifestError = 'the sounds manifest could not be read (' + e.message + ')';
          return false;
        });
    };

    function ensureContext() {
      if (self.context || !env.AudioContext) return self.context;
      try {
        self.context = new env.AudioContext({ sampleRate: kSampleRate, latencyHint: 'interactive' });
      } catch (e) {
        self.context = new env.AudioContext();  // a browser that will not run at that rate
      }
      self.master = self.context.createGain();
      self.master.gain.value = self.volume;
      self.master.connect(self.context.destination);
      return self.context;
    }

    function running() {
      return !!self.context && self.context.state === 'running';
    }

    function wantRunning() {
      return !self.paused && !self.hidden && !self.covered;
    }

    // Suspends or resumes the context (and the music elements) as the page and the game want.
    function settle() {
      var ctx = self.context;
      if (!ctx) return;
      if (wantRunning()) {
        if (ctx.state !== 'running' && ctx.state !== 'closed') {
          var p = ctx.resume();
          if (p && p.then) p.then(startWaiting, function () {});
        }
        startWaiting();
      } else {
        if (ctx.state === 'running') ctx.suspend();
        self.channels.forEach(function (ch) {
          if (ch && ch.element) ch.element.pause();
        });
      }
    }

    self.gesture = function () {
      self.gestures += 1;
      ensureContext();
      settle();
      if (running()) self.detachGestures();
    };

    self.attach = function () {
      var doc = env.document;
      if (!doc) return;
      kGestures.forEach(function (type) {
        doc.addEventListener(type, self.gesture, true);
      });
      doc.addEventListener('visibilitychange', function () {
        self.hidden = doc.visibilityState === 'hidden';
        settle();
      });
    };

    self.detachGestures = function () {
      var doc = env.document;
      if (!doc) return;
      kGestures.forEach(function (type) {
        doc.removeEventListener(type, self.gesture, true);
      });
    };

    // The clip's length in seconds; -1 when the manifest does not have it.
    self.clipSeconds = function (clip) {
      var entry = self.manifest && Object.prototype.hasOwnProperty.call(self.manifest, clip) && self.manifest[clip];
      return entry && entry.seconds > 0 ? entry.seconds : -1;
    };

    self.whyMissing = function (clip) {
      if (!self.manifest) return self.manifestError;
      return 'the sounds manifest has no clip ' + clip;
    };

    // Loads a clip (from the engine's first use of it): a streamed one gets its element, a short one
    // starts decoding. Returns its length, or -1.
    self.load = function (clip) {
      var seconds = self.clipSeconds(clip);
      if (seconds < 0) return -1;
      ensureContext();
      if (self.manifest[clip].stream) streamed(clip);
      else decode(clip);
      return seconds;
    };

    function streamed(clip) {
      var have = self.elements.get(clip);
      if (have) return have;
      var element = new env.Audio();
      element.preload = 'auto';
      element.src = url(fileOf(clip));
      var gain = self.context.createGain();
      self.context.createMediaElementSource(element).connect(gain);
      gain.connect(self.master);
      have = { element: element, gain: gain };
      element.addEventListener('ended', function () {
        self.channels.forEach(function (ch) {
          if (ch && ch.element === element && !element.loop) ch.active = false;
        });
      });
      self.elements.set(clip, have);
      return have;
    }

    function decode(clip) {
      var kept = self.buffers.get(clip);
      if (kept) return Promise.resolve(kept.buffer);
      if (self.decoding.has(clip)) return self.decoding.get(clip);
      var ctx = self.context;
      var file = fileOf(clip);
      var p = env.fetch(url(file))
        .then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        })
        .then(function (bytes) {
          return new Promise(function (resolve, reject) {
            // The callback form: older Safari has no promise from decodeAudioData.
            var q = ctx.decodeAudioData(bytes, resolve, reject);
            if (q && q.catch) q.catch(function () {});
          });
        })
        .then(function (buffer) {
          self.decoding.delete(clip);
          keep(clip, buffer);
          return buffer;
        })
        .catch(function (e) {
          self.decoding.delete(clip);
          var mp3 = self.manifest[clip].mp3;
          if (mp3 && file !== mp3) {
            // A browser that says it plays Vorbis and cannot: the MP3 copies from now on (clips
            // that were decoding meanwhile come here too, and try again).
            if (!self.mp3) log('Sound "' + clip + '" does not decode as Ogg Vorbis here; playing the MP3 copies');
            self.mp3 = true;
            return decode(clip);
          }
          if (!self.failed.has(clip)) {
            self.failed.add(clip);
            log('Sound "' + clip + '" is silent: ' + ((e && e.message) || 'it could not be decoded'));
          }
          return null;
        });
      self.decoding.set(clip, p);
      return p;
    }

    function inUse(clip) {
      return self.channels.some(function (ch) {
        return ch && ch.active && ch.clip === clip;
      });
    }

    function keep(clip, buffer) {
      var bytes = buffer.length * buffer.numberOfChannels * 4;
      self.buffers.set(clip, { buffer: buffer, bytes: bytes, used: ++self.clock });
      self.decodedBytes += bytes;
      // Over the budget, the least recently used clips that nothing plays go; they are decoded
      // again when next needed.
      while (self.decodedBytes > kDecodedBudget) {
        var oldest = null;
        self.buffers.forEach(function (entry, name) {
          if (name !== clip && !inUse(name) && (!oldest || entry.used < oldest.used)) oldest = { name: name, used: entry.used };
        });
        if (!oldest) break;
        self.decodedBytes -= self.buffers.get(oldest.name).bytes;
        self.buffers.delete(oldest.name);
      }
      self.peakDecodedBytes = Math.max(self.peakDecodedBytes, self.decodedBytes);
    }

    self.setChannelCount = function (count) {
      while (self.channels.length < count) self.channels.push(null);
    };

    function stopNode(ch) {
      if (ch.node) {
        ch.node.onended = null;
        try {
          ch.node.stop();
        } catch (e) {
          // never started
        }
        ch.node.disconnect();
        ch.node = null;
      }
      if (ch.element) {
        ch.element.pause();
        ch.element.currentTime = 0;
      }
    }

    self.halt = function (channel) {
      var ch = self.channels[channel];
      if (!ch) return;
      stopNode(ch);
      ch.active = false;
    };

    self.busy = function (channel) {
      var ch = self.channels[channel];
      return !!ch && ch.active;
    };

    // Starts a clip on a channel. It sounds now if the clip is ready and the context runs;
    // otherwise it waits (a loop until the context runs, anything until its clip is decoded).
    self.play = function (channel, clip, loop, volume) {
      var seconds = self.clipSeconds(clip);
      if (seconds < 0 || !ensureContext()) return false;
      self.halt(channel);
      var ch = self.channels[channel];
      if (!ch) {
        ch = self.channels[channel] = { gain: self.context.createGain(), active: false };
        ch.gain.connect(self.master);
      }
      ch.clip = clip;
      ch.loop = loop;
      ch.seconds = seconds;
      ch.gain.gain.value = volume;
      ch.active = true;
      ch.asked = self.context.currentTime;
      ch.token = (ch.token || 0) + 1;
      ch.element = null;
      if (self.manifest[clip].stream) {
        var s = streamed(clip);
        // The element sounds through its own gain; the channel's volume goes there.
        s.gain.gain.value = volume;
        s.element.loop = loop;
        s.element.currentTime = 0;
        ch.element = s.element;
        if (running()) startElement(ch);
        return true;
      }
      if (!loop && !(running() && wantRunning())) {
        ch.active = false;  // a one-shot into a silent context is not heard later
        return true;
      }
      var token = ch.token;
      var kept = self.buffers.get(clip);
      if (kept && running()) {
        kept.used = ++self.clock;
        startBuffer(ch, kept.buffer, 0);
      } else {
        decode(clip).then(function (buffer) {
          if (ch.token !== token || !ch.active) return;
          if (!buffer) {
            ch.active = false;
            return;
          }
          if (running()) startLate(ch, buffer);
        });
      }
      return true;
    };

    function startElement(ch) {
      var p = ch.element.play();
      if (p && p.catch) p.catch(function () {});  // refused before the first tap: tried again then
    }

    // A clip that became ready (or a context that began running) after its play was asked for.
    function startLate(ch, buffer) {
      var late = Math.max(0, self.context.currentTime - ch.asked);
      if (ch.loop) late = late % buffer.duration;
      else if (late >= buffer.duration - 0.02) {
        ch.active = false;
        return;
      }
      var kept = self.buffers.get(ch.clip);
      if (kept) kept.used = ++self.clock;
      startBuffer(ch, buffer, late);
    }

    function startBuffer(ch, buffer, offset) {
      var node = self.context.createBufferSource();
      node.buffer = buffer;
      node.loop = ch.loop;
      node.connect(ch.gain);
      node.onended = function () {
        if (ch.node === node) {
          ch.node = null;
          ch.active = false;
        }
      };
      ch.node = node;
      node.start(0, offset);
    }

    // What waited for a running context: loops without a node and every music element.
    function startWaiting() {
      if (!running() || !wantRunning()) return;
      self.channels.forEach(function (ch) {
        if (!ch || !ch.active) return;
        if (ch.element) {
          if (ch.element.paused) startElement(ch);
        } else if (!ch.node) {
          var kept = self.buffers.get(ch.clip);
          if (kept) startLate(ch, kept.buffer);
        }
      });
    }

    self.pause = function (channel) {
      if (channel === -1) {
        self.paused = true;
        settle();
        return;
      }
      // One channel pauses only while the game is paused: the context is suspended already.
      var ch = self.channels[channel];
      if (ch && ch.element) ch.element.pause();
    };

    self.resume = function () {
      self.paused = false;
      settle();
    };

    self.setCovered = function (covered) {
      self.covered = covered;
      settle();
    };

    self.setMasterVolume = function (volume) {
      self.volume = volume;
      if (self.master) self.master.gain.value = volume;
    };

    self.stats = function () {
      return {
        state: self.context ? self.context.state : 'none',
        format: self.mp3 ? 'mp3' : 'ogg',
        sampleRate: self.context ? self.context.sampleRate : 0,
        gestures: self.gestures,
        manifestClips: self.manifest ? Object.keys(self.manifest).length : 0,
        manifestError: self.manifestError,
        decodedClips: self.buffers.size,
        decodedBytes: self.decodedBytes,
        peakDecodedBytes: self.peakDecodedBytes,
        streams: self.elements.size,
        playing: self.channels
          .filter(function (ch) {
            return ch && ch.active;
          })
          .map(function (ch) {
            return { clip: ch.clip, sounding: !!ch.node || (!!ch.element && !ch.element.paused) };
          }),
        failed: Array.from(self.failed),
      };
    };

    return self;
  }

  return { create: create, decodedBudget: kDecodedBudget };
})();

if (typeof module !== 'undefined' && module.exports) {
  module.exports = SprinklesAudio;
} else if (typeof window !== 'undefined') {
  // The page's audio, made before the module runs so that the first tap is never missed; the
  // module waits for the manifest before main.
  window.sprinklesAudio = SprinklesAudio.create({
    AudioContext: window.AudioContext || window.webkitAudioContext,
    fetch: window.fetch.bind(window),
    Audio: window.Audio,
    document: window.document,
    baseUrl: 'sounds/',
    // The page's own answer (page.js) when it has one, so its offline copy keeps the same files.
    playsVorbis: typeof Module !== 'undefined' && 'playsVorbis' in Module ? !!Module.playsVorbis
        : !!(window.Audio && new window.Audio().canPlayType('audio/ogg; codecs="vorbis"')),
  });
  window.sprinklesAudio.attach();
  if (typeof Module !== 'undefined') {
    Module.preRun = [].concat(Module.preRun || [], function () {
      addRunDependency('sprinkles-sounds');
      window.sprinklesAudio.loadManifest().then(function () {
        removeRunDependency('sprinkles-sounds');
      });
    });
  }
}
