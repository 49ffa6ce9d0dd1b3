// The page around the game: the Module the game's script reads, the offline cache and the move
// to full screen in landscape on a phone's first touch.
var Module = {
  canvas: document.getElementById('canvas'),
  // The sounds are Ogg Vorbis with MP3 copies for browsers without Vorbis (Safari before 17).
  playsVorbis: !!(window.Audio && new Audio().canPlayType('audio/ogg; codecs="vorbis"')),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  onRuntimeInitialized: function () {
    document.body.classList.add('running');
    document.body.classList.remove('failed');  // it started after all
  },
  // The game could not start, or stopped: the wasm did not come, the browser cannot run it, or
  // the game's module gave up.
  onAbort: function (what) {
    console.warn('The game stopped: ' + what);
    showFailure(document.body.classList.contains('running') ? 'Oh no, the game stopped.'
                                                            : 'The game could not be loaded. Check the connection and try again.');
  },
  // The game's own exit button: a page cannot close itself, so it says goodbye and a tap starts
  // the game again.
  onGameEnded: function () {
    var bye = document.getElementById('bye');
    bye.style.display = 'flex';
    bye.addEventListener('click', function () { location.reload(); });
  },
};

// The loading bar (index.html) fills with the bytes of the game's program (sprinkles.wasm) as they
// arrive: its download is watched through the page's fetch, the one the game's script makes, and
// handed on unchanged (the browser still compiles it while it downloads). The build writes the
// program's size below; without it a response sent uncompressed gives its own length.
(function () {
  var kWasmBytes = 0 /* sprinkles.wasm bytes */;
  var box = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  if (!box || !fill || !window.fetch || !window.ReadableStream || !window.Response) return;
  var shown = 0;
  function show(part) {
    var percent = Math.max(shown, Math.min(100, Math.floor(part * 100)));
    if (percent === shown) return;
    shown = percent;
    fill.style.width = (97.2 * percent) / 100 + '%';  // the trough's inside, as in the scene
    box.setAttribute('aria-valuenow', String(percent));
  }
  var pageFetch = window.fetch;
  window.fetch = function (input) {
    var address = typeof input === 'string' ? input : input && input.url;
    var answer = pageFetch.apply(this, arguments);
    if (!address || !/(^|\/)sprinkles\.wasm(\?|$)/.test(address)) return answer;
    window.fetch = pageFetch;  // only the program's own download is watched
    return answer.then(function (response) {
      if (!response.ok || !response.body) return response;
      var plain = !response.headers.get('Content-Encoding') && Number(response.headers.get('Content-Length'));
      var total = kWasmBytes || plain || 0;
      var got = 0;
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function (out) {
          return reader.read().then(function (r) {
            if (r.done) {
              show(1);
              out.close();
              return;
            }
            got += r.value.byteLength;
            if (total) show(got / total);
            out.enqueue(r.value);
          });
        },
        cancel: function (why) { return reader.cancel(why); },
      });
      return new Response(counted, { status: response.status, statusText: response.statusText,
                                     headers: response.headers });
    });
  };
})();

// When the game cannot start, the page says so in one line under a donut and offers to try again
// (a reload) instead of "Loading..." for good.
function showFailure(why) {
  if (document.body.classList.contains('failed')) return;  // the first reason is the one shown
  document.getElementById('failed-why').textContent = why;
  document.body.classList.add('failed');
  document.getElementById('retry').focus();
}
document.getElementById('retry').addEventListener('click', function () { location.reload(); });
if (typeof WebAssembly !== 'object') {
  showFailure('This browser cannot run the game: it has no WebAssembly. Try a newer browser.');
}
// A wasm download cut off by the network rejects a promise nobody waits on in the game's script
// (no abort follows): before the game runs, that is the start that failed.
window.addEventListener('unhandledrejection', function (e) {
  if (document.body.classList.contains('running')) return;
  var why = String(e.reason && (e.reason.message || e.reason));
  if ((e.reason instanceof TypeError && /fetch|network|load/i.test(why)) || /wasm|WebAssembly/i.test(why)) {
    showFailure('The game could not be loaded. Check the connection and try again.');
  }
});
// The game's script itself did not come (a script's load error reaches only a capturing listener).
window.addEventListener('error', function (e) {
  if (e.target && e.target.tagName === 'SCRIPT' && /sprinkles\.js$/.test(e.target.src)) {
    showFailure('The game could not be loaded. Check the connection and try again.');
  }
}, true);

// The game's files are kept by a service worker, so the page opens without a connection once it
// has been loaded (and can be installed as an app). Browsers allow one only on https and on this
// machine's own addresses. It is registered once the main menu is on screen (or after a minute,
// for a build that starts elsewhere), so the offline copy never competes with the game's start;
// it takes what the page has fetched by then from the browser's cache (sw.js).
if ('serviceWorker' in navigator && window.isSecureContext) {
  (function () {
    var started = Date.now();
    var watch = setInterval(function () {
      var running = document.body.classList.contains('running');  // the game's program is ready
      var menu = running && Module.sprinkles && Module.sprinkles.scene() === '0_0_Main_Scene';
      if (!menu && Date.now() - started < 60000) return;
      clearInterval(watch);
      // The offline copy keeps the sounds in the format this browser plays.
      navigator.serviceWorker.register('sw.js?sounds=' + (Module.playsVorbis ? 'ogg' : 'mp3')).catch(function (err) {
        console.log('No offline copy of the game: ' + err);
      });
    }, 250);
  })();
}

