#!/usr/bin/env bash
# Paired whole-process timing of vexa against xmllint's HTML formatter.
#
#   bench/vs_xmllint.sh [-n RUNS] [-b BUILD_DIR] [--no-build] PAGE...
#
# Builds a Release vexa (unless --no-build), then for each page runs
#   vexa -q --force-output yes PAGE
#   xmllint --html --format --recover PAGE
# alternately RUNS times (after one warm-up run of each) under /usr/bin/time -v,
# output to /dev/null, and prints the median wall time of each, the ratio of
# the medians (vexa / xmllint; under 1 means vexa is faster), the median of the
# pair-by-pair ratios and the median peak resident memory of each.
# Needs: bash 5, cmake, ninja, a C++20 compiler, GNU time (/usr/bin/time), xmllint.
set -eu

runs=11
build=build/rel
do_build=1
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    -b) build=$2; shift 2 ;;
    --no-build) do_build=0; shift ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [-n RUNS] [-b BUILD_DIR] [--no-build] PAGE..." >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$do_build" = 1 ]; then
  cmake -S "$root" -B "$root/$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXA_BUILD_TESTS=OFF >/dev/null
  cmake --build "$root/$build" --target vexa >/dev/null
fi
vexa="$root/$build/vexa"
[ -x "$vexa" ] || { echo "no vexa at $vexa" >&2; exit 1; }
command -v xmllint >/dev/null || { echo "xmllint not found" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time (GNU time) not found" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One run: prints "wall_seconds peak_kib". GNU time gives the peak; its wall
# time has 10 ms steps, so the wall time is bash's clock read around it
# (which adds the start of GNU time itself, the same for both tools).
measure() {
  local t0=$EPOCHREALTIME
  /usr/bin/time -v -o "$tmp/t" "$@" >/dev/null 2>&1 || true
  local t1=$EPOCHREALTIME
  awk -F': ' -v t0="$t0" -v t1="$t1" '
    /Maximum resident set size/ { m = $2 }
    END { printf "%.4f %d\n", t1 - t0, m }' "$tmp/t"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf "%-40s %10s %10s %7s %7s %10s %10s\n" page "vexa s" "xmllint s" ratio "pairs" "vexa MiB" "xmllint MiB"
for page in "$@"; do
  : > "$tmp/a"; : > "$tmp/b"; : > "$tmp/r"
  measure "$vexa" -q --force-output yes "$page" >/dev/null
  measure xmllint --html --format --recover "$page" >/dev/null
  i=0
  while [ $i -lt "$runs" ]; do
    a=$(measure "$vexa" -q --force-output yes "$page")
    b=$(measure xmllint --html --format --recover "$page")
    echo "$a" >> "$tmp/a"
    echo "$b" >> "$tmp/b"
    echo "$a $b" | awk '{ if ($3 > 0) printf "%.4f\n", $1 / $3 }' >> "$tmp/r"
    i=$((i + 1))
  done
  wa=$(cut -d' ' -f1 "$tmp/a" | median); wb=$(cut -d' ' -f1 "$tmp/b" | median)
  ma=$(cut -d' ' -f2 "$tmp/a" | median); mb=$(cut -d' ' -f2 "$tmp/b" | median)
  pr=$(median < "$tmp/r")
  printf "%-40s %10s %10s %7.3f %7.3f %10.1f %10.1f\n" "$(basename "$(dirname "$page")")/$(basename "$page")" \
    "$wa" "$wb" "$(echo "$wa $wb" | awk '{ print ($2 > 0 ? $1 / $2 : 0) }')" "$pr" \
    "$(echo "$ma" | awk '{ print $1 / 1024 }')" "$(echo "$mb" | awk '{ print $1 / 1024 }')"
done
