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
echo "check mode, the run, a second run, the address runs and the runs in links as meant"
