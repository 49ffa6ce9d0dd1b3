// The page's input for the game: pointer events (the primary pointer only; mouse, touch and pen),
// the keyboard's back and tilt keys, the browser's back gesture, focus loss and the device's
// motion. Each event is handed at once to the game's input (web/page_input.hpp), which keeps it
// for the next step.
mergeInto(LibraryManager.library, {
  sprinkles_install_input__deps: ['sprinkles_web_pointer', 'sprinkles_web_key', 'sprinkles_web_blur',
                                  'sprinkles_web_motion', 'sprinkles_web_gesture', 'sprinkles_web_accept'],
  sprinkles_install_input: function () {
    var canvas = document.getElementById('canvas');
    if (!canvas) return;
    var DOWN = 0, MOVE = 1, UP = 2;
    var MOUSE = 0, FINGER = 1;

    // Pointer positions in the canvas's pixels (its backing store), which the game draws into.
    function send(type, e) {
      var rect = canvas.getBoundingClientRect();
      var sx = rect.width > 0 ? canvas.width / rect.width : 1;
      var sy = rect.height > 0 ? canvas.height / rect.height : 1;
      _sprinkles_web_pointer(type, e.pointerType === 'mouse' ? MOUSE : FINGER, e.pointerId,
                             (e.clientX - rect.left) * sx, (e.clientY - rect.top) * sy);
    }
    canvas.addEventListener('pointerdown', function (e) {
      if (!e.isPrimary || (e.pointerType === 'mouse' && e.button !== 0)) return;
      // Moves and the release keep coming while the finger is outside the canvas.
      try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
      send(DOWN, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function (e) {
      if (e.isPrimary) send(MOVE, e);
    });
    var lift = function (e) {
      if (!e.isPrimary || (e.pointerType === 'mouse' && e.type === 'pointerup' && e.button !== 0)) return;
      send(UP, e);
    };
    canvas.addEventListener('pointerup', lift);
    // The browser took the touch over (a system gesture): it ends where it was.
    canvas.addEventListener('pointercancel', lift);
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

    // The first touch: the moment a browser lets sound start and, on iOS, motion be asked for.
    var gestured = false;
    var gesture = function () {
      if (gestured) return;
      gestured = true;
      _sprinkles_web_gesture();
      if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function') {
        DeviceMotionEvent.requestPermission().then(function (state) {
          console.log('Tilt permission: ' + state);
        }, function (err) {
          console.log('Tilt permission could not be asked: ' + err);
        });
      }
    };
    // pointerup and touchend count as a user's gesture for every browser; pointerdown not on iOS.
    canvas.addEventListener('pointerup', gesture);
    canvas.addEventListener('touchend', gesture);
    window.addEventListener('keydown', gesture);

    var KEYS = { 'ArrowLeft': 1, 'ArrowRight': 2, 'KeyA': 3, 'KeyD': 4 };
    var key = function (down) {
      return function (e) {
        if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') {
          if (down && !e.repeat) _sprinkles_web_key(0, 1);
          e.preventDefault();
          return;
        }
        // Enter or Space presses the privacy card's Accept, unless a control of the page has
        // the focus (it takes its own keys).
        if (e.key === 'Enter' || e.key === ' ') {
          var target = e.target;
          if (target !== canvas && target !== document.body && target !== document.documentElement) return;
          if (down && !e.repeat && _sprinkles_web_accept()) e.preventDefault();
          return;
        }
        var code = KEYS[e.code];
        if (code === undefined) return;
        _sprinkles_web_key(code, down ? 1 : 0);
        e.preventDefault();  // the arrows would scroll the page
      };
    };
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));

    // The browser's back button or gesture: an entry of our own in the history is stepped off
    // instead of leaving the page, counted as the back key, and put back for the next time.
    var guard = { sprinklesBack: true };
    if (!(history.state && history.state.sprinklesBack)) history.pushState(guard, '');
    window.addEventListener('popstate', function () {
      _sprinkles_web_key(0, 1);
      history.pushState(guard, '');
    });

    // A release away from the page never arrives: nothing stays held.
    window.addEventListener('blur', function () { _sprinkles_web_blur(); });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState !== 'visible') _sprinkles_web_blur();
    });

    window.addEventListener('devicemotion', function (e) {
      var a = e.accelerationIncludingGravity;
      var has = a && a.x !== null && a.y !== null;
      var angle = (screen.orientation && typeof screen.orientation.angle === 'number')
                      ? screen.orientation.angle : (window.orientation || 0);
      _sprinkles_web_motion(has ? 1 : 0, has ? a.x : 0, has ? a.y : 0, angle);
    });
  },
});
