// Questions the page and its tests may ask the running game (see platform/web/README.md).
function sprinklesWithString(text, fn) {
  var bytes = lengthBytesUTF8(text) + 1;
  var p = Module['_malloc'](bytes);
  stringToUTF8(text, p, bytes);
  try { return fn(p); } finally { Module['_free'](p); }
}

Module['sprinkles'] = {
  // Paused, the page draws but only runSteps moves the game (a test driver's frame-by-frame runs).
  pause: function (paused) { Module['_sprinkles_set_paused'](paused ? 1 : 0); },
  // Runs n steps at once, as fast as they go; returns the milliseconds they took.
  runSteps: function (n) { return Module['_sprinkles_run_steps'](n); },
  // Loads a scene of the catalogue by name at the end of the next step; false if it has none.
  loadScene: function (name) {
    return sprinklesWithString(name, function (p) { return Module['_sprinkles_load_scene'](p) !== 0; });
  },
  // The name of the scene on screen ("" before the first one).
  scene: function () { return UTF8ToString(Module['_sprinkles_scene']()); },
  // Simulation steps run so far (60 a second).
  steps: function () { return Module['_sprinkles_steps'](); },
  // The game's debug log from line `from` on.
  log: function (from) {
    var n = Module['_sprinkles_log_count']();
    var out = [];
    for (var i = from || 0; i < n; ++i) out.push(UTF8ToString(Module['_sprinkles_log_line'](i)));
    return out;
  },
  // A saved setting as the game holds it: "i:3", "f:0.5", "s:text", or "" when it has none.
  pref: function (key) {
    return sprinklesWithString(key, function (p) { return UTF8ToString(Module['_sprinkles_pref'](p)); });
  },
  // Writes every setting still waiting to be written (before another tab takes the game over);
  // returns how many could not be.
  writeSettings: function () { return Module['_sprinkles_write_settings'](); },
  // The page's input as the game is told it: {tilt (g, left negative), down, x, y (canvas pixels)}.
  input: function () {
    var p = Module['_malloc'](16);
    Module['_sprinkles_input_state'](p);
    var out = { tilt: HEAPF32[p >> 2], down: HEAPF32[(p >> 2) + 1] !== 0,
                x: HEAPF32[(p >> 2) + 2], y: HEAPF32[(p >> 2) + 3] };
    Module['_free'](p);
    return out;
  },
  // Bytes of the game's WebAssembly memory (it grows as scenes need it, and never shrinks).
  memoryBytes: function () { return HEAP8.length; },
  // Where the first active object of that name is, in the page's CSS pixels ({x, y}), or null:
  // the point a finger would tap (pass it to a touch or mouse event as clientX/clientY).
  pagePoint: function (name) {
    var bytes = lengthBytesUTF8(name) + 1;
    var p = Module['_malloc'](bytes + 8);
    stringToUTF8(name, p + 8, bytes);
    var found = Module['_sprinkles_screen_point'](p + 8, p);
    var x = HEAPF32[p >> 2], y = HEAPF32[(p >> 2) + 1];
    Module['_free'](p);
    if (!found) return null;
    var canvas = document.getElementById('canvas');
    var rect = canvas.getBoundingClientRect();
    return { x: rect.left + x * rect.width / canvas.width, y: rect.top + y * rect.height / canvas.height };
  },
};
