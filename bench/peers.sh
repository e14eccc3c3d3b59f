#!/usr/bin/env bash
# Wendrix's pass beside its peers on the same work: 5,000 pages of 10 KB (about ten
# replacements each) and one page of 160 MB. Each tool gets its own fresh copy of the same
# bytes; the best of WENDRIX_BENCH_RUNS runs (default 5) counts. The pass is wendrix-cli's,
# which is the engine's with no window; the floor is a plain cp + mv of the same bytes, also
# shown with the one flush to disk that the pass makes and the others do not.
#
# Three jobs: the literal address; a pattern with groups (beside sed -E, perl -pi and sd);
# a redirect map of 10 to 5,000 literal pairs on the pages (beside sed -f with the same
# substitutions). Last, a pattern that backtracks beyond reason must end by PCRE2's limit.
#
#   bench/peers.sh [path/to/wendrix-cli]      (default: build/cli/wendrix-cli)
#   WENDRIX_BENCH_SCALE=0.1 bench/peers.sh    a tenth of the pages and of the big page
#   WENDRIX_BENCH_JOBS="pattern pairs"        only these of: literal pattern pairs pathological
set -euo pipefail

top="$(cd "$(dirname "$0")/.." && pwd)"
cli="${1:-$top/build/cli/wendrix-cli}"
scale="${WENDRIX_BENCH_SCALE:-1}"
runs="${WENDRIX_BENCH_RUNS:-5}"
jobs=" ${WENDRIX_BENCH_JOBS:-literal pattern pairs pathological} "
wanted() { [[ "$jobs" == *" $1 "* ]]; }
for tool in sed sd perl cp mv; do
    command -v "$tool" >/dev/null || { echo "peers.sh: $tool is not installed" >&2; exit 2; }
done
[ -x "$cli" ] || { echo "peers.sh: no wendrix-cli at $cli (build it first)" >&2; exit 2; }

pages=$(awk -v s="$scale" 'BEGIN { n = int(5000 * s); print (n < 1 ? 1 : n) }')
big_bytes=$(awk -v s="$scale" 'BEGIN { n = int(160 * 1024 * 1024 * s); print (n < 4096 ? 4096 : n) }')
search="http://old.example.com/path"
replace="https://www.new.example.org/path"
sed_script="s|http://old\.example\.com/path|https://www.new.example.org/path|g"
# The pattern job: a site move with groups, in each tool's own words.
pattern='https?://(www\.)?old\.example\.com/([a-z/]+)\.htm'
pattern_replace='https://new.example.org/$2.html'
sed_pattern_script="s#$pattern#https://new.example.org/\\2.html#g"
perl_pattern_script="s#$pattern#https://new.example.org/\$2.html#g"
sd_pattern_replace='https://new.example.org/${2}.html'

work="$(mktemp -d "${TMPDIR:-/tmp}/wendrix-peers-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# Backups and copies of the pass stay in the same file system as the pages, and the runs'
# journal stays here too rather than pushing the user's own runs out of theirs.
export TEMP="$work/temp" XDG_STATE_HOME="$work/state"
mkdir -p "$TEMP"

# A line of about 100 bytes; one in ten holds the address, so 10 KB hold about ten.
plain_line='<p>Some ordinary text of the page, a paragraph that says nothing in particular.</p>'
link_line="<p><a href=\"$search/index.htm\">a link to the old address</a> in its text.</p>"
block=""
for i in $(seq 10); do
    [ "$i" -eq 5 ] && block+="$link_line"$'\n' || block+="$plain_line"$'\n'
done

