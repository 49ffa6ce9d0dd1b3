#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Runs as root, or through sudo otherwise; never asks apt any question.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config
  # formatting and static checks (run by the tests)
  clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libpng-dev zlib1g-dev
  # the cross-promotion panel's downloads and its descriptor (the browser build needs neither curl)
  libcurl4-openssl-dev nlohmann-json3-dev
  # the renderer and the window
  libcairo2-dev librsvg2-dev libpango1.0-dev libpixman-1-dev libsdl2-dev libsdl2-mixer-dev
  fonts-comic-neue fonts-dejavu-core
  # the sounds, made at build time, and the art checks
  python3 sox espeak-ng librsvg2-bin
  # the voice-overs' voice (espeak-ng above is the fallback)
  festival festvox-us-slt-hts
  # MP3 copies of the sounds for browsers without Ogg Vorbis (Safari before 17)
  lame
  # the game in a browser (the web preset) and the browser it is tested in
  emscripten chromium
  # the page's compressed copies (.br beside .gz) made at build time
  brotli
)

# The browser tests run on Node.js with npm. A machine may already have them from another
# source (whose node package clashes with Debian's npm), so Debian's are added only when absent.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  # Without a terminal nobody can type a password: fail at once instead of waiting.
  if [ -t 0 ]; then as_root=(sudo); else as_root=(sudo -n); fi
else
  echo "setup: missing packages (${missing[*]}) and neither root nor sudo to install them" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}" >&2
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300)
"${apt_get[@]}" update -q
"${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
