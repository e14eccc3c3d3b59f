#!/usr/bin/env bash
# A run with the journal and its undo on the same tree, side by side: DIRS directories of
# PAGES small pages each (about 2 KB, each holding the search text a few times). Every round
# builds the tree afresh, runs `wendrix-cli -d 2 OLD NEW tree` with a journal of its own,
# then `wendrix-cli --undo`; the median of the rounds counts. The undo's time is also shown
# as a share of the run's. With WENDRIX_BENCH_STRACE=1, one more round counts the system
# calls of each (strace -c -f), per page.
#
#   bench/undo.sh [path/to/wendrix-cli]          (default: build/cli/wendrix-cli)
#   WENDRIX_BENCH_DIRS=1000 bench/undo.sh        100,000 pages
#   WENDRIX_BENCH_RUNS=1 bench/undo.sh           one round
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
cli="${1:-$top/build/cli/wendrix-cli}"
dirs="${WENDRIX_BENCH_DIRS:-200}"
per_dir="${WENDRIX_BENCH_PAGES:-100}"
runs="${WENDRIX_BENCH_RUNS:-3}"
[ -x "$cli" ] || { echo "undo.sh: no wendrix-cli at $cli (build it first)" >&2; exit 2; }
pages=$((dirs * per_dir))

work="$(mktemp -d "${TMPDIR:-/tmp}/wendrix-undo-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# One page's bytes, the same in every page: the search text on a few of its lines.
line='<p>See http://old.example.com/path for the rest of this paragraph of the page.</p>'
page="$work/page.htm"
for i in $(seq 1 36); do
    if ((i % 5 == 0)); then echo "$line"; else echo "<p>Line $i of a page that holds some text.</p>"; fi
done >"$page"

make_tree() {
    rm -rf "$work/tree" "$work/state"
    mkdir -p "$work/tree" "$work/state"
    for d in $(seq 1 "$dirs"); do
        mkdir "$work/tree/d$d"
        for p in $(seq 1 "$per_dir"); do cp "$page" "$work/tree/d$d/p$p.htm"; done
    done
    sync
}

seconds() { # the wall time of a command, its output dropped
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || [ $? -eq 1 ]
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

run_cli() { XDG_STATE_HOME="$work/state" "$cli" -q -d 2 http://old.example.com/path \
    https://www.new.example.org/path "$work/tree"; }
undo_cli() { XDG_STATE_HOME="$work/state" "$cli" -q --undo; }

echo "$pages pages ($dirs directories of $per_dir, $(wc -c <"$page") bytes each), $runs rounds"
run_times=()
undo_times=()
for round in $(seq 1 "$runs"); do
    make_tree
    run_times+=("$(seconds run_cli)")
    undo_times+=("$(seconds undo_cli)")
    if ! cmp -s "$page" "$work/tree/d1/p1.htm"; then
        echo "undo.sh: the undo did not put the pages back" >&2
        exit 1
    fi
    echo "round $round: run ${run_times[-1]} s, undo ${undo_times[-1]} s"
done
run_median=$(echo "${run_times[*]}" | median)
undo_median=$(echo "${undo_times[*]}" | median)
echo "median: run $run_median s, undo $undo_median s, undo/run $(awk -v r="$run_median" \
    -v u="$undo_median" 'BEGIN { printf "%.2f", (r > 0 ? u / r : 0) }')"

if [ "${WENDRIX_BENCH_STRACE:-0}" = 1 ]; then
    command -v strace >/dev/null || { echo "undo.sh: strace is not installed" >&2; exit 2; }
    per_page() { # system calls per page from strace -c's table, the busiest first
        awk -v n="$pages" '$NF ~ /^[a-z_0-9]+$/ && $4 ~ /^[0-9]+$/ && $4 / n >= 0.05 {
            printf "  %-12s %6.2f\n", $NF, $4 / n }' "$1"
    }
    make_tree
    strace -c -f -o "$work/run.strace" env XDG_STATE_HOME="$work/state" "$cli" -q -d 2 \
        http://old.example.com/path https://www.new.example.org/path "$work/tree" >/dev/null
    strace -c -f -o "$work/undo.strace" env XDG_STATE_HOME="$work/state" "$cli" -q --undo \
        >/dev/null
    echo "system calls per page, run:"
    per_page "$work/run.strace"
    echo "system calls per page, undo:"
    per_page "$work/undo.strace"
fi
