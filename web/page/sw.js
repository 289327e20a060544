// The page's service worker, which lets the page open with no network once it has been visited:
// every file of the site is kept in the browser's cache at the first visit, each answer from the
// network replaces its copy there, and the copy answers only when the network does not. So the
// next visit online brings a new build whole, and a visit offline the last one seen.
importScripts('site-files.js');  // self.SiteFiles: the names of the site's files, written by the build
const Cache = 'kelvo-site';

self.addEventListener('install', e => {
  e.waitUntil(caches.open(Cache).then(c => c.addAll(['./', ...self.SiteFiles])).then(() => self.skipWaiting()));
});

self.addEventListener('activate', e => e.waitUntil(self.clients.claim()));

self.addEventListener('fetch', e => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== location.origin) return;
  // The address's fragment and query do not name another file.
  const key = url.origin + url.pathname;
  e.respondWith((async () => {
    const cache = await caches.open(Cache);
    try {
      const answer = await fetch(e.request, { cache: 'no-cache' });
      if (answer.ok) await cache.put(key, answer.clone());
      return answer;
    } catch (offline) {
      const kept = await cache.match(key);
      if (kept) return kept;
      throw offline;
    }
  })());
});
