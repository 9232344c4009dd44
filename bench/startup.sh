#!/usr/bin/env bash
# Start-up benchmark: the floor and each program, alternately, ten runs each,
# under Xvfb. Prints the median time to the first mapped window and the peak
# RSS of each, with the ratios to the floor.
#   bench/startup.sh [BUILD_DIR]     (default: build)
set -euo pipefail
build=${1:-build}
runs=${RUNS:-10}
waiter="$build/bench/bench_mapwait"
[ -x "$waiter" ] || { echo "build first: $waiter is missing (needs libx11-dev)"; exit 1; }
programs=("$build/bench/bench_floor")
for p in "$build/bin/lk-t5" "$build/bin/hw-22t"; do [ -x "$p" ] && programs+=("$p"); done

run_all() {
  declare -A times rss
  for ((i = 0; i < runs; i++)); do
    for p in "${programs[@]}"; do
      read -r t r < <(QT_QPA_PLATFORM=xcb "$waiter" "$p")
      times[$p]+="$t "
      rss[$p]+="$r "
    done
  done
  median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
  local ft fr
  ft=$(echo "${times[${programs[0]}]}" | median)
  fr=$(echo "${rss[${programs[0]}]}" | median)
  printf '%-28s %10s %8s %12s %8s\n' program "time ms" ratio "peak KiB" ratio
  for p in "${programs[@]}"; do
    local t r
    t=$(echo "${times[$p]}" | median)
    r=$(echo "${rss[$p]}" | median)
    printf '%-28s %10.1f %8.2f %12d %8.2f\n' "$(basename "$p")" "$t" "$(echo "$t / $ft" | bc -l)" "$r" "$(echo "$r / $fr" | bc -l)"
  done
}

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
run_all
