// The page's service worker: keeps every file of one build in a cache named
// after that build, so the game starts and plays offline after one visit.
// The build writes VERSION (from the files' contents) and FILES (each file's
// SHA-256) in. A new build installs into a cache of its own and is checked
// file by file against its digests, so a set half old and half new (a server
// caught mid-update) is never kept; the page hands over to it only before the
// game's files are loaded (page.js), and the old cache goes once it has.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'rebound-tanks-' + VERSION;
const PREFIX = 'rebound-tanks-';

async function digest(buffer) {
  const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
  return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
}

async function precache() {
  const cache = await caches.open(CACHE);
  const fetched = await Promise.all(FILES.map(async ([name, sha256]) => {
    const response = await fetch(name, { cache: 'no-store' });
    if (!response.ok) throw new Error(name + ': ' + response.status);
    const body = await response.arrayBuffer();
    if ((await digest(body)) !== sha256) throw new Error(name + ' is not the file of build ' + VERSION);
    const headers = new Headers({ 'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream' });
    return [name, new Response(body, { headers })];
  }));
  // Only a whole, checked set is stored.
  await Promise.all(fetched.map(([name, response]) => cache.put(name, response)));
}

self.addEventListener('install', (event) => {
  event.waitUntil(precache().catch(async (e) => {
    await caches.delete(CACHE);
    throw e;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page asks a waiting build to take over when no game runs yet.
self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  if (!url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  // The page itself, whatever its query (?scene=... and the like).
  if (name === '') name = 'index.html';
  if (!FILES.some(([f]) => f === name)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(name);
    return hit || fetch(request);
  })());
});
