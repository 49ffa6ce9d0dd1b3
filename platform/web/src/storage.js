// The browser's localStorage for the saved settings (web/local_storage.hpp). Every call is
// synchronous; a browser that keeps nothing for the page throws on access, which is reported.
mergeInto(LibraryManager.library, {
  $sprinklesStorage: {
    // The store, or null with the reason in `why`.
    open: function () {
      try {
        var s = window.localStorage;
        if (!s) { sprinklesStorage.why = 'this browser has no local storage'; return null; }
        s.length;  // reading it is where a blocked store throws
        sprinklesStorage.why = '';
        return s;
      } catch (e) {
        sprinklesStorage.why = 'the browser keeps no saved settings for this page (' + e.name + ')';
        return null;
      }
    },
    why: '',
    text: function (s) { return s === null || s === undefined ? 0 : allocateUTF8(String(s)); },
  },

  sprinkles_storage_problem__deps: ['$sprinklesStorage'],
  sprinkles_storage_problem: function () {
    return sprinklesStorage.open() ? 0 : sprinklesStorage.text(sprinklesStorage.why);
  },

  sprinkles_storage_keys__deps: ['$sprinklesStorage'],
  sprinkles_storage_keys: function () {
    var s = sprinklesStorage.open();
    if (!s) return 0;
    var keys = [];
    for (var i = 0; i < s.length; ++i) keys.push(s.key(i));
    return sprinklesStorage.text(JSON.stringify(keys));
  },

  sprinkles_storage_get__deps: ['$sprinklesStorage'],
  sprinkles_storage_get: function (key) {
    var s = sprinklesStorage.open();
    return s ? sprinklesStorage.text(s.getItem(UTF8ToString(key))) : 0;
  },

  sprinkles_storage_set__deps: ['$sprinklesStorage'],
  sprinkles_storage_set: function (key, value) {
    var s = sprinklesStorage.open();
    if (!s) return sprinklesStorage.text(sprinklesStorage.why);
    try {
      s.setItem(UTF8ToString(key), UTF8ToString(value));
      return 0;
    } catch (e) {
      return sprinklesStorage.text(e.name === 'QuotaExceededError' ? 'the page\'s storage is full' : String(e));
    }
  },

  sprinkles_storage_remove__deps: ['$sprinklesStorage'],
  sprinkles_storage_remove: function (key) {
    var s = sprinklesStorage.open();
    if (!s) return sprinklesStorage.text(sprinklesStorage.why);
    try {
      s.removeItem(UTF8ToString(key));
      return 0;
    } catch (e) {
      return sprinklesStorage.text(String(e));
    }
  },
});
