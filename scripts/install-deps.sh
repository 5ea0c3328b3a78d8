#!/usr/bin/env bash
# Installs the Debian packages Tracora needs to build, run and test, only those missing.
#   scripts/install-deps.sh          what the program and its tests need
#   scripts/install-deps.sh --fuzz   also clang and libFuzzer for scripts/fuzz.sh
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev libgl-dev qt6-translations-l10n
  libagg-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev libmimalloc-dev
  gerbv hp2xx poppler-utils librsvg2-bin xvfb xdotool imagemagick xauth desktop-file-utils libxml2-utils shared-mime-info
  fonts-dejavu-core
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
