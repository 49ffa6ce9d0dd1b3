// A static file server for the tests, on 127.0.0.1 at a free port. `overlays` are folders served
// in front of the root (a file there wins over the root's), so a test build's module can stand in
// for the game's on the same page.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
  '.mp3': 'audio/mpeg',
  '.ico': 'image/x-icon',
  '.webp': 'image/webp',
  '.wav': 'audio/wav',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.woff': 'font/woff',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.tsv': 'text/tab-separated-values; charset=utf-8',
};

function resolveFile(roots, urlPath) {
  let rel;
  try {
    rel = decodeURIComponent(urlPath.split('?')[0]);
  } catch (e) {
    return null;
  }
  if (rel.endsWith('/')) rel += 'index.html';
  for (const root of roots) {
    const file = path.join(root, rel);
    if (!file.startsWith(path.resolve(root) + path.sep)) return null;  // no way out of the folder
    try {
      if (fs.statSync(file).isFile()) return file;
    } catch (e) {
      // not in this folder
    }
  }
  return null;
}

// Starts serving; resolves to { url, close(), requests, missed, fetched, bytes, setOffline(on) }
// once listening: every address asked for, those answered 404, those sent in full (not a 304),
// the bytes of each of those with the time it was asked for ({ url, bytes, at }), and a switch
// that makes every request fail as with no network at all (the connection is dropped).
function serve(root, overlays = []) {
  const roots = [...overlays, root].map((r) => path.resolve(r));
  const requests = [];
  const missed = [];
  const fetched = [];  // those answered in full (not a 304)
  const bytes = [];
  let offline = false;
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    if (offline) {
      req.socket.destroy();
      return;
    }
    const file = resolveFile(roots, req.url);
    if (!file) {
      missed.push(req.url);
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    // As the serve script does: the brotli copy beside the file when the browser takes it, and
    // revalidated, so the browser's cache keeps what the page fetched.
    const br = /\bbr\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(`${file}.br`);
    const sent = br ? `${file}.br` : file;
    const st = fs.statSync(sent);
    const tag = `"${st.mtimeMs.toString(16)}-${st.size.toString(16)}"`;
    const headers = { 'Cache-Control': 'no-cache', ETag: tag, ...(br ? { 'Content-Encoding': 'br', Vary: 'Accept-Encoding' } : {}) };
    if (req.headers['if-none-match'] === tag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    fetched.push(req.url);
    bytes.push({ url: req.url, bytes: st.size, at: Date.now() });
    res.writeHead(200, { 'Content-Type': kTypes[path.extname(file).toLowerCase()] || 'application/octet-stream', ...headers });
    fs.createReadStream(sent).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        requests,
        missed,
        fetched,
        bytes,
        setOffline: (on) => {
          offline = on;
          if (on) server.closeAllConnections();  // no reply on a connection kept alive either
        },
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

module.exports = { serve };
