#!/usr/bin/python3
"""Loopback FTP server for the file-transfer tests.

Prints the chosen port on its first output line. Options:
  --cut NAME        the first download of NAME (from byte 0) delivers only
                    half of the file, as if the connection had been cut
  --hold NAME       downloads of NAME send nothing until a line arrives on
                    the server's input (or half a minute has passed)
  --platform-db F   the platform's database (it may appear later): each
                    login's upload identity is checked there
  --platform-rules  the platform's file rules (standin/files/upload_accounts.py):
                    the settings' account reads the public files only
  --disk-reserve N  bytes of free disk that uploads leave (the rules' own
                    figure when not given)
  --port N          listen on that port (a server started again where it was)
"""
import argparse
import os
import select
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "..", "standin", "files"))
from upload_accounts import UploadAuthorizer, platform_fs, platform_handler  # noqa: E402
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--user", required=True)
    ap.add_argument("--password", required=True)
    ap.add_argument("--cut", action="append", default=[])
    ap.add_argument("--hold", action="append", default=[])
    ap.add_argument("--platform-db")
    ap.add_argument("--platform-rules", action="store_true")
    ap.add_argument("--disk-reserve", type=int)
    ap.add_argument("--port", type=int, default=0)
    ap.add_argument("--scratch", help="folder for the cut copies (default: a new temporary one)")
    args = ap.parse_args()

    # The caller's folder, when named, goes with the caller: the server ends
    # by a kill and cannot clean up itself.
    scratch = args.scratch or tempfile.mkdtemp(prefix="ftpcut-")
    cut_pending = set(args.cut)

    held_names = set(args.hold)
    released = []

    class HeldFile:
        """Sends nothing until released: blocks the (single) server loop,
        which is fine for one client. The time limit only ends a test whose
        caller never lets go."""

        def __init__(self, f):
            self._f = f
            self.name = f.name
            self.closed = False

        def read(self, n=-1):
            if not released:
                if select.select([sys.stdin], [], [], 30)[0]:
                    sys.stdin.readline()
                released.append(True)
            return self._f.read(n)

        def seek(self, *a):
            return self._f.seek(*a)

        def close(self):
            self.closed = True
            self._f.close()

    class HoldingFS(AbstractedFS):
        def open(self, filename, mode):
            f = AbstractedFS.open(self, filename, mode)
            if "r" in mode and os.path.basename(filename) in held_names:
                return HeldFile(f)
            return f

    class Handler(platform_handler(FTPHandler)):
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

    auth = UploadAuthorizer(args.root, args.platform_db, platform_rules=args.platform_rules)
    auth.add_system_user(args.user, args.password)
    Handler.authorizer = auth
    if args.disk_reserve is not None:
        Handler.disk_reserve_bytes = args.disk_reserve
    Handler.abstracted_fs = platform_fs(HoldingFS)
    Handler.use_sendfile = False
    Handler.passive_ports = None

    server = FTPServer(("127.0.0.1", args.port), Handler)
    print(server.socket.getsockname()[1], flush=True)
    import logging
    logging.basicConfig(stream=sys.stderr, level=logging.WARNING)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main()
