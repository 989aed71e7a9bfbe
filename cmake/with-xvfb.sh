#!/bin/sh
# with-xvfb.sh COMMAND [ARG...]: runs the command under a virtual X server
# of its own and returns the command's status.
#
# The server picks a free display number itself and reports it once it
# accepts connections (-displayfd), so tests started side by side never
# pick the same number and never start before their server is ready.
# QK_XVFB_SCREEN sets the screen (default 1280x1024x24).
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/qk-xvfb.XXXXXX") || exit 1
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# A cookie of our own: only this command's clients may connect. The
# server reads every cookie in its file whatever display it names; the
# clients' file names the display the server chose.
cookie=$(mcookie) || exit 1
: > "$dir/server"
: > "$dir/client"
XAUTHORITY=$dir/server xauth -q add ":0" . "$cookie" || exit 1
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 "${QK_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -auth "$dir/server" 3>"$dir/display" 2>"$dir/xvfb.log" &
pid=$!
# Xvfb writes the number when it is ready; if it fails, the pipe closes
# with nothing written.
read -r display < "$dir/display" || display=""
if [ -z "$display" ]; then
  echo "with-xvfb: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
auth=$dir/client
XAUTHORITY=$auth xauth -q add ":$display" . "$cookie" || exit 1

DISPLAY=":$display" XAUTHORITY=$auth "$@"
status=$?
exit $status
