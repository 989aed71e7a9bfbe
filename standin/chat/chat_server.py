#!/usr/bin/python3
"""The platform's chat server for the demo and the tests: Prosody on loopback.

    chat_server.py --dir DIR --platform-db standin.db [--port 0] [--domain localhost]

Everything Prosody keeps lives in DIR: its configuration (written here),
its data folder (rosters, archives, messages kept for users who are
offline, block lists, rooms), its pid file and its log files. Nothing of
the system's Prosody is used: no system service, no root, no ports but two
free loopback ports: one serves BOSH at http://127.0.0.1:<port>/http-bind
and the group rooms (MUC) at conference.<domain>, the other standard XMPP
clients (c2s; its number is written to DIR/c2s.port).

The accounts, their chat credentials and the groups are the platform's:
Prosody reads them from the stand-in server's database (modules/ beside
this script). A user logs in with the credential the platform issued at
its login; a group's room admits the group's members only, each under its
own account id. Prosody logs at the level that leaves authentication out.

Prints "listening on <port>" once the server answers, then runs until it is
sent SIGTERM or SIGINT (or its parent goes away), and stops Prosody with it.
A Prosody that ends meanwhile is said so on standard error and started
again on the same ports; one that keeps ending is given up (exit code 1).
"""

import argparse
import ctypes
import os
import signal
import socket
import subprocess
import sys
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


def listening_inodes(port):
    """The inodes of the sockets listening on the loopback port."""
    found = set()
    try:
        with open("/proc/net/tcp", encoding="ascii") as table:
            next(table)
            for line in table:
                fields = line.split()
                if fields[3] == "0A" and int(fields[1].split(":")[1], 16) == port:
                    found.add(fields[9])
    except (OSError, IndexError, ValueError):
        pass
    return found


def owns(pid, port):
    """Whether process pid listens on the port. A port found free may be
    taken by another program before Prosody binds it, and then the one
    that answers there is not ours."""
    inodes = listening_inodes(port)
    folder = f"/proc/{pid}/fd"
    try:
        names = os.listdir(folder)
    except OSError:
        return False
    for name in names:
        try:
            link = os.readlink(os.path.join(folder, name))
        except OSError:
            continue
        if link.startswith("socket:[") and link[8:-1] in inodes:
            return True
    return False


def lua_text(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


MODULES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "modules")


