// The service worker: keeps every file of this version of the site in a
// cache of its own, so that the game opens and plays with no network once
// it has been visited. `SITE` (the version and the files) is written above
// this by web/make_site.py when the site is built.
'use strict';

const CACHE = 'ardessa-' + SITE.version;

self.addEventListener('install', (event) => {
  // Every file, fetched afresh; the version is kept only if all of them came.
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(Object.keys(SITE.files).map((f) => new Request(f, { cache: 'reload' }))))
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('ardessa-') && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then(async (cache) => {
      let hit = await cache.match(request, { ignoreSearch: true });
      // The page under any address of the site (with options, or the folder's).
      if (!hit && request.mode === 'navigate') hit = await cache.match('index.html');
      return hit || fetch(request);
    })
  );
});
