// The web build's folder served on the loopback address, as a player's
// browser fetches it.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the folder; `replace(name, bytes)` lets a test hand out other bytes
// for one file (null: the file is missing), `restore(name)` the file again,
// and `pages` adds pages of the test's own by name. Resolves to {url,
// close, replace, restore}; `close` ends open connections too.
export async function serveFolder(folder, {pages = {}} = {}) {
  const root = path.resolve(folder);
  const replaced = new Map();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.resolve(root, '.' + name);
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    const send = (bytes) => {
      response.writeHead(200, {'Content-Type': types[path.extname(name)] || 'text/html; charset=utf-8',
        'Cache-Control': 'no-store'});
      response.end(bytes);
    };
    if (pages[name.slice(1)]) return send(pages[name.slice(1)]);
    if (replaced.has(path.basename(file))) {
      const bytes = replaced.get(path.basename(file));
      return bytes === null ? response.writeHead(404).end() : send(bytes);
    }
    fs.readFile(file, (error, bytes) => (error ? response.writeHead(404).end() : send(bytes)));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    replace: (name, bytes) => replaced.set(name, bytes),
    restore: (name) => replaced.delete(name),
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}
