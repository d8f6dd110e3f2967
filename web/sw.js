// SPDX-License-Identifier: MIT
// Keeps the whole game for offline play after the first visit. scripts/web fills in the site's
// files and a version drawn from their contents: a new build is fetched whole into a cache of its
// own, then takes over and drops the old one; a page already open plays on with what it loaded.
// The voices of the other languages are kept only once a page asked for them (web/voices.js), so
// that an English-speaking child's first visit stays light; a new build keeps those again.
'use strict';

const CACHE = 'marketday-@SITE_VERSION@';
const FILES = @SITE_FILES@;
const LATER = @SITE_LATER_FILES@;

const laterUrls = new Set(LATER.map((file) => new URL(file, self.registration.scope).href));

// The files an older version had kept on request, fetched again from this build.
function keepAgain(cache) {
  return caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('marketday-') && n !== CACHE)
      .map((n) => caches.open(n).then((old) => old.keys()))))
    .then((lists) => {
      const urls = new Set(lists.flat().map((r) => r.url).filter((u) => laterUrls.has(u)));
      return Promise.all([...urls].map((u) => cache.add(u).catch(() => {})));
    });
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES).then(() => keepAgain(cache)))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('marketday-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// A page asks to keep files it fetched (a voice): those of the site's later files not kept yet.
self.addEventListener('message', (event) => {
  const urls = ((event.data && event.data.keep) || [])
    .map((file) => new URL(file, self.registration.scope).href).filter((u) => laterUrls.has(u));
  event.waitUntil(caches.open(CACHE).then((cache) =>
    Promise.all(urls.map((u) => cache.match(u).then((kept) => kept || cache.add(u).catch(() => {}))))));
});

// The kept copy first; a later file fetched from the network is kept too; anything else (another
// site's address) goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(event.request, { ignoreSearch: true }).then((kept) => {
      if (kept) return kept;
      return fetch(event.request).then((response) => {
        if (response.ok && laterUrls.has(event.request.url)) cache.put(event.request, response.clone());
        return response;
      });
    })));
});
