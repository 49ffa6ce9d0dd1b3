// The page's painter: runs the draw list the game sends each frame (canvas_drawer.cpp) on the
// canvas with Canvas2D. Sprites are the game's SVGs (sprites/<name>.svg, listed in
// sprites/index.json), drawn by the browser into bitmaps at the pixel size a frame shows them at
// and kept per size and tint; texts are Comic Neue (fonts/ComicNeue-Bold.woff2) wrapped with
// measureText.
Module['sprinklesCanvas'] = (function () {
  'use strict';
  var HEADER = 8, MASK = 8, RECORD = 26;
  var FONTS = '"Comic Neue", "DejaVu Sans", sans-serif';
  var BUDGET = 48 << 20;  // bytes of bitmaps kept (sizes, tints, texts)

  var strings = [];
  var canvas = null, ctx = null;
  var frameNo = 0;

  // --- the font ------------------------------------------------------------------------------
  var fontReady = false;
  var fontCame = (function loadFont() {
    if (typeof document === 'undefined') return Promise.resolve();
    var style = document.createElement('style');
    style.textContent = '@font-face { font-family: "Comic Neue"; font-weight: bold; ' +
        'src: url("fonts/ComicNeue-Bold.woff2") format("woff2"); font-display: block; }';
    document.head.appendChild(style);
    if (document.fonts && document.fonts.load) {
      return document.fonts.load('bold 20px "Comic Neue"').then(function () {
        fontReady = true;
        dropTexts();  // those drawn in the fallback font are made again
      }, function () { fontReady = true; });
    }
    fontReady = true;
    return Promise.resolve();
  })();
  function fontOf(px) { return 'bold ' + px + 'px ' + FONTS; }

  // --- bitmaps under one budget, least recently used out first --------------------------------
  var bitmaps = new Map();  // key -> {canvas, bytes, used, name}
  var bitmapBytes = 0;
  function newCanvas(w, h) {
    w = Math.max(1, Math.ceil(w));
    h = Math.max(1, Math.ceil(h));
    if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(w, h);
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    return c;
  }
  function keep(key, c, extra) {
    var entry = {canvas: c, bytes: c.width * c.height * 4, used: frameNo};
    if (extra) for (var k in extra) entry[k] = extra[k];
    bitmaps.set(key, entry);
    bitmapBytes += entry.bytes;
    if (bitmapBytes > BUDGET) {
      // Oldest first (a Map keeps insertion order; a use moves an entry to the end).
      for (var it = bitmaps.entries(), e = it.next(); !e.done && bitmapBytes > BUDGET * 0.8; e = it.next()) {
        if (e.value[1].used >= frameNo) break;  // never what this frame draws
        bitmapBytes -= e.value[1].bytes;
        bitmaps.delete(e.value[0]);
      }
    }
    return entry;
  }
  function use(key) {
    var e = bitmaps.get(key);
    if (!e) return null;
    bitmaps.delete(key);
    bitmaps.set(key, e);
    e.used = frameNo;
    return e;
  }
  function dropTexts() {
    bitmaps.forEach(function (e, k) {
      if (k.charAt(0) === 't') {
        bitmapBytes -= e.bytes;
        bitmaps.delete(k);
      }
    });
  }

  // --- the sprites' pictures ------------------------------------------------------------------
  var listed = null;  // names with an SVG; null until the list has come
  var pictures = new Map();  // name -> {img, state: 'loading' | 'ready' | 'missing'}
  var lastSize = new Map();  // name -> {w, h, frame}: a size worth a bitmap of its own
  var listCame = (function loadList() {
    if (typeof fetch === 'undefined') return Promise.resolve();
    return fetch('sprites/index.json').then(function (r) { return r.ok ? r.json() : []; })
        .then(function (names) { listed = new Set(names); }, function () { listed = new Set(); });
  })();
  // A picture file's stamp (time and size), to see a newer download renamed over it.
  function fileStamp(name) {
    try {
      var st = FS.stat(name);
      return String(st.mtime && st.mtime.getTime ? st.mtime.getTime() : st.mtime) + '/' + st.size;
    } catch (e) {
      return '';
    }
  }
  function picture(name) {
    var p = pictures.get(name);
    if (p && p.stamp !== undefined && p.stamp !== fileStamp(name)) {
      // Replaced since it was read: forget it and its bitmaps.
      var prefix = 's' + name + '/';
      bitmaps.forEach(function (e, k) {
        if (k.lastIndexOf(prefix, 0) === 0) {
          bitmapBytes -= e.bytes;
          bitmaps.delete(k);
        }
      });
      pictures.delete(name);
      p = null;
    }
    if (p) return p;
    if (/^\/.*\.png$/.test(name)) {
      // A picture the game keeps in its data folder (a downloaded icon): read from the module's
      // file system and shown through an object address.
      var bytes = null;
      var stamp = fileStamp(name);
      try { bytes = FS.readFile(name); } catch (e) { bytes = null; }
      if (!bytes) {
        p = {state: 'missing', stamp: stamp};
      } else {
        p = {state: 'loading', img: new Image(), stamp: stamp};
        var address = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
        p.settled = new Promise(function (resolve) {
          p.img.onload = function () { p.state = 'ready'; URL.revokeObjectURL(address); resolve(); };
          p.img.onerror = function () { p.state = 'missing'; URL.revokeObjectURL(address); resolve(); };
        });
        p.img.src = address;
      }
      pictures.set(name, p);
      return p;
    }
    if (listed === null) return {state: 'loading'};
    if (!listed.has(name)) {
      p = {state: 'missing'};
      console.log('Sprite "' + name + '" has no SVG; drawing a placeholder tile');
    } else {
      p = {state: 'loading', img: new Image()};
      p.settled = new Promise(function (resolve) {
        p.img.onload = function () { p.state = 'ready'; resolve(); };
        p.img.onerror = function () { p.state = 'missing'; resolve(); };
      });
      p.img.src = 'sprites/' + encodeURIComponent(name) + '.svg';
    }
    pictures.set(name, p);
    return p;
  }

  // The placeholder for a sprite with no SVG: a soft tile with a small face, in a colour of the
  // name's own (the same colour as on the desktop, whose name hash starts from this number).
  function hueOf(name) {
    var h = BigInt('1469598103934665603'), prime = BigInt('0x100000001b3'), mask = BigInt('0xffffffffffffffff');
    var bytes = new TextEncoder().encode(name);
    for (var i = 0; i < bytes.length; ++i) h = ((h ^ BigInt(bytes[i])) * prime) & mask;
    return Number(h % BigInt(360));
  }
  function hsv(hue, s, v) {
    var c = v * s, hp = (hue / 60) % 6, x = c * (1 - Math.abs((hp % 2) - 1)), r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; } else if (hp < 2) { r = x; g = c; } else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; } else if (hp < 5) { r = x; b = c; } else { r = c; b = x; }
    var m = v - c;
    return [r + m, g + m, b + m];
  }
  function css(r, g, b, a) {
    var k = function (v) { return Math.round(Math.min(1, Math.max(0, v)) * 255); };
    return 'rgba(' + k(r) + ',' + k(g) + ',' + k(b) + ',' + (a === undefined ? 1 : Math.min(1, Math.max(0, a))) + ')';
  }
  function roundedRect(c, x, y, w, h, r) {
    r = Math.max(0, Math.min(r, Math.min(w, h) / 2));
    c.moveTo(x + w - r, y);
    c.arc(x + w - r, y + r, r, -Math.PI / 2, 0);
    c.arc(x + w - r, y + h - r, r, 0, Math.PI / 2);
    c.arc(x + r, y + h - r, r, Math.PI / 2, Math.PI);
    c.arc(x + r, y + r, r, Math.PI, 3 * Math.PI / 2);
    c.closePath();
  }
  function drawPlaceholder(c, name, w, h) {
    var rgb = hsv(hueOf(name), 0.42, 0.96), r = rgb[0], g = rgb[1], b = rgb[2];
    var m = Math.min(w, h), inset = m * 0.05;
    c.beginPath();
    roundedRect(c, inset, inset, w - 2 * inset, h - 2 * inset, m * 0.24);
    var grad = c.createLinearGradient(0, 0, 0, h);
    grad.addColorStop(0, css(r + 0.08, g + 0.08, b + 0.08));
    grad.addColorStop(1, css(r * 0.9, g * 0.9, b * 0.9));
    c.fillStyle = grad;
    c.fill();
    c.strokeStyle = css(r * 0.55, g * 0.55, b * 0.55, 0.8);
    c.lineWidth = Math.max(1, m * 0.04);
    c.stroke();
    var cx = w / 2, cy = h / 2;
    c.fillStyle = css(0.32, 0.2, 0.3, 0.9);
    c.strokeStyle = c.fillStyle;
    c.beginPath(); c.arc(cx - m * 0.15, cy - m * 0.06, m * 0.055, 0, 2 * Math.PI); c.fill();
    c.beginPath(); c.arc(cx + m * 0.15, cy - m * 0.06, m * 0.055, 0, 2 * Math.PI); c.fill();
    c.lineWidth = Math.max(1, m * 0.045);
    c.lineCap = 'round';
    c.beginPath(); c.arc(cx, cy + m * 0.02, m * 0.14, Math.PI * 0.2, Math.PI * 0.8); c.stroke();
    c.fillStyle = css(1, 0.55, 0.6, 0.45);
    c.beginPath(); c.arc(cx - m * 0.25, cy + m * 0.07, m * 0.05, 0, 2 * Math.PI); c.fill();
    c.beginPath(); c.arc(cx + m * 0.25, cy + m * 0.07, m * 0.05, 0, 2 * Math.PI); c.fill();
  }

  // The sprite over w x h pixels (rounded), its colours multiplied by (r, g, b): a bitmap made
  // at that size once the size has been asked for in two frames running, else the nearest one
  // already made (a sprite in the middle of a scale tween). Null while its SVG is loading.
  function bitmap(name, w, h, r, g, b) {
    var p = picture(name);
    if (p.state === 'loading') return null;
    w = Math.max(1, Math.round(w));
    h = Math.max(1, Math.round(h));
    var tint = (r < 0.999 || g < 0.999 || b < 0.999) ? '/' + r.toFixed(3) + ',' + g.toFixed(3) + ',' + b.toFixed(3) : '';
    var key = 's' + name + '/' + w + 'x' + h + tint;
    var e = use(key);
    if (e) return {canvas: e.canvas, exact: true};
    var seen = lastSize.get(key);
    lastSize.set(key, frameNo);
    if (seen === undefined || seen < frameNo - 1) {
      var near = nearest(name, tint, w, h);
      if (near) return {canvas: near.canvas, exact: false};
    }
    var c = newCanvas(w, h), cc = c.getContext('2d');
    if (p.state === 'ready') cc.drawImage(p.img, 0, 0, w, h);
    else drawPlaceholder(cc, name, w, h);
    if (tint) {
      // Multiply the colours, then take the picture's own alpha back.
      cc.globalCompositeOperation = 'multiply';
      cc.fillStyle = css(r, g, b);
      cc.fillRect(0, 0, w, h);
      cc.globalCompositeOperation = 'destination-in';
      if (p.state === 'ready') cc.drawImage(p.img, 0, 0, w, h);
      else drawPlaceholder(cc, name, w, h);
      cc.globalCompositeOperation = 'source-over';
    }
    keep(key, c, {name: name, tint: tint, w: w, h: h});
    return {canvas: c, exact: true};
  }
  function nearest(name, tint, w, h) {
    var best = null, bestD = Infinity;
    bitmaps.forEach(function (e) {
      if (e.name !== name || e.tint !== tint) return;
      var d = Math.abs(e.w - w) + Math.abs(e.h - h);
      if (d < bestD) { bestD = d; best = e; }
    });
    if (best) best.used = frameNo;
    return best;
  }

  // --- texts -----------------------------------------------------------------------------------
  var measurer = null;
  function measuring(px) {
    if (!measurer) measurer = newCanvas(8, 8).getContext('2d');
    measurer.font = fontOf(px);
    return measurer;
  }
  // Lines of the text wrapped at `wrap` pixels (none when <= 0): at spaces, and inside a word
  // too long for a line, as the desktop wraps.
  function wrapLines(c, text, wrap) {
    var out = [];
    var paragraphs = text.split('\n');
    for (var p = 0; p < paragraphs.length; ++p) {
      if (wrap <= 0) { out.push(paragraphs[p]); continue; }
      var words = paragraphs[p].split(' '), line = '';
      for (var i = 0; i < words.length; ++i) {
        var word = words[i];
        var tryLine = line ? line + ' ' + word : word;
        if (c.measureText(tryLine).width <= wrap) { line = tryLine; continue; }
        if (line) { out.push(line); line = ''; }
        // The word alone: split where it must.
        while (c.measureText(word).width > wrap && word.length > 1) {
          var n = word.length - 1;
          while (n > 1 && c.measureText(word.slice(0, n)).width > wrap) --n;
          out.push(word.slice(0, n));
          word = word.slice(n);
        }
        line = word;
      }
      out.push(line);
    }
    return out;
  }
  function layout(text, px, wrap, align) {
    var c = measuring(px);
    var lines = wrapLines(c, text, wrap);
    var m = c.measureText('Mg');
    var ascent = m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : px * 0.9;
    var descent = m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : px * 0.3;
    var lineH = Math.ceil(ascent + descent);
    var widths = lines.map(function (l) { return c.measureText(l).width; });
    var width = Math.max.apply(null, widths.concat([0]));
    var box = wrap > 0 ? wrap : width;
    var offsets = widths.map(function (w) { return align === 0 ? 0 : align === 2 ? box - w : (box - w) / 2; });
    return {lines: lines, widths: widths, offsets: offsets, width: width, height: lineH * lines.length,
            lineH: lineH, ascent: ascent, left: Math.min.apply(null, offsets.concat([box]))};
  }
  function paintLines(c, l, px, x, y, fill, outlineW, outline) {
    c.font = fontOf(px);
    c.textBaseline = 'alphabetic';
    c.textAlign = 'left';
    for (var i = 0; i < l.lines.length; ++i) {
      var lx = x + l.offsets[i], ly = y + i * l.lineH + l.ascent;
      if (outlineW > 0) {
        c.lineJoin = 'round';
        c.lineWidth = outlineW;
        c.strokeStyle = outline;
        c.strokeText(l.lines[i], lx, ly);
      }
      c.fillStyle = fill;
      c.fillText(l.lines[i], lx, ly);
    }
  }

  // --- drawing ---------------------------------------------------------------------------------
  var maskSets = {}, scratch = null;

  function setAffine(c, r, i) { c.setTransform(r[i], r[i + 1], r[i + 2], r[i + 3], r[i + 4], r[i + 5]); }

  // A picture over a box of |w| x |h| centred on (cx, cy), turned by rot degrees counter-clockwise,
  // mirrored by the signs of w and h.
  function drawBox(c, bm, cx, cy, w, h, rot) {
    var aw = Math.abs(w), ah = Math.abs(h);
    if (Math.abs(rot % 360) < 1e-3 && bm.exact && w > 0 && h > 0) {
      // Unturned at its own size: on whole pixels, as sharp as the bitmap.
      c.drawImage(bm.canvas, Math.round(cx - bm.canvas.width / 2), Math.round(cy - bm.canvas.height / 2));
      return;
    }
    c.translate(cx, cy);
    if (rot) c.rotate(-rot * Math.PI / 180);
    c.scale(w < 0 ? -1 : 1, h < 0 ? -1 : 1);
    c.drawImage(bm.canvas, -aw / 2, -ah / 2, aw, ah);
    c.setTransform(1, 0, 0, 1, 0, 0);
  }

  // The union of the frame's masks that reach a sorting order in one canvas the frame's size (one
  // canvas for each choice of masks; nearly always all of them reach), made again only when a mask
  // moved, came or went (the cream spreading adds hundreds of them).
  function masksFor(masks, order, w, h) {
    var chosen = [], key = '';
    for (var i = 0; i < masks.length; ++i) {
      if (order > masks[i][6] && order <= masks[i][7]) chosen.push(masks[i]);
      else key += i + ',';
    }
    var set = maskSets[key];
    if (!set) set = maskSets[key] = {canvas: null, sig: '', frame: -1};
    set.used = frameNo;
    if (set.frame === frameNo) return set.canvas;
    set.frame = frameNo;
    var sig = w + 'x' + h;
    for (var j = 0; j < chosen.length; ++j) sig += '|' + chosen[j].join(',');
    if (set.canvas && sig === set.sig) return set.canvas;
    if (!set.canvas || set.canvas.width !== w || set.canvas.height !== h) set.canvas = newCanvas(w, h);
    var mc = set.canvas.getContext('2d');
    mc.setTransform(1, 0, 0, 1, 0, 0);
    mc.clearRect(0, 0, w, h);
    var complete = true;
    for (var k = 0; k < chosen.length; ++k) {
      var m = chosen[k], bm = bitmap(strings[m[0]], Math.abs(m[3]), Math.abs(m[4]), 1, 1, 1);
      if (!bm) { complete = false; continue; }
      drawBox(mc, bm, m[1], m[2], m[3], m[4], m[5]);
    }
    set.sig = complete ? sig : '';  // made again once every mask's picture has come
    return set.canvas;
  }

  // Draws a sprite record; false when its picture has not come yet. `plain` draws it without the
  // masks (for a sprite outside the masks of a frame that has none: the same pixels).
  function drawSprite(c, r, i, masks, w, h, plain) {
    var bm = bitmap(strings[r[i + 2]], Math.abs(r[i + 5]), Math.abs(r[i + 6]), r[i + 8], r[i + 9], r[i + 10]);
    if (!bm) return false;
    var alpha = r[i + 11], mask = plain ? 0 : r[i + 12];
    if (mask === 0) {
      c.globalAlpha = alpha;
      drawBox(c, bm, r[i + 3], r[i + 4], r[i + 5], r[i + 6], r[i + 7]);
      c.globalAlpha = 1;
      return true;
    }
    // Through the masks: the sprite alone on a scratch canvas, cut by the merged masks there.
    var maskCanvas = masksFor(masks, r[i + 13], w, h);
    if (!scratch || scratch.width !== w || scratch.height !== h) scratch = newCanvas(w, h);
    var sc = scratch.getContext('2d');
    sc.setTransform(1, 0, 0, 1, 0, 0);
    var half = (Math.abs(r[i + 5]) + Math.abs(r[i + 6])) * 0.75 + 2;  // covers the turned box
    var x0 = Math.max(0, Math.floor(r[i + 3] - half)), y0 = Math.max(0, Math.floor(r[i + 4] - half));
    var x1 = Math.min(w, Math.ceil(r[i + 3] + half)), y1 = Math.min(h, Math.ceil(r[i + 4] + half));
    if (x1 <= x0 || y1 <= y0) return true;
    sc.clearRect(x0, y0, x1 - x0, y1 - y0);
    drawBox(sc, bm, r[i + 3], r[i + 4], r[i + 5], r[i + 6], r[i + 7]);
    sc.globalCompositeOperation = mask === 1 ? 'destination-in' : 'destination-out';
    sc.drawImage(maskCanvas, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
    sc.globalCompositeOperation = 'source-over';
    c.globalAlpha = alpha;
    c.drawImage(scratch, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
    c.globalAlpha = 1;
    return true;
  }

  // A run of sprites cut by the same masks (a bitten donut and all its toppings): drawn together on
  // the scratch canvas and cut once, not one scratch and one cut a sprite, which cost a donut-sized
  // composite for each topping (at a mask's soft edge the two differ by a level or so). Returns the
  // number of the record past the run.
  function drawMaskedRun(c, d, n, nCommands, base, masks, w, h, vx, vy, vw, vh) {
    var first = base + n * RECORD, mask = d[first + 12];
    var maskCanvas = masksFor(masks, d[first + 13], w, h);
    var end = n, x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (; end < nCommands; ++end) {
      var i = base + end * RECORD;
      if (d[i] !== 1 || d[i + 1] !== d[first + 1] || d[i + 12] !== mask) break;
      if (end > n && masksFor(masks, d[i + 13], w, h) !== maskCanvas) break;
      var half = (Math.abs(d[i + 5]) + Math.abs(d[i + 6])) * 0.75 + 2;  // covers the turned box
      x0 = Math.min(x0, Math.floor(d[i + 3] - half)), y0 = Math.min(y0, Math.floor(d[i + 4] - half));
      x1 = Math.max(x1, Math.ceil(d[i + 3] + half)), y1 = Math.max(y1, Math.ceil(d[i + 4] + half));
    }
    x0 = Math.max(0, x0), y0 = Math.max(0, y0), x1 = Math.min(w, x1), y1 = Math.min(h, y1);
    if (x1 <= x0 || y1 <= y0) return end;
    if (!scratch || scratch.width !== w || scratch.height !== h) scratch = newCanvas(w, h);
    var sc = scratch.getContext('2d');
    sc.setTransform(1, 0, 0, 1, 0, 0);
    sc.clearRect(x0, y0, x1 - x0, y1 - y0);
    // A cached group's still sprites come from its kept picture, as without masks.
    for (var k = n; k < end; ) {
      var r = base + k * RECORD;
      if (d[r + 1] === 0 && d[r + 14] > 0) {
        k = drawGroupRun(sc, d, k, end, base, masks, w, h, vx, vy, vw, vh, true);
        continue;
      }
      drawSprite(sc, d, r, masks, w, h, true);
      ++k;
    }
    sc.globalCompositeOperation = mask === 1 ? 'destination-in' : 'destination-out';
    sc.drawImage(maskCanvas, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
    sc.globalCompositeOperation = 'source-over';
    c.drawImage(scratch, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
    return end;
  }

  // Cached groups (eng::CachedGroup): a run of a group's sprites that have stood still for a few
  // frames and show the same without masks is drawn once into a picture of its own and then
  // copied while none of them changes. The desktop renderer does the same (renderer.cpp).
  var STILL_FRAMES = 3;
  var still = new Map();   // sprite number -> {sig, frames, frame}
  var layers = new Map();  // group:first sprite -> {canvas, x, y, sig, frame}
  function spriteSig(r, i) {
    var s = '';
    for (var k = 2; k <= 13; ++k) s += r[k + i] + ',';
    return s;
  }
  // Draws the run of group sprites from record n; returns the number of the record past it.
  // `unmasked`: the run is drawn onto the scratch canvas of a masked run (drawMaskedRun), which
  // cuts it afterwards, so every sprite counts as one without masks.
  function drawGroupRun(c, d, n, nCommands, base, masks, w, h, vx, vy, vw, vh, unmasked) {
    var group = d[base + n * RECORD + 14], run = [];
    var flush = function () {
      if (run.length >= 2) drawLayer(c, d, run, masks, w, h, vx, vy, vw, vh, group);
      else for (var k = 0; k < run.length; ++k) drawSprite(c, d, run[k].i, masks, w, h, true);
      run = [];
    };
    for (; n < nCommands; ++n) {
      var i = base + n * RECORD;
      if (d[i] !== 1 || d[i + 1] !== 0 || d[i + 14] !== group) break;
      var sig = spriteSig(d, i), id = d[i + 15], st = still.get(id);
      if (!st) still.set(id, st = {sig: '', frames: 0, frame: 0});
      st.frames = st.frame + 1 === frameNo && st.sig === sig ? st.frames + 1 : 1;
      st.sig = sig;
      st.frame = frameNo;
      var mask = unmasked ? 0 : d[i + 12];
      if ((mask === 0 || (mask === 2 && masks.length === 0)) && st.frames >= STILL_FRAMES) {
        run.push({i: i, sig: sig});
      } else {
        flush();
        drawSprite(c, d, i, masks, w, h, unmasked);
      }
    }
    flush();
    return n;
  }
  function drawLayer(c, d, run, masks, w, h, vx, vy, vw, vh, group) {
    var key = group + ':' + d[run[0].i + 15];
    var sig = w + 'x' + h + '/' + vx + ',' + vy + ',' + vw + ',' + vh;
    for (var k = 0; k < run.length; ++k) sig += '|' + run[k].sig;
    var layer = layers.get(key);
    if (!layer || layer.sig !== sig || layer.frame + 1 !== frameNo) {
      var x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
      for (var k = 0; k < run.length; ++k) {
        var i = run[k].i, half = (Math.abs(d[i + 5]) + Math.abs(d[i + 6])) * 0.75 + 2;  // covers a turned box
        x0 = Math.min(x0, Math.floor(d[i + 3] - half)), y0 = Math.min(y0, Math.floor(d[i + 4] - half));
        x1 = Math.max(x1, Math.ceil(d[i + 3] + half)), y1 = Math.max(y1, Math.ceil(d[i + 4] + half));
      }
      x0 = Math.max(x0, Math.floor(vx)), y0 = Math.max(y0, Math.floor(vy));
      x1 = Math.min(x1, Math.ceil(vx + vw)), y1 = Math.min(y1, Math.ceil(vy + vh));
      layer = {canvas: null, x: x0, y: y0, sig: sig, frame: frameNo};
      layers.set(key, layer);
      if (x1 > x0 && y1 > y0) {
        layer.canvas = document.createElement('canvas');
        layer.canvas.width = x1 - x0, layer.canvas.height = y1 - y0;
        var lc = layer.canvas.getContext('2d');
        lc.translate(-x0, -y0);
        var complete = true;
        for (var k = 0; k < run.length; ++k) complete = drawSprite(lc, d, run[k].i, masks, w, h, true) && complete;
        if (!complete) layer.sig = '';  // made again once every picture has come
      }
    }
    layer.frame = frameNo;
    if (layer.canvas) c.drawImage(layer.canvas, layer.x, layer.y);
  }

  function drawImage(c, r, i) {
    var x = r[i + 3], y = r[i + 4], w = r[i + 5], h = r[i + 6], scale = r[i + 13];
    var cr = r[i + 14], cg = r[i + 15], cb = r[i + 16], alpha = r[i + 17];
    c.save();
    setAffine(c, r, i + 7);
    var fill = r[i + 18];
    if (fill === 1) {
      c.beginPath();
      c.rect(r[i + 19], r[i + 20], r[i + 21], r[i + 22]);
      c.clip();
    } else if (fill === 2) {
      c.beginPath();
      c.moveTo(r[i + 19], r[i + 20]);
      c.arc(r[i + 19], r[i + 20], r[i + 21], r[i + 22], r[i + 22] + r[i + 23]);
      c.closePath();
      c.clip();
    }
    if (r[i + 2] < 0) {
      // A plain rounded panel with a soft darker rim.
      c.beginPath();
      roundedRect(c, x, y, w, h, Math.min(w, h) * 0.18);
      c.fillStyle = css(cr, cg, cb, alpha);
      c.fill();
      c.strokeStyle = css(cr * 0.75, cg * 0.75, cb * 0.75, alpha * 0.6);
      c.lineWidth = Math.max(1, Math.min(w, h) * 0.03);
      c.stroke();
    } else {
      var bm = bitmap(strings[r[i + 2]], w * scale, h * scale, cr, cg, cb);
      if (bm) {
        c.globalAlpha = alpha;
        if (bm.exact && scale === 1)  // a whole-pixel copy
          c.drawImage(bm.canvas, Math.round(x + (w - bm.canvas.width) / 2), Math.round(y + (h - bm.canvas.height) / 2));
        else
          c.drawImage(bm.canvas, x, y, w, h);
      }
    }
    c.restore();
  }

  function drawText(c, r, i) {
    var text = strings[r[i + 2]], x = r[i + 3], y = r[i + 4], w = r[i + 5], h = r[i + 6];
    var px = r[i + 13], alpha = r[i + 17], align = r[i + 18], outlineW = r[i + 19], steady = r[i + 24];
    var fill = css(r[i + 14], r[i + 15], r[i + 16]);
    var outline = css(r[i + 20], r[i + 21], r[i + 22], r[i + 23]);
    var l = layout(text, px, w, align);
    var ay = y + (h - l.height) / 2;
    c.save();
    setAffine(c, r, i + 7);
    if (!steady) {
      c.globalAlpha = alpha;
      paintLines(c, l, px, x, ay, fill, outlineW, outline);
      c.restore();
      return;
    }
    // Drawn once into a bitmap of its own (outline included), then copied each frame.
    var key = 't' + text + '/' + px.toFixed(2) + '/' + Math.round(w) + '/' + align + '/' + fill + '/' + outlineW.toFixed(2);
    var e = use(key);
    if (!e) {
      var margin = Math.ceil(outlineW / 2) + 2;
      var box = w > 0 ? w : l.width;
      var bc = newCanvas(box + 2 * margin, l.height + 2 * margin);
      paintLines(bc.getContext('2d'), l, px, margin, margin, fill, outlineW, outline);
      e = keep(key, bc, {margin: margin});
    }
    c.globalAlpha = alpha;
    c.drawImage(e.canvas, Math.round(x - e.margin), Math.round(ay - e.margin));
    c.restore();
  }

  function drawShape(c, r, i) {
    c.save();
    setAffine(c, r, i + 8);
    c.beginPath();
    var kind = r[i + 2], x = r[i + 3], y = r[i + 4], w = r[i + 5], h = r[i + 6], rad = r[i + 7];
    if (kind === 0) c.rect(x, y, w, h);
    else if (kind === 1) roundedRect(c, x, y, w, h, rad);
    else c.arc(x, y, rad, 0, 2 * Math.PI);
    c.fillStyle = css(r[i + 14], r[i + 15], r[i + 16], r[i + 17]);
    c.fill();
    if (r[i + 22] > 0) {
      c.strokeStyle = css(r[i + 18], r[i + 19], r[i + 20], r[i + 21]);
      c.lineWidth = r[i + 22];
      c.stroke();
    }
    c.restore();
  }

  function starPath(c, points, outer, inner) {
    for (var k = 0; k < points * 2; ++k) {
      var a = -Math.PI / 2 + k * Math.PI / points, rad = (k % 2 === 0) ? outer : inner;
      if (k === 0) c.moveTo(rad * Math.cos(a), rad * Math.sin(a));
      else c.lineTo(rad * Math.cos(a), rad * Math.sin(a));
    }
    c.closePath();
  }

  function drawParticle(c, r, i) {
    var style = r[i + 2], rad = r[i + 5], t = r[i + 7];
    var cr = r[i + 8], cg = r[i + 9], cb = r[i + 10], a = r[i + 11];
    c.save();
    c.translate(r[i + 3], r[i + 4]);
    c.rotate(-r[i + 6] * Math.PI / 180);
    c.lineCap = 'round';
    c.lineJoin = 'round';
    c.beginPath();
    switch (style) {
      case 0:  // sparkle
        starPath(c, 4, rad * 1.2, rad * 0.28);
        c.fillStyle = css(cr, cg, cb, a);
        c.fill();
        c.beginPath();
        c.arc(0, 0, rad * 0.25, 0, 2 * Math.PI);
        c.fillStyle = css(1, 1, 1, a);
        c.fill();
        break;
      case 1:  // confetti
        c.rect(-rad, -rad * 0.45, rad * 2, rad * 0.9);
        c.fillStyle = css(cr, cg, cb, a);
        c.fill();
        break;
      case 2:  // stars
        starPath(c, 5, rad * 1.1, rad * 0.48);
        c.fillStyle = css(cr, cg, cb, a);
        c.fill();
        c.strokeStyle = css(1, 1, 1, a * 0.6);
        c.lineWidth = Math.max(1, rad * 0.12);
        c.stroke();
        break;
      case 3:  // sprinkles
        c.moveTo(-rad * 0.8, 0);
        c.lineTo(rad * 0.8, 0);
        c.lineWidth = Math.max(1.5, rad * 0.55);
        c.strokeStyle = css(cr, cg, cb, a);
        c.stroke();
        break;
      case 4: {  // smoke
        var grow = rad * (1.2 + 1.8 * t);
        var g = c.createRadialGradient(0, 0, 0, 0, 0, grow);
        g.addColorStop(0, css(cr, cg, cb, a * 0.7));
        g.addColorStop(1, css(cr, cg, cb, 0));
        c.fillStyle = g;
        c.arc(0, 0, grow, 0, 2 * Math.PI);
        c.fill();
        break;
      }
      case 5:  // bubbles
        c.arc(0, 0, rad, 0, 2 * Math.PI);
        c.fillStyle = css(cr, cg, cb, a * 0.35);
        c.fill();
        c.strokeStyle = css(1, 1, 1, a * 0.9);
        c.lineWidth = Math.max(1, rad * 0.14);
        c.stroke();
        c.beginPath();
        c.arc(-rad * 0.35, -rad * 0.35, rad * 0.22, 0, 2 * Math.PI);
        c.fillStyle = css(1, 1, 1, a * 0.9);
        c.fill();
        break;
    }
    c.restore();
  }

  function drawFrame(d) {
    if (!ctx) {
      canvas = Module['canvas'] || document.getElementById('canvas');
      if (!canvas) return;
      ctx = canvas.getContext('2d', {alpha: false});
    }
    ++frameNo;
    for (var key in maskSets) if (maskSets[key].used + 120 < frameNo) delete maskSets[key];  // a choice gone by
    var w = d[0], h = d[1], vx = d[2], vy = d[3], vw = d[4], vh = d[5];
    var nMasks = d[6], nCommands = d[7];
    var masks = [];
    for (var k = 0, o = HEADER; k < nMasks; ++k, o += MASK) masks.push([d[o], d[o + 1], d[o + 2], d[o + 3], d[o + 4], d[o + 5], d[o + 6], d[o + 7]]);
    if (frameNo % 600 === 0) {
      // Sizes not asked for lately are forgotten (a scale tween asks for a new one each frame).
      lastSize.forEach(function (f, k) { if (f < frameNo - 2) lastSize.delete(k); });
    }
    var c = ctx;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.globalAlpha = 1;
    c.globalCompositeOperation = 'source-over';
    var clipped = false;
    var base = HEADER + nMasks * MASK;
    for (var n = 0; n < nCommands; ++n) {
      var i = base + n * RECORD, kind = d[i], inWorld = d[i + 1] === 0;
      if (inWorld !== clipped) {
        if (inWorld) {
          c.save();
          c.beginPath();
          c.rect(vx, vy, vw, vh);
          c.clip();
        } else {
          c.restore();
        }
        clipped = inWorld;
      }
      if (kind === 1 && masks.length > 0 && d[i + 12] !== 0) n = drawMaskedRun(c, d, n, nCommands, base, masks, w, h, vx, vy, vw, vh) - 1;
      else if (kind === 1 && inWorld && d[i + 14] > 0) n = drawGroupRun(c, d, n, nCommands, base, masks, w, h, vx, vy, vw, vh) - 1;
      else if (kind === 1) drawSprite(c, d, i, masks, w, h);
      else if (kind === 2) drawImage(c, d, i);
      else if (kind === 3) drawText(c, d, i);
      else if (kind === 4) drawShape(c, d, i);
      else if (kind === 5) drawParticle(c, d, i);
    }
    if (clipped) c.restore();
    layers.forEach(function (l, k) { if (l.frame !== frameNo) layers.delete(k); });
    if (frameNo % 256 === 0) still.forEach(function (st, k) { if (st.frame + 1 < frameNo) still.delete(k); });
  }

  return {
    defineString: function (id, text) { strings[id] = text; },
    forgetStrings: function () { strings = []; },
    // [left, width, height] of the text laid out in a box of `wrap` pixels with an alignment.
    measure: function (id, px, wrap, align) {
      var l = layout(strings[id], px, wrap, align);
      return [l.left, l.width, l.height];
    },
    drawFrame: drawFrame,
    // Starts loading the pictures of these sprites (every listed one when no names are given)
    // and resolves, once the font and each picture have come or failed, to the names that have no
    // picture. A run that never yields to the browser (a play script's) draws only what came
    // before it.
    preload: function (names) {
      return Promise.all([listCame, fontCame]).then(function () {
        var want = names || Array.from(listed || []);
        return Promise.all(want.map(function (n) { return picture(n).settled; })).then(function () {
          return want.filter(function (n) { return picture(n).state !== 'ready'; });
        });
      });
    },
    // For the page's checks: how many sprites have their pictures, and whether the font has come.
    ready: function () {
      if (listed === null || !fontReady) return false;
      var done = true;
      pictures.forEach(function (p) { if (p.state === 'loading') done = false; });
      return done;
    },
  };
})();
