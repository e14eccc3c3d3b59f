#!/usr/bin/env bash
# Wendrix's pass beside its peers on the same work: 5,000 pages of 10 KB (about ten
# replacements each) and one page of 160 MB. Each tool gets its own fresh copy of the same
# bytes; the best of WENDRIX_BENCH_RUNS runs (default 5) counts. The pass is wendrix-cli's,
# which is the engine's with no window; the floor is a plain cp + mv of the same bytes, also
# shown with the one flush to disk that the pass makes and the others do not.
#
# The jobs: the literal address (beside sed -i, perl -pi and sd -s), and the same where only
# one page in 20 holds it (sparse); a pattern with groups (beside sed -E, perl -pi and sd); a
# redirect map of 10 to 5,000 literal pairs on the pages (beside sed -f with the same
# substitutions); a pattern that backtracks beyond reason, which must end by PCRE2's limit;
# runs under a journal at its limits (20 runs, about 2 GiB, many of them copies of the big
# page) beside --no-journal, with the window's run beside wendrix-cli's; a tree of 100,000
# pages in 1,000 directories beside sed and sd through find, with peak memory and
# descriptors, and a tenth of it to show that memory does not grow with the pages; and 5,000
# directories of one page each; a site's move by address (--address) on pages that write the
# old address in five forms, beside sed -i, perl -pi and sd -s replacing its plain form
# alone, and the same with a map of 100 addresses (-f) beside the same peers with the same
# 100 plain replacements. wendrix-cli runs with all its threads, with -j 1 (one page at a
# time) and on two cores (taskset -c 0,1).
#
#   bench/peers.sh [path/to/wendrix-cli [path/to/window_bench]]
#                                             (default: build/cli/wendrix-cli, and
#                                              build/bench/window_bench and copy_floor
#                                              beside it)
#   WENDRIX_BENCH_SCALE=0.1 bench/peers.sh    a tenth of the pages, the big page and the trees
#   bench/peers.sh --quick ...                a small scale and one run each, for CI or a try
#   WENDRIX_BENCH_JOBS="pattern pairs"        only these of: literal sparse pattern pairs
#                                             pathological journal tree walk address
#                                             address_map large_map
#   WENDRIX_BENCH_BEFORE=old/wendrix-cli      also times an older wendrix-cli on the literal
#                                             and sparse jobs, with all its threads and on
#                                             two cores, its runs in turn with this one's
set -euo pipefail

quick=false
if [ "${1:-}" = --quick ]; then
    quick=true
    shift
fi
top="$(cd "$(dirname "$0")/.." && pwd)"
cli="${1:-$top/build/cli/wendrix-cli}"
before_cli="${WENDRIX_BENCH_BEFORE:-}"
window_bench="${2:-$(dirname "$cli")/../bench/window_bench}"
copy_floor="$(dirname "$window_bench")/copy_floor"
if $quick; then
    scale="${WENDRIX_BENCH_SCALE:-0.01}"
    runs="${WENDRIX_BENCH_RUNS:-1}"
else
    scale="${WENDRIX_BENCH_SCALE:-1}"
    runs="${WENDRIX_BENCH_RUNS:-5}"
fi
# The trees take a copy of a gigabyte for each run: fewer of them.
tree_runs="${WENDRIX_BENCH_TREE_RUNS:-$(( runs < 3 ? runs : 3 ))}"
jobs=" ${WENDRIX_BENCH_JOBS:-literal sparse pattern pairs pathological journal tree walk address address_map large_map} "
wanted() { [[ "$jobs" == *" $1 "* ]]; }
for tool in sed sd perl cp mv taskset flock; do
    command -v "$tool" >/dev/null || { echo "peers.sh: $tool is not installed" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "peers.sh: /usr/bin/time is not installed" >&2; exit 2; }
[ -x "$cli" ] || { echo "peers.sh: no wendrix-cli at $cli (build it first)" >&2; exit 2; }
[ -z "$before_cli" ] || [ -x "$before_cli" ] ||
    { echo "peers.sh: no wendrix-cli at $before_cli (WENDRIX_BENCH_BEFORE)" >&2; exit 2; }
# Two cores for the rows that ask for them; a machine with one has no such row.
two_cores=true
taskset -c 0,1 true 2>/dev/null || two_cores=false

