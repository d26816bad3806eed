#!/usr/bin/env bash
# The benchmark figures of bench/README.md from one run that anyone can repeat: for each form of
# the library (development, release), the instructions of every hot path by callgrind and its
# median times by zorv_bench, hooked against direct, as one table.
#
# Usage: bench/figures.sh [-b BUILD_DIR] [-n ITERATIONS] [-r REPETITIONS]
#   -b BUILD_DIR    the build that holds bench/zorv_bench (default: build/bench)
#   -n ITERATIONS   callgrind's runs of each hot path on each route (default: 5000)
#   -r REPETITIONS  zorv_bench's timed repetitions of each benchmark (default: 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench"
iterations=5000
repetitions=5
while getopts "b:n:r:" option; do
  case $option in
    b) build=$OPTARG ;;
    n) iterations=$OPTARG ;;
    r) repetitions=$OPTARG ;;
    *) sed -n '6,9p' "$0" >&2; exit 2 ;;
  esac
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for form in dev release; do
  echo "== $form form: instructions (callgrind)" >&2
  "$root/bench/callgrind.sh" -b "$build" -f "$form" -n "$iterations" >"$out/$form.instructions"
  echo "== $form form: times (zorv_bench, $repetitions repetitions)" >&2
  "$build/bench/zorv_bench" --form="$form" --benchmark_repetitions="$repetitions" \
    >"$out/$form.times" 2>"$out/$form.log"
done

echo "Measured $(date -u +%Y-%m-%d) on $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| hot path | form | direct ns | hooked ns | time ratio | added ns per call | instructions direct / hooked | instruction ratio | instructions added per call | allocations added per iteration |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for form in dev release; do
  # The summary's rows follow its two heading lines; the instructions' rows follow theirs.
  awk -v form="$form" '
    FNR == 1 { file++ }
    file == 1 && FNR > 2 && NF == 6 { instructions[$1] = sprintf("%d / %d | %.2f | %.1f", $3, $4, $5, $6) }
    file == 2 && /^Hooked against direct/ { summary = 1; next }
    file == 2 && summary && $1 != "hot" && NF >= 8 && ($1 in instructions) {
      printf "| `%s` | %s | %.1f | %.1f | %.2f | %.2f | %s | %.2f |\n", $1, form, $3, $4, $5, $6,
             instructions[$1], $8
    }' "$out/$form.instructions" "$out/$form.times"
done
