#!/usr/bin/env python3
"""Loopback HTTP server for the tests: checks basic authentication and answers scripted replies.

Usage: loopback_http_server.py --script FILE --log FILE [--user U --password P]

Binds 127.0.0.1 on a free port and prints "PORT <n>" on the first line of standard output.
The script is a JSON list of replies, used in order (the last one repeats):
  {"status": 200, "body": "...", "headers": {"Name": "value"},
   "mode": "normal" | "hang" | "drop" | "large", "bytes": N}
"hang" reads the request and never answers; "drop" closes the connection without a reply;
"large" sends N bytes of body without announcing a length.
Each request is appended to the log file as one JSON line (path, decoded query, auth result)
before it is answered.
"""
import argparse
import base64
import json
import sys
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Script:
    def __init__(self, replies):
        self._replies = replies or [{"status": 200, "body": ""}]
        self._next = 0
        self._lock = threading.Lock()

    def take(self):
        with self._lock:
            reply = self._replies[min(self._next, len(self._replies) - 1)]
            self._next += 1
            return reply


def make_handler(script, log_path, expected_auth):
    log_lock = threading.Lock()
    never = threading.Event()

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):  # keep the test output quiet
            pass

        def _record(self, auth_ok):
            parsed = urllib.parse.urlsplit(self.path)
            entry = {
                "path": parsed.path,
                "raw_query": parsed.query,
                "query": urllib.parse.parse_qs(parsed.query, keep_blank_values=True, errors="replace"),
                "auth_ok": auth_ok,
                "has_auth": "Authorization" in self.headers,
                "headers": {k: v for k, v in self.headers.items()},
            }
            with log_lock, open(log_path, "a", encoding="utf-8") as log:
                log.write(json.dumps(entry, ensure_ascii=False) + "\n")

        def _send(self, status, body, headers=None):
            data = body.encode("utf-8")
            self.send_response(status)
            for name, value in (headers or {}).items():
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def do_GET(self):
            auth_ok = expected_auth is None or self.headers.get("Authorization") == expected_auth
            self._record(auth_ok)
            if not auth_ok:
                self._send(401, "<html>unauthorized</html>", {"WWW-Authenticate": 'Basic realm="test"'})
                return
            reply = script.take()
            mode = reply.get("mode", "normal")
            if mode == "hang":
                never.wait()
                return
            if mode == "drop":
                self.close_connection = True
                return
            if mode == "large":
                self.send_response(reply.get("status", 200))
                self.send_header("Connection", "close")
                self.end_headers()
                chunk = b"x" * 65536
                left = int(reply.get("bytes", 0))
                try:
                    while left > 0:
                        part = chunk[: min(left, len(chunk))]
                        self.wfile.write(part)
                        left -= len(part)
                except (BrokenPipeError, ConnectionResetError):
                    pass
                self.close_connection = True
                return
            self._send(reply.get("status", 200), reply.get("body", ""), reply.get("headers"))

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--script", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--user")
    parser.add_argument("--password", default="")
    args = parser.parse_args()

    with open(args.script, encoding="utf-8") as f:
        script = Script(json.load(f))
    expected_auth = None
    if args.user is not None:
        token = base64.b64encode(f"{args.user}:{args.password}".encode("utf-8")).decode("ascii")
        expected_auth = "Basic " + token

    server = ThreadingHTTPServer(("127.0.0.1", 0), make_handler(script, args.log, expected_auth))
    server.daemon_threads = True
    print(f"PORT {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
