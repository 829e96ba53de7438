#!/usr/bin/env python3
"""Serves the browser build's folder: each file from its brotli or gzip copy
beside it (finish_page.py makes them) when the browser accepts that encoding,
with the matching Content-Encoding, the right types, and revalidation instead
of stale copies (the service worker keeps the offline set). Paths never leave
the folder: only files directly in it and of the page's kinds (the page is
flat; the build's own files, folders and links beside it stay private).

    serve.py DIR PORT [ADDRESS]    (ADDRESS: 0.0.0.0, every network, by default;
                                    PORT 0 takes a free one and prints it)
"""
import email.utils
import hashlib
import http.server
import io
import os
import socket
import sys
import time

TYPES = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.data': 'application/octet-stream',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
}
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass  # a line per file would bury the address to open

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        real = os.path.realpath(path)
        if (os.path.dirname(real) != self.directory or not os.path.isfile(real)
                or os.path.splitext(real)[1] not in TYPES):
            self.send_error(404)
            return None
        accepted = {p.split(';')[0].strip() for p in self.headers.get('Accept-Encoding', '').split(',')}
        chosen, encoding = path, None
        for name, suffix in ENCODINGS:
            # A copy older than its file was left by an edit made since.
            if (name in accepted and os.path.isfile(path + suffix)
                    and os.stat(path + suffix).st_mtime_ns >= os.stat(path).st_mtime_ns):
                chosen, encoding = path + suffix, name
                break
        with open(chosen, 'rb') as f:
            stat = os.fstat(f.fileno())
            data = f.read()
        # The tag is the bytes' own digest: times and sizes do not tell
        # apart versions written close together (a rebuild right after a
        # visit), and a browser asking with the old tag must get the new
        # file, or its service worker never sees the new build.
        tag = '"%s-%s"' % (hashlib.blake2b(data, digest_size=12).hexdigest(), encoding or 'identity')
        # A date only names a version to the second, so a file changed in the
        # last two seconds goes without one: it may change again within its second.
        dated = time.time() - stat.st_mtime >= 2
        modified = email.utils.formatdate(int(stat.st_mtime), usegmt=True) if dated else None
        if self.headers.get('If-None-Match') == tag or (
                'If-None-Match' not in self.headers and modified
                and self.headers.get('If-Modified-Since') == modified):
            self.send_response(304)
            self.send_header('ETag', tag)
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(os.path.splitext(path)[1], 'application/octet-stream'))
        if encoding:
            self.send_header('Content-Encoding', encoding)
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Content-Length', str(len(data)))
        if modified:
            self.send_header('Last-Modified', modified)
        self.send_header('ETag', tag)
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        return io.BytesIO(data)


def addresses():
    """This machine's addresses a phone on the same network can reach."""
    found = set()
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    try:
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.connect(('10.255.255.255', 1))  # no packet is sent; it only picks the outgoing address
        found.add(s.getsockname()[0])
        s.close()
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith('127.'))


def main(argv):
    if len(argv) not in (3, 4):
        sys.exit('usage: serve.py DIR PORT [ADDRESS]')
    folder, port = os.path.realpath(argv[1]), int(argv[2])
    address = argv[3] if len(argv) == 4 else '0.0.0.0'
    handler = lambda *a, **k: Handler(*a, directory=folder, **k)
    server = http.server.ThreadingHTTPServer((address, port), handler)
    port = server.server_address[1]
    print(f'web: serving {folder} on port {port} (Ctrl-C stops)')
    print(f'web: on this machine open http://localhost:{port}/')
    if address == '0.0.0.0':
        for a in addresses():
            print(f'web: on a phone on the same network open http://{a}:{port}/')
    print('web: (a browser installs the game and plays it offline only from https:// or localhost)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main(sys.argv)
