#!/usr/bin/env bash
# usage: run.sh examples|bench|fuzz BUILD-FOLDER [COMPONENT...]
# Runs the programs of one kind, of all components if none is named.
set -euo pipefail

kind=$1
build=$(realpath "$2")
shift 2
selected=" $* "

# Each example runs in the run folder, and what it makes there is named after what it prints.
run_examples() {
  local folder started made
  folder=$(realpath -m "$build/../run")
  started=$build/examples/.$1.started
  mkdir -p "$folder"
  touch "$started"
  (cd "$folder" && "$build/examples/$1")
  mapfile -t made < <(cd "$folder" && find . -mindepth 1 -newer "$started" | cut -d/ -f2 | sort -u)
  rm -f "$started"
  ((${#made[@]})) || return 0
  printf 'Its files are in %s:' "$(realpath -m --relative-to="$PWD" "$folder")"
  printf ' %s' "${made[@]}"
  printf '\n'
}

run_bench() { "$build/bench/$1"; }

# Found inputs go to a corpus of their own; the seeds folder and the dictionary are read only.
run_fuzz() {
  local found=$build/fuzz/$1.corpus seeds=() dictionary=()
  mkdir -p "$found"
  [[ ! -d $2 ]] || seeds=("$2")
  [[ -z ${3:-} ]] || dictionary=(-dict="$3")
  "$build/fuzz/$1" -max_total_time="${FUZZ_SECONDS:-30}" -timeout=20 -verbosity=0 -print_funcs=0 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz/$1." "${dictionary[@]}" "$found" "${seeds[@]}"
}

print_benchmark_table() {
  awk -F '\t' '
    BEGIN { printf "\n%-12s %-58s %-34s %10s %10s %7s  %s\n", "component", "case", "peer", "ours ms", "peer ms", "ratio", "target" }
    FNR > 1 {
      component = FILENAME; sub(/.*\//, "", component); sub(/\.tsv$/, "", component)
      ratio = $4 / $3
      verdict = $5 == 0 ? "-" : $5 (ratio >= $5 ? " met" : " MISSED")
      printf "%-12s %-58s %-34s %10.4g %10.4g %7.2f  %s\n", component, $1, $2, $3, $4, ratio, verdict
    }' "$@" </dev/null
}

shopt -s nullglob
[[ $kind != bench ]] || rm -f "$build"/bench/*.tsv
while IFS=$'\t' read -r -u 3 program_kind component program seeds dictionary; do
  [[ $program_kind == "$kind" && ($# == 0 || $selected == *" $component "*) ]] || continue
  printf '\n== %s: %s\n' "$component" "$program"
  "run_$kind" "$program" "$seeds" "$dictionary"
done 3<"$build/programs.tsv"
[[ $kind != bench ]] || print_benchmark_table "$build"/bench/*.tsv
