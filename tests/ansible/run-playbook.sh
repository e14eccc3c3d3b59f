#!/usr/bin/env bash
# The Ansible module run by Debian's ansible-playbook against this machine (connection
# local): in check mode it changes nothing and reports what would change, with the diff; the
# real run changes the pages; a second run reports no change; the options of where and how
# reach wendrix-cli as they are given, no value as an option; the run it returned is undone;
# a map's run writes the server's rules, and a change of the rules alone is a change.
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
mkdir -p "$work/site/sub/deeper" "$work/state" "$work/temp" "$work/home"
printf '<a href="http://old.example/">old</a>\r\n' >"$work/site/index.htm"
printf 'see http://old.example/x and http://old.example/y\n' >"$work/site/sub/page.html"
printf 'nothing here\n' >"$work/site/other.htm"
# Two levels down, beyond the depth of the plays that give none.
printf 'http://old.example/far http://old.example/far2\n' >"$work/site/sub/deeper/far.htm"

fail() {
    echo "run-playbook: $*" >&2
    exit 1
}

# The module's documentation names each option of its argument spec, with its type, elements,
# default and choices, and no other, as ansible-doc shows them to the play's writer.
module="$collections/ansible_collections/wendrix/site/plugins/modules/replace.py"
/usr/bin/python3 - "$module" <<'EOF' ||
import importlib.util
import sys

import yaml

loader = importlib.util.spec_from_file_location("replace", sys.argv[1])
module = importlib.util.module_from_spec(loader)
loader.loader.exec_module(module)
documented = yaml.safe_load(module.DOCUMENTATION)["options"]
fields = ("type", "elements", "default", "choices")
for name in sorted(set(documented) | set(module.ARGUMENT_SPEC)):
    said = {key: documented.get(name, {}).get(key) for key in fields}
    taken = {key: module.ARGUMENT_SPEC.get(name, {}).get(key) for key in fields}
    if said != taken:
        sys.exit("%s: documented as %s, taken as %s" % (name, said, taken))
EOF
    fail "the module's documentation and its options differ"

