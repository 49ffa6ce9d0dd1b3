// The browser's side of the device services (web/device_services.hpp).
mergeInto(LibraryManager.library, {
  $sprinklesDevice: {
    wakeLock: null,   // the screen's wake lock while the game asks for one
    wantAwake: false,
    pictures: {},     // screenshot path -> Promise of its PNG Blob
  },

  sprinkles_open_url__deps: ['$sprinklesDevice'],
  sprinkles_open_url: function (url) {
    // A new tab, cut off from the game's page. ('noopener' would do that too, but then the
    // browser answers null whether it opened the tab or blocked it.)
    var w = window.open(UTF8ToString(url), '_blank');
    if (!w) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
  },

  sprinkles_online: function () {
    return (typeof navigator.onLine === 'boolean' ? navigator.onLine : true) ? 1 : 0;
  },

  sprinkles_language: function () {
    return allocateUTF8(navigator.language || '');
  },

  sprinkles_device_memory: function () {
    return typeof navigator.deviceMemory === 'number' ? navigator.deviceMemory : -1;
  },

  sprinkles_keep_awake__deps: ['$sprinklesDevice'],
  sprinkles_keep_awake: function (on) {
    var d = sprinklesDevice;
    d.wantAwake = !!on;
    if (!('wakeLock' in navigator)) return 0;
    var request = function () {
      if (!d.wantAwake || d.wakeLock || document.visibilityState !== 'visible') return;
      navigator.wakeLock.request('screen').then(function (lock) {
        d.wakeLock = lock;
        lock.addEventListener('release', function () { if (d.wakeLock === lock) d.wakeLock = null; });
        if (!d.wantAwake) lock.release();
      }, function (err) { console.log('The screen could not be kept on: ' + err); });
    };
    if (!d.listening) {
      // The browser drops the lock whenever the page is hidden; it is asked for again on return.
      d.listening = true;
      document.addEventListener('visibilitychange', request);
    }
    if (on) request();
    else if (d.wakeLock) { d.wakeLock.release(); d.wakeLock = null; }
    return 1;
  },

  sprinkles_capture__deps: ['$sprinklesDevice'],
  sprinkles_capture: function (path) {
    var canvas = document.getElementById('canvas');
    if (!canvas || !canvas.toBlob) return 0;
    var name = UTF8ToString(path);
    sprinklesDevice.pictures[name] = new Promise(function (resolve) {
      canvas.toBlob(function (blob) { resolve(blob); }, 'image/png');
    });
    return 1;
  },

  sprinkles_share__deps: ['$sprinklesDevice'],
  sprinkles_share: function (path, text) {
    var name = UTF8ToString(path);
    var message = UTF8ToString(text);
    var picture = sprinklesDevice.pictures[name];
    if (!picture) return 0;
    delete sprinklesDevice.pictures[name];
    var fileName = name.split('/').pop() || 'picture.png';
    picture.then(function (blob) {
      if (!blob) { console.log('The picture could not be made'); return; }
      var file = new File([blob], fileName, { type: 'image/png' });
      if (navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file], text: message }).catch(function (err) {
          console.log('Sharing stopped: ' + err);
        });
        return;
      }
      // No share sheet: the picture is downloaded instead.
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = fileName;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    });
    var probe = new File([new Uint8Array(1)], fileName, { type: 'image/png' });
    return navigator.canShare && navigator.canShare({ files: [probe] }) ? 2 : 1;
  },
});
