#!/usr/bin/env bash
# Installs every Debian package the suite needs to build, test and run.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format-14
  fonts-noto-cjk fonts-ipafont-gothic xvfb x11-utils xdg-utils
  # the serif of the clock's dial, metric-compatible with the one its design names
  fonts-liberation2
  # Japanese standard buttons and dialogs
  qt6-translations-l10n
  # the clock: closing windows by caption on X11, and its shaped window on the xcb platform
  libx11-dev qt6-qpa-plugins
  # GNOME's widget style, one of those the forms' tests run under
  adwaita-qt6
  python3 python3-pyftpdlib
  # an FTP server that regional stores run, for the store's tests (only the tests' own instances run)
  proftpd-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  # The FTP server's package starts a system service of its own: it is stopped and kept from
  # starting again, so that only the tests' instances on 127.0.0.1 run.
  if [[ " ${missing[*]} " == *" proftpd-core "* ]]; then
    if command -v systemctl >/dev/null; then
      [ -d /run/systemd/system ] && $SUDO systemctl stop proftpd.service proftpd.socket || true
      $SUDO systemctl disable proftpd.service proftpd.socket >/dev/null 2>&1 || true
    fi
    [ -x /etc/init.d/proftpd ] && $SUDO /etc/init.d/proftpd stop >/dev/null 2>&1 || true
    $SUDO update-rc.d proftpd disable >/dev/null 2>&1 || true
  fi
fi
