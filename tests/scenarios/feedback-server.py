#!/usr/bin/env python3
"""A small feedback server on 127.0.0.1 for the scenarios.

    feedback-server.py LOG PORTS

Listens on a free loopback port and writes "PORT CLOSED_PORT" to PORTS, the
second being a port nothing listens on. The first part of a request's path
picks the answer; the rest must be "/app/addComment.php" (else 404):
    /ok       200 "ok"
    /fail     500
    /garbage  bytes that are no HTTP answer, then the connection closes
    /hang     no answer at all until the client gives up
Every POST body that arrives is appended to LOG as one line, exactly as sent
(form bodies hold no line breaks).
"""
import os
import socket
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

COMMENT_PATH = "/app/addComment.php"


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length)
        with LOCK, open(LOG, "ab") as log:
            log.write(body + b"\n")
        mode, _, rest = self.path.lstrip("/").partition("/")
        if "/" + rest != COMMENT_PATH:
            self.answer(404, b"no such page")
        elif mode == "ok":
            self.answer(200, b"ok")
        elif mode == "fail":
            self.answer(500, b"broken")
        elif mode == "garbage":
            self.wfile.write(b"\x00\xffnot an answer at all\r\n\r\n")
            self.close_connection = True
        elif mode == "hang":
            # Reads until the client hangs up; the client's time limit ends it.
            self.connection.settimeout(60)
            try:
                while self.connection.recv(4096):
                    pass
            except OSError:
                pass
            self.close_connection = True
        else:
            self.answer(404, b"no such mode")

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True

    def log_message(self, format, *args):
        pass


def closed_port():
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    return port


if __name__ == "__main__":
    LOG, ports = sys.argv[1], sys.argv[2]
    LOCK = threading.Lock()
    open(LOG, "wb").close()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    with open(ports + ".tmp", "w") as out:
        out.write("%d %d\n" % (server.server_address[1], closed_port()))
    os.replace(ports + ".tmp", ports)
    server.serve_forever()
