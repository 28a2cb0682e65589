#!/usr/bin/env python3
"""A stand-in for the release service over HTTPS on 127.0.0.1, for the updater's tests.

    release-server.py ROOT CERT KEY

Prints "port N" once it listens, then one line per request, tab-separated:
"GET", the path, the Accept and User-Agent headers, and the time of the request
on the system's monotonic clock in milliseconds. Routes:
    /files/NAME     the file ROOT/NAME (404 when there is none)
    /status/CODE/…  an empty answer with that status
    /stall          never answers
    /partial/NAME   announces the whole of ROOT/NAME, sends its first half, waits until
                    ROOT/NAME.go exists, then sends the rest
    /hold/NAME      waits until ROOT/NAME.go exists, then sends ROOT/NAME
    /redirect/NAME  a redirect to /files/NAME over plain http
Hostile answers, each ended after 256 MiB so that a client that keeps everything
shows it without taking the machine down:
    /endless/body     a body without length that never ends
    /endless/chunks   a chunked body that never ends
    /endless/headers  header fields that never end
    /endless/line     one header field that never ends
    /drip/NAME        ROOT/NAME at one byte a second
    /stated/SIZE/NAME states SIZE as the length, then sends ROOT/NAME over and over
    /loop             a redirect to itself
    /gzip/NAME        ROOT/NAME compressed, though the client asked for it as it is
    /garbage          an answer that is not HTTP
"""
import gzip
import http.server
import os
import ssl
import sys
import threading
import time

ENOUGH = 256 * 1024 * 1024
PIECE = 64 * 1024


class Handler(http.server.BaseHTTPRequestHandler):
    root = ""

    def log_message(self, *args):
        pass

    def do_GET(self):
        print("GET\t%s\t%s\t%s\t%d" % (self.path, self.headers.get("Accept", ""),
                                       self.headers.get("User-Agent", ""),
                                       time.monotonic_ns() // 1000000), flush=True)
        route, _, rest = self.path.lstrip("/").partition("/")
        if route == "files":
            self.send_file(rest, whole=True)
        elif route == "partial":
            self.send_file(rest, whole=False)
        elif route == "status":
            self.send_response(int(rest.partition("/")[0]))
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif route == "stall":
            self.wait()
        elif route == "hold":
            if self.await_go(rest):
                self.send_file(rest, whole=True)
        elif route == "endless":
            self.send_endless(rest)
        elif route == "drip":
            self.send_drip(rest)
        elif route == "stated":
            size, _, name = rest.partition("/")
            self.send_stated(size, name)
        elif route == "loop":
            self.send_response(302)
            self.send_header("Location", "/loop")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif route == "gzip":
            data = self.read_file(rest)
            if data is not None:
                packed = gzip.compress(data)
                self.send_response(200)
                self.send_header("Content-Encoding", "gzip")
                self.send_header("Content-Length", str(len(packed)))
                self.end_headers()
                self.wfile.write(packed)
        elif route == "garbage":
            self.wfile.write(b"NOT HTTP AT ALL\r\n\r\n")
        elif route == "redirect":
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:%d/files/%s"
                             % (self.server.server_address[1], rest))
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_error(404)

    def start_file(self, name):
        """Sends the headers of a served file and returns its bytes, or None after a 404."""
        data = self.read_file(name)
        if data is None:
            return None
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        return data

    def send_file(self, name, whole):
        data = self.start_file(name)
        if data is None:
            return
        if whole:
            self.wfile.write(data)
            return
        # The last piece comes a moment later, so the client sees the half as a
        # step of its own.
        half = len(data) // 2
        self.wfile.write(data[:half - 1])
        time.sleep(0.3)
        self.wfile.write(data[half - 1:half])
        if self.await_go(name):
            self.wfile.write(data[half:])

    # Waits until ROOT/NAME.go exists; False when the client went away first.
    def await_go(self, name):
        go = os.path.join(self.root, os.path.basename(name) + ".go")
        self.connection.settimeout(0.05)
        for _ in range(1200):
            if os.path.exists(go):
                return True
            try:
                if not self.connection.recv(1):
                    return False
            except (TimeoutError, ssl.SSLWantReadError):
                continue
            except OSError:
                return False
        return False

    # Writes `first`, then `piece` until ENOUGH is sent or the client has gone.
    def flood(self, first, piece):
        try:
            self.wfile.write(first)
            sent = len(first)
            while sent < ENOUGH:
                self.wfile.write(piece)
                sent += len(piece)
        except OSError:
            pass

    def send_endless(self, kind):
        zeros = bytes(PIECE)
        if kind == "body":
            self.flood(b"HTTP/1.0 200 OK\r\n\r\n", zeros)
        elif kind == "chunks":
            self.flood(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                       b"%x\r\n" % PIECE + zeros + b"\r\n")
        elif kind == "headers":
            self.flood(b"HTTP/1.1 200 OK\r\n", b"X-Filler: " + b"a" * 1000 + b"\r\n")
        elif kind == "line":
            self.flood(b"HTTP/1.1 200 OK\r\nX-Filler: ", b"a" * PIECE)
        else:
            self.send_error(404)

    def send_drip(self, name):
        data = self.start_file(name)
        if data is None:
            return
        try:
            for i in range(len(data)):
                self.wfile.write(data[i:i + 1])
                time.sleep(1)
        except OSError:
            pass

    def send_stated(self, size, name):
        data = self.read_file(name)
        if data is None:
            return
        self.flood(b"HTTP/1.0 200 OK\r\nContent-Length: %s\r\n\r\n" % size.encode(),
                   data or b"\0")

    def read_file(self, name):
        path = os.path.join(self.root, os.path.basename(name))
        if not name or not os.path.isfile(path):
            self.send_error(404)
            return None
        with open(path, "rb") as f:
            return f.read()

    # Holds the connection until the client gives up (or a minute has gone).
    def wait(self):
        self.connection.settimeout(0.1)
        for _ in range(600):
            try:
                if not self.connection.recv(1):
                    return
            except (TimeoutError, ssl.SSLWantReadError):
                continue
            except OSError:
                return


# The test holds the server's input open: when it ends, however it ends, so does the server.
def exit_with_parent():
    sys.stdin.read()
    os._exit(0)


def main():
    threading.Thread(target=exit_with_parent, daemon=True).start()
    root, cert, key = sys.argv[1:4]
    Handler.root = root
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("port %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
