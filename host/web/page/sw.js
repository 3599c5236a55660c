// SPDX-License-Identifier: GPL-2.0-or-later
// The web edition's offline copy: this build's files, cached whole on the
// first visit and served from the cache (the network only for what is not
// in it). The build writes its version into the cache's name, so a new build
// installs beside the old one and removes it when it takes over.
'use strict';

const kVersion = '@VERSION@';
const kCache = 'astralux-' + kVersion;
const kFiles = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(['./'].concat(kFiles).map(function (f) { return new Request(f, {cache: 'reload'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith('astralux-') && n !== kCache; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page's address options (?program=, ?clock=) name the same page.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(request, {ignoreSearch: true}).then(function (hit) { return hit || fetch(request); });
  }));
});
