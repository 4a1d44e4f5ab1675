#!/usr/bin/env python3
"""A small web server on 127.0.0.1 for the tests.

GET /status/N answers status N, any other path 200. It prints its port first, then
"GET <path>" for each request before answering it. A line "sync" on standard input is
answered with "synced" once every request line before it has been printed; the end of
standard input stops the server.
"""
import argparse
import http.server
import os
import ssl
import sys
import threading


OUTPUT = threading.Lock()


def say(line):
    """Writes one whole line; the request and command threads never interleave."""
    with OUTPUT:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        say("GET " + self.path)
        code = 200
        if self.path.startswith("/status/"):
            code = int(self.path.split("/")[2])
        body = b"tavimo test page\n"
        self.send_response(code)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def serve_stdin_commands():
    for line in sys.stdin:
        if line.strip() == "sync":
            say("synced")
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    # One request at a time: a request line is always printed before the next answer.
    server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    say(str(server.server_address[1]))
    threading.Thread(target=serve_stdin_commands, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
