#!/usr/bin/env bash
# Sets up the machine, builds, starts the stand-in platform server, a
# loopback FTP server and a loopback chat server (Prosody) with seed data,
# points the client's settings at them
# and starts the client from its application folder (under a virtual X
# server when there is no display). Ctrl+C (or closing the client) stops
# the servers again.
#
#   QK_RUN_NO_SETUP=1   skip the package set-up step
#   QK_RUN_NO_BUILD=1   skip the build step
#   QK_RUN_STATE=dir    where the servers keep their data (default: build/run)
#   QK_RUN_BUILD=dir    an already built tree to run from (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
[ "${QK_RUN_NO_SETUP:-}" = 1 ] || bash scripts/setup.sh
[ "${QK_RUN_NO_BUILD:-}" = 1 ] || bash scripts/build.sh

build=${QK_RUN_BUILD:-$root/build}
state=${QK_RUN_STATE:-$build/run}
# The servers' data, their logs and the client's copy hold the accounts and
# the candidates' contacts: the owner's alone.
mkdir -p "$state"
chmod 700 "$state"
mkdir -p "$state/ftp/httpd/temp" "$state/ftp/httpd/head"

# The client runs from its own copy of the build's application folder, so
# the build's shipped database stays untouched; the copy's database (the
# local account and talent pool) is kept from one run to the next.
. "$root/scripts/appdir.sh"
appdir=$(copy_appdir "$build/appdir" "$state/appdir")

pick_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1]); s.close()'
}

pids=()
cleanup() {
  for p in "${pids[@]:-}"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null || true
  done
  # Gone before the command returns, so a new run finds their ports free.
  for p in "${pids[@]:-}"; do
    [ -n "$p" ] && wait "$p" 2>/dev/null || true
  done
}
trap cleanup EXIT INT TERM

# --- the stand-in platform server -----------------------------------------
server=""
for candidate in "$build/appdir/standin_server" "$build/standin/standin_server" "$build/bin/standin_server"; do
  [ -x "$candidate" ] && server=$candidate && break
done
soap_port=""
if [ -n "$server" ]; then
  # The FTP server's folder: resume imports read the uploaded files there.
  "$server" --port 0 --db "$state/standin.db" --files "$state/ftp" > "$state/standin.out" 2> "$state/standin.err" &
  pids+=($!)
  for _ in $(seq 1 100); do
    soap_port=$(sed -n 's/^listening on \([0-9]*\)$/\1/p' "$state/standin.out" | head -n1)
    [ -n "$soap_port" ] && break
    sleep 0.1
  done
  [ -n "$soap_port" ] || { echo "stand-in server did not start:"; cat "$state/standin.err"; exit 1; }
  echo "stand-in platform server on 127.0.0.1:$soap_port"
else
  echo "NOTE: no stand-in server was built (standin/); the client runs offline only."
fi

# --- the loopback FTP server ------------------------------------------------
ftp_port=$(pick_port)
ftp_user=hrftp
ftp_pwd=$(python3 -c 'import secrets; print(secrets.token_hex(8))')
# Seed data: a head picture for the demo account.
[ -f "$root/img/baseinfo.png" ] && cp -f "$root/img/baseinfo.png" "$state/ftp/httpd/head/demo.png"
# The system interpreter: python3-pyftpdlib is a Debian package. The
# password goes by environment, never on a command line (which every user
# of the machine can read).
QK_FTP_PWD="$ftp_pwd" /usr/bin/python3 - "$ftp_port" "$ftp_user" "$state/ftp" \
  > "$state/ftp.log" 2>&1 <<'PY' &
import os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
port, user, root = sys.argv[1:4]
password = os.environ.pop("QK_FTP_PWD")
auth = DummyAuthorizer()
auth.add_user(user, password, root, perm="elradfmwMT")
FTPHandler.authorizer = auth
FTPServer(("127.0.0.1", int(port)), FTPHandler).serve_forever()
PY
pids+=($!)
echo "FTP server on 127.0.0.1:$ftp_port"

