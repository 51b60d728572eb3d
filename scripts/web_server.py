#!/usr/bin/env python3
"""Serves the web build's folder on this machine, as scripts/web.sh does:
each file as it is, or its .br or .gz copy beside it with the matching
Content-Encoding when the browser accepts that encoding.

    python3 scripts/web_server.py --port N --directory FOLDER

Prints the address on standard output once it listens. Only files inside
the folder are served (no listings)."""
import argparse
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
# The copies in the order they are preferred.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    accepted = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        quality = 1.0
        params = params.strip()
        if params.startswith("q="):
            try:
                quality = float(params[2:])
            except ValueError:
                quality = 0.0
        if name and quality > 0:
            accepted.add(name.strip().lower())
    return accepted


class Handler(http.server.SimpleHTTPRequestHandler):
    def list_directory(self, path):
        self.send_error(404, "No listing")
        return None

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            return super().send_head()
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        served, encoding = path, None
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                served, encoding = path + suffix, name
                break
        try:
            body = open(served, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        # The service worker keeps the files for offline play; the browser
        # asks again each time so that a new build is seen.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        return body


def main():
    parser = argparse.ArgumentParser(description="Serves the ZOK web build.")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--directory", required=True)
    args = parser.parse_args()
    folder = os.path.realpath(args.directory)

    def handler(*handler_args, **kwargs):
        return Handler(*handler_args, directory=folder, **kwargs)

    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    print(f"http://{args.bind}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
