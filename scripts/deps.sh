#!/usr/bin/env bash
# Installs the Debian packages the suite needs to build, run and test, leaving
# alone whatever is installed already. Sourced by test.sh and play.sh; extra
# packages can be named as arguments (test.sh adds the test-only list).
pellor_install_deps() {
  local wanted=(
    cmake ninja-build g++ pkg-config python3
    libgtest-dev libgmock-dev libbenchmark-dev
    zlib1g-dev libfreetype-dev fonts-dejavu-core
    libsdl2-dev libopenal-dev libalut-dev libogg-dev libvorbis-dev libpng-dev libjpeg-dev
    xvfb xdotool imagemagick ccache xdg-utils
    kdegames-card-data-kf5 librsvg2-bin
    x11-utils xfonts-base
    flite flite1-dev espeak-ng libespeak-ng-dev sox
  )
  wanted+=("$@")
  local missing=()
  local p
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# Packages only the tests and benchmarks use, never linked into a program:
# scripts/test-packages.txt, one a line.
pellor_test_packages() {
  grep -v '^#' "$(dirname "${BASH_SOURCE[0]}")/test-packages.txt" | grep -v '^[[:space:]]*$'
}
