// The page around the game: the Module the game's script reads, the offline cache and the move
// to full screen in landscape on a phone's first touch.
var Module = {
  canvas: document.getElementById('canvas'),
  // The sounds are Ogg Vorbis with MP3 copies for browsers without Vorbis (Safari before 17).
  playsVorbis: !!(window.Audio && new Audio().canPlayType('audio/ogg; codecs="vorbis"')),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  onRuntimeInitialized: function () { document.body.classList.add('running'); },
  // The game's own exit button: a page cannot close itself, so it says goodbye and a tap starts
  // the game again.
  onGameEnded: function () {
    var bye = document.getElementById('bye');
    bye.style.display = 'flex';
    bye.addEventListener('click', function () { location.reload(); });
  },
};

// The game's files are kept by a service worker, so the page opens without a connection once it
// has been loaded (and can be installed as an app). Browsers allow one only on https and on this
// machine's own addresses. It is registered once the main menu is on screen (or after a minute,
// for a build that starts elsewhere), so the offline copy never competes with the game's start;
// it takes what the page has fetched by then from the browser's cache (sw.js).
if ('serviceWorker' in navigator && window.isSecureContext) {
  (function () {
    var started = Date.now();
    var watch = setInterval(function () {
      var game = Module.sprinkles;
      var menu = game && game.scene && game.scene() === '0_0_Main_Scene';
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
