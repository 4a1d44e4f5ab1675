#!/usr/bin/env python3
"""A small web server on 127.0.0.1 for the tests.

GET /status/N answers status N, GET /delay/S answers 200 after S seconds, GET /hold
answers 200 once a line "release" comes on standard input (or after 20 seconds), and any
other path 200. It prints its port first, then "GET <path>" for each request, and
"ANSWERING <path>" just before it sends the answer. A line "sync" on standard input is
answered with "synced" once every line before it has been printed; the end of standard
input stops the server.
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time


OUTPUT = threading.Lock()
RELEASED = threading.Event()
HOLD_AT_MOST_SECONDS = 20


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
        if self.path.startswith("/delay/"):
            time.sleep(float(self.path.split("/")[2]))
        if self.path.startswith("/hold"):
            RELEASED.wait(HOLD_AT_MOST_SECONDS)
        say("ANSWERING " + self.path)
        body = b"tavimo test page\n"
        try:
            self.send_response(code)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except OSError:
            pass  # the client gave up waiting

    def log_message(self, *args):
        pass


def serve_stdin_commands():
    for line in sys.stdin:
        if line.strip() == "sync":
            say("synced")
        if line.strip() == "release":
            RELEASED.set()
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
