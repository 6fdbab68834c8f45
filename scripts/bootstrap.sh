#!/usr/bin/env bash
# Installs, from Debian's packages, whatever this machine still lacks to build and test the setup
# program. Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  cmake make ninja-build
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  wine wine64 wine32:i386 fonts-wine fonts-liberation
  libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxfixes3 libxinerama1 libxext6
  xvfb x11-utils imagemagick
  googletest clang-format
  python3
)

# wine32 comes from the i386 architecture, which dpkg must know first.
add_i386=no
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  add_i386=yes
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ "$add_i386" = no ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if [ "$add_i386" = yes ]; then
    echo "bootstrap: dpkg lacks the i386 architecture and adding it needs root" >&2
  fi
  if [ ${#missing[@]} -ne 0 ]; then
    echo "bootstrap: these packages are missing and installing them needs root: ${missing[*]}" >&2
  fi
  exit 1
fi

if [ "$add_i386" = yes ]; then
  echo "bootstrap: adding the i386 architecture"
  dpkg --add-architecture i386
fi
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