pages=$(awk -v s="$scale" 'BEGIN { n = int(5000 * s); print (n < 1 ? 1 : n) }')
# The trees: 100,000 pages in 1,000 directories, and a tenth of the pages to hold it against.
tree_dirs=$(awk -v s="$scale" 'BEGIN { n = int(1000 * s); print (n < 2 ? 2 : n) }')
walk_dirs=$(awk -v s="$scale" 'BEGIN { n = int(5000 * s); print (n < 2 ? 2 : n) }')
big_bytes=$(awk -v s="$scale" 'BEGIN { n = int(160 * 1024 * 1024 * s); print (n < 4096 ? 4096 : n) }')
search="http://old.example.com/path"
replace="https://www.new.example.org/path"
sed_script="s|http://old\.example\.com/path|https://www.new.example.org/path|g"
perl_script="s|\\Q$search\\E|$replace|g"
# The pattern job: a site move with groups, in each tool's own words.
pattern='https?://(www\.)?old\.example\.com/([a-z/]+)\.htm'
pattern_replace='https://new.example.org/$2.html'
sed_pattern_script="s#$pattern#https://new.example.org/\\2.html#g"
perl_pattern_script="s#$pattern#https://new.example.org/\$2.html#g"
sd_pattern_replace='https://new.example.org/${2}.html'
# The address jobs: a blog that moves, which the peers replace in its plain form alone.
address_old="http://old.example/blog/"
address_new="https://new.example/news/"
address_sed_script="s|http://old\.example/blog/|$address_new|g"
address_perl_script="s|\\Q$address_old\\E|$address_new|g"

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

