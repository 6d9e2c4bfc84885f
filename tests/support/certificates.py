"""What the tests' servers share: a TLS context with a certificate that nobody has signed."""

import pathlib
import ssl
import subprocess


def self_signed_context(folder: pathlib.Path) -> ssl.SSLContext:
    """A server context for 127.0.0.1, whose key and certificate are made in folder."""
    key, certificate = folder / "key.pem", folder / "certificate.pem"
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "ed25519", "-nodes", "-keyout", key, "-out", certificate,
         "-subj", "/CN=test", "-addext", "subjectAltName=IP:127.0.0.1"],
        check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    return context
