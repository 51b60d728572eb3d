// The web build's folder served on the loopback address, as a player's
// browser fetches it.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

// Serves the folder; `replace(name, bytes)` lets a test hand out other bytes
// for one file. Resolves to {url, close, replace}.
export async function serveFolder(folder) {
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
      response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store'});
      response.end(bytes);
    };
    if (replaced.has(path.basename(file))) return send(replaced.get(path.basename(file)));
    fs.readFile(file, (error, bytes) => (error ? response.writeHead(404).end() : send(bytes)));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    replace: (name, bytes) => (bytes ? replaced.set(name, bytes) : replaced.delete(name)),
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
