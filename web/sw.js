// The service worker: keeps every file of this version of the site in a
// cache of its own, so that the game opens and plays with no network once
// it has been visited. `SITE` (the version and the files) is written above
// this by web/make_site.py when the site is built.
'use strict';

const CACHE = 'ardessa-' + SITE.version;

// Files fetched at once while installing: few, so that the page's own
// (the screen being played) are not kept waiting behind them.
const AT_ONCE = 2;

// Every file, fetched afresh; the version is kept only if all of them came.
async function fill(cache) {
  const files = Object.keys(SITE.files);
  const worker = async () => {
    for (let f; (f = files.shift()) !== undefined; ) {
      const response = await fetch(new Request(f, { cache: 'reload' }));
      if (!response.ok) throw new Error(f + ': ' + response.status);
      await cache.put(f, response);
    }
  };
  await Promise.all(Array.from({ length: AT_ONCE }, worker));
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      fill(cache).catch(async (e) => {
        await caches.delete(CACHE);
        throw e;
      })
    )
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
