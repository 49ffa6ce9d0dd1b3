// The browser's side of the main loop and the entry point (main_loop.cpp, web_main.cpp).
mergeInto(LibraryManager.library, {
  // The canvas's size on screen in device pixels (at most two per CSS pixel); its backing store is
  // set to it.
  sprinkles_fit_canvas: function (width, height) {
    var canvas = document.getElementById('canvas');
    if (!canvas) {
      HEAP32[width >> 2] = 0;
      HEAP32[height >> 2] = 0;
      return;
    }
    // Beyond two pixels per CSS pixel a phone draws far more than a child can see.
    var ratio = Math.min(window.devicePixelRatio || 1, 2);
    var w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
  },

  // What covers the game (page.js): 0 nothing, 1 the prompt to turn the phone, 2 the card that
  // says the game is played in another tab of this browser.
  sprinkles_page_covered: function () {
    return Module['playedElsewhere'] ? 2 : Module['pageCovered'] ? 1 : 0;
  },

  // The game hides the pointer's cursor in some scenes.
  sprinkles_show_cursor: function (shown) {
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.style.cursor = shown ? 'auto' : 'none';
  },

  // The page's own goodbye (page.js), when it has one.
  sprinkles_game_ended: function () {
    if (typeof Module['onGameEnded'] === 'function') Module['onGameEnded']();
  },

  // What the game says (a caption, the privacy card's words), into the page's live region for a
  // screen reader. The same words again are read again: the region is emptied first.
  sprinkles_announce: function (text) {
    var region = document.getElementById('said');
    if (!region) return;
    var words = UTF8ToString(text);
    region.textContent = '';
    setTimeout(function () { region.textContent = words; }, 50);
  },

  sprinkles_console_line: function (line) {
    console.log(UTF8ToString(line));
  },

  // The page address's ?seed=N (malloc'd), or 0 when it has none.
  sprinkles_seed_parameter: function () {
    var seed = new URLSearchParams(window.location.search).get('seed');
    return seed ? allocateUTF8(seed) : 0;
  },
});
