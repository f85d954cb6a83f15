// Serves the built page on loopback with the headers the game needs: cross-origin isolation
// (COOP/COEP, for the game's threads) and the precompressed .br or .gz beside each file.
// Usage: node serve.mjs SITE_DIR PORT [--no-isolation]   (the flag is for the test of that page)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.ttc': 'font/collection', '.ttf': 'font/ttf',
};

export function startServer(root, port, { isolation = true } = {}) {
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path === '/' ? '/index.html' : path));
    if (!file.startsWith(root + sep)) { res.writeHead(403).end(); return; }
    const headers = { 'Content-Type': kTypes[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    if (isolation) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    const accepts = req.headers['accept-encoding'] || '';
    for (const [enc, ext] of [['br', '.br'], ['gzip', '.gz'], [null, '']]) {
      if (enc && !accepts.includes(enc)) continue;
      try {
        const body = await readFile(file + ext);
        if (enc) headers['Content-Encoding'] = enc;
        res.writeHead(200, headers).end(body);
        return;
      } catch { /* try the next form */ }
    }
    res.writeHead(404).end();
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const root = normalize(process.argv[2]);
  await stat(join(root, 'index.html'));
  await startServer(root, Number(process.argv[3] || 8021), { isolation: !process.argv.includes('--no-isolation') });
  console.log(`serving ${root} on http://127.0.0.1:${process.argv[3] || 8021}/`);
}
