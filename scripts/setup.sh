#!/usr/bin/env bash
# Installs every Debian package the client, its companions and its tests need.
# Safe to run again: apt-get only adds what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  qtbase5-dev qtbase5-dev-tools qttools5-dev-tools libqt5sql5-sqlite
  libqt5webkit5-dev libqt5svg5-dev
  qttranslations5-l10n libxcb1-dev
  gsoap libgsoap-dev libxml2-dev
  libcurl4-openssl-dev libssl-dev
  libquazip5-dev zlib1g-dev zip unzip
  libvlc-dev vlc-plugin-base vlc-plugin-video-output
  libreoffice-writer-nogui
  cups cups-client cups-filters printer-driver-cups-pdf libcups2-dev poppler-utils
  sqlite3 libsqlite3-dev
  python3 python3-pyftpdlib
  prosody libjs-strophe lua-dbi-sqlite3 python3-slixmpp
  xvfb xauth
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-noto-color-emoji
  clang libclang-rt-14-dev clang-format-14 lld
  eslint node-eslint-plugin-html
)

SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  # The chat runs on a private Prosody that the run command and the tests
  # start on loopback; the system-wide server the package sets up is not
  # wanted, so a Prosody installed here does not stay running as a service.
  if printf '%s\n' "${missing[@]}" | grep -qx prosody; then
    if command -v systemctl >/dev/null && [ -d /run/systemd/system ]; then
      $SUDO systemctl disable --now prosody >/dev/null 2>&1 || true
    elif command -v service >/dev/null; then
      $SUDO service prosody stop >/dev/null 2>&1 || true
    fi
  fi
fi
echo "setup: all packages present"
