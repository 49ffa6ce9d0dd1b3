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
