// SPDX-License-Identifier: GPL-2.0-or-later
// What the web edition's browser test and its measurement share: the site
// served on 127.0.0.1 as a static host serves it (a file's .br copy when the
// browser takes brotli, "no-store" so nothing comes from the HTTP cache, and
// a stop that closes every connection), and headless Chromium.
'use strict';

const fs = require('fs');
const path = require('path');
const http = require('http');
const puppeteer = require('puppeteer-core');

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
               '.png': 'image/png', '.svg': 'image/svg+xml'};

function serve(siteDir) {
  const served = [];
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const parts = name.split('/');
    if (parts.some((p) => p === '' || p === '.' || p === '..')) { res.writeHead(404); res.end(); return; }
    let file = path.join(siteDir, ...parts);
    const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store'};
    if (/\bbr\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.br')) {
      file += '.br';
      headers['Content-Encoding'] = 'br';
    }
    fs.readFile(file, (error, body) => {
      if (error) { res.writeHead(404); res.end(); return; }
      served.push({name: name, encoding: headers['Content-Encoding'] || ''});
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  server.served = served;
  server.stop = () => new Promise((resolve) => { server.close(() => resolve()); for (const s of sockets) s.destroy(); });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function launch(profile) {
  const args = ['--headless=new', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--disable-default-apps', '--user-data-dir=' + profile,
                '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: args, headless: 'new'});
}

const phone = {viewport: {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
               userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                          'Chrome/120.0 Mobile Safari/537.36'};

module.exports = {serve, launch, phone};