page_text=""
while [ ${#page_text} -lt 10240 ]; do page_text+="$block"; done

# The old address in each form a page writes it, some in text: plain, https, scheme-relative,
# escaped for JSON and percent-encoded; 20 lines of about 100 bytes hold six of them.
address_lines=(
    "<p><a href=\"$address_old\">the blog</a>, also at $address_old in its text.</p>"
    '<p><a href="https://old.example/blog/post.htm">a post</a> of the blog, and its words.</p>'
    '<p><img src="//old.example/blog/logo.png" alt="the logo of the blog, as it was"></p>'
    '<script>var feed = {"url": "http:\/\/old.example\/blog\/feed.xml"};</script>'
    '<p><a href="https://share.example/?u=http%3A%2F%2Fold.example%2Fblog%2F">share it</a></p>'
)
address_block="$(printf '%s\n' "${address_lines[@]}")"$'\n'
for i in $(seq 15); do address_block+="$plain_line"$'\n'; done
address_text=""
while [ ${#address_text} -lt 10240 ]; do address_text+="$address_block"; done
plain_text=""
while [ ${#plain_text} -lt 10240 ]; do plain_text+="$plain_line"$'\n'; done

make_data() {
    mkdir -p "$work/master/pages" "$work/master/sparse" "$work/master/big"
    local i
    for ((i = 0; i < pages; i++)); do
        printf '%s' "$page_text" >"$work/master/pages/p$i.htm"
        # One page in 20 holds the text; the others are read and left as they are.
        if ((i % 20 == 0)); then
            printf '%s' "$page_text" >"$work/master/sparse/p$i.htm"
        else
            printf '%s' "$plain_text" >"$work/master/sparse/p$i.htm"
        fi
    done
    mkdir -p "$work/master/addresses"
    for ((i = 0; i < pages; i++)); do
        printf '%s' "$address_text" >"$work/master/addresses/p$i.htm"
    done
    # yes ends on the closed pipe, which is no failure here.
    { yes "${block%$'\n'}" || true; } | head -c "$big_bytes" >"$work/master/big/big.htm"
}

# directories of per pages each, under $work/master/$1, one level below its start.
make_tree() {
    local set="$1" directories="$2" per="$3" d p
    mkdir -p "$work/master/$set"
    for ((d = 0; d < directories; d++)); do
        mkdir "$work/master/$set/d$d"
        for ((p = 0; p < per; p++)); do
            printf '%s' "$page_text" >"$work/master/$set/d$d/p$p.htm"
        done
    done
}

# Seconds of the best run of "$@" in a fresh copy of the data set $1; the command sees
# the copy's directory as $DIR and its files through the placeholder list in $FILES.
best_time() {
    local set="$1" name="$2"
    shift 2
    local best="" run start end took
    for ((run = 0; run < ${BEST_OF:-$runs}; run++)); do
        rm -rf "$work/run"
        cp -a "$work/master/$set" "$work/run"
        # A row without a journal of its own starts each run with an empty one, so that no
        # row runs beside the dropping of an earlier row's runs.
        [ "$XDG_STATE_HOME" = "$work/state" ] && rm -rf "$work/state"
        sync
        start=$(date +%s.%N)
        DIR="$work/run" "$@"
        end=$(date +%s.%N)
        took=$(seconds_between "$start" "$end")
        if [ -z "$best" ] || awk -v a="$took" -v b="$best" 'BEGIN { exit !(a < b) }'; then
            best="$took"
        fi
    done
    # The result of each tool is kept, so that all can be checked to agree.
    rm -rf "$work/result-$set-$name"
    mv "$work/run" "$work/result-$set-$name"
    echo "$best"
}

# $pin runs the tool on fewer cores (taskset) where a row asks for it.
pin=""
run_cli() { $pin "$cli" -q -c "$@" "$search" "$replace" "$DIR"; }
run_before() { $pin "$before_cli" -q -c "$search" "$replace" "$DIR"; }
run_cli_pattern() { $pin "$cli" -q -c -E "$@" "$pattern" "$pattern_replace" "$DIR"; }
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
run_perl() { (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 perl -pi -e "$perl_script"); }
run_sd() { (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sd -s "$search" "$replace"); }
run_floor() {
    mkdir "$DIR/.floor"
    (cd "$DIR" && find . -maxdepth 1 -name '*.htm' -print0 | xargs -0 cp -t .floor)
    (cd "$DIR/.floor" && find . -name '*.htm' -print0 | xargs -0 mv -t ..)
    rmdir "$DIR/.floor"
}

run_copy_floor() { "$copy_floor" "$DIR" "$@"; }

# The same, with the one flush to disk the pass makes (sd, sed and cp make none).
run_floor_flushed() {
    run_floor
    sync -f "$DIR"
}

# Seconds from one date +%s.%N to another, to the millisecond.
seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f\n", b - a }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
faster() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b ? a : b) }'; }
row() { printf '  %-46s %8s s\n' "$@"; }
said() { printf '  %-46s %s\n' "$1:" "$2"; }

# wendrix-cli's job $run_fn on set with all threads, one (-j 1) and on two cores; prints the
# rows and sets all_time, one_time and (on two cores) two_time.
thread_rows() {
    local set="$1" name="$2" label="$3" run_fn="$4" two_one_time
    all_time=$(best_time "$set" "$name" "$run_fn")
    one_time=$(best_time "$set" "$name-j1" "$run_fn" -j 1)
    check_same "$set" "$label" "$name" "$name-j1"
    row "$label (all threads)" "$all_time" "$label -j 1" "$one_time"
    said "all threads / -j 1" "$(ratio "$all_time" "$one_time")"
    # On a shared machine the two cores may be busier than the rest: -j 1 on the same two
    # is what they are held against.
    if $two_cores; then
        two_time=$(pin="taskset -c 0,1" best_time "$set" "$name-2cores" "$run_fn")
        two_one_time=$(pin="taskset -c 0,1" best_time "$set" "$name-2cores-j1" "$run_fn" -j 1)
        check_same "$set" "$label" "$name" "$name-2cores" "$name-2cores-j1"
        row "$label on 2 cores (taskset -c 0,1)" "$two_time" \
            "$label -j 1 on the same 2 cores" "$two_one_time"
        said "2 cores / -j 1 on them" "$(ratio "$two_time" "$two_one_time")"
        said "2 cores / -j 1 on any" "$(ratio "$two_time" "$one_time")"
    fi
}

# The best seconds of $3 and of $5 on fresh copies of set $1, their runs taken in turn
# (rounds alternate which goes first), so that a change of the machine's load between
# rounds weighs on both alike: "best-a best-b". $2 and $4 name their results.
paired_times() {
    local set="$1" name_a="$2" run_a="$3" name_b="$4" run_b="$5" run a b best_a="" best_b=""
    for ((run = 0; run < runs; run++)); do
        if ((run % 2 == 0)); then
            a=$(BEST_OF=1 best_time "$set" "$name_a" "$run_a")
            b=$(BEST_OF=1 best_time "$set" "$name_b" "$run_b")
        else
            b=$(BEST_OF=1 best_time "$set" "$name_b" "$run_b")
            a=$(BEST_OF=1 best_time "$set" "$name_a" "$run_a")
        fi
        best_a=$([ -z "$best_a" ] && echo "$a" || faster "$a" "$best_a")
        best_b=$([ -z "$best_b" ] && echo "$b" || faster "$b" "$best_b")
    done
    echo "$best_a $best_b"
}

# The older wendrix-cli beside this one on set, with all threads and on two cores, their
# runs taken in turn: timed one after the other, a change of load between the two rows
# would land on one side only.
before_rows() {
    local set="$1" now_time before_time two_now_time two_before_time
    read -r now_time before_time < <(paired_times "$set" cli-paired run_cli cli-before run_before)
    check_same "$set" "the older wendrix-cli" cli cli-paired cli-before
    row "older wendrix-cli (WENDRIX_BENCH_BEFORE)" "$before_time" \
        "wendrix-cli -c, in turn with it" "$now_time"
    said "all threads / older" "$(ratio "$now_time" "$before_time")"
    if $two_cores; then
        read -r two_now_time two_before_time < <(pin="taskset -c 0,1" paired_times "$set" \
            cli-paired-2cores run_cli cli-before-2cores run_before)
        check_same "$set" "the older wendrix-cli" cli cli-paired-2cores cli-before-2cores
        row "older wendrix-cli on 2 cores" "$two_before_time" \
            "wendrix-cli -c on 2 cores, in turn with it" "$two_now_time"
        said "2 cores / older on them" "$(ratio "$two_now_time" "$two_before_time")"
    fi
}

measure() {
    local set="$1" title="$2"
    local cli_either_case cli_no_journal sed_time perl_time sd_time floor_time flushed_time peer
    echo "$title"
    thread_rows "$set" cli "wendrix-cli -c" run_cli
    [ "$set" = pages ] && copy_floor_rows "$set" "wendrix-cli -c"
    [ -n "$before_cli" ] && before_rows "$set"
    cli_no_journal=""
    $journal && cli_no_journal=$(best_time "$set" cli-no-journal run_cli --no-journal)
    cli_either_case=$(best_time "$set" cli-either-case run_cli_either_case)
    sed_time=$(best_time "$set" sed run_sed)
    perl_time=$(best_time "$set" perl run_perl)
    sd_time=$(best_time "$set" sd run_sd)
    floor_time=$(best_time "$set" floor run_floor)
    flushed_time=$(best_time "$set" floor-flushed run_floor_flushed)
    peer=$(faster "$(faster "$sed_time" "$sd_time")" "$perl_time")
    for other in cli-either-case sed perl sd $($journal && echo cli-no-journal); do
        diff -rq -x .floor "$work/result-$set-cli" "$work/result-$set-$other" >/dev/null ||
            echo "peers.sh: $other left other bytes than wendrix-cli in $title" >&2
    done
    row "wendrix-cli -i (either case)" "$cli_either_case" \
        "sed -i" "$sed_time" "perl -pi" "$perl_time" "sd -s" "$sd_time" "cp + mv" "$floor_time" \
        "cp + mv + sync -f" "$flushed_time"
    $journal && row "wendrix-cli -c --no-journal" "$cli_no_journal"
    said "wendrix-cli / fastest of sed, perl, sd" "$(ratio "$all_time" "$peer")"
    said "wendrix-cli / cp + mv floor" "$(ratio "$all_time" "$floor_time")"
    said "wendrix-cli / cp + mv + sync -f" "$(ratio "$all_time" "$flushed_time")"
    if $journal; then
        said "fresh journal / --no-journal" "$(ratio "$all_time" "$cli_no_journal")"
    else
        said "journal on / off" "(this wendrix-cli keeps no journal)"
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

# Where the pages share one directory, the kernel makes and renames its names one at a
# time, whichever thread asks: copies made beside the pages with no matching at all
# (copy_floor) show what the pass's threads can come to at best. Set all_time and
# one_time first.
copy_floor_rows() {
    local set="$1" label="$2" floor_all floor_one
    if [ ! -x "$copy_floor" ]; then
        echo "  (no copy_floor at $copy_floor: the rows of copies beside the pages are left out)"
        return
    fi
    floor_all=$(best_time "$set" copy-floor run_copy_floor)
    floor_one=$(best_time "$set" copy-floor-1 run_copy_floor 1)
    row "copy_floor: copies beside (all threads)" "$floor_all" \
        "copy_floor on one thread" "$floor_one"
    said "$label / copy_floor" "$(ratio "$all_time" "$floor_all")"
    said "copy_floor / $label -j 1" "$(ratio "$floor_all" "$one_time")"
    said "copy_floor: all threads / one" "$(ratio "$floor_all" "$floor_one")"
}

measure_pattern() {
    local set="$1" title="$2" sed_time perl_time sd_time peer
    echo "$title, pattern $pattern"
    thread_rows "$set" cli-pattern "wendrix-cli -c -E" run_cli_pattern
    [ "$set" = pages ] && copy_floor_rows "$set" "wendrix-cli -c -E"
    sed_time=$(best_time "$set" sed-pattern run_sed_pattern)
    perl_time=$(best_time "$set" perl-pattern run_perl_pattern)
    sd_time=$(best_time "$set" sd-pattern run_sd_pattern)
    check_same "$set" "$title" cli-pattern sed-pattern perl-pattern sd-pattern
    peer=$(faster "$(faster "$sed_time" "$perl_time")" "$sd_time")
    row "sed -E -i" "$sed_time" "perl -pi" "$perl_time" "sd" "$sd_time"
    said "wendrix-cli / fastest of them" "$(ratio "$all_time" "$peer")"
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

run_cli_address() { $pin "$cli" -q --address -r "$@" "$address_old" "$address_new" "$DIR"; }
run_sed_address() { (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sed -i "$address_sed_script"); }
run_perl_address() {
    (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 perl -pi -e "$address_perl_script")
}
run_sd_address() {
    (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sd -s "$address_old" "$address_new")
}
run_cli_address_map() { "$cli" -q --address -r -f "$work/address-map.tsv" "$DIR"; }
run_sed_address_map() {
    (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sed -i -f "$work/address-map.sed")
}
run_perl_address_map() {
    (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 perl -pi "$work/address-map.pl")
}
# sd takes one pair a run: one run over the pages for each line of the map.
run_sd_address_map() {
    local old new
    (cd "$DIR" && find . -name '*.htm' -print0 >"$work/address-pages")
    while IFS=$'\t' read -r old new; do
        (cd "$DIR" && xargs -0 -a "$work/address-pages" sd -s "$old" "$new")
    done <"$work/address-map.tsv"
}

# wendrix-cli --address on the pages that write the old address in its five forms, beside
# the peers' replace of its plain form: they do less, so their bytes are held against each
# other's, not against wendrix-cli's.
measure_address() {
    local sed_time perl_time sd_time peer
    echo "$pages pages of 10 KB, the address $address_old in five forms (peers: its plain form)"
    thread_rows addresses cli-address "wendrix-cli --address -r" run_cli_address
    sed_time=$(best_time addresses sed-address run_sed_address)
    perl_time=$(best_time addresses perl-address run_perl_address)
    sd_time=$(best_time addresses sd-address run_sd_address)
    check_same addresses "the address job's peers" sed-address perl-address sd-address
    peer=$(faster "$(faster "$sed_time" "$perl_time")" "$sd_time")
    row "sed -i" "$sed_time" "perl -pi" "$perl_time" "sd -s" "$sd_time"
    said "wendrix-cli / fastest of them" "$(ratio "$all_time" "$peer")"
    # Links only reads every page's places first, as a browser's tokenizer reads it.
    local links_time
    links_time=$(best_time addresses cli-address-links run_cli_address --links-only)
    row "wendrix-cli --address --links-only -r" "$links_time"
    said "links only / fastest of them" "$(ratio "$links_time" "$peer")"
}

# A map of 100 addresses: the blog the pages hold and 99 that they do not, as a pairs file
# and as the same plain replacements for sed and perl.
make_address_map() {
    local i
    {
        printf '%s\t%s\n' "$address_old" "$address_new"
        for ((i = 1; i < 100; i++)); do
            printf 'http://old%d.example/blog/\thttps://new%d.example/news/\n' "$i" "$i"
        done
    } >"$work/address-map.tsv"
    awk -F '\t' '{ old = $1; gsub(/\./, "\\.", old); print "s|" old "|" $2 "|g" }' \
        "$work/address-map.tsv" >"$work/address-map.sed"
    awk -F '\t' '{ print "s|\\Q" $1 "\\E|" $2 "|g;" }' "$work/address-map.tsv" \
        >"$work/address-map.pl"
}

measure_address_map() {
    local cli_time sed_time perl_time sd_time peer
    make_address_map
    echo "$pages pages of 10 KB, a map of 100 addresses (-f; peers: the same plain replacements)"
    cli_time=$(best_time addresses cli-address-map run_cli_address_map)
    sed_time=$(best_time addresses sed-address-map run_sed_address_map)
    perl_time=$(best_time addresses perl-address-map run_perl_address_map)
    sd_time=$(best_time addresses sd-address-map run_sd_address_map)
    check_same addresses "the address map's peers" sed-address-map perl-address-map sd-address-map
    peer=$(faster "$(faster "$sed_time" "$perl_time")" "$sd_time")
    row "wendrix-cli --address -r -f" "$cli_time" "sed -i -f" "$sed_time" "perl -pi" "$perl_time" \
        "sd -s, a run a line" "$sd_time"
    said "wendrix-cli / fastest of them" "$(ratio "$cli_time" "$peer")"
}

# A map of 100,000 lines in nginx's form, the blog the pages hold among them: read and
# applied, beside sed -i -f with the same replacements as plain expressions. sed tries every
# expression on every line, so it gets the first 1,000 (the blog's first) and its row says so.
make_large_map() {
    local i
    {
        printf 'location = /blog/ { return 301 %s; }\n' "$address_new"
        for ((i = 1; i < 100000; i++)); do
            printf 'location = /old/p%d/ { return 301 /new/p%d/; }\n' "$i" "$i"
        done
    } >"$work/large-map.conf"
    {
        printf 's|http://old\\.example/blog/|%s|g\n' "$address_new"
        for ((i = 1; i < 1000; i++)); do
            printf 's|http://old\\.example/old/p%d/|https://old.example/new/p%d/|g\n' "$i" "$i"
        done
    } >"$work/large-map.sed"
}
run_cli_large_map() {
    "$cli" -q --address -r --site http://old.example --map-format nginx -f "$work/large-map.conf" \
        "$DIR"
}
run_sed_large_map() {
    (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sed -i -f "$work/large-map.sed")
}

measure_large_map() {
    local cli_time sed_time read_time
    make_large_map
    echo "$pages pages of 10 KB, a map of 100,000 nginx lines (--site, --map-format nginx)"
    read_time=$( { /usr/bin/time -f '%e s, %M KB' "$cli" -n -q --address --site http://old.example \
        --map-format nginx -f "$work/large-map.conf" "$work/master/addresses/p1.htm" >/dev/null; } \
        2>&1 | tail -1)
    cli_time=$(best_time addresses cli-large-map run_cli_large_map)
    sed_time=$(BEST_OF=1 best_time addresses sed-large-map run_sed_large_map)
    said "wendrix-cli reading the map (one page, -n)" "$read_time"
    row "wendrix-cli --address -r -f (100,000 lines)" "$cli_time" \
        "sed -i -f (its first 1,000 only)" "$sed_time"
    said "wendrix-cli / sed with 1% of the map" "$(ratio "$cli_time" "$sed_time")"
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
    echo "Pathological (a+)+\$ on 100,000 a's and a b: $(seconds_between "$start" "$end") s"
    echo "  ${err#wendrix-cli: }"
    cmp -s "$dir/a.htm" "$work/pathological.before" && echo "  the page stayed as it was" ||
        echo "peers.sh: the pathological page was changed" >&2
    [ "$(cat "$dir/b.htm")" = x ] && echo "  the next page was done" ||
        echo "peers.sh: the page after the pathological one was not done" >&2
}

# A journal at its limits, as a user has it after some weeks: 20 runs (the count kept) of
# which half hold the original of the big page and half those of the 5,000 pages, about
# 2 GiB at full scale (the limit in bytes), made by wendrix-cli itself there and back on
# one copy of each. Made again before each row that runs under it, so that a row's own
# runs (each pushing the oldest out) do not leave the next one a lighter journal.
full_journal() {
    local state="$work/full-state" set i
    rm -rf "$state" "$work/journal-work"
    mkdir -p "$work/journal-work"
    cp -a "$work/master/big" "$work/master/pages" "$work/journal-work/"
    for ((i = 0; i < 20; i++)); do
        ((i % 2 == 0)) && set=big || set=pages
        if ((i % 4 < 2)); then
            XDG_STATE_HOME="$state" "$cli" -q -c "$search" "$replace" "$work/journal-work/$set"
        else
            XDG_STATE_HOME="$state" "$cli" -q -c "$replace" "$search" "$work/journal-work/$set"
        fi
    done
    upkeep_done "$state"
}

# Waits for the upkeep the last runs under state left behind (wendrix-cli's own process, or
# a window's thread), as a user's journal has long finished it: it holds the runs directory
# with a shared lock, which an exclusive one waits for. A row that started beside it would
# share the disk with it, and the rows after it not.
upkeep_done() {
    sleep 0.5 # the upkeep process has taken its lock
    flock -x "$1/wendrix/runs" true
}

journal_state() {
    echo "$(XDG_STATE_HOME="$work/full-state" "$cli" --list-runs | wc -l) runs," \
        "$(du -sh "$work/full-state" 2>/dev/null | cut -f1)"
}

# The seconds of rounds on standard input, in the order run: "best slowest middle each...",
# the middle being the median (of an even number, the slower of the two in the middle): one
# slow round, which the disk gives either side now and then, decides the slowest alone.
best_slowest_each() {
    local each sorted
    mapfile -t each
    mapfile -t sorted < <(printf '%s\n' "${each[@]}" | sort -n)
    echo "${sorted[0]} ${sorted[-1]} ${sorted[${#sorted[@]} / 2]} ${each[*]}"
}

# Seconds of one run of wendrix-cli on the page in $work/run under the full journal, there
# (old to new) or back.
cli_round() {
    local from="$search" to="$replace" start end
    [ "$1" = back ] && from="$replace" to="$search"
    start=$(date +%s.%N)
    XDG_STATE_HOME="$work/full-state" "$cli" -q -c "$from" "$to" "$work/run"
    end=$(date +%s.%N)
    seconds_between "$start" "$end"
}

# rounds runs of the window (one window, as a user makes them) and of wendrix-cli (a process
# each) on one copy of the big page under the full journal, in turn, there and back,
# alternating which goes first each round: a slow spell of the disk (it follows the rows
# before, whichever side runs first then) lands on both, and each side's runs go beside
# what the other's last run left to do. Prints the window's seconds a line each, then "cli"
# and wendrix-cli's.
journal_rounds() {
    local rounds="$1" i order cli_way side window_times="" cli_times="" seconds
    local to_window from_window window_pid
    rm -rf "$work/run"
    cp -a "$work/master/big" "$work/run"
    sync
    # The window's rounds go there, back, there...; wendrix-cli's the other way in each
    # round, so that the page is old before each round.
    coproc window_runs {
        XDG_STATE_HOME="$work/full-state" "$window_bench" --run "$work/run" "$search" \
            "$replace" "" "$rounds" --on-cue 2>/dev/null
    }
    # bash forgets a coprocess's descriptors and pid once it has ended: copies of our own.
    window_pid=$window_runs_PID
    exec {to_window}>&"${window_runs[1]}" {from_window}<&"${window_runs[0]}"
    for ((i = 0; i < rounds; i++)); do
        if ((i % 2 == 0)); then
            order="window cli" cli_way=back
        else
            order="cli window" cli_way=there
        fi
        for side in $order; do
            if [ "$side" = window ]; then
                echo go >&"$to_window"
                read -r seconds <&"$from_window"
                window_times+="$seconds"$'\n'
            else
                cli_times+="$(cli_round "$cli_way")"$'\n'
            fi
        done
    done
    exec {to_window}>&- {from_window}<&-
    wait "$window_pid"
    printf '%scli\n%s' "$window_times" "$cli_times"
}

measure_journal() {
    local set title full none window cli_pair
    for set in pages big; do
        [ "$set" = pages ] && title="$pages pages of 10 KB" || title="$big_title"
        full_journal
        echo "$title, under a journal at its limits ($(journal_state))"
        full=$(XDG_STATE_HOME="$work/full-state" best_time "$set" cli-full run_cli)
        none=$(best_time "$set" cli-none run_cli --no-journal)
        check_same "$set" "$title" cli-full cli-none
        row "wendrix-cli -c, journal full" "$full" "wendrix-cli -c --no-journal" "$none"
        said "journal full / --no-journal" "$(ratio "$full" "$none")"
        echo "  after the rows: $(journal_state)"
    done
    if [ ! -x "$window_bench" ]; then
        echo "  (no window_bench at $window_bench: the window's rows are left out)"
        return
    fi
    # The window and wendrix-cli in turn, $runs rounds each, to the end of the run (window:
    # where the report would be shown; wendrix-cli: its exit), under the same full journal,
    # which each run keeps at its limits.
    full_journal
    echo "$big_title, the window and wendrix-cli in turn under the same full journal" \
        "($(journal_state)), $runs rounds each"
    local rounds
    rounds=$(journal_rounds "$runs")
    read -r window_best window_worst window_middle window_each < \
        <(sed '/^cli$/,$d' <<<"$rounds" | best_slowest_each)
    read -r cli_best cli_worst cli_middle cli_each < \
        <(sed '1,/^cli$/d' <<<"$rounds" | best_slowest_each)
    row "window, best round" "$window_best" "window, slowest round" "$window_worst"
    row "wendrix-cli -c, best round" "$cli_best" "wendrix-cli -c, slowest round" "$cli_worst"
    row "window, middle round" "$window_middle" "wendrix-cli -c, middle round" "$cli_middle"
    echo "  each round, window: $window_each s; wendrix-cli: $cli_each s"
    said "window / wendrix-cli, best" "$(ratio "$window_best" "$cli_best")"
    said "window / wendrix-cli, slowest" "$(ratio "$window_worst" "$cli_worst")"
    said "window / wendrix-cli, middle" "$(ratio "$window_middle" "$cli_middle")"
}

# The processes below pid, with it.
family() {
    local child
    echo "$1"
    for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do family "$child"; done
}

# Runs "$@" through /usr/bin/time, with the peak of the open descriptors of any one of its
# processes sampled from /proc as it goes; prints "peak-kB peak-descriptors".
sampled_run() {
    local pid most=0 now member
    /usr/bin/time -f %M -o "$work/rss" "$@" &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        for member in $(family "$pid"); do
            [ "$member" = "$pid" ] && continue # time itself
            now=$(ls /proc/"$member"/fd 2>/dev/null | wc -l)
            ((now > most)) && most=$now
        done
    done
    wait "$pid"
    echo "$(tail -1 "$work/rss") $most"
}

tree_cli() { $pin "$cli" -q -c -d 1 "$@" "$search" "$replace" "$DIR"; }
tree_cli_none() { tree_cli --no-journal; }
tree_sed() { (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sed -i "$sed_script"); }
tree_sd() { (cd "$DIR" && find . -name '*.htm' -print0 | xargs -0 sd -s "$search" "$replace"); }

# Best time of tree_$tool over the set, then one more run for its peak memory and
# descriptors: "seconds peak-kB peak-descriptors".
tree_row() {
    local set="$1" tool="$2" best sample
    best=$(BEST_OF="$tree_runs" best_time "$set" "$tool" "tree_$tool")
    rm -rf "$work/run"
    cp -a "$work/master/$set" "$work/run"
    sync
    (cd "$work/run" && find . -name '*.htm' -print0 >"$work/list")
    case "$tool" in
    cli) sample=$(sampled_run "$cli" -q -c -d 1 "$search" "$replace" "$work/run") ;;
    cli_none)
        sample=$(sampled_run "$cli" -q -c -d 1 --no-journal "$search" "$replace" "$work/run")
        ;;
    sed) sample=$(cd "$work/run" && sampled_run xargs -0 -a "$work/list" sed -i "$sed_script") ;;
    sd) sample=$(cd "$work/run" && sampled_run xargs -0 -a "$work/list" sd -s "$search" "$replace") ;;
    esac
    rm -rf "$work/run"
    echo "$best $sample"
}

measure_tree() {
    local set count label tool sample small_kb="" small_none_kb="" cli_kb none_kb
    for count in $((tree_dirs * 10)) $((tree_dirs * 100)); do
        set="tree-$count"
        if [ "$count" -eq $((tree_dirs * 10)) ]; then
            make_tree "$set" $((tree_dirs / 10 > 0 ? tree_dirs / 10 : 1)) 100
        else
            make_tree "$set" "$tree_dirs" 100
        fi
        count=$(find "$work/master/$set" -name '*.htm' | wc -l)
        echo "A tree of $count pages of 10 KB in $(find "$work/master/$set" -mindepth 1 -type d |
            wc -l) directories (-d 1), best of $tree_runs; memory and descriptors of one more run"
        for tool in cli cli_none sed sd; do
            read -r seconds kb fds < <(tree_row "$set" "$tool")
            case "$tool" in
            cli) label="wendrix-cli -c -d 1" ;;
            cli_none) label="  the same, --no-journal" ;;
            sed) label="sed -i through find" ;;
            sd) label="sd -s through find" ;;
            esac
            printf '  %-28s %8s s   peak %7d kB   %4d descriptors\n' "$label" "$seconds" "$kb" "$fds"
            [ "$tool" = cli ] && cli_kb="$kb"
            [ "$tool" = cli_none ] && none_kb="$kb"
        done
        check_same "$set" "the tree" cli cli_none sed sd
        rm -rf "$work/master/$set" "$work/result-$set-"*
        # With the journal, the peak may be the dropping of an old run of as many pages.
        if [ -z "$small_kb" ]; then
            small_kb="$cli_kb" small_none_kb="$none_kb"
        else
            said "wendrix-cli's peak memory, 10x the pages" "$(ratio "$cli_kb" "$small_kb")x"
            said "  the same, --no-journal" "$(ratio "$none_kb" "$small_none_kb")x"
        fi
    done
}

