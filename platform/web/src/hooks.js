// Questions the page and its tests may ask the running game (see platform/web/README.md).
Module['sprinkles'] = {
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
    var bytes = lengthBytesUTF8(key) + 1;
    var p = Module['_malloc'](bytes);
    stringToUTF8(key, p, bytes);
    var text = UTF8ToString(Module['_sprinkles_pref'](p));
    Module['_free'](p);
    return text;
  },
  // The page's input as the game is told it: {tilt (g, left negative), down, x, y (canvas pixels)}.
  input: function () {
    var p = Module['_malloc'](16);
    Module['_sprinkles_input_state'](p);
    var out = { tilt: HEAPF32[p >> 2], down: HEAPF32[(p >> 2) + 1] !== 0,
                x: HEAPF32[(p >> 2) + 2], y: HEAPF32[(p >> 2) + 3] };
    Module['_free'](p);
    return out;
  },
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
