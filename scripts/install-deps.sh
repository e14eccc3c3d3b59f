#!/usr/bin/env bash
# Installs the Debian packages that building and testing Wendrix needs, when missing.
#   --without-window  leaves out what only the window needs (Qt among others), for a build
#                     with -DWENDRIX_GUI=OFF
#   --with-checks     adds what the CI checks need beyond building and testing
set -euo pipefail

# The engine, wendrix-cli and their tests: patterns are matched with PCRE2, the text catalogues are made with gettext's msgfmt,
# the manual pages are made with help2man, the
# Debian package reads its dependencies with dpkg-dev, the tests set ACLs and attributes
# (acl, attr) and apply the terminal front end's diffs (patch), and the peer benchmark
# runs sd.
packages=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libxxhash-dev
          libcli11-dev libpcre2-dev gettext help2man dpkg-dev acl attr sd patch)
# The window: Qt, the opener F1 and the credits use (xdg-utils), the icons drawn at build
# time (librsvg2-bin), and the install checks of its desktop files and icons.
window=(qt6-base-dev qt6-base-dev-tools libgl-dev xdg-utils librsvg2-bin desktop-file-utils
        appstream file)
# The CI checks: the C++ layout, the tracked files it is checked on, reading the installed
# manual pages, and building and linting the Debian packages.
checks=(clang-format git man-db debhelper lintian)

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
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
