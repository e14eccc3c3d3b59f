#!/usr/bin/env bash
# Retakes docs/main-window.png and docs/main-window-dutch.png: the built window on a
# virtual X screen with a plain window manager, in a small sample site, in English and
# after Options > Language > Dutch. Needs a build (scripts/build.sh).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
program="$top/build/app/wendrix"
[ -x "$program" ] || { echo "build Wendrix first: scripts/build.sh" >&2; exit 1; }

tools=(xvfb openbox xdotool x11-utils imagemagick)
missing=()
for package in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# A short path that reads well in the pictures; made afresh, never taken over.
work=/tmp/shot
mkdir -m 700 "$work" || { echo "remove $work first" >&2; exit 1; }
site="$work/site"
mkdir -p "$site/archive"
for page in about.htm index.htm links.htm news.html; do
    echo '<a href="http://www.cs.vu.nl/~torvel/">TORVEL</a>' >"$site/$page"
done
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=:47
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
Xvfb "$DISPLAY" -screen 0 800x600x24 -nolisten tcp &
pids+=($!)
sleep 1
openbox &
pids+=($!)
sleep 1
(cd "$work" && exec "$program" "$site") &
pids+=($!)
window="$(xdotool search --sync --onlyvisible --name '^Wendrix ')"
sleep 1

# The window with its frame, as the window manager draws it.
shoot() {
    read -r frameLeft frameRight frameTop frameBottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed 's/.*= //; s/,//g')
    eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "x=" $NF}
        /Absolute upper-left Y/ {print "y=" $NF} /Width:/ {print "w=" $NF}
        /Height:/ {print "h=" $NF}')"
    import -window root -crop "$((w + frameLeft + frameRight))x$((h + frameTop + frameBottom))+$((x - frameLeft))+$((y - frameTop))" \
        +repage "$1"
}
shoot "$top/docs/main-window.png"
xdotool windowactivate --sync "$window" key alt+o l d
sleep 1
shoot "$top/docs/main-window-dutch.png"
echo "docs/main-window.png and docs/main-window-dutch.png retaken"
