#!/usr/bin/env python3
"""Serves the browser build as a phone should get it: each file's precompressed copy
(NAME.br or NAME.gz, made by tools/web/precompress.sh) when the browser asks for that
encoding and the copy is not older than the file, the plain file otherwise; always with
the file's own Content-Type and Vary: Accept-Encoding.

    tools/web/serve.py [--host ADDR] [--port N] [--dir SITE]

Binds 127.0.0.1:8000 unless told; --port 0 takes a free port. The address it serves on is
the first line on standard error."""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".json": "application/json", ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml", ".png": "image/png",
}
# Best first: brotli is about a fifth smaller than gzip on the game's files.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The codings an Accept-Encoding header allows: named with a q above 0 ("br;q=0" refuses br)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            allowed.add(name.strip().lower())
    return allowed


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        encoding, served = self.choose_copy(path)
        try:
            body = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(body.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(stat.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if self.compressible(path):
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        # Revalidated on every visit, so a phone never plays half an old build.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return body

    @staticmethod
    def compressible(path):
        return any(os.path.isfile(path + suffix) for _, suffix in ENCODINGS)

    def choose_copy(self, path):
        allowed = accepted_encodings(self.headers.get("Accept-Encoding"))
        for name, suffix in ENCODINGS:
            copy = path + suffix
            if name in allowed and os.path.isfile(copy) and os.path.getmtime(copy) >= os.path.getmtime(path):
                return name, copy
        return None, path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--dir", default="build/web")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"serve: no site in '{args.dir}' (no index.html): ./run web builds it")
    handler = functools.partial(SiteHandler, directory=args.dir)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        host, port = server.server_address[:2]
        print(f"serve: serving {args.dir} on http://{host}:{port}/ (Ctrl-C stops)", file=sys.stderr, flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
