// Ember's service worker: the first visit caches every file of the game, so that it starts and
// plays without a network afterwards. The game's files are answered from the cache first; a
// new version (a new list below, with new content-hashed names) is cached in full when the
// browser finds this file changed, and takes over at the next start.
const VERSION = '{{VERSION}}';
const FILES = {{FILES}};
const CACHE = 'ember-' + VERSION;
const PAGE = 'ember.html';

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // The page has just downloaded the same files: the HTTP cache answers for the hashed ones.
    return cache.addAll(FILES);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.startsWith('ember-') && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '' || request.mode === 'navigate') name = PAGE;
  if (name === null || FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (hit) { return hit || fetch(request); });
  }));
});