make_data() {
    mkdir -p "$work/master/pages" "$work/master/big"
    local page="" i
    while [ ${#page} -lt 10240 ]; do page+="$block"; done
    for ((i = 0; i < pages; i++)); do
        printf '%s' "$page" >"$work/master/pages/p$i.htm"
    done
    # yes ends on the closed pipe, which is no failure here.
    { yes "${block%$'\n'}" || true; } | head -c "$big_bytes" >"$work/master/big/big.htm"
}

# Seconds of the best run of "$@" in a fresh copy of the data set $1; the command sees
# the copy's directory as $DIR and its files through the placeholder list in $FILES.
best_time() {
    local set="$1" name="$2"
    shift 2
    local best="" run start end took
    for ((run = 0; run < runs; run++)); do
        rm -rf "$work/run"
        cp -a "$work/master/$set" "$work/run"
        sync
        start=$(date +%s.%N)
        DIR="$work/run" "$@"
        end=$(date +%s.%N)
        took=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
        if [ -z "$best" ] || awk -v a="$took" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best="$took"
        fi
    done
    # The result of each tool is kept, so that all can be checked to agree.
    rm -rf "$work/result-$set-$name"
    mv "$work/run" "$work/result-$set-$name"
    echo "$best"
}

run_cli() { "$cli" -q -c "$@" "$search" "$replace" "$DIR"; }
run_cli_pattern() { "$cli" -q -c -E "$pattern" "$pattern_replace" "$DIR"; }
run_sed_pattern() {
    (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sed -E -i "$sed_pattern_script")
}
run_perl_pattern() {
    (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 perl -pi -e "$perl_pattern_script")
}
run_sd_pattern() {
    (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sd "$pattern" "$sd_pattern_replace")
}
run_cli_pairs() { "$cli" -q -c -f "$work/pairs.tsv" "$DIR"; }
run_sed_pairs() { (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sed -i -f "$work/pairs.sed"); }
run_cli_either_case() { "$cli" -q -i "$search" "$replace" "$DIR"; }
run_sed() { (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sed -i "$sed_script"); }
run_sd() { (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sd -s "$search" "$replace"); }
run_floor() {
    mkdir "$DIR/.floor"
    (cd "$DIR" && find . -maxdepth 1 -name '*.htm' -print0 | xargs -0 cp -t .floor)
    (cd "$DIR/.floor" && find . -name '*.htm' -print0 | xargs -0 mv -t ..)
    rmdir "$DIR/.floor"
}

# The same, with the one flush to disk the pass makes (sd, sed and cp make none).
run_floor_flushed() {
    run_floor
    sync -f "$DIR"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
faster() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b ? a : b) }'; }

measure() {
    local set="$1" title="$2"
    local cli_time cli_either_case cli_no_journal sed_time sd_time floor_time flushed_time peer
    cli_time=$(best_time "$set" cli run_cli)
    cli_no_journal=""
    $journal && cli_no_journal=$(best_time "$set" cli-no-journal run_cli --no-journal)
    cli_either_case=$(best_time "$set" cli-either-case run_cli_either_case)
    sed_time=$(best_time "$set" sed run_sed)
    sd_time=$(best_time "$set" sd run_sd)
    floor_time=$(best_time "$set" floor run_floor)
    flushed_time=$(best_time "$set" floor-flushed run_floor_flushed)
    peer=$(faster "$sed_time" "$sd_time")
    for other in cli-either-case sed sd $($journal && echo cli-no-journal); do
        diff -rq -x .floor "$work/result-$set-cli" "$work/result-$set-$other" >/dev/null ||
            echo "peers.sh: $other left other bytes than wendrix-cli in $title" >&2
    done
    echo "$title"
    printf '  %-36s %8s s\n' "wendrix-cli -c" "$cli_time" \
        "wendrix-cli -i (either case)" "$cli_either_case" \
        "sed -i" "$sed_time" "sd -s" "$sd_time" "cp + mv" "$floor_time" \
        "cp + mv + sync -f" "$flushed_time"
    $journal && printf '  %-36s %8s s\n' "wendrix-cli -c --no-journal" "$cli_no_journal"
    echo "  wendrix-cli / faster of sed and sd:  $(ratio "$cli_time" "$peer")"
    echo "  wendrix-cli / cp + mv floor:         $(ratio "$cli_time" "$floor_time")"
    echo "  wendrix-cli / cp + mv + sync -f:     $(ratio "$cli_time" "$flushed_time")"
    if $journal; then
        echo "  journal on / off:                    $(ratio "$cli_time" "$cli_no_journal")"
    else
        echo "  journal on / off:                    (this wendrix-cli keeps no journal)"
    fi
}

# Every tool's result of a job must be the same bytes as wendrix-cli's.
check_same() {
    local set="$1" title="$2" first="$3" other
    shift 3
    for other in "$@"; do
        diff -rq "$work/result-$set-$first" "$work/result-$set-$other" >/dev/null ||
            echo "peers.sh: $other left other bytes than $first in $title" >&2
    done
}

measure_pattern() {
    local set="$1" title="$2" cli_time sed_time perl_time sd_time peer
    cli_time=$(best_time "$set" cli-pattern run_cli_pattern)
    sed_time=$(best_time "$set" sed-pattern run_sed_pattern)
    perl_time=$(best_time "$set" perl-pattern run_perl_pattern)
    sd_time=$(best_time "$set" sd-pattern run_sd_pattern)
    check_same "$set" "$title" cli-pattern sed-pattern perl-pattern sd-pattern
    peer=$(faster "$(faster "$sed_time" "$perl_time")" "$sd_time")
    echo "$title, pattern $pattern"
    printf '  %-36s %8s s\n' "wendrix-cli -c -E" "$cli_time" "sed -E -i" "$sed_time" \
        "perl -pi" "$perl_time" "sd" "$sd_time"
    echo "  wendrix-cli / fastest of them:       $(ratio "$cli_time" "$peer")"
}

# A redirect map of count literal pairs: the old address the pages hold and count - 1 others,
# as a pairs file and as a sed script of the same substitutions.
make_pairs() {
    local count="$1" i
    for ((i = 1; i < count; i++)); do
        printf 'http://old.example.com/page%d.htm\thttps://www.new.example.org/%d.html\n' "$i" "$i"
    done >"$work/pairs.tsv"
    printf '%s/index.htm\t%s/index.html\n' "$search" "$replace" >>"$work/pairs.tsv"
    for ((i = 1; i < count; i++)); do
        printf 's|http://old\\.example\\.com/page%d\\.htm|https://www.new.example.org/%d.html|g\n' \
            "$i" "$i"
    done >"$work/pairs.sed"
    printf 's|http://old\\.example\\.com/path/index\\.htm|%s/index.html|g\n' "$replace" \
        >>"$work/pairs.sed"
}

measure_pairs() {
    local count cli_time sed_time
    echo "$pages pages of 10 KB, a redirect map of literal pairs (sed -f: the same substitutions)"
    for count in 10 100 500 5000; do
        make_pairs "$count"
        cli_time=$(best_time pages "cli-pairs-$count" run_cli_pairs)
        if [ "$count" -le 500 ]; then
            sed_time=$(best_time pages "sed-pairs-$count" run_sed_pairs)
            check_same pages "$count pairs" "cli-pairs-$count" "sed-pairs-$count"
            printf '  %5d pairs: wendrix-cli -c -f %8s s   sed -i -f %8s s   ratio %s\n' \
                "$count" "$cli_time" "$sed_time" "$(ratio "$cli_time" "$sed_time")"
        else # sed takes minutes here: each line meets every substitution
            printf '  %5d pairs: wendrix-cli -c -f %8s s   sed -i -f (not run)\n' "$count" "$cli_time"
        fi
    done
}

# (a+)+$ on a line of 100,000 a's and a b: PCRE2's limit ends it on that page, which stays as
# it was, and the run goes on to the next page.
pathological() {
    local dir="$work/pathological" start end err
    mkdir -p "$dir"
    { head -c 100000 /dev/zero | tr '\0' a; echo b; } >"$dir/a.htm"
    echo aaa >"$dir/b.htm"
    cp "$dir/a.htm" "$work/pathological.before"
    start=$(date +%s.%N)
    err=$("$cli" -q -E '(a+)+$' x "$dir" 2>&1 >/dev/null || true)
    end=$(date +%s.%N)
    echo "Pathological (a+)+\$ on 100,000 a's and a b: $(awk -v a="$start" -v b="$end" \
        'BEGIN { printf "%.3f", b - a }') s"
    echo "  ${err#wendrix-cli: }"
    cmp -s "$dir/a.htm" "$work/pathological.before" && echo "  the page stayed as it was" ||
        echo "peers.sh: the pathological page was changed" >&2
    [ "$(cat "$dir/b.htm")" = x ] && echo "  the next page was done" ||
        echo "peers.sh: the page after the pathological one was not done" >&2
}

# The journal's cost is measured where there is one to measure (a wendrix-cli built
# before the journal says --list-runs is not available).
journal=false
"$cli" --list-runs >/dev/null 2>&1 && journal=true

make_data
echo "Best of $runs runs each, in $work (scale $scale)"
big_title="one page of $((big_bytes / 1024 / 1024)) MB"
# Each job starts with an empty journal, so that the runs of one job do not weigh on the next.
fresh_journal() { rm -rf "$XDG_STATE_HOME"; }
if wanted literal; then
    fresh_journal
    measure pages "$pages pages of 10 KB"
    measure big "$big_title"
fi
if wanted pattern; then
    fresh_journal
    measure_pattern pages "$pages pages of 10 KB"
    measure_pattern big "$big_title"
fi
wanted pairs && fresh_journal && measure_pairs
wanted pathological && fresh_journal && pathological
