#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the windows need, skipping those present.
set -euo pipefail
packages=(g++ cmake ninja-build libgtest-dev libbenchmark-dev qt6-base-dev
          fonts-liberation fonts-ipafont-gothic xvfb xauth imagemagick xdotool)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
