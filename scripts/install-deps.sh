#!/usr/bin/env bash
# Installs the Debian packages that building and testing Wendrix needs, when missing.
set -euo pipefail

# The build draws the icons (librsvg2-bin) and the window's manual page (help2man); the
# install checks validate the desktop files and make the Debian package (dpkg-dev, file);
# the tests set ACLs and attributes (acl, attr) and apply the terminal front end's diffs
# (patch), and the peer benchmark runs sd.
packages=(g++ cmake make pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          libgtest-dev libgmock-dev libbenchmark-dev xdg-utils libxxhash-dev libcli11-dev libpcre2-dev
          librsvg2-bin help2man desktop-file-utils appstream dpkg-dev file acl attr sd patch)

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
