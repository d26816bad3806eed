#!/usr/bin/env bash
# Counts with callgrind the instructions of the hot paths, hooked against direct: the hooks'
# cost as the machine's load cannot blur it. zorv_bench --count runs each hot path a fixed
# number of times inside fvoCountedRun, the only function counted; each run is dumped apart.
#
# Usage: bench/callgrind.sh [-b BUILD_DIR] [-f FORM] [-n ITERATIONS] [-k] [-o] [HOT_PATH ...]
#   -b BUILD_DIR   the build that holds bench/zorv_bench (default: build/bench)
#   -f FORM        the library form, dev or release (default: dev)
#   -n ITERATIONS  runs of each hot path on each route (default: 5000)
#   -k             keep the callgrind files, for callgrind_annotate, and say where they are
#   -o             also split the hooked route: the library's own instructions (its code and
#                  the C libraries it calls, these also apart), and its calls into the engine
#                  and the game with their instructions; name one hot path for exact calls
#   HOT_PATH       a hot path of zorv_bench (UnwatchedMessage, DamageMessage, TraceLine, ...;
#                  HeadshotTrace, BotDamageTrace, FilteredTrace and BotMove in the dev form
#                  only); default: all that the form runs
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/bench"
iterations=5000
keep=0
own=0
form=dev
while getopts "b:f:n:ko" option; do
  case $option in
    b) build=$OPTARG ;;
    f) form=$OPTARG ;;
    n) iterations=$OPTARG ;;
    k) keep=1 ;;
    o) own=1 ;;
    *) sed -n '6,16p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

bench="$build/bench/zorv_bench"
if [ ! -x "$bench" ]; then
  echo "no $bench: build it first (bench/README.md)" >&2
  exit 1
fi
if ! command -v valgrind >/dev/null; then
  source "$root/tools/lib/packages.sh"
  zorv_install_packages valgrind
fi

out=$(mktemp -d)
[ "$keep" -eq 1 ] || trap 'rm -rf "$out"' EXIT
cases=$(IFS=,; echo "$*")
if ! valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
     --collect-atstart=no --toggle-collect=fvoCountedRun --dump-after=fvoCountedRun \
     "$bench" --form="$form" --count="$iterations" ${cases:+--cases="$cases"} >"$out/order" \
     2>"$out/valgrind.log"
then
  cat "$out/valgrind.log" >&2
  exit 1
fi

# Dump k holds the k-th counted run of the order: "counted NAME ROUTE ITERATIONS CALLS".
number=0
while read -r _ name route count calls; do
  number=$((number + 1))
  total=$(awk '/^totals:/ { print $2 }' "$out/callgrind.out.$number")
  echo "$name $route $count $calls $total"
done <"$out/order" | awk -v form="$form" '
  { per = $5 / $3; calls[$1] = $4; cost[$1, $2] = per; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  END {
    printf "Instructions per iteration, hooked against direct (callgrind), %s form\n", form
    printf "%-17s %5s %12s %12s %6s %14s\n", "hot path", "calls", "direct", "hooked", "ratio", "added per call"
    for (i = 1; i <= n; i++) {
      name = order[i]; direct = cost[name, "direct"]; hooked = cost[name, "hooked"]
      ratio = direct > 0 ? hooked / direct : 0
      printf "%-17s %5d %12.1f %12.1f %6.2f %14.1f\n", name, calls[name], direct, hooked, ratio,
             (hooked - direct) / calls[name]
    }
  }'
# The hooked route's instructions by whose code ran them: the loaded library's own functions and
# what they call in the system libraries, against its calls into other code (the engine's and
# the game's functions) with everything those run. Callgrind counts calls from the start of the
# run, so the calls are divided by the iterations with zorv_bench's 1000 of warm-up (exact for
# one hot path a run, as the warm-ups of all come first).
if [ "$own" -eq 1 ]; then
  echo
  echo "The hooked route split (callgrind), $form form: per iteration"
  printf "%-17s %14s %22s %13s %20s\n" "hot path" "library's own" "of them in C libraries" \
    "engine calls" "engine instructions"
  number=0
  while read -r _ name route count _; do
    number=$((number + 1))
    [ "$route" = hooked ] || continue
    awk -v name="$name" -v count="$count" '
      function named(field,   id, rest) {
        if (match(field, /^\([0-9]+\)/)) {
          id = substr(field, 2, RLENGTH - 2); rest = substr(field, RLENGTH + 2)
          if (rest != "") names[id] = rest
          return names[id]
        }
        return field
      }
      function kind(object) {
        if (object ~ /\/cstrike\/dlls\/zorvbot/) return "library"
        if (object ~ /^\/(usr\/)?lib/) return "system"
        return "other"
      }
      /^ob=/ { object = named(substr($0, 4)); pending = 0; next }
      /^cob=/ { callee = named(substr($0, 5)); given = 1; next }
      /^cfn=/ { if (!given) callee = object; next }
      /^fn=/ { given = 0; next }
      /^calls=/ { split(substr($0, 7), part, " "); calls = part[1]; pending = 1; next }
      /^[0-9+*-]/ {
        if (!pending) { if (kind(object) == "library") own += $2; next }
        if (kind(object) == "library" && kind(callee) == "system") { own += $2; clib += $2 }
        if (kind(object) == "library" && kind(callee) == "other") { engine += calls; outside += $2 }
        pending = 0; given = 0
      }
      END {
        printf "%-17s %14.1f %22.1f %13.1f %20.1f\n", name, own / count, clib / count,
               engine / (count + 1000), outside / count
      }' "$out/callgrind.out.$number"
  done <"$out/order"
fi
if [ "$keep" -eq 1 ]; then
  echo "callgrind files in $out (callgrind.out.N is the N-th line of $out/order)"
fi
