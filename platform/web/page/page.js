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
