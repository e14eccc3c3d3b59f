#!/usr/bin/env bash
# Installs the Debian packages that building and testing Wendrix needs, when missing.
#   --without-window  leaves out what only the window needs (Qt among others), for a build
#                     with -DWENDRIX_GUI=OFF
#   --with-checks     adds what the CI checks need beyond building and testing
set -euo pipefail

# The engine, wendrix-cli and their tests: patterns are matched with PCRE2, the text
# catalogues are made with gettext's msgfmt (and their template with xgettext), the manual
# pages are made with help2man, the Debian package reads its dependencies with dpkg-dev, the
# tests set ACLs and attributes (acl, attr), apply the terminal front end's diffs (patch) and
# run it in a Dutch locale (locales, below), load its completions in zsh and fish, and the
# peer benchmark runs sd. Address mode maps hosts with libidn2. Plans and JSON output are read
# and written with nlohmann-json.
packages=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libxxhash-dev
          libcli11-dev libpcre2-dev libidn2-dev nlohmann-json3-dev gettext help2man dpkg-dev
          acl attr sd patch locales zsh fish)
# The window: Qt, the opener F1 and the credits use (xdg-utils), the icons drawn at build
# time (librsvg2-bin), the HTML manual F1 opens, made from docs/manual.md (cmark-gfm), and
# the install checks of its desktop files and icons.
window=(qt6-base-dev qt6-base-dev-tools libgl-dev xdg-utils librsvg2-bin cmark-gfm
        desktop-file-utils appstream file)
# The CI checks: the C++ layout, the tracked files it is checked on, reading the installed
# manual pages, building and linting the Debian packages, running the Ansible module
# (ansible-core; its test is skipped without it), and the build with Clang and its lint.
checks=(clang-format git man-db debhelper lintian ansible-core clang clang-tidy)

with_window=yes
for option in "$@"; do
    case "$option" in
    --without-window) with_window="" ;;
    --with-checks) packages+=("${checks[@]}") ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
    esac
done
[ -n "$with_window" ] && packages+=("${window[@]}")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# wendrix-cli follows LANG as terminal programs do; its tests run it in nl_NL.UTF-8, which
# is generated here when the system lacks it (listed in /etc/locale.gen, so that a later
# locale-gen keeps it).
if ! locale -a 2>/dev/null | grep -qix 'nl_NL\.utf-\?8'; then
    echo "Generating the locale nl_NL.UTF-8"
    if grep -q '^# *nl_NL.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        "${sudo[@]}" sed -i 's/^# *\(nl_NL.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^nl_NL.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'nl_NL.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen
fi
