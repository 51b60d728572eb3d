// After the web build's link: the manifest and the service worker beside
// zok.html, the worker stamped with a version made from every file it
// caches, and a .gz and a .br copy of each file that compresses.
//   node finish_build.mjs SOURCE_FOLDER BUILD_FOLDER
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [source, out] = process.argv.slice(2);
if (!source || !out) {
  console.error('usage: node finish_build.mjs SOURCE_FOLDER BUILD_FOLDER');
  process.exit(2);
}
fs.copyFileSync(path.join(source, 'zok.webmanifest'), path.join(out, 'zok.webmanifest'));
const cached = ['zok.html', 'zok.js', 'zok.wasm', 'zok.data', 'zok.webmanifest', 'icon-64.png',
  'icon-192.png', 'icon-512.png'];
const hash = crypto.createHash('sha256');
for (const name of cached) hash.update(name).update(fs.readFileSync(path.join(out, name)));
const worker = fs.readFileSync(path.join(source, 'sw.js'), 'utf8')
  .replace('@ZOK_VERSION@', hash.digest('hex').slice(0, 16));
fs.writeFileSync(path.join(out, 'sw.js'), worker);
for (const name of ['zok.html', 'zok.js', 'zok.wasm', 'zok.data', 'zok.webmanifest', 'sw.js']) {
  const bytes = fs.readFileSync(path.join(out, name));
  fs.writeFileSync(path.join(out, name + '.gz'), zlib.gzipSync(bytes, {level: 9}));
  fs.writeFileSync(path.join(out, name + '.br'), zlib.brotliCompressSync(bytes, {params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}));
}
