#!/usr/bin/env bash
# The Ansible module run by Debian's ansible-playbook against this machine (connection
# local): in check mode it changes nothing and reports what would change, with the diff; the
# real run changes the pages; a second run reports no change.
#   run-playbook.sh WENDRIX_CLI COLLECTIONS_PATH
set -euo pipefail
cli="$1"
collections="$2"
here="$(cd "$(dirname "$0")" && pwd)"
if ! command -v ansible-playbook >/dev/null; then
    echo "SKIPPED: ansible-playbook is missing (Debian's ansible-core); the module is not tested"
    exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/site/sub" "$work/state" "$work/temp" "$work/home"
printf '<a href="http://old.example/">old</a>\r\n' >"$work/site/index.htm"
printf 'see http://old.example/x and http://old.example/y\n' >"$work/site/sub/page.html"
printf 'nothing here\n' >"$work/site/other.htm"

fail() {
    echo "run-playbook: $*" >&2
    exit 1
}

# Ansible's own files go to the test's directory; the playbook saves the module's result.
play() {
    env ANSIBLE_HOME="$work/home" ANSIBLE_LOCAL_TEMP="$work/home/tmp" \
        ANSIBLE_REMOTE_TEMP="$work/home/remote" ANSIBLE_COLLECTIONS_PATH="$collections" \
        ANSIBLE_PYTHON_INTERPRETER=/usr/bin/python3 \
        ANSIBLE_LOCALHOST_WARNING=false ANSIBLE_INVENTORY_UNPARSED_WARNING=false \
        ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=false \
        ansible-playbook -i localhost, "$here/playbook.yml" \
        -e "site=$work/site cli=$cli state=$work/state temp=$work/temp outcome_file=$work/out.json" \
        "$@" >"$work/play.log" ||
        { cat "$work/play.log" >&2; fail "ansible-playbook $* failed"; }
}

# A field of the task's result on localhost, as JSON.
result() {
    python3 -c '
import json, sys
task = json.load(open(sys.argv[1]))
print(json.dumps(eval(sys.argv[2], {}, {"r": task})))' "$work/out.json" "$1"
}

