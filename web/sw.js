// SPDX-License-Identifier: MIT
// Keeps the whole game for offline play after the first visit. scripts/web fills in the site's
// files and a version drawn from their contents: a new build is fetched whole into a cache of its
// own, then takes over and drops the old one; a page already open plays on with what it loaded.
'use strict';

const CACHE = 'marketday-@SITE_VERSION@';
const FILES = @SITE_FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('marketday-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The kept copy first; anything not kept (another site's address) goes to the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(event.request)));
});
