// Downloads for the game (web/fetch_http.hpp) over the page's fetch, and the cross-promotion
// cache folder kept in IndexedDB (Emscripten's IDBFS) across visits.
mergeInto(LibraryManager.library, {
  $sprinklesHttp: { next: 1, requests: {} },

  sprinkles_http_start__deps: ['$sprinklesHttp'],
  sprinkles_http_start: function (urlPtr, maxBytes, connectMs, totalMs) {
    var url = UTF8ToString(urlPtr);
    var id = sprinklesHttp.next++;
    var r = { done: false, status: 0, bytes: null, error: '', answered: false, ctl: null, timers: [] };
    sprinklesHttp.requests[id] = r;
    var finish = function (status, bytes, error) {
      if (r.done) return;
      r.done = true;
      r.status = status;
      r.bytes = bytes;
      r.error = error;
      r.timers.forEach(clearTimeout);
      if (error && r.ctl) r.ctl.abort();
    };
    if (!/^https?:\/\/[^\/?#]/i.test(url)) {
      finish(0, null, 'only http and https addresses are downloaded');
      return id;
    }
    var ctl = typeof AbortController === 'function' ? new AbortController() : null;
    r.ctl = ctl;
    r.timers.push(setTimeout(function () {
      if (!r.answered) finish(0, null, 'Connection timed out after ' + connectMs + ' milliseconds');
    }, connectMs));
    r.timers.push(setTimeout(function () {
      finish(r.status, null, 'Operation timed out after ' + totalMs + ' milliseconds');
    }, totalMs));
    fetch(url, { signal: ctl ? ctl.signal : undefined, redirect: 'follow', credentials: 'omit', cache: 'no-store' })
      .then(function (resp) {
        r.answered = true;
        r.status = resp.status;
        if (!/^https?:/i.test(resp.url || url)) return finish(resp.status, null, 'only http and https addresses are downloaded');
        if (!resp.ok) return finish(resp.status, null, 'HTTP ' + resp.status);
        var declared = Number(resp.headers.get('Content-Length'));
        var tooLarge = 'the answer is larger than ' + maxBytes + ' bytes';
        if (declared > maxBytes) return finish(resp.status, null, tooLarge);
        if (!resp.body || !resp.body.getReader) {
          return resp.arrayBuffer().then(function (b) {
            if (b.byteLength > maxBytes) finish(resp.status, null, tooLarge);
            else finish(resp.status, new Uint8Array(b), '');
          });
        }
        var reader = resp.body.getReader();
        var chunks = [];
        var total = 0;
        var pump = function () {
          return reader.read().then(function (part) {
            if (r.done) return;
            if (part.done) {
              var all = new Uint8Array(total);
              var at = 0;
              chunks.forEach(function (c) { all.set(c, at); at += c.length; });
              return finish(resp.status, all, '');
            }
            total += part.value.length;
            if (total > maxBytes) return finish(resp.status, null, tooLarge);
            chunks.push(part.value);
            return pump();
          });
        };
        return pump();
      })
      .catch(function (e) {
        finish(r.status, null, (e && e.name === 'AbortError') ? 'the download was stopped' : 'Failed to fetch ' + url);
      });
    return id;
  },

  sprinkles_http_done__deps: ['$sprinklesHttp'],
  sprinkles_http_done: function (id) {
    var r = sprinklesHttp.requests[id];
    return r && r.done ? 1 : 0;
  },
  sprinkles_http_status__deps: ['$sprinklesHttp'],
  sprinkles_http_status: function (id) {
    var r = sprinklesHttp.requests[id];
    return r ? r.status : 0;
  },
  sprinkles_http_size__deps: ['$sprinklesHttp'],
  sprinkles_http_size: function (id) {
    var r = sprinklesHttp.requests[id];
    return r && r.bytes ? r.bytes.length : 0;
  },
  sprinkles_http_copy__deps: ['$sprinklesHttp'],
  sprinkles_http_copy: function (id, to) {
    var r = sprinklesHttp.requests[id];
    if (r && r.bytes) HEAPU8.set(r.bytes, to);
  },
  sprinkles_http_error__deps: ['$sprinklesHttp'],
  sprinkles_http_error: function (id) {
    var r = sprinklesHttp.requests[id];
    return r && r.error ? allocateUTF8(r.error) : 0;
  },
  sprinkles_http_drop__deps: ['$sprinklesHttp'],
  sprinkles_http_drop: function (id) {
    var r = sprinklesHttp.requests[id];
    if (!r) return;
    if (!r.done) {
      r.done = true;
      r.timers.forEach(clearTimeout);
      if (r.ctl) r.ctl.abort();
    }
    delete sprinklesHttp.requests[id];
  },

  sprinkles_http_page_parameter: function (namePtr) {
    try {
      var v = new URLSearchParams(window.location.search).get(UTF8ToString(namePtr));
      return v === null ? 0 : allocateUTF8(v);
    } catch (e) {
      return 0;
    }
  },

  // The folder is mounted on IndexedDB and read back before the game starts; a browser that keeps
  // nothing for the page starts the game with an empty folder.
  $sprinklesPromoCache: { mounted: false, saving: false, again: false },
  sprinkles_promo_cache_restore__deps: ['$sprinklesPromoCache', '$IDBFS', '$FS'],
  sprinkles_promo_cache_restore: function (folderPtr, ready) {
    var folder = UTF8ToString(folderPtr);
    var go = function () { getWasmTableEntry(ready)(); };
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
      sprinklesPromoCache.mounted = true;
    } catch (e) {
      go();
      return;
    }
    FS.syncfs(true, function (err) {
      if (err) console.log('SelfCrossPromo: the cache could not be read back from the page\'s storage');
      go();
    });
  },
  sprinkles_promo_cache_save__deps: ['$sprinklesPromoCache', '$FS'],
  sprinkles_promo_cache_save: function () {
    var c = sprinklesPromoCache;
    if (!c.mounted) return;
    if (c.saving) { c.again = true; return; }
    c.saving = true;
    FS.syncfs(false, function () {
      c.saving = false;
      if (c.again) { c.again = false; _sprinkles_promo_cache_save(); }
    });
  },
});