tree() { (cd "$work/site" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before="$(tree)"

play --check --diff
[ "$(result 'r["changed"]')" = true ] || fail "check mode reports no change: $(cat "$work/out.json")"
[ "$(tree)" = "$before" ] || fail "check mode changed the site"
[ "$(result 'r["pages_changed"]')" = 2 ] || fail "check mode: $(result 'r')"
[ "$(result 'r["replacements"]')" = 3 ] || fail "check mode: $(result 'r')"
[ "$(result 'sorted(p["path"] for p in r["pages"])')" = \
    "[\"$work/site/index.htm\", \"$work/site/sub/page.html\"]" ] ||
    fail "check mode lists $(result 'r["pages"]')"
diff="$(result 'r["diff"]["prepared"]')"
grep -q -- '-see http://old.example/x and http://old.example/y' <<<"$diff" ||
    fail "no diff of sub/page.html: $diff"
grep -q -- '+see https://new.example/x and https://new.example/y' <<<"$diff" ||
    fail "no diff of sub/page.html: $diff"
[ ! -e "$work/state/wendrix" ] || fail "check mode kept a journal"

play
[ "$(result 'r["changed"]')" = true ] || fail "the run reports no change: $(result 'r')"
[ "$(cat "$work/site/index.htm")" = "$(printf '<a href="https://new.example/">old</a>\r')" ] ||
    fail "index.htm is $(od -c "$work/site/index.htm")"
grep -qx 'see https://new.example/x and https://new.example/y' "$work/site/sub/page.html" ||
    fail "sub/page.html is $(cat "$work/site/sub/page.html")"
[ "$(cat "$work/site/other.htm")" = "nothing here" ] || fail "other.htm was touched"
after="$(tree)"

play
[ "$(result 'r["changed"]')" = false ] || fail "a second run reports a change: $(result 'r')"
[ "$(result 'r["pages"]')" = "[]" ] || fail "a second run lists $(result 'r["pages"]')"
[ "$(tree)" = "$after" ] || fail "a second run changed the site"
# An address run asks wendrix-cli for --address and for neither case, which it refuses there.
play --check -e address=true
[ "$(result '"--address" in r["cmd"] and "-c" not in r["cmd"] and "-i" not in r["cmd"]')" = true ] ||
    fail "an address run ran $(result 'r["cmd"]')"
# What wendrix-cli refuses beside --address fails the task before anything is run.
for other in regex whole_words ignore_case; do
    play -e address=true -e "$other=true" -e refusal_expected=true
    [ "$(result 'r["msg"]')" = "\"address cannot be used with $other\"" ] ||
        fail "address with $other: $(result 'r')"
    [ "$(result '"cmd" in r')" = false ] || fail "address with $other ran $(result 'r["cmd"]')"
done
[ "$(tree)" = "$after" ] || fail "an address run changed the site"
# Links only, and scripts beside it, are asked of wendrix-cli as they are given.
play --check -e links_only=true -e in_scripts=true
[ "$(result '"--links-only" in r["cmd"] and "--in-scripts" in r["cmd"]')" = true ] ||
    fail "a run in links and scripts ran $(result 'r["cmd"]')"
play --check -e links_only=true
[ "$(result '"--links-only" in r["cmd"] and "--in-scripts" not in r["cmd"]')" = true ] ||
    fail "a run in links only ran $(result 'r["cmd"]')"
# Scripts alone, which wendrix-cli refuses, fail the task before anything is run.
play -e in_scripts=true -e refusal_expected=true
[ "$(result 'r["msg"]')" = '"in_scripts needs links_only"' ] || fail "scripts alone: $(result 'r')"
[ "$(result '"cmd" in r')" = false ] || fail "scripts alone ran $(result 'r["cmd"]')"
[ "$(tree)" = "$after" ] || fail "a run in links only changed the site"

# A map moves the blog's links, and is written out as a server's rules outside the site: in
# check mode nothing is written and the diff holds the rules'; the run writes them, and a
# second run finds nothing to change.
printf '/blog/\t/news/\n' >"$work/map.tsv"
printf '<a href="http://old.example/blog/x.htm">x</a>\n' >"$work/site/blog.htm"
rules="$work/etc/redirects.conf"
mkdir -p "$work/etc"
maps=(-e "map=$work/map.tsv" -e map_format=tsv -e address=true -e site_address=https://old.example
    -e "{\"write_redirects\": {\"format\": \"netlify\", \"path\": \"$rules\"}}")
play --check --diff "${maps[@]}"
[ "$(result 'r["changed"] and r["rules"]["changed"]')" = true ] || fail "check mode, map: $(result 'r')"
[ ! -e "$rules" ] || fail "check mode wrote the rules"
grep -q -- '+/blog/\* /news/:splat 301' <<<"$(result 'r["diff"]["prepared"]')" ||
    fail "no diff of the rules: $(result 'r["diff"]')"
play "${maps[@]}"
grep -qx '/blog/\* /news/:splat 301' "$rules" || fail "the rules are $(cat "$rules")"
grep -q 'https://old.example/news/x.htm' "$work/site/blog.htm" ||
    fail "blog.htm is $(cat "$work/site/blog.htm")"
[ "$(result 'r["rules"]["undo"]')" = false ] || fail "rules outside the site undone: $(result 'r')"
play "${maps[@]}"
[ "$(result 'r["changed"]')" = false ] || fail "a second map run reports a change: $(result 'r')"
# The options of maps need what wendrix-cli needs beside them, and a value never starts an
# option: a site that looks like one reaches wendrix-cli as the site's value, which it refuses.
play -e "map=$work/map.tsv" -e map_format=tsv -e refusal_expected=true
[ "$(result 'r["msg"]')" = '"map_format needs address"' ] || fail "map_format alone: $(result 'r')"
play "${maps[@]}" -e site_address=--no-journal -e refusal_expected=true
[ "$(result '"--site=--no-journal" in r["cmd"] and "--no-journal" not in r["cmd"]')" = true ] ||
    fail "a site like an option ran $(result 'r.get("cmd")')"
echo "check mode, the run, a second run, the address runs, the runs in links and the map runs as meant"
