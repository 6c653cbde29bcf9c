#!/usr/bin/env bash
# usage: tidy.sh BUILD-FOLDER JOBS [COMPONENT...]
# Runs clang-tidy with the configuration of the root over the translation units of the build's compile_commands.json
# that lie in the sources (not the generated ones), of all components if none is named. The build must be up to date,
# since units include generated headers. Prints the warnings and, at the end, their number for each check.
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "$1")
jobs=$2
shift 2
selected=$(IFS='|'; echo "${*:-[^/]+}")
root=$PWD
tidy=$build/tidy
mkdir -p "$tidy"

# The units are compiled by g++; clang does not know some of its options, and its own warnings are not the question.
python3 - "$build/compile_commands.json" "$tidy/compile_commands.json" "$root" "$selected" <<'EOF'
import json, re, shlex, sys
source, target, root, selected = sys.argv[1:]
gcc_only = re.compile(r"^(-Werror|-Wno-restrict|-fvect-cost-model=.*|--param=.*|-fno-schedule-insns2|-funswitch-loops|-fno-gnu-unique)$")
wanted = re.compile(rf"^{re.escape(root)}/(src|platform|tests|examples|bench)/(.*/)?({selected})/.*\.(cpp|cu)$")
units = []
for entry in json.load(open(source)):
    if not wanted.match(entry["file"]):
        continue
    arguments = [a for a in shlex.split(entry["command"]) if not gcc_only.match(a)]
    units.append({"directory": entry["directory"], "file": entry["file"], "arguments": arguments})
json.dump(units, open(target, "w"), indent=1)
print(f"{len(units)} translation units", file=sys.stderr)
EOF

# Each unit writes its own file, so that parallel runs do not mix their lines.
rm -rf "$tidy/units"
mkdir -p "$tidy/units"
python3 -c 'import json, sys; print("\0".join(e["file"] for e in json.load(open(sys.argv[1]))), end="")' \
  "$tidy/compile_commands.json" |
  xargs -0 -r -n 1 -P "$jobs" sh -c 'out="$0/units/$(echo "$1" | tr / _).txt"
    clang-tidy-14 -p "$0" --quiet --extra-arg=-Wno-unknown-warning-option "$1" >"$out" 2>/dev/null ||
      [ $? -lt 128 ] || echo "$1: error: clang-tidy stopped [crash]" >>"$out"' "$tidy"

# A header's warning shows once for each unit that includes it; count each place once.
log=$tidy/warnings.txt
cat "$tidy"/units/*.txt >"$log"
grep -E '(warning|error):.*\]$' "$log" | sed 's/,-warnings-as-errors\]$/]/' | sort -u >"$tidy/unique.txt" || true
count=$(wc -l <"$tidy/unique.txt")
if ((count > 0)); then
  cat "$tidy/unique.txt"
  echo
  grep -oE '\[[a-z0-9.,-]+\]$' "$tidy/unique.txt" | sort | uniq -c | sort -rn
  echo "$count places; the full output is in $log"
  exit 1
fi
echo "clang-tidy is clean"
