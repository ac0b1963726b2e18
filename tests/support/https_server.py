#!/usr/bin/env python3
"""A scriptable local HTTPS server for tests and benchmarks.

    https_server.py --cert server.pem --key server.key --routes routes.json
                    [--port 0] [--bind 127.0.0.1] [--port-file FILE] [--log FILE]
                    [--connection-log FILE]

The routes file is read again on every request, so a test may rewrite it (write a new file and
rename it over the old one) between requests. It holds one JSON object:

    {"routes": {"/path?query": ROUTE, "/path": ROUTE, ...}}

A request takes the route of its exact path and query, else of its path alone, else it gets 404.
Every key of a ROUTE is optional:

    "status":       status code, 200 unless "redirect" is given (then 302)
    "redirect":     an address for the Location header
    "headers":      {"Name": "value", ...}, sent as given
    "body":         the body as text (UTF-8)
    "body_base64":  the body as Base64, for binary content
    "body_file":    a file whose bytes are the body
    "json":         any JSON value, sent compactly as the body with Content-Type application/json
    "size":         the body cut or padded with zero bytes to this many bytes (large bodies)
    "header_delay": seconds to wait before the status line is sent
    "stall_after":  send only this many body bytes, then hold the connection silent
    "stall_seconds": how long a stalled response holds the connection, 600 unless given
    "trickle_bytes": send the body this many bytes at a time (a slow body)
    "trickle_delay": seconds between those pieces, 0.01 unless given
    "no_length":    true: no Content-Length; the body ends when the server closes the connection
    "endless":      a text sent again and again after the body, chunked, until the client hangs up

Otherwise Content-Length names the full body, so a stalled body is a short read to the client.
Connections are kept alive (HTTP/1.1) and every request runs on a thread of its own.

With --port 0 the system picks a port; --port-file receives it as decimal text once the server
listens (written to a temporary name and renamed, so a reader never sees half of it).
With --log, every request appends one JSON line: {"method", "path", "headers": {lower-case name:
value}}. With --connection-log, every accepted connection appends one line before any of its
requests is read, so a client that connected without sending a request shows there too; accepts
happen in order, so once a later connection's request is logged, every earlier connection is.
The server runs until it is killed.
"""

import argparse
import base64
import json
import os
import socket
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def load_routes(path):
    with open(path, "rb") as handle:
        return json.load(handle).get("routes", {})


def route_body(route):
    if "json" in route:
        body = json.dumps(route["json"], separators=(",", ":")).encode()
    elif "body_base64" in route:
        body = base64.b64decode(route["body_base64"])
    elif "body_file" in route:
        with open(route["body_file"], "rb") as handle:
            body = handle.read()
    else:
        body = route.get("body", "").encode()
    if "size" in route:
        size = int(route["size"])
        body = body[:size] + bytes(max(0, size - len(body)))
    return body


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "TestServer"
    sys_version = ""

    def log_message(self, format, *args):
        pass

    def setup(self):
        # Headers and body leave in separate writes; without this the body waits for the client's
        # delayed acknowledgement of the headers (about 40 ms a request).
        self.request.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        super().setup()

    def record(self):
        log = self.server.log_path
        if not log:
            return
        entry = {
            "method": self.command,
            "path": self.path,
            "headers": {name.lower(): value for name, value in self.headers.items()},
        }
        with self.server.log_lock, open(log, "a", encoding="utf-8") as handle:
            handle.write(json.dumps(entry) + "\n")
            handle.flush()

    def find_route(self):
        routes = load_routes(self.server.routes_path)
        if self.path in routes:
            return routes[self.path]
        return routes.get(self.path.split("?", 1)[0])

    def answer(self, send_body):
        self.record()
        route = self.find_route()
        if route is None:
            route = {"status": 404, "body": "no route for " + self.path}
        delay = float(route.get("header_delay", 0))
        if delay > 0:
            time.sleep(delay)
        body = route_body(route)
        status = int(route.get("status", 302 if "redirect" in route else 200))
        # send_response_only: no Server/Date noise, and any status number (399, 600) goes out as is.
        self.send_response_only(status)
        no_length = bool(route.get("no_length", False))
        endless = route.get("endless", "").encode()
        if endless:
            headers = {"Transfer-Encoding": "chunked"}
        elif no_length:
            headers = {"Connection": "close"}
        else:
            headers = {"Content-Length": str(len(body))}
        if "json" in route:
            headers["Content-Type"] = "application/json"
        if "redirect" in route:
            headers["Location"] = route["redirect"]
        headers.update(route.get("headers", {}))
        for name, value in headers.items():
            self.send_header(name, value)
        self.end_headers()
        if not send_body:
            return
        if endless:
            self.send_endless(body, endless)
            return
        if "stall_after" in route:
            self.wfile.write(body[: int(route["stall_after"])])
            self.wfile.flush()
            time.sleep(float(route.get("stall_seconds", 600)))
            self.close_connection = True
            return
        if "trickle_bytes" in route:
            self.send_trickle(body, max(1, int(route["trickle_bytes"])), float(route.get("trickle_delay", 0.01)))
        else:
            self.wfile.write(body)
        if no_length:
            self.close_connection = True

    def send_trickle(self, body, piece, delay):
        for start in range(0, len(body), piece):
            if start > 0:
                time.sleep(delay)
            self.wfile.write(body[start : start + piece])
            self.wfile.flush()

    def send_endless(self, body, repeated):
        self.close_connection = True
        chunk = lambda data: b"%x\r\n%s\r\n" % (len(data), data)
        if body:
            self.wfile.write(chunk(body))
        block = chunk(repeated * max(1, 65536 // len(repeated)))
        while True:
            self.wfile.write(block)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)


class Server(ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 128
    connection_log = None

    def verify_request(self, request, client_address):
        # On the accepting thread, before the request's own thread starts.
        if self.connection_log:
            with open(self.connection_log, "a", encoding="utf-8") as handle:
                handle.write("%s:%d\n" % client_address)
        return True

    def handle_error(self, request, client_address):
        # Clients that hang up early (a refused status, a capped body) are part of the tests.
        if isinstance(sys.exc_info()[1], (ConnectionError, ssl.SSLError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser(description="scriptable local HTTPS server")
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--routes", required=True)
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file")
    parser.add_argument("--log")
    parser.add_argument("--connection-log")
    options = parser.parse_args()

    server = Server((options.bind, options.port), Handler)
    server.routes_path = options.routes
    server.log_path = options.log
    server.log_lock = threading.Lock()
    server.connection_log = options.connection_log
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.cert, options.key)
    # The handshake runs on the request's thread, so a slow client never holds up accept().
    server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)

    port = server.server_address[1]
    if options.port_file:
        temporary = options.port_file + ".tmp"
        with open(temporary, "w", encoding="utf-8") as handle:
            handle.write(str(port))
        os.replace(temporary, options.port_file)
    else:
        print(port, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
