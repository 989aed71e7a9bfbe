#!/bin/bash
# Signs a release for the launcher and the client's update check.
#
#   scripts/sign-update.sh --new-key PRIVATE.pem PUBLIC.pem
#       makes a key pair (once per product; the private key is the release
#       manager's and is kept outside this repository and every application
#       folder; the public key goes to ini/update_public.pem)
#   scripts/sign-update.sh PRIVATE.pem update.zip VERSION [VERSION_FILE]
#       writes the version file (default: version.txt beside the package):
#       the version, the package's size and SHA-256, and signs it whole
#       ("VERSION_FILE.sig"). The client believes an offered version only
#       with that signature, and the launcher lays the package only when its
#       bytes are the ones the signed version file names. "update.zip.sig",
#       the signature of the package's bytes alone, is written too for
#       clients of releases before the signed version file.
#       Checked against ini/update_public.pem when that file is there.
# Upload all of them; the version file and its signature last.
set -euo pipefail

if [ "${1:-}" = "--new-key" ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --new-key PRIVATE.pem PUBLIC.pem" >&2; exit 2; }
  [ ! -e "$2" ] || { echo "$2 exists: not overwritten" >&2; exit 1; }
  (umask 077 && openssl genpkey -algorithm ed25519 -out "$2")
  openssl pkey -in "$2" -pubout -out "$3"
  exit 0
fi

if [ $# -ne 3 ] && [ $# -ne 4 ]; then
  echo "usage: $0 PRIVATE.pem PACKAGE.zip VERSION [VERSION_FILE]" >&2
  exit 2
fi
key=$1
package=$2
version=$3
versionfile=${4:-$(dirname "$package")/version.txt}
if ! [[ $version =~ ^[0-9]{1,9}\.[0-9]{1,9}\.[0-9]{1,9}\.[0-9]{1,9}$ ]]; then
  echo "$version is no version: four numbers such as 1.0.5.1" >&2
  exit 2
fi
[ -f "$package" ] || { echo "$package: no such package" >&2; exit 1; }

size=$(stat -c %s "$package")
sum=$(sha256sum "$package" | cut -d' ' -f1)
printf '%s\r\nsize=%s\r\nsha256=%s\r\n' "$version" "$size" "$sum" > "$versionfile"
openssl pkeyutl -sign -rawin -inkey "$key" -in "$versionfile" -out "$versionfile.sig"
openssl pkeyutl -sign -rawin -inkey "$key" -in "$package" -out "$package.sig"
public="$(cd "$(dirname "$0")/.." && pwd)/ini/update_public.pem"
if [ -f "$public" ]; then
  openssl pkeyutl -verify -rawin -pubin -inkey "$public" -in "$versionfile" -sigfile "$versionfile.sig" >/dev/null
fi
echo "signed: $versionfile ($version) with $versionfile.sig, and $package.sig"