# --- the chat server ------------------------------------------------------------
# Prosody on loopback with its configuration, data (accounts, rosters,
# messages kept for users who are offline), pid and log files under
# $state/chat; every live account of the stand-in server is registered with
# one chat password, made on the first run and kept (mode 0600) with them.
chat_port=""
if [ -n "$soap_port" ]; then
  saved_umask=$(umask)
  umask 077
  [ -s "$state/chat.secret" ] || python3 -c 'import secrets, string; print("".join(secrets.choice(string.ascii_lowercase) for _ in range(7)) + "".join(secrets.choice(string.digits) for _ in range(6)))' > "$state/chat.secret"
  umask "$saved_umask"
  chat_pwd=$(cat "$state/chat.secret")
  QK_CHAT_PWD="$chat_pwd" /usr/bin/python3 "$root/standin/chat/chat_server.py" --dir "$state/chat" \
    --accounts-db "$state/standin.db" > "$state/chat.out" 2> "$state/chat.err" &
  pids+=($!)
  for _ in $(seq 1 300); do
    chat_port=$(sed -n 's/^listening on \([0-9]*\)$/\1/p' "$state/chat.out" | head -n1)
    [ -n "$chat_port" ] && break
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$chat_port" ] || { echo "chat server did not start:"; cat "$state/chat.err"; exit 1; }
  echo "chat server (Prosody, BOSH) on 127.0.0.1:$chat_port"
fi

# --- the client's settings ----------------------------------------------------
# One endpoint per service name, taken from the services the stand-in
# server registers; FTP address and credentials of the loopback server. The
# client protects the password in the file when it first reads it; until
# then the file is the owner's alone.
QK_FTP_PWD="$ftp_pwd" QK_CHAT_PWD="${chat_pwd:-}" python3 - "$root" "$appdir/ini/system.ini" "${soap_port:-}" \
  "$ftp_port" "$ftp_user" "${chat_port:-}" <<'PY'
import glob, os, re, sys
root, target, soap_port, ftp_port, ftp_user, chat_port = sys.argv[1:7]
ftp_pwd = os.environ["QK_FTP_PWD"]
chat_pwd = os.environ.get("QK_CHAT_PWD", "")
# Names the client looks endpoints up by, where they differ from the service.
rename = {"AccountService": "AccountInfo", "VdManagerService": "VdManager"}
settings = {}
if os.path.exists(target):
    for line in open(target, encoding="utf-8"):
        if "=" in line:
            k, v = line.rstrip("\n").split("=", 1)
            settings[k] = v
if soap_port:
    for f in glob.glob(os.path.join(root, "standin", "handlers", "*.cpp")):
        text = open(f, encoding="utf-8").read()
        for m in re.finditer(r'QK_STANDIN_SERVICE\(\s*(\w+)::\w+\s*,[^,]*,\s*"([^"]+)"', text):
            name = rename.get(m.group(1), m.group(1))
            settings[name] = "http://127.0.0.1:%s%s" % (soap_port, m.group(2))
settings.update({
    "ftp_addr": "127.0.0.1", "ftp_port": ftp_port,
    "ftp_user": ftp_user, "ftp_pwd": ftp_pwd,
    "ftpFileServerPath": "ftp://127.0.0.1:%s/httpd" % ftp_port,
})
if chat_port:
    # The chat page's server: its BOSH address, the host part of every
    # chat address, and the password every account has there.
    settings.update({
        "chatServerUrl": "http://127.0.0.1:%s/http-bind" % chat_port,
        "chatDomain": "localhost",
        "chatPassword": chat_pwd,
    })
os.makedirs(os.path.dirname(target), exist_ok=True)
fd = os.open(target, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
os.fchmod(fd, 0o600)
with os.fdopen(fd, "w", encoding="utf-8") as out:
    for k in sorted(settings):
        out.write("%s=%s\n" % (k, settings[k]))
PY

echo
account=$(sed -n 's/.*demo account is "\([^"]*\)" \/ "\([^"]*\)".*/\1 \/ \2/p' "$root/standin/sql/01_seed.sql" 2>/dev/null | head -n1)
echo "Demo account (seeded in the stand-in server): ${account:-see standin/sql/01_seed.sql}"
echo "After one online login the same account also logs in offline."
echo "Its friends, for sharing and chat: hr_chen / chen1234 and hr_zhou / zhou1234 (standin/sql/80_share.sql)."
echo "A second client to chat with, while this one runs: scripts/run-peer.sh"
echo

# Logging out (or an update) ends this client and starts the launcher, which
# starts a new client. The client holds a shared lock on a file of the state
# folder, and every program it starts inherits the lock with its open file
# (the launcher, and the client the launcher starts in turn); the servers
# stay up until the last of them has ended, whatever the programs are
# called and however quickly one hands over to the next.
clients_lock="$state/clients.lock"
: > "$clients_lock"
export clients_lock
run_clients='flock -s "$clients_lock" ./Main; flock -x "$clients_lock" true'

cd "$appdir"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$run_clients"
else
  bash -c "$run_clients"
fi
