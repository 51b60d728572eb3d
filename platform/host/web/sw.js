// The page's service worker: the game's files cached at the first visit, so
// that it starts offline afterwards. The build writes this build's version
// into it; a new build's worker is a changed file, which the browser installs
// beside the old one: it fetches the new files and drops the old cache.
'use strict';
const version = '@ZOK_VERSION@';
const cacheName = 'zok-' + version;
const files = ['zok.html', 'zok.js', 'zok.wasm', 'zok.data', 'zok.webmanifest', 'icon-64.png',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((name) => new Request(name, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('zok-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The game's own files come from the cache (the page's address with any
// query); everything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  const name = url.pathname.slice(scope.pathname.length) || 'zok.html';
  if (!files.includes(name)) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(name))
    .then((cached) => cached || fetch(request)));
});