// Held upright, a phone shows the prompt to turn it instead of a squeezed game (page.css), and
// the game waits behind it as it does on a hidden page: the loop reads Module.pageCovered each
// frame, stops its real-time steps and silences the sound until the phone is turned back.
(function () {
  var upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  function show() {
    document.body.classList.toggle('upright', upright.matches);
    Module.pageCovered = upright.matches;
  }
  if (upright.addEventListener) upright.addEventListener('change', show);
  else upright.addListener(show);  // Safari before 14
  show();
})();

// A phone in a browser tab: the first touch makes the game full screen and, where the browser
// allows it, keeps the screen in landscape.
document.getElementById('canvas').addEventListener('pointerup', function first(e) {
  if (e.pointerType !== 'touch') return;
  this.removeEventListener('pointerup', first);
  var root = document.documentElement;
  if (!document.fullscreenElement && root.requestFullscreen && !matchMedia('(display-mode: fullscreen)').matches) {
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () { /* the browser said no: the page still fills its window */ });
  }
});

// One game across the tabs of this browser. Each tab's game holds the saved settings in memory,
// so two playing at once would write over each other's coins. Only the tab holding the lock
// "sprinkles.game" (Web Locks; where they are missing, a word on a BroadcastChannel of that name)
// runs the game's program; another shows a card with a button to play there. Pressing it asks
// the playing tab to let go: that one writes every setting still waiting, stops (no steps, no
// sound) behind the same card and releases the lock; only then does the game start here, so it
// reads the settings as the other tab left them. A tab that played before starts afresh (a
// reload): what it held in memory is out of date.
(function () {
  var kName = 'sprinkles.game';
  var locks = navigator.locks && navigator.locks.request ? navigator.locks : null;
  var channel = window.BroadcastChannel ? new BroadcastChannel(kName) : null;
  var card = document.getElementById('elsewhere');
  var button = document.getElementById('play-here');
  var playing = false;
  var ran = false;         // the game's program has been started in this page
  var release = null;      // lets go of the lock
  var waiting = null;      // the timer of a take-over without Web Locks

  function play() {
    if (playing) return;
    playing = true;
    if (ran) {
      location.reload();
      return;
    }
    ran = true;
    document.body.classList.remove('elsewhere');
    var script = document.createElement('script');
    script.src = 'sprinkles.js';
    script.async = true;
    document.body.appendChild(script);
  }

  function showCard() {
    button.disabled = false;
    document.body.classList.add('elsewhere');
    button.focus();
  }

  // Another tab takes the game: everything is written and the game stops before the lock goes.
  function handOver() {
    if (!playing) return;
    playing = false;
    Module.playedElsewhere = true;  // the loop runs no more steps and the sound is silent
    if (Module.sprinkles) {
      var unwritten = Module.sprinkles.writeSettings();
      if (unwritten) console.log(unwritten + ' saved settings could not be written before the game moved');
    }
    showCard();
    if (release) release();
    release = null;
    if (channel) channel.postMessage('released');
  }

  // Holds the lock from now until another tab takes the game.
  function hold() {
    return new Promise(function (resolve) {
      release = resolve;
      play();
    });
  }

  if (channel) {
    channel.onmessage = function (e) {
      if (e.data === 'take') handOver();
      else if (e.data === 'who' && playing) channel.postMessage('here');
      else if (e.data === 'here' && !playing && !ran && waiting) {
        clearTimeout(waiting);
        waiting = null;
        showCard();
      } else if (e.data === 'released' && waiting && button.disabled) {
        clearTimeout(waiting);
        waiting = null;
        play();
      }
    };
  }

  button.addEventListener('click', function () {
    button.disabled = true;
    if (locks) {
      // Granted once the playing tab has let go (or was closed).
      locks.request(kName, hold);
      if (channel) channel.postMessage('take');
    } else if (channel) {
      channel.postMessage('take');
      waiting = setTimeout(play, 1500);  // no answer: the other tab has gone
    } else {
      play();
    }
  });

  if (locks) {
    locks.request(kName, { ifAvailable: true }, function (lock) {
      if (!lock) {
        showCard();
        return null;
      }
      return hold();
    }).catch(function (err) {
      console.log('No lock for the game (' + err + '): it plays in this tab');
      play();
    });
  } else if (channel) {
    // Without Web Locks: a tab that plays answers; without an answer soon, this one plays.
    waiting = setTimeout(function () {
      waiting = null;
      play();
    }, 300);
    channel.postMessage('who');
  } else {
    play();
  }
})();