def write_config(path, folder, port, c2s_port, domain, platform_db):
    def p(name):
        return lua_text(os.path.join(folder, name))

    config = f"""-- Written by chat_server.py; every path is in this folder or beside the script.
run_as_root = true -- the tests may run as root; nothing here needs it
umask = "077" -- archives and offline messages are the owner's alone, as the rest
pidfile = {p("prosody.pid")}
data_path = {p("data")}
certificates = {p("certs")}
log = {{ info = {p("prosody.log")}; error = {p("prosody.err")}; }}
plugin_paths = {{ {lua_text(MODULES)} }}
modules_enabled = {{
    "roster"; "saslauth"; "disco"; "bosh"; "ping"; "posix";
    "offline";   -- kept for users who are offline, delivered at their next login
    "mam";       -- every message archived: a client fetches what it missed
    "qk_moments"; -- a live message carries the moment its archive gives it
    "smacks";    -- stream management: acknowledged stanzas, resumption
    "qk_unacked"; -- what an ended session left unacknowledged: kept, not bounced
    "qk_turned_away"; -- a message the receiver's side turns away: archived for nobody
    "blocklist"; -- the users' blocks, enforced here
    "qk_origin"; -- BOSH answers the chat page's origin only
    "qk_message_bound"; -- bounds on a message's text and a whole stanza, on every port
    "qk_friend_requests"; -- friend requests only as the platform holds them
    "limits";    -- what one connection sends is read at a bounded rate
}}
modules_disabled = {{ "s2s"; "tls"; }}
interfaces = {{ "127.0.0.1" }}
local_interfaces = {{ "127.0.0.1" }}
c2s_ports = {{ {c2s_port} }} -- for standard XMPP clients (the tests' outside peer)
c2s_direct_tls_ports = {{ }}
legacy_ssl_ports = {{ }}
s2s_ports = {{ }}
component_ports = {{ }}
http_ports = {{ {port} }}
http_interfaces = {{ "127.0.0.1" }}
https_ports = {{ }}
-- The chat page is a local file: its requests come from the origin
-- "file://"; no other page may use BOSH ("null", a sandboxed page of any
-- site, neither).
http_cors_override = {{ bosh = {{ enabled = true; origins = {{ "file://" }}; }}; }}
qk_bosh_origins = {{ "file://" }}
-- A client that went away without logging out is offline soon, so that
-- messages for it wait on the server (and in the archive).
bosh_max_inactivity = 15
consider_bosh_secure = true
-- The longest message's text, in characters (the chat page's link holds
-- the same bound).
qk_message_max_chars = 5000
-- The largest stanza a client may send, in bytes of names, attributes and
-- texts: the longest text fits (BOSH holds a stanza to no other bound).
qk_stanza_max_bytes = 32768
-- A flood from one connection waits on itself: the others' messages still
-- go through. The largest stanza passes in half a second; the BOSH
-- connection that opened a session is read at this rate too.
limits = {{ c2s = {{ rate = "64kb/s"; burst = "2s"; }}; }}
c2s_require_encryption = false
allow_unencrypted_plain_auth = true
allow_registration = false
authentication = "qk_platform"
qk_platform_db = {lua_text(platform_db)}
-- Archives in SQLite (Debian's lua-dbi-sqlite3): appending a message costs
-- the same however much an archive holds (the internal store rewrites its
-- index), and so are the rooms' message moments beside them; the rest
-- stays in the internal store.
storage = {{ archive = "sql"; muc_log = "sql"; qk_message_times = "sql"; }}
sql = {{ driver = "SQLite3"; database = "archives.sqlite"; }}
default_archive_policy = true
archive_expires_after = "4w"
max_archive_query_results = 200
smacks_hibernation_time = 60

VirtualHost {lua_text(domain)}

Component {lua_text("conference." + domain)} "muc"
    modules_enabled = {{ "muc_mam"; "qk_groups"; "qk_group_notices"; }}
    qk_user_host = {lua_text(domain)}
    restrict_room_creation = false
    muc_room_locking = false
    muc_room_default_public = false
    muc_room_default_persistent = true
    muc_room_default_members_only = true
    muc_room_default_allow_member_invites = true
    muc_room_default_public_jids = true
    muc_room_default_history_length = 50
    enforce_registered_nickname = true
    muc_log_by_default = true
    muc_log_all_rooms = true
"""
    with open(path, "w", encoding="utf-8") as out:
        out.write(config)


def bind_failed(errors, start):
    """Whether Prosody has logged (since start) that it could not bind a port."""
    try:
        with open(errors, "rb") as log:
            log.seek(start)
            return b"Failed to open server port" in log.read()
    except OSError:
        return False


def answers(port):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/http-bind", timeout=1) as reply:
            return reply.status == 200
    except OSError:
        return False


def say(text):
    """A note for the person at the run command (its error output)."""
    print(text, file=sys.stderr, flush=True)


