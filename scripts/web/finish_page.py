#!/usr/bin/env python3
"""Finishes the browser build's folder once the program and the icons exist:
writes the service worker with the build's version (a digest of every file the
page needs) and each file's SHA-256, then a gzip and a brotli copy (the brotli tool's) beside each
file a server may send compressed (scripts/web/serve.py picks them); a copy that already holds
its file's bytes is kept.

    finish_page.py SW_TEMPLATE OUT_DIR FILE...
"""
import gzip
import hashlib
import json
import os
import subprocess
import sys
import zlib

# Already compressed: sent as they are.
STORED = {'.png'}


def write_if_changed(path, data):
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)


PACKERS = (
    ('.gz', lambda b: gzip.compress(b, 9, mtime=0), gzip.decompress),
    ('.br', lambda b: subprocess.run(['brotli', '-q', '11', '-c'], input=b, stdout=subprocess.PIPE,
                                     check=True).stdout,
     lambda b: subprocess.run(['brotli', '-d', '-c'], input=b, stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, check=True).stdout),
)


def unpacked(target, unpack):
    """The bytes a compressed copy stands for; None when there is none or it is damaged."""
    try:
        with open(target, 'rb') as f:
            return unpack(f.read())
    except (OSError, EOFError, zlib.error, gzip.BadGzipFile, subprocess.CalledProcessError):
        return None


def compressed_copies(path):
    with open(path, 'rb') as f:
        raw = f.read()
    for suffix, pack, unpack in PACKERS:
        target = path + suffix
        # A copy is kept only when it holds the file as it is now: times
        # alone miss a file changed within the clock's step, or copied in
        # with its old time kept, and the server sends the copy first.
        if unpacked(target, unpack) == raw:
            if os.path.getmtime(target) < os.path.getmtime(path):
                os.utime(target)  # newer than its file, as the server expects of a fresh copy
            continue
        packed = pack(raw)
        if len(packed) < len(raw):
            write_if_changed(target, packed)
        elif os.path.exists(target):
            os.remove(target)


def main(argv):
    if len(argv) < 4:
        sys.exit('usage: finish_page.py SW_TEMPLATE OUT_DIR FILE...')
    template, out, names = argv[1], argv[2], argv[3:]
    digests = []
    for name in names:
        with open(os.path.join(out, name), 'rb') as f:
            digests.append([name, hashlib.sha256(f.read()).hexdigest()])
    version = hashlib.sha256(''.join(f'{n} {d}\n' for n, d in digests).encode()).hexdigest()[:16]
    with open(template, encoding='utf-8') as f:
        worker = f.read()
    worker = worker.replace("'@VERSION@'", json.dumps(version)).replace('@FILES@', json.dumps(digests))
    write_if_changed(os.path.join(out, 'sw.js'), worker.encode())
    for name in names + ['sw.js']:
        if os.path.splitext(name)[1] not in STORED:
            compressed_copies(os.path.join(out, name))
    print(f'web: build {version}, {len(names)} files for offline play')


if __name__ == '__main__':
    main(sys.argv)
