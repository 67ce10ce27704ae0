// The offline copy of the site: every file of one build in a cache named after that build. A visit that reaches the
// server installs a new build's worker beside the running one; it waits, so a game in progress keeps the files it
// started with, until the page's next start asks it to take over (page.js). Taking over deletes the older caches.
// write_worker.py fills in the build's name and files.
'use strict';
const kBuild = '@BUILD@';
const kFiles = @FILES@;

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache: the files of exactly this build.
  event.waitUntil(caches.open(kBuild).then((cache) =>
    cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('mallard-') && name !== kBuild)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('message', (event) => {
  // Kept alive until the browser has the request: a worker started only for this message may stop right after it.
  if (event.data === 'take over') event.waitUntil(self.skipWaiting());
  else if (event.data === 'build') event.source.postMessage({ build: kBuild });
});

// The site's files from this build's cache, whatever their query (?scene=...); anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kBuild)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