def main():
    die_with_parent()
    # Its configuration, data and logs (Prosody's too) are the owner's alone.
    os.umask(0o077)
    parser = argparse.ArgumentParser(description="Prosody on loopback for the client's chat")
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--domain", default="localhost")
    parser.add_argument("--platform-db", required=True)
    args = parser.parse_args()

    platform_db = os.path.abspath(args.platform_db)
    if not os.path.exists(platform_db):
        sys.exit(f"chat_server.py: no platform database at {platform_db}")
    folder = os.path.abspath(args.dir)
    os.makedirs(folder, exist_ok=True)
    os.chmod(folder, 0o700)
    for sub in ("data", "certs"):
        os.makedirs(os.path.join(folder, sub), mode=0o700, exist_ok=True)
    # What an earlier run wrote under Prosody's own umask (0640 files,
    # 0750 folders) is made private too.
    for top, dirs, files in os.walk(os.path.join(folder, "data")):
        for names, mode in ((dirs, 0o700), (files, 0o600)):
            for name in names:
                path = os.path.join(top, name)
                if not os.path.islink(path):
                    os.chmod(path, mode)
    config = os.path.join(folder, "prosody.cfg.lua")
    errors = os.path.join(folder, "prosody.err")
    running = []
    stopping = []

    def stop(*_):
        # Only a flag and a signal here: the main loop does the waiting.
        stopping.append(True)
        if running and running[-1].poll() is None:
            running[-1].terminate()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    def start(port, c2s_port):
        """Prosody on the ports: (process, "ready" | "taken" | "failed")."""
        write_config(config, folder, port, c2s_port, args.domain, platform_db)
        with open(os.path.join(folder, "c2s.port"), "w", encoding="utf-8") as out:
            out.write(f"{c2s_port}\n")
        errors_before = os.path.getsize(errors) if os.path.exists(errors) else 0
        with open(os.path.join(folder, "prosody.out"), "ab") as out:
            server = subprocess.Popen(
                ["prosody", "--config", config, "-F"],
                stdout=out,
                stderr=subprocess.STDOUT,
                stdin=subprocess.DEVNULL,
                preexec_fn=die_with_parent,
            )
        running.append(server)
        deadline = time.monotonic() + 120
        outcome = "failed"
        while not stopping and server.poll() is None and time.monotonic() < deadline:
            if owns(server.pid, port) and owns(server.pid, c2s_port) and answers(port):
                outcome = "ready"
                break
            if bind_failed(errors, errors_before):
                outcome = "taken"
                break
            time.sleep(0.05)
        if not stopping and outcome != "ready":
            if server.poll() is None:
                server.kill()
            server.wait()
        return server, outcome

    # Ports found free are bound by Prosody a moment later; when another
    # program took one meanwhile, Prosody starts over on others. The time
    # limit is generous (a loaded machine starts Prosody slowly); a Prosody
    # that ends or cannot bind ends the wait at once.
    for attempt in range(5):
        port = args.port or free_port()
        c2s_port = free_port()
        server, outcome = start(port, c2s_port)
        if stopping or outcome in ("ready", "failed"):
            break
        if args.port:
            time.sleep(0.5)  # the named port: a Prosody before this one may still hold it
    if not stopping and outcome != "ready":
        sys.exit(f"chat_server.py: Prosody did not start; see {folder}/prosody.out and prosody.err")
    if not stopping:
        print(f"listening on {port}", flush=True)

    # A Prosody that ends by itself is said so and started again on the
    # same ports (the clients know the BOSH address; they log in again by
    # themselves). One that keeps ending is given up.
    ended = []
    while not stopping:
        while server.poll() is None and not stopping:
            time.sleep(0.1)
        if stopping:
            break
        now = time.monotonic()
        ended = [t for t in ended if now - t < 60] + [now]
        say(f"chat_server.py: Prosody ended (exit code {server.returncode}); see {folder}/prosody.err")
        if len(ended) > 5:
            say("chat_server.py: Prosody ended five times within a minute: the chat server stays down")
            sys.exit(1)
        outcome = "taken"
        for attempt in range(20):
            server, outcome = start(port, c2s_port)
            if stopping or outcome != "taken":
                break
            time.sleep(0.5)  # the ended Prosody's ports may take a moment to be free
        if stopping:
            break
        if outcome != "ready":
            say(f"chat_server.py: Prosody did not start again on port {port}: the chat server stays down")
            sys.exit(1)
        say(f"chat_server.py: Prosody runs again on port {port}")
    deadline = time.monotonic() + 10
    while server.poll() is None and time.monotonic() < deadline:
        time.sleep(0.05)
    if server.poll() is None:
        server.kill()
    sys.exit(0)


if __name__ == "__main__":
    main()
