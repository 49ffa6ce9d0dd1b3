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
};
