// The offline copy: the whole game is a handful of files, kept at the first visit. Later visits take
// the network's copy when there is one (so an update arrives at once) and the kept copy when there is not.
'use strict';
const CACHE = 'romp-v1';
const FILES = ['./', 'index.html', 'romp.js', 'romp.wasm', 'romp.data', 'manifest.webmanifest',
               'icon-256.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
