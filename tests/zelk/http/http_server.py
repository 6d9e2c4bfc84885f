"""An HTTP server for the request tests: http_server.py FOLDER plain|tls.

It prints its loopback port and serves until its standard input ends. Every request that reaches it is counted in the
file FOLDER/count. The paths:
  /echo...              answers 200 with what it received: the request line, the headers, then the body or, for a
                        multipart form, each part as "name;type;data"
  /status/CODE/PHRASE   answers CODE with that reason phrase (which may be empty) and the body "status body"
  /redirect/N           redirects N times with 302, then to /echo
  /see-other/CODE       redirects once with CODE to /echo
  /loop                 redirects to itself for ever
  /stall                announces a body of 100 bytes, sends 10 of them and then nothing until the server ends
  /silent               answers nothing until the server ends
"""

import email.parser
import email.policy
import http.server
import pathlib
import sys
import threading
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from certificates import self_signed_context  # noqa: E402

FOLDER = pathlib.Path(sys.argv[1])
MODE = sys.argv[2]
lock = threading.Lock()
ending = threading.Event()


def count():
    with lock:
        path = FOLDER / "count"
        number = int(path.read_text()) + 1 if path.exists() else 1
        path.write_text(str(number))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *arguments):
        pass

    def answer(self, code, phrase, body=b"", headers=()):
        self.send_response_only(code, phrase)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def received(self):
        length = int(self.headers.get("Content-Length", 0))
        body = self.rfile.read(length) if length else b""
        lines = [f"{self.command} {urllib.parse.unquote(self.path)}".encode()]
        lines += [f"{name}: {value}".encode() for name, value in self.headers.items()]
        lines.append(b"")
        kind = self.headers.get("Content-Type", "")
        if kind.startswith("multipart/form-data"):
            message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
                b"Content-Type: " + kind.encode() + b"\r\n\r\n" + body)
            for part in message.iter_parts():
                name = part.get_param("name", header="content-disposition")
                lines.append(f"{name};{part.get_content_type()};".encode() + part.get_payload(decode=True))
        else:
            lines.append(body)
        return b"\n".join(lines)

    def serve(self):
        count()
        path = self.path.split("/")
        if path[1] == "status":
            self.received()
            self.answer(int(path[2]), urllib.parse.unquote(path[3]), b"status body")
        elif path[1] == "redirect" and int(path[2]) > 0:
            self.received()
            self.answer(302, "Found", headers=[("Location", f"/redirect/{int(path[2]) - 1}")])
        elif path[1] == "redirect":
            self.answer(302, "Found", headers=[("Location", "/echo")])
        elif path[1] == "see-other":
            self.received()
            self.answer(int(path[2]), "Moved", headers=[("Location", "/echo")])
        elif path[1] == "loop":
            self.answer(302, "Found", headers=[("Location", "/loop")])
        elif path[1] == "stall":
            self.send_response_only(200, "OK")
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"x" * 10)
            self.wfile.flush()
            ending.wait()
        elif path[1] == "silent":
            ending.wait()
        elif self.command == "HEAD":
            # A body is announced that never comes.
            self.send_response_only(200, "OK")
            self.send_header("Content-Length", "100")
            self.end_headers()
        else:
            self.answer(200, "OK", self.received())

    def __getattr__(self, name):
        if name.startswith("do_"):
            return self.serve
        raise AttributeError(name)


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
if MODE == "tls":
    server.socket = self_signed_context(FOLDER).wrap_socket(server.socket, server_side=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_address[1], flush=True)
sys.stdin.read()
ending.set()
server.shutdown()
