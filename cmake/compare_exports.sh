#!/usr/bin/env bash
# usage: compare_exports.sh LIBRARY LIBRARY
# Fails unless two builds of libgpukernels export the same functions of namespace gpuruntime.
set -euo pipefail

exports() { nm --dynamic --defined-only --format=just-symbols "$1" | grep -E '^_ZNK?10gpuruntime' | c++filt | sort -u; }

first=$(exports "$1")
second=$(exports "$2")
diff --label "$1" --label "$2" --unified=0 <(echo "$first") <(echo "$second")
echo "Both builds export the same $(grep -c '::operator()(' <<<"$first") call operators."
