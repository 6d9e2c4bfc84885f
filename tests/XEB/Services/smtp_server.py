"""An SMTP server for MailTest.cpp: smtp_server.py FOLDER plain|login|tls.

It prints its loopback port and serves until its standard input ends. Of message N it leaves in FOLDER
N.envelope, N.message and, as Python's parser sees them, N.subject, the addresses of To in N.to, the text of a message without parts in N.text,
and of one with parts N.names and N.part0, N.part1 ...
Every login that is tried goes to the file "login".
"""

import asyncio
import email.policy
import logging
import pathlib
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from certificates import self_signed_context  # noqa: E402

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
            "subject": str(message["subject"]).encode(),
            "to": ",".join(address.addr_spec for address in message["to"].addresses).encode(),
            "names": "|".join(part.get_filename("") for part in parts).encode(),
            **{f"part{index}": part.get_payload(decode=True) for index, part in enumerate(parts)},
        }
        if not message.is_multipart():
            files["text"] = message.get_content().encode()
        for kind, content in files.items():
            (FOLDER / f"{self.count}.{kind}").write_bytes(content)
        return "250 OK"


def authenticate(server, session, envelope, mechanism, login):
    (FOLDER / "login").write_bytes(login.login + b":" + login.password)
    return AuthResult(success=login.password == b"right", handled=False)


async def serve():
    recorder = Recorder()
    context = self_signed_context(FOLDER) if MODE == "tls" else None

    def session():
        return SMTP(recorder, hostname="test", tls_context=context, authenticator=authenticate,
                    auth_required=MODE == "login", auth_require_tls=False)

    server = await asyncio.get_running_loop().create_server(session, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.to_thread(sys.stdin.read)


logging.disable()
warnings.simplefilter("ignore")
asyncio.run(serve())
