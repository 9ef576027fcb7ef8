#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run.
# Sourced by ./play and ./test; does nothing when everything is present.
set -euo pipefail

RAGYARD_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-dejavu-core librsvg2-bin
)

ragyard_install_packages() {
  local missing=()
  for pkg in "${RAGYARD_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

ragyard_jobs() {
  nproc 2>/dev/null || echo 2
}
