#!/usr/bin/env bash
# Installs the Debian packages Zelvoth needs to build, run and test, and
# those named as arguments (what packaging needs on top).
# Runs apt-get only when something is missing; uses sudo when not root.
set -euo pipefail
packages=(g++ cmake make pkg-config tcl8.6-dev tk8.6-dev libgtest-dev libbenchmark-dev python3
          xvfb xdotool xauth openbox x11-utils fonts-dejavu-core fonts-crosextra-carlito imagemagick librsvg2-bin libxml2-utils
          clang libclang-rt-14-dev time "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
