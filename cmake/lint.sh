#!/usr/bin/env bash
# usage: lint.sh check|format [COMPONENT...]
# Checks the layout of the sources and the direction of their includes, or mends the layout.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=$1
shift
selected=$(IFS='|'; echo "${*:-[^/]+}")
mapfile -t files < <(find src platform tests examples bench -type f -regextype posix-extended \
  -regex ".*/($selected)/.*\.(cpp|hpp|cu)" -not -path '*/corpus/*' -not -path '*/data/*' | sort)

format() { printf '%s\0' "${files[@]}" | xargs -0 -r -n 32 -P "$(nproc)" clang-format-14 "$@"; }
if [[ $mode == format ]]; then
  format -i
  exit
fi

status=0
format --dry-run --Werror || { status=1; echo "'make format' mends the layout."; }

# usage: forbid AREA PATTERN REASON
forbid() {
  local lines
  lines=$(printf '%s\n' "${files[@]}" | grep -E "^($1)/" | xargs -r grep -HnP "^\s*#\s*include\s*$2") || true
  [[ -z $lines ]] || { printf '%s:\n%s\n' "$3" "$lines"; status=1; }
}
forbid platform '"(?!platform/|foundation/errors/)' "platform/ includes only itself and foundation/errors"
forbid src '"(tests|examples|bench)/' "src/ does not include its users"
forbid src '[<"](libav|libsw|openjpeg|clang|llvm|sundials|sunlinsol|ida/|nvector/|gmp|unicode/)' \
  "These libraries stay behind platform/"
forbid 'src|platform|tests|examples|bench' '"(\.\./|[^/]+")' "Headers are included by their full path"
exit $status