# A text no page holds: the directories listed and every page read, nothing written.
walk_absent() { "$cli" -q -c -d 1 "no page holds this" x "$DIR" || true; }

# Many small directories: where listing them could go side by side. The run with a text no
# page holds shows what listing them and reading their pages costs of the whole.
measure_walk() {
    local set="walk"
    make_tree "$set" "$walk_dirs" 1
    echo "$walk_dirs directories of one page each (-d 1)"
    thread_rows "$set" walk "wendrix-cli -c -d 1" tree_cli
    row "wendrix-cli, a text no page holds" "$(best_time "$set" walk-absent walk_absent)"
    row "sed -i through find" "$(best_time "$set" walk-sed tree_sed)"
    check_same "$set" "the directories" walk walk-sed
}

# The journal's cost is measured where there is one to measure (a wendrix-cli built
# before the journal says --list-runs is not available).
journal=false
"$cli" --list-runs >/dev/null 2>&1 && journal=true

make_data
echo "Best of $runs runs each, in $work (scale $scale; $(nproc) CPUs," \
    "load $(cut -d' ' -f1-3 /proc/loadavg))"
big_title="one page of $((big_bytes / 1024 / 1024)) MB"
# Each job starts with an empty journal, so that the runs of one job do not weigh on the next.
fresh_journal() { rm -rf "$XDG_STATE_HOME"; }
if wanted literal; then
    fresh_journal
    measure pages "$pages pages of 10 KB"
    measure big "$big_title"
fi
if wanted sparse; then
    fresh_journal
    measure sparse "$pages pages of 10 KB, one in 20 holding the text"
fi
if wanted pattern; then
    fresh_journal
    measure_pattern pages "$pages pages of 10 KB"
    measure_pattern big "$big_title"
fi
wanted pairs && fresh_journal && measure_pairs
wanted pathological && fresh_journal && pathological
$journal && wanted journal && measure_journal
wanted tree && fresh_journal && measure_tree
wanted walk && fresh_journal && measure_walk
wanted address && fresh_journal && measure_address
wanted address_map && fresh_journal && measure_address_map
wanted large_map && fresh_journal && measure_large_map
echo "Load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
