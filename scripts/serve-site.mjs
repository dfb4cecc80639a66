// Serves a folder of static files over HTTP with the content types a browser
// needs for the game's site (WebAssembly, the web app manifest), gzip where
// the browser takes it, validators so that a file checked again is "not
// modified", and no caching of the page's own entry files, as any static host
// would be set up. `make serve` runs it on the browser build:
//
//     node scripts/serve-site.mjs FOLDER [--host 127.0.0.1] [--port 8080]
//
// The tests import startServer() to serve the site on a free port.
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { createGzip } from 'node:zlib';

const ContentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
  '.ttf': 'font/ttf',
};
const Compressible = new Set(['.html', '.js', '.mjs', '.wasm', '.webmanifest', '.json', '.txt', '.ttf']);
// Fetched fresh each time, so a new version of the site is found at once;
// the service worker keeps the game for offline play.
const Revalidated = new Set(['/', '/index.html', '/sw.js', '/site-files.js']);

// Resolves once the server listens; `port` 0 picks a free one.
export function startServer(root, { host = '127.0.0.1', port = 0, log = () => {} } = {}) {
  const base = path.resolve(root);
  const server = createServer(async (request, response) => {
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end('bad request');
      return;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    const file = path.join(base, pathname.endsWith('/') ? pathname + 'index.html' : pathname);
    // Nothing outside the folder, whatever the address says.
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end('forbidden');
      return;
    }
    let stat;
    try {
      stat = await fs.stat(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      log(`404 ${pathname}`);
      response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found');
      return;
    }
    const extension = path.extname(file).toLowerCase();
    const etag = `W/"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': ContentTypes[extension] || 'application/octet-stream',
      'Cache-Control': Revalidated.has(pathname) ? 'no-cache' : 'public, max-age=300',
      'ETag': etag,
      'X-Content-Type-Options': 'nosniff',
    };
    if (request.headers['if-none-match'] === etag) {
      log(`304 ${pathname}`);
      response.writeHead(304, headers).end();
      return;
    }
    const gzip = Compressible.has(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    if (gzip) {
      headers['Content-Encoding'] = 'gzip';
      headers['Vary'] = 'Accept-Encoding';
    } else {
      headers['Content-Length'] = stat.size;
    }
    log(`200 ${pathname}`);
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
      return;
    }
    const stream = createReadStream(file);
    stream.on('error', () => response.destroy());
    (gzip ? stream.pipe(createGzip()) : stream).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

async function main(args) {
  let folder = null;
  let host = '127.0.0.1';
  let port = 8080;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--host' && i + 1 < args.length) {
      host = args[++i];
    } else if (args[i] === '--port' && i + 1 < args.length && /^\d+$/.test(args[i + 1])) {
      port = Number(args[++i]);
    } else if (!args[i].startsWith('--') && folder === null) {
      folder = args[i];
    } else {
      console.error(`serve-site: unknown argument ${args[i]}`);
      folder = null;
      break;
    }
  }
  if (folder === null || port > 65535) {
    console.error('usage: node scripts/serve-site.mjs FOLDER [--host ADDRESS] [--port N]');
    process.exit(2);
  }
  try {
    if (!(await fs.stat(path.join(folder, 'index.html'))).isFile()) {
      throw new Error('not a file');
    }
  } catch {
    console.error(`serve-site: ${folder} holds no index.html (run make web first)`);
    process.exit(2);
  }
  try {
    const server = await startServer(folder, { host, port });
    const address = server.address();
    console.log(`Serving ${folder} at http://${address.address}:${address.port}/ (Ctrl+C stops)`);
  } catch (error) {
    console.error(`serve-site: cannot listen on ${host}:${port}: ${error.message}`);
    process.exit(1);
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  main(process.argv.slice(2));
}
