#!/usr/bin/python3
"""The platform's chat server for the demo and the tests: Prosody on loopback.

    QK_CHAT_PWD=<password> chat_server.py --dir DIR [--port 0] [--domain localhost]
                                          [--accounts-db standin.db] [--account ID ...]

Everything Prosody keeps lives in DIR: its configuration (written here),
its data folder (accounts, rosters, messages kept for users who are
offline), its pid file and its log files. Nothing of the system's Prosody
is used: no system service, no root, no ports but one free loopback port,
which serves BOSH at http://127.0.0.1:<port>/http-bind and the group rooms
(MUC) at conference.<domain>.

Every account named (--account) and every live account of the stand-in
server's database (--accounts-db) is registered with the one chat password
the client's settings hold ("chatPassword"). The password comes by the
environment, never on a command line, and Prosody logs at the level that
leaves authentication out.

Prints "listening on <port>" once the server answers, then runs until it is
sent SIGTERM or SIGINT (or its parent goes away), and stops Prosody with it.
"""

import argparse
import ctypes
import os
import signal
import socket
import sqlite3
import subprocess
import sys
import threading
import time
import urllib.request

PR_SET_PDEATHSIG = 1


def die_with_parent(sig=signal.SIGTERM):
    """Asks the kernel to send sig when the parent process ends."""
    try:
        ctypes.CDLL("libc.so.6", use_errno=True).prctl(PR_SET_PDEATHSIG, int(sig), 0, 0, 0)
    except OSError:
        pass


def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def lua_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_config(path, folder, port, domain):
    def p(name):
        return lua_text(os.path.join(folder, name))

    config = f"""-- Written by chat_server.py; every path is in this folder.
run_as_root = true -- the tests may run as root; nothing here needs it
pidfile = {p("prosody.pid")}
data_path = {p("data")}
certificates = {p("certs")}
log = {{ info = {p("prosody.log")}; error = {p("prosody.err")}; }}
plugin_paths = {{ }}
modules_enabled = {{ "roster"; "saslauth"; "disco"; "bosh"; "offline"; "ping"; "posix"; }}
modules_disabled = {{ "s2s"; "tls"; }}
interfaces = {{ "127.0.0.1" }}
local_interfaces = {{ "127.0.0.1" }}
c2s_ports = {{ }}
c2s_direct_tls_ports = {{ }}
legacy_ssl_ports = {{ }}
s2s_ports = {{ }}
component_ports = {{ }}
http_ports = {{ {port} }}
http_interfaces = {{ "127.0.0.1" }}
https_ports = {{ }}
-- The chat page is a local file: its requests come from the origin "null".
cross_domain_bosh = true
-- A client that went away without logging out is offline soon, so that
-- messages for it wait on the server.
bosh_max_inactivity = 15
consider_bosh_secure = true
c2s_require_encryption = false
allow_unencrypted_plain_auth = true
allow_registration = false
authentication = "internal_hashed"
storage = "internal"

VirtualHost {lua_text(domain)}

Component {lua_text("conference." + domain)} "muc"
    muc_room_locking = false
    restrict_room_creation = false
    muc_room_default_history_length = 0
"""
    with open(path, "w", encoding="utf-8") as out:
        out.write(config)


def prosodyctl(config, args, password):
    """Runs prosodyctl with the password typed twice on its input."""
    typed = (password + "\n" + password + "\n").encode("utf-8")
    return subprocess.run(
        ["prosodyctl", "--config", config] + args,
        input=typed,
        stdout=subprocess.PIPE,
        stderr=subprocess.STDOUT,
        check=False,
    )


def register(config, domain, account, password, errors):
    jid = f"{account}@{domain}"
    done = prosodyctl(config, ["adduser", jid], password)
    out = done.stdout.decode("utf-8", "replace")
    if done.returncode != 0 and "exists" in out:
        # Kept from an earlier run: the password of this run wins.
        done = prosodyctl(config, ["passwd", jid], password)
        out = done.stdout.decode("utf-8", "replace")
    if done.returncode != 0:
        errors.append(f"{account}: {out.strip().splitlines()[-1] if out.strip() else done.returncode}")


def accounts_of(db_file):
    con = sqlite3.connect(f"file:{db_file}?mode=ro", uri=True, timeout=10)
    try:
        return [row[0] for row in con.execute("SELECT id FROM account WHERE del_flag = '0' ORDER BY id")]
    finally:
        con.close()


def answers(port):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/http-bind", timeout=1) as reply:
            return reply.status == 200
    except OSError:
        return False


def main():
    die_with_parent()
    parser = argparse.ArgumentParser(description="Prosody on loopback for the client's chat")
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--domain", default="localhost")
    parser.add_argument("--accounts-db")
    parser.add_argument("--account", action="append", default=[])
    args = parser.parse_args()

    password = os.environ.pop("QK_CHAT_PWD", "")
    if not password:
        sys.exit("chat_server.py: no chat password (QK_CHAT_PWD)")
    folder = os.path.abspath(args.dir)
    os.makedirs(folder, exist_ok=True)
    os.chmod(folder, 0o700)
    for sub in ("data", "certs"):
        os.makedirs(os.path.join(folder, sub), mode=0o700, exist_ok=True)
    port = args.port or free_port()
    config = os.path.join(folder, "prosody.cfg.lua")
    write_config(config, folder, port, args.domain)

    accounts = list(dict.fromkeys(a.lower() for a in args.account))
    if args.accounts_db:
        accounts += [a.lower() for a in accounts_of(args.accounts_db) if a.lower() not in accounts]
    errors = []
    workers = [threading.Thread(target=register, args=(config, args.domain, a, password, errors)) for a in accounts]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    if errors:
        sys.exit("chat_server.py: accounts not registered: " + "; ".join(errors))

    with open(os.path.join(folder, "prosody.out"), "ab") as out:
        server = subprocess.Popen(
            ["prosody", "--config", config, "-F"],
            stdout=out,
            stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL,
            preexec_fn=die_with_parent,
        )

    stopping = []

    def stop(*_):
        # Only a flag and a signal here: the main loop does the waiting.
        stopping.append(True)
        if server.poll() is None:
            server.terminate()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    deadline = time.monotonic() + 20
    while not stopping and not answers(port):
        if server.poll() is not None or time.monotonic() > deadline:
            if server.poll() is None:
                server.kill()
            sys.exit(f"chat_server.py: Prosody did not start; see {folder}/prosody.out and prosody.err")
        time.sleep(0.05)
    if not stopping:
        print(f"listening on {port}", flush=True)
    while server.poll() is None and not stopping:
        time.sleep(0.1)
    deadline = time.monotonic() + 10
    while server.poll() is None and time.monotonic() < deadline:
        time.sleep(0.05)
    if server.poll() is None:
        server.kill()
    sys.exit(0 if stopping else server.wait())


if __name__ == "__main__":
    main()
