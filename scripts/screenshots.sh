#!/usr/bin/env bash
# Retakes docs/main-window.png, docs/preview.png and docs/main-window-dutch.png: the built
# window on a virtual X screen with a plain window manager, in a small sample site, in
# English, its File > Preview... of a search with its first page's diff, and after
# Options > Language > Dutch. Needs a build (scripts/build.sh).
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
cat >>"$site/index.htm" <<'PAGE'
<p>Welcome to the home page of TORVEL.</p>
<p>New: the <a href="http://www.cs.vu.nl/~torvel/archive/">archive</a> of old pages.</p>
<p>Mail: torvel@cs.vu.nl</p>
PAGE
cat >>"$site/news.html" <<'PAGE'
<h2>News</h2>
<p>Moved: http://www.cs.vu.nl/~torvel/news.html is now on the new server.</p>
PAGE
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

# A window with its frame, as the window manager draws it.
shoot() {
    local window="${2:-$window}"
    read -r frameLeft frameRight frameTop frameBottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed 's/.*= //; s/,//g')
    eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "x=" $NF}
        /Absolute upper-left Y/ {print "y=" $NF} /Width:/ {print "w=" $NF}
        /Height:/ {print "h=" $NF}')"
    import -window root -crop "$((w + frameLeft + frameRight))x$((h + frameTop + frameBottom))+$((x - frameLeft))+$((y - frameTop))" \
        +repage "$1"
}
shoot "$top/docs/main-window.png"
# The preview of a search, its first page selected; Esc closes it.
xdotool windowactivate --sync "$window" type 'www.cs.vu.nl/~torvel'
xdotool key Tab
xdotool type 'www.torvel.example'
xdotool key ctrl+p
preview="$(xdotool search --sync --onlyvisible --name '^Preview$')"
xdotool windowsize --sync "$preview" 780 560
xdotool windowactivate --sync "$preview" key Tab Down Right
sleep 1
shoot "$top/docs/preview.png" "$preview"
xdotool key Escape
sleep 1
xdotool windowactivate --sync "$window" key alt+o l d
sleep 1
shoot "$top/docs/main-window-dutch.png"
echo "docs/main-window.png, docs/preview.png and docs/main-window-dutch.png retaken"
