#!/usr/bin/env bash
# Checks the page scripts as plain ES5 for QtWebKit 5.212 with Debian's
# eslint (changes nothing): every html/**/*.js file and the inline scripts
# of the html/ pages (eslint-plugin-html), by .eslintrc.json: ES5
# syntax only, no undefined names, no unused variables. Scripts that the
# build copies in from Debian packages (Strophe.js) live outside html/ and
# are not checked.
#
#   scripts/js-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v eslint >/dev/null; then
  echo "js-check: eslint not found (Debian packages eslint, node-eslint-plugin-html)" >&2
  exit 2
fi
# Debian's node finds the packaged modules by itself; another node build on
# the path does not, so their folders are named.
export NODE_PATH="/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}"

# The unix formatter: one line per finding, and no colour module needed.
if eslint --no-eslintrc -c .eslintrc.json --rulesdir scripts/eslint-rules -f unix \
  --ext .js,.html --ignore-pattern 'html/js/strophe*.js' html; then
  echo "js-check: the page scripts are plain ES5 without undefined names or unused variables"
else
  echo "js-check: the page scripts above fail the ES5 check (.eslintrc.json)" >&2
  exit 1
fi
