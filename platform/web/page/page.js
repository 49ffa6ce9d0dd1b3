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
// machine's own addresses.
if ('serviceWorker' in navigator && window.isSecureContext) {
  window.addEventListener('load', function () {
    // The offline copy keeps the sounds in the format this browser plays.
    navigator.serviceWorker.register('sw.js?sounds=' + (Module.playsVorbis ? 'ogg' : 'mp3')).catch(function (err) {
      console.log('No offline copy of the game: ' + err);
    });
  });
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
