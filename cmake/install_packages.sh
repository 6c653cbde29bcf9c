#!/usr/bin/env bash
# Installs those packages of packages.txt that are missing, then unpacks SciPy into build/scipy.
#
# Root may run it in a user's clone: what it unpacks there then belongs to the clone's owner, so that build/ stays
# theirs.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v dpkg-query >/dev/null; then
  echo "This is not a Debian system: install SciPy and the equivalents of" >&2
  echo "cmake/packages.txt yourself." >&2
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
# lines fit a terminal of 80 columns, and the command stands near the end, where it is still on the screen.
refuse_without_rights() {
  {
    echo
    echo "Installing the packages needs root or sudo rights,"
    echo "and $1."
    echo "An administrator can install them as root, leaving this clone to you, with"
    echo
    echo "    make -C $(printf %q "$PWD") packages"
    echo
    echo "Then run make again."
  } >&2
  exit 1
}

mapfile -t missing < <(comm -23 \
  <(sed -E 's/\s*#.*//; /^$/d' cmake/packages.txt | sort -u) \
  <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u))
if ((${#missing[@]})); then
  if ((EUID != 0)); then
    command -v sudo >/dev/null || refuse_without_rights "sudo is not installed"
    echo "Installing $(packages ${#missing[@]}) through sudo, which may ask for your password."
    sudo -v || refuse_without_rights "sudo did not grant them to $(id -un)"
  fi
  echo "Installing: ${missing[*]}"
  update_lists
  "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
fi

# A build/ that root made in an earlier version of this script, or root's own make in this clone, would stop
# CMake with a puzzling message.
if [[ -e build ]]; then
  mapfile -t foreign < <(find build -maxdepth 1 ! -writable -print -prune 2>/dev/null)
  if ((${#foreign[@]})); then
    {
      echo "make cannot write to ${foreign[*]}, which $(stat -c %U "${foreign[0]}") owns."
      echo "Its owner or root can remove it with"
      echo
      printf '    rm -rf'
      printf ' %q' "${foreign[@]/#/$PWD/}"
      echo
      echo
      echo "Then run make again."
    } >&2
    exit 1
  fi
fi

# Debian's SciPy depends on the headers of Boost 1.74, which it never uses at run time and which cannot be
# installed beside those of 1.81. So the package is only unpacked, where the tests look for it.
if [[ ! -d build/scipy ]]; then
  echo "Unpacking python3-scipy into build/scipy"
  [[ -e build ]] || made_build=1
  # Root in somebody else's clone, asked to install the packages, leaves what it made there to the clone's
  # owner, whether the unpacking succeeds or not.
  hand_over() {
    rm -rf build/scipy.part
    if ((EUID == 0)) && [[ $(stat -c %u .) != 0 ]]; then
      [[ ! -d build/scipy ]] || chown -R --reference=. build/scipy
      [[ -z ${made_build:-} ]] || chown --reference=. build
    fi
  }
  trap hand_over EXIT
  rm -rf build/scipy.part
  mkdir -p build/scipy.part
  download() { (cd build/scipy.part && apt-get -qq -o APT::Sandbox::User=root download python3-scipy); }
  download 2>/dev/null || { may_update_lists && update_lists && download; } || {
    echo "apt-get could not download python3-scipy, which the tests need." >&2
    echo "Once root has run 'apt-get update', run make again." >&2
    exit 1
  }
  dpkg-deb -x build/scipy.part/*.deb build/scipy.part
  mv build/scipy.part/usr/lib/python3/dist-packages build/scipy
fi
