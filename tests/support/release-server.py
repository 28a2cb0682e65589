#!/usr/bin/env python3
"""A stand-in for the release service over HTTPS on 127.0.0.1, for the updater's tests.

    release-server.py ROOT CERT KEY

Prints "port N" once it listens, then one line per request, tab-separated:
"GET", the path, the Accept and User-Agent headers, and the time of the request
on the system's monotonic clock in milliseconds. Routes:
    /files/NAME     the file ROOT/NAME (404 when there is none)
    /status/CODE/…  an empty answer with that status
    /stall          never answers
    /partial/NAME   announces the whole of ROOT/NAME, sends its first half, then waits
    /redirect/NAME  a redirect to /files/NAME over plain http
"""
import http.server
import os
import ssl
import sys
import threading
import time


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
        elif route == "redirect":
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:%d/files/%s"
                             % (self.server.server_address[1], rest))
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_error(404)

    def send_file(self, name, whole):
        path = os.path.join(self.root, os.path.basename(name))
        if not name or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if whole:
            self.wfile.write(data)
            return
        # The last piece comes a moment later, as the client shows progress
        # at most every 100 ms.
        half = len(data) // 2
        self.wfile.write(data[:half - 1])
        time.sleep(0.3)
        self.wfile.write(data[half - 1:half])
        self.wait()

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
