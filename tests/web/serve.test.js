// The serve script's server (scripts/serve_page.py) on the built page: the wasm and the scripts
// arrive compressed in the coding the browser accepts and decode to the very bytes of the build,
// with the cache headers a phone needs; and the build's compressed copies match their files.
// SPRINKLES_WEB_PAGE is the built page (build/web/page).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const pageDir = process.env.SPRINKLES_WEB_PAGE;
const serveScript = path.join(__dirname, '..', '..', 'scripts', 'serve_page.py');
if (!pageDir || !fs.existsSync(path.join(pageDir, 'sprinkles.wasm'))) {
  throw new Error('no built page at SPRINKLES_WEB_PAGE (build/web/page): build the web preset first');
}

// Starts the server on a free port; resolves to { port, stop() }.
function startServer(dir) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', ['-B', serveScript, dir, '--port', '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /listening on (\d+)/.exec(out);
      if (m) resolve({ port: Number(m[1]), stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`serve_page.py ended (${code}) before listening`)));
  });
}

// One raw request (no decoding on the way): { status, headers, body }.
function get(port, urlPath, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: urlPath, headers }, (res) => {
      const parts = [];
      res.on('data', (c) => parts.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on('error', reject);
    req.end();
  });
}

const decoders = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync };

let server;
test.before(async () => {
  server = await startServer(pageDir);
});
test.after(() => server && server.stop());

test('the wasm and the scripts arrive in the coding the browser accepts and decode to the built bytes', async () => {
  const cases = [
    // [Accept-Encoding, the coding sent]
    ['gzip, deflate, br', 'br'],
    ['br;q=0, gzip', 'gzip'],
    ['gzip', 'gzip'],
    ['identity', undefined],
    [undefined, undefined],
  ];
  const figures = [];
  for (const file of ['sprinkles.wasm', 'sprinkles.js', 'index.html', 'sw.js']) {
    const raw = fs.readFileSync(path.join(pageDir, file));
    for (const [accept, coding] of cases) {
      const r = await get(server.port, `/${file}`, accept === undefined ? {} : { 'Accept-Encoding': accept });
      const what = `${file} for Accept-Encoding ${accept}`;
      assert.strictEqual(r.status, 200, what);
      assert.strictEqual(r.headers['content-encoding'], coding, what);
      assert.strictEqual(r.headers.vary, 'Accept-Encoding', what);
      assert.strictEqual(Number(r.headers['content-length']), r.body.length, what);
      const body = coding ? decoders[coding](r.body) : r.body;
      assert.ok(body.equals(raw), `${what}: the bytes differ from the build's`);
      if (coding) {
        assert.ok(r.body.length < raw.length / 2, `${what}: ${r.body.length} of ${raw.length} bytes`);
        figures.push(`${file} ${coding} ${r.body.length}/${raw.length}`);
      }
    }
  }
  const wasm = await get(server.port, '/sprinkles.wasm', { 'Accept-Encoding': 'br' });
  assert.strictEqual(wasm.headers['content-type'], 'application/wasm');
  console.log(figures.join('\n'));
});

test('the page and its service worker are revalidated, content-named files kept for a year', async () => {
  for (const file of ['/', '/index.html', '/sw.js', '/sprinkles.wasm', '/page.js']) {
    const r = await get(server.port, file, { 'Accept-Encoding': 'br' });
    assert.strictEqual(r.headers['cache-control'], 'no-cache', file);
    assert.ok(r.headers.etag, `${file} has no ETag to revalidate with`);
    const again = await get(server.port, file, { 'Accept-Encoding': 'br', 'If-None-Match': r.headers.etag });
    assert.strictEqual(again.status, 304, `${file} revalidated`);
    assert.strictEqual(again.body.length, 0);
    // Another coding is another copy: its tag does not match.
    const other = await get(server.port, file, { 'Accept-Encoding': 'gzip', 'If-None-Match': r.headers.etag });
    assert.strictEqual(other.status, 200, `${file} in gzip against the brotli copy's tag`);
  }
  assert.strictEqual((await get(server.port, '/no-such-file.js')).status, 404);
  assert.strictEqual((await get(server.port, '/../CMakeCache.txt')).status, 404);

  // A file whose name holds a hash of its contents.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sprinkles-serve-'));
  fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html>');
  fs.writeFileSync(path.join(dir, 'sprinkles.3f2a9c1d07.wasm'), Buffer.alloc(64));
  const named = await startServer(dir);
  try {
    const r = await get(named.port, '/sprinkles.3f2a9c1d07.wasm');
    assert.strictEqual(r.headers['cache-control'], 'public, max-age=31536000, immutable');
    assert.strictEqual(r.headers.vary, undefined, 'Vary on a file with no compressed copy');
    assert.strictEqual((await get(named.port, '/')).headers['cache-control'], 'no-cache');
  } finally {
    named.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('every text and wasm file of the built page has its .br and .gz copy, and no picture or sound has one', () => {
  const walk = (dir) => fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? walk(path.join(dir, e.name)) : [path.join(dir, e.name)]);
  const files = walk(pageDir);
  const text = files.filter((f) => /\.(html|css|js|wasm|json|webmanifest|svg|tsv|ico)$/.test(f));
  assert.ok(text.length > 100, `${text.length} text and wasm files`);
  for (const f of text) {
    const raw = fs.readFileSync(f);
    assert.ok(zlib.brotliDecompressSync(fs.readFileSync(`${f}.br`)).equals(raw), `${f}.br`);
    assert.ok(zlib.gunzipSync(fs.readFileSync(`${f}.gz`)).equals(raw), `${f}.gz`);
  }
  const needless = files.filter((f) => /\.(png|woff2|ogg|mp3)\.(br|gz)$/.test(f));
  assert.deepStrictEqual(needless, []);
  // The service worker lists none of the copies.
  assert.ok(!/\.(br|gz)'/.test(fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8')));
});