# Ansible's own files go to the test's directory; the playbook saves the module's result.
play() {
    env ANSIBLE_HOME="$work/home" ANSIBLE_LOCAL_TEMP="$work/home/tmp" \
        ANSIBLE_REMOTE_TEMP="$work/home/remote" ANSIBLE_COLLECTIONS_PATH="$collections" \
        ANSIBLE_PYTHON_INTERPRETER=/usr/bin/python3 \
        ANSIBLE_LOCALHOST_WARNING=false ANSIBLE_INVENTORY_UNPARSED_WARNING=false \
        ANSIBLE_NOCOLOR=1 ANSIBLE_RETRY_FILES_ENABLED=false \
        ansible-playbook -i localhost, "$here/playbook.yml" \
        -e "site=$work/site cli=$cli state_home=$work/state temp=$work/temp outcome_file=$work/out.json" \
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
[ "$(result 'r["run"]')" = null ] || fail "check mode names a run: $(result 'r["run"]')"

play -e backup_suffix=.bak
[ "$(result 'r["changed"]')" = true ] || fail "the run reports no change: $(result 'r')"
run_number="$(result 'r["run"]')"
[ "$run_number" = 1 ] || fail "the run is not named as the journal's first: $(result 'r')"
[ "$(result '"--backup-suffix=.bak" in r["cmd"]')" = true ] || fail "ran $(result 'r["cmd"]')"
[ "$(cat "$work/site/index.htm.bak")" = "$(printf '<a href="http://old.example/">old</a>\r')" ] ||
    fail "index.htm.bak is $(od -c "$work/site/index.htm.bak")"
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

# A field of the result is the value given, or it fails the test.
expect() {
    [ "$(result "$1")" = "$2" ] ||
        fail "$3: $1 is $(result "$1"), not $2; ran $(result 'r.get("cmd")')"
}
# Every level down reaches sub/deeper, which only far.htm holds old addresses in by now.
every_level=(--check -e recursive=true -e depth=0)
play "${every_level[@]}"
expect '"-r" in r["cmd"]' true "every level"
expect '[p["path"] for p in r["pages"]]' "[\"$work/site/sub/deeper/far.htm\"]" "every level"
expect 'r["replacements"]' 2 "every level"
play "${every_level[@]}" -e max_count=1
expect '"--max-count=1" in r["cmd"]' true "at most one a page"
expect 'r["replacements"]' 1 "at most one a page"
play "${every_level[@]}" -e '{"exclude_dir": ["deeper"]}'
expect '"--exclude-dir=deeper" in r["cmd"]' true "without deeper"
expect 'r["changed"]' false "without deeper"
play "${every_level[@]}" -e '{"exclude": ["far.htm"]}'
expect '"--exclude=far.htm" in r["cmd"]' true "without far.htm"
expect 'r["changed"]' false "without far.htm"
play --check -e keep_times=true
expect '"--keep-times" in r["cmd"]' true "keeping times"
# A value that reads as an option is a value all the same: the pattern, not an undo.
play "${every_level[@]}" -e '{"patterns": ["--undo"]}'
expect '"--pattern=--undo" in r["cmd"] and "summary" in r and "undo" not in r' true "an option"
expect 'r["pages"]' "[]" "a pattern of no page"
# What wendrix-cli would refuse, or take for more than it is, fails before anything is run.
for refused in 'recursive=true depth=2|recursive cannot be used with depth' \
    '{"exclude": [""]}|exclude cannot hold an empty text' \
    'max_count=0|max_count must be 1 or more'; do
    play -e "${refused%%|*}" -e refusal_expected=true
    expect 'r["msg"]' "\"${refused#*|}\"" "${refused%%|*}"
    expect '"cmd" in r' false "${refused%%|*}"
done
[ "$(tree)" = "$after" ] || fail "the runs in check mode changed the site"

# The run the module returned, undone: check mode says how many pages would go back, and
# changes nothing; the undo puts them back and takes the backups away; once more, nothing.
undo=(-e wanted=undone -e run="$run_number")
play --check "${undo[@]}"
expect 'r["changed"]' true "undo in check mode"
expect 'r["would_put_back"]' 2 "undo in check mode"
[ "$(tree)" = "$after" ] || fail "undo in check mode changed the site"
play "${undo[@]}"
expect 'r["changed"]' true "undo"
expect '[r["undo"]["put_back"], r["undo"]["backups_removed"]]' "[2, 2]" "undo"
expect '"--undo=1" in r["cmd"]' true "undo"
[ "$(tree)" = "$before" ] || fail "the undo left the site as $(tree)"
play "${undo[@]}"
expect '[r["changed"], r["undo"]["status"]]' '[false, "already_undone"]' "a second undo"
play --check "${undo[@]}"
expect 'r["changed"]' false "a second undo in check mode"
play -e wanted=undone -e run=99 -e refusal_expected=true
expect '"There is no run 99" in r["msg"]' true "an undo of no run"
[ "$(tree)" = "$before" ] || fail "the undos after the undo changed the site"

# A map moves the blog's links, and is written out as a server's rules outside the site: in
# check mode nothing is written and the diff holds the rules'; the run writes them, and a
# second run finds nothing to change; rules that changed alone are a change all the same.
printf '/blog/\t/news/\n' >"$work/map.tsv"
printf '<a href="http://old.example/blog/x.htm">x</a>\n' >"$work/site/blog.htm"
rules="$work/etc/redirects.conf"
mkdir -p "$work/etc"
maps=(-e "map=$work/map.tsv" -e map_format=tsv -e address=true -e site_address=https://old.example
    -e "{\"write_redirects\": {\"format\": \"netlify\", \"path\": \"$rules\"}}")
play --check --diff "${maps[@]}"
expect 'r["changed"] and r["rules"]["changed"]' true "a map in check mode"
expect '"--map-format=tsv" in r["cmd"] and "--site=https://old.example" in r["cmd"]' true \
    "a map in check mode"
expect "\"--write-redirects=netlify:$rules\" in r[\"cmd\"]" true "a map in check mode"
[ ! -e "$rules" ] || fail "check mode wrote the rules"
grep -q -- '+/blog/\* /news/:splat 301' <<<"$(result 'r["diff"]["prepared"]')" ||
    fail "no diff of the rules: $(result 'r["diff"]')"
play "${maps[@]}"
grep -qx '/blog/\* /news/:splat 301' "$rules" || fail "the rules are $(cat "$rules")"
grep -q 'https://old.example/news/x.htm' "$work/site/blog.htm" ||
    fail "blog.htm is $(cat "$work/site/blog.htm")"
expect '[r["changed"], r["rules"]["changed"], r["rules"]["undo"]]' '[true, true, false]' \
    "the map's run, rules outside the site"
play "${maps[@]}"
expect '[r["changed"], r["rules"]["changed"]]' '[false, false]' "a second map run"
rm "$rules"
play "${maps[@]}"
expect '[r["changed"], r["pages_changed"], r["rules"]["changed"]]' '[true, 0, true]' \
    "the rules alone"
[ -e "$rules" ] || fail "the rules alone were not written again"
# The options of maps need what wendrix-cli needs beside them, and fail before anything is run.
for refused in "map=$work/map.tsv map_format=tsv|map_format needs address" \
    "address=true map_format=tsv|map_format needs pairs_file" \
    "map=$work/map.tsv site_address=https://old.example|site needs address" \
    "map=$work/map.tsv address=true site_address=|site cannot hold an empty text"; do
    play -e "${refused%%|*}" -e refusal_expected=true
    expect 'r["msg"]' "\"${refused#*|}\"" "${refused%%|*}"
    expect '"cmd" in r' false "${refused%%|*}"
done
play -e "{\"write_redirects\": {\"format\": \"nginx\", \"path\": \"$rules\"}}" -e address=true \
    -e refusal_expected=true
expect 'r["msg"]' '"write_redirects needs pairs_file"' "rules without a map"
expect '"cmd" in r' false "rules without a map"
# A value never starts an option: a site that looks like one reaches wendrix-cli as the site's
# value, which it refuses.
play "${maps[@]}" -e site_address=--no-journal -e refusal_expected=true
expect '"--site=--no-journal" in r["cmd"] and "--no-journal" not in r["cmd"]' true \
    "a site like an option"
expect 'r["changed"]' false "a site like an option"
echo "check mode, the run, a second run, the address runs, the runs in links, the options," \
    "the undo and the map runs as meant"
