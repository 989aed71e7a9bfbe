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
# The servers' logs and data, the uploads and the client's files hold the
# accounts and the candidates' contacts: every file made from here on is
# the owner's alone.
umask 077

build=${QK_RUN_BUILD:-$root/build}
state=${QK_RUN_STATE:-$build/run}
# The servers' data, their logs and the client's copy hold the accounts and
# the candidates' contacts: the owner's alone.
mkdir -p "$state"
chmod 700 "$state"
mkdir -p "$state/ftp/httpd/temp" "$state/ftp/httpd/head" "$state/ftp/httpd/company"

# The client runs from its own copy of the build's application folder, so
# the build's shipped database stays untouched; the copy's database (the
# local account and talent pool) is kept from one run to the next.
. "$root/scripts/appdir.sh"
appdir=$(copy_appdir "$build/appdir" "$state/appdir")

# The port a server reports in its "listening on <port>" line once it
# accepts connections (each binds a free port itself, so no other program
# can take it first). Generous: a loaded machine starts servers slowly; a
# server that ends ends the wait at once.
listening_port() { # output-file pid
  local port="" _
  for _ in $(seq 1 1800); do
    port=$(sed -n 's/^listening on \([0-9]*\)$/\1/p' "$1" | head -n1)
    [ -n "$port" ] && break
    kill -0 "$2" 2>/dev/null || break
    sleep 0.1
  done
  echo "$port"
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
  soap_port=$(listening_port "$state/standin.out" "${pids[-1]}")
  [ -n "$soap_port" ] || { echo "stand-in server did not start:"; cat "$state/standin.err"; exit 1; }
  echo "stand-in platform server on 127.0.0.1:$soap_port"
else
  echo "NOTE: no stand-in server was built (standin/); the client runs offline only."
fi

# --- the loopback FTP server ------------------------------------------------
ftp_user=hrftp
ftp_pwd=$(python3 -c 'import secrets; print(secrets.token_hex(8))')
# Seed data: a head picture for the demo account.
[ -f "$root/img/baseinfo.png" ] && cp -f "$root/img/baseinfo.png" "$state/ftp/httpd/head/demo.png"
# The system interpreter: python3-pyftpdlib is a Debian package. The
# password goes by environment, never on a command line (which every user
# of the machine can read).
# Each login's own file identity is checked against the stand-in's
# database, and its reads and writes follow the platform's file rules
# (standin/files/upload_accounts.py); the settings' account reads the
# public files only.
QK_FTP_PWD="$ftp_pwd" /usr/bin/python3 - "$ftp_user" "$state/ftp" "$state/standin.db" "$root/standin/files" \
  > "$state/ftp.out" 2> "$state/ftp.log" <<'PY' &
import os, sys
user, root, platform_db, modules = sys.argv[1:5]
sys.path.insert(0, modules)
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
from upload_accounts import UploadAuthorizer, platform_fs, platform_handler
password = os.environ.pop("QK_FTP_PWD")
auth = UploadAuthorizer(root, platform_db, platform_rules=True)
auth.add_system_user(user, password)
Handler = platform_handler(FTPHandler)
Handler.authorizer = auth
Handler.abstracted_fs = platform_fs()
server = FTPServer(("127.0.0.1", 0), Handler)
print("listening on %d" % server.socket.getsockname()[1], flush=True)
server.serve_forever()
PY
pids+=($!)
ftp_port=$(listening_port "$state/ftp.out" "${pids[-1]}")
[ -n "$ftp_port" ] || { echo "FTP server did not start:"; cat "$state/ftp.log"; exit 1; }
echo "FTP server on 127.0.0.1:$ftp_port"

# --- the chat server ------------------------------------------------------------
# Prosody on loopback with its configuration, data (rosters, archives,
# messages kept for users who are offline), pid and log files under
# $state/chat. Accounts, chat credentials and groups are the stand-in
# server's: each login there issues the user's own chat credential.
chat_port=""
if [ -n "$soap_port" ]; then
  # What it says on its error output (Prosody ended, runs again, stays
  # down) is for the person at the run too.
  /usr/bin/python3 "$root/standin/chat/chat_server.py" --dir "$state/chat" \
    --platform-db "$state/standin.db" > "$state/chat.out" 2> >(tee "$state/chat.err" >&2) &
  pids+=($!)
  chat_port=$(listening_port "$state/chat.out" "${pids[-1]}")
  [ -n "$chat_port" ] || { echo "chat server did not start:"; cat "$state/chat.err"; exit 1; }
  echo "chat server (Prosody, BOSH) on 127.0.0.1:$chat_port"
fi

# --- the client's settings ----------------------------------------------------
# One endpoint per service name, taken from the services the stand-in
# server registers; FTP address and credentials of the loopback server. The
# client protects the password in the file when it first reads it; until
# then the file is the owner's alone.
QK_FTP_PWD="$ftp_pwd" python3 - "$root" "$appdir/ini/system.ini" "${soap_port:-}" \
  "$ftp_port" "$ftp_user" "${chat_port:-}" <<'PY'
import glob, os, re, sys
root, target, soap_port, ftp_port, ftp_user, chat_port = sys.argv[1:7]
ftp_pwd = os.environ["QK_FTP_PWD"]
# Names the client looks endpoints up by, where they differ from the service.
rename = {"AccountService": "AccountInfo", "VdManagerService": "VdManager"}
settings = {}
if os.path.exists(target):
    for line in open(target, encoding="utf-8"):
        if "=" in line:
            k, v = line.rstrip("\n").split("=", 1)
            settings[k] = v
# The folder's programs are the build's, just laid: so is its installed
# version, the last line of the shipped settings that sets one.
shipped = os.path.join(os.path.dirname(target), "system.default.ini")
if os.path.exists(shipped):
    for line in open(shipped, encoding="utf-8"):
        if line.startswith("version="):
            settings["version"] = line.rstrip("\r\n").split("=", 1)[1]
if soap_port:
    for f in glob.glob(os.path.join(root, "standin", "handlers", "*.cpp")):
        text = open(f, encoding="utf-8").read()
        for m in re.finditer(r'QK_STANDIN_SERVICE\(\s*(\w+)::\w+\s*,[^,]*,\s*"([^"]+)"', text):
            name = rename.get(m.group(1), m.group(1))
            settings[name] = "http://127.0.0.1:%s%s" % (soap_port, m.group(2))
    # The platform's public site (its position and company pages).
    settings["publicSiteUrl"] = "http://127.0.0.1:%s" % soap_port
settings.update({
    "ftp_addr": "127.0.0.1", "ftp_port": ftp_port,
    "ftp_user": ftp_user, "ftp_pwd": ftp_pwd,
    "ftpFileServerPath": "ftp://127.0.0.1:%s/httpd" % ftp_port,
})
if chat_port:
    # The chat page's server: its BOSH address and the host part of every
    # chat address (the credential comes with each login).
    settings.update({
        "chatServerUrl": "http://127.0.0.1:%s/http-bind" % chat_port,
        "chatDomain": "localhost",
    })
# No chat password is shared any more: an older run's goes.
settings.pop("chatPassword", None)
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
  # A virtual X server that picks its own display and says when it is
  # ready: xvfb-run -a can pick a display another run is taking, and can
  # miss the server's ready signal on a busy machine and wait for ever.
  "$root/cmake/with-xvfb.sh" bash -c "$run_clients"
else
  bash -c "$run_clients"
fi
