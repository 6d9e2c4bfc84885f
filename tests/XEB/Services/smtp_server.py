"""An SMTP server for MailTest.cpp: smtp_server.py FOLDER plain|login|tls.

It prints its loopback port and serves until its standard input ends. Of message N it leaves in FOLDER
N.envelope, N.message and, as Python's parser sees the MIME parts, N.names and N.part0, N.part1 ...
Every login that is tried goes to the file "login".
"""

import asyncio
import email.policy
import logging
import pathlib
import ssl
import subprocess
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult

FOLDER = pathlib.Path(sys.argv[1])
MODE = sys.argv[2]


class Recorder:
    count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        parts = list(message.iter_parts())
        files = {
            "envelope": " ".join([envelope.mail_from, "->", *envelope.rcpt_tos]).encode(),
            "message": envelope.content,
            "names": "|".join(part.get_filename("") for part in parts).encode(),
            **{f"part{index}": part.get_payload(decode=True) for index, part in enumerate(parts)},
        }
        for kind, content in files.items():
            (FOLDER / f"{self.count}.{kind}").write_bytes(content)
        return "250 OK"


def authenticate(server, session, envelope, mechanism, login):
    (FOLDER / "login").write_bytes(login.login + b":" + login.password)
    return AuthResult(success=login.password == b"right", handled=False)


def self_signed_context():
    key, certificate = FOLDER / "key.pem", FOLDER / "certificate.pem"
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-keyout", key, "-out", certificate,
         "-subj", "/CN=test", "-addext", "subjectAltName=IP:127.0.0.1"],
        check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    return context


async def serve():
    recorder = Recorder()
    context = self_signed_context() if MODE == "tls" else None

    def session():
        return SMTP(recorder, hostname="test", tls_context=context, authenticator=authenticate,
                    auth_required=MODE == "login", auth_require_tls=False)

    server = await asyncio.get_running_loop().create_server(session, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.to_thread(sys.stdin.read)


logging.disable()
warnings.simplefilter("ignore")
asyncio.run(serve())
