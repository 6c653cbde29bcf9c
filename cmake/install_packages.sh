#!/usr/bin/env bash
# Installs those packages of packages.txt that are missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v dpkg-query >/dev/null; then
  echo "This is not a Debian system: install SciPy and the equivalents of cmake/packages.txt yourself." >&2
  exit 0
fi

# apt's progress shows while it works: on a terminal a live line and a bar, elsewhere one line a step.
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
if [[ -t 1 ]]; then
  apt+=(-o Dpkg::Progress-Fancy=1)
else
  apt+=(-q)
fi
((EUID == 0)) || apt=(sudo "${apt[@]}")

update_lists() {
  "${apt[@]}" update || echo "Some package lists could not be updated; trying with those at hand." >&2
}

mapfile -t missing < <(comm -23 \
  <(sed -E 's/\s*#.*//; /^$/d' cmake/packages.txt | sort -u) \
  <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
      echo "Installing them needs root, or sudo, which is not installed: run 'make packages' as root." >&2
      exit 1
    fi
    echo "apt-get runs through sudo, which may ask for your password."
  fi
  update_lists
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# Debian's SciPy depends on the headers of Boost 1.74, which it never uses at run time and which cannot be
# installed beside those of 1.81. So the package is only unpacked, where the tests look for it.
if [[ ! -d build/scipy ]]; then
  echo "Unpacking python3-scipy into build/scipy"
  rm -rf build/scipy.part
  mkdir -p build/scipy.part
  download() { (cd build/scipy.part && apt-get -qq -o APT::Sandbox::User=root download python3-scipy); }
  download 2>/dev/null || { update_lists && download; }
  dpkg-deb -x build/scipy.part/*.deb build/scipy.part
  mv build/scipy.part/usr/lib/python3/dist-packages build/scipy
  rm -rf build/scipy.part
fi
