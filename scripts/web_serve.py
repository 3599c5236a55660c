#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Serves the web edition's site folder on 127.0.0.1 as a static host should:
# a file's .br or .gz copy (written by scripts/web.sh) when the browser takes
# that encoding, with its Content-Encoding and the file's own type, and
# "no-cache" so a new build is seen on the next visit.
#   scripts/web_serve.py SITE_DIR PORT
import http.server
import os
import sys
import urllib.parse

TYPES = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
         '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
         '.png': 'image/png', '.svg': 'image/svg+xml'}


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = '.'

    def do_HEAD(self):
        self.do_GET(body=False)

    def do_GET(self, body=True):
        name = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip('/') or 'index.html'
        parts = name.split('/')
        if any(p in ('', '.', '..') for p in parts):
            return self.send_error(404)
        path = os.path.join(self.site, *parts)
        # Nothing outside the site folder, a link planted in it included.
        if not os.path.realpath(path).startswith(self.site + os.sep) or not os.path.isfile(path):
            return self.send_error(404)
        accepted = [e.split(';')[0].strip() for e in self.headers.get('Accept-Encoding', '').split(',')]
        encoding = None
        for suffix, coding in (('.br', 'br'), ('.gz', 'gzip')):
            if coding in accepted and os.path.isfile(path + suffix):
                path, encoding = path + suffix, coding
                break
        with open(path, 'rb') as f:
            data = f.read()
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(name)[1], 'application/octet-stream'))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit():
        print('usage: scripts/web_serve.py SITE_DIR PORT', file=sys.stderr)
        return 2
    SiteHandler.site = os.path.realpath(sys.argv[1])
    server = http.server.ThreadingHTTPServer(('127.0.0.1', int(sys.argv[2])), SiteHandler)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
