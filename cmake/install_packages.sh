#!/usr/bin/env bash
# Installs those packages of packages.txt that are missing, then unpacks SciPy into build/scipy.
#
# Root installs the packages in anybody's clone, but writes into a clone only if it is root's own: in a user's
# clone, that user's next make unpacks SciPy, so that build/ stays theirs.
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

may_update_lists() { ((EUID == 0)) || { command -v sudo >/dev/null && sudo -v; }; }

packages() { (($1 == 1)) && echo "1 package" || echo "$1 packages"; }

# One stop for every way of lacking the rights: no sudo, not in the sudoers, a password mistyped at each try. The
# lines fit a terminal of 80 columns, and the command stands last, where it is still on the screen.
refuse_without_rights() {
  {
    echo
    echo "Installing the packages needs root or sudo rights, $1."
    echo "An administrator can install them as root, writing nothing in this folder, with"
    echo
    echo "    make -C $(pwd) packages"
    echo
    echo "or with apt-get, from the list in cmake/packages.txt. Then run make again."
  } >&2
  exit 1
}

mapfile -t missing < <(comm -23 \
  <(sed -E 's/\s*#.*//; /^$/d' cmake/packages.txt | sort -u) \
  <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
if ((${#missing[@]})); then
  if ((EUID != 0)); then
    command -v sudo >/dev/null || refuse_without_rights "and sudo is not installed"
    echo "Installing $(packages ${#missing[@]}) through sudo, which may ask for your password."
    sudo -v || refuse_without_rights "which sudo did not grant $(id -un)"
  fi
  echo "Installing: ${missing[*]}"
  update_lists
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# A build/ that root made in an earlier version of this script, say, would stop CMake with a puzzling message.
if [[ -e build && ! -w build ]]; then
  echo "build/ belongs to $(stat -c %U build), so make cannot write there: remove it as its owner or as root," >&2
  echo "with 'rm -rf $(pwd)/build', then run make again." >&2
  exit 1
fi

# Debian's SciPy depends on the headers of Boost 1.74, which it never uses at run time and which cannot be
# installed beside those of 1.81. So the package is only unpacked, where the tests look for it.
if [[ ! -d build/scipy ]]; then
  owner=$(stat -c %u .)
  if ((EUID != owner)); then
    echo "This clone is $(id -un "$owner" 2>/dev/null || echo "user $owner")'s: their next make unpacks SciPy into build/scipy."
    exit 0
  fi
  echo "Unpacking python3-scipy into build/scipy"
  rm -rf build/scipy.part
  mkdir -p build/scipy.part
  download() { (cd build/scipy.part && apt-get -qq -o APT::Sandbox::User=root download python3-scipy); }
  download 2>/dev/null || { may_update_lists && update_lists && download; } || {
    echo "apt-get could not download python3-scipy, which the tests need: once 'apt-get update' has run as root," >&2
    echo "run make again." >&2
    exit 1
  }
  dpkg-deb -x build/scipy.part/*.deb build/scipy.part
  mv build/scipy.part/usr/lib/python3/dist-packages build/scipy
  rm -rf build/scipy.part
fi
