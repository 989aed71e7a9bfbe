#!/usr/bin/python3
"""Loopback FTP server for the file-transfer tests.

Prints the chosen port on its first output line. Options:
  --cut NAME        the first download of NAME (from byte 0) delivers only
                    half of the file, as if the connection had been cut
  --throttle BPS    limit downloads to BPS bytes per second
"""
import argparse
import os
import sys
import tempfile

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--user", required=True)
    ap.add_argument("--password", required=True)
    ap.add_argument("--cut", action="append", default=[])
    ap.add_argument("--throttle", type=int, default=0)
    args = ap.parse_args()

    scratch = tempfile.mkdtemp(prefix="ftpcut-")
    cut_pending = set(args.cut)

    class Handler(FTPHandler):
        auth_failed_timeout = 0.05

        def ftp_RETR(self, file):
            name = os.path.basename(file)
            if name in cut_pending and self._restart_position == 0:
                cut_pending.discard(name)
                with open(file, "rb") as f:
                    data = f.read()
                half = os.path.join(scratch, name)
                with open(half, "wb") as f:
                    f.write(data[: len(data) // 2])
                print("CUT " + name, flush=True)
                return FTPHandler.ftp_RETR(self, half)
            if self._restart_position:
                print("REST %d %s" % (self._restart_position, name), flush=True)
            return FTPHandler.ftp_RETR(self, file)

    auth = DummyAuthorizer()
    auth.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    Handler.authorizer = auth
    if args.throttle:
        dtp = ThrottledDTPHandler
        dtp.read_limit = args.throttle
        dtp.write_limit = 0
        Handler.dtp_handler = dtp
    Handler.passive_ports = None

    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.socket.getsockname()[1], flush=True)
    import logging
    logging.basicConfig(stream=sys.stderr, level=logging.WARNING)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
