#!/bin/bash
# Signs an update package for the launcher: writes "<package>.sig", the raw
# Ed25519 signature of the archive's bytes, to upload beside the package.
#
#   scripts/sign-update.sh --new-key PRIVATE.pem PUBLIC.pem
#       makes a key pair (once per product; the private key is the release
#       manager's and is kept outside this repository and every application
#       folder; the public key goes to ini/update_public.pem)
#   scripts/sign-update.sh PRIVATE.pem update.zip
#       signs a package, checks the signature against ini/update_public.pem
#       when that file is there
set -euo pipefail

if [ "${1:-}" = "--new-key" ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --new-key PRIVATE.pem PUBLIC.pem" >&2; exit 2; }
  [ ! -e "$2" ] || { echo "$2 exists: not overwritten" >&2; exit 1; }
  (umask 077 && openssl genpkey -algorithm ed25519 -out "$2")
  openssl pkey -in "$2" -pubout -out "$3"
  exit 0
fi

[ $# -eq 2 ] || { echo "usage: $0 PRIVATE.pem PACKAGE.zip" >&2; exit 2; }
key=$1
package=$2
openssl pkeyutl -sign -rawin -inkey "$key" -in "$package" -out "$package.sig"
public="$(cd "$(dirname "$0")/.." && pwd)/ini/update_public.pem"
if [ -f "$public" ]; then
  openssl pkeyutl -verify -rawin -pubin -inkey "$public" -in "$package" -sigfile "$package.sig" >/dev/null
fi
echo "signed: $package.sig"
