#!/usr/bin/env bash
# The Windows game's real window under wine, driven from this side: wine's
# X11 driver makes it an X window on a private Xvfb, which xdotool moves,
# types into and reads. Usage: window.sh WINE GAME.EXE (scripts/windows runs
# it with its wine prefix). One line a check, "pass: NAME" or
# "fail: NAME: what was seen"; the status is the count of failures.
#
#   opens        the window opens with its title, its icon and the place
#                window.ini gives
#   fullscreen   F11 makes it the screen's size and F11 again its own
#   alt-f4       Alt+F4 closes it: the game ends by itself, the save and
#                the window's new place written whole
#   remembered   the next launch opens where the last one closed
#   second-copy  a second copy on the same data folder shows "Ardessa is
#                already open" and leaves with 75 once it is answered
#   back         the Back key (Backspace) on the title screen ends the game,
#                the save whole
set -uo pipefail

wine=$1 game=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/ardessa-wine-window.XXXXXX")
data="$work/data"
mkdir -p "$data"
xvfb_pid=
cleanup() {
    [[ -n "$xvfb_pid" ]] && { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy

failures=0
pass() { echo "pass: $1"; }
fail() {
    echo "fail: $1: $2"
    failures=$((failures + 1))
}

# Starts a copy of the game on the data folder; its process in $launched.
launch() {
    timeout -k 5 120 "$wine" "$game" --data-dir "$data" >"$work/$1.log" 2>&1 &
    launched=$!
}
# The X window titled exactly $1, 60 s at most.
window_named() { timeout -k 2 60 xdotool search --sync --name "^$1\$" 2>/dev/null | head -1; }
# "X,Y WxH" of a window.
place_of() {
    xdotool getwindowgeometry "$1" 2>/dev/null |
        awk '/Position:/ { split($2, p, ","); pos = p[1] "," p[2] } /Geometry:/ { print pos, $2 }'
}
# Waits until the window's size is $2 (10 s at most); whether it came.
until_size() {
    for _ in $(seq 100); do
        [[ "$(place_of "$1")" == *" $2" ]] && return 0
        sleep 0.1
    done
    return 1
}
# Waits for a copy of the game to end (its launch's timeout bounds it); its
# exit status in $status.
ended() {
    status=0
    wait "$1" || status=$?
}
# A value of window.ini.
remembered() { awk -F' = ' -v k="$1" '$1 == k { print $2 }' "$data/window.ini"; }
# The save written whole: its preferences, every line a section or a value,
# the last one ended, no temporary file left.
save_whole() {
    grep -q '^\[prefs\]$' "$data/savedata.ini" && ! grep -qv '^\[[a-z0-9]*\]$\|^[a-z0-9]*=-\?[0-9.]*$' "$data/savedata.ini" &&
        [[ "$(tail -c 1 "$data/savedata.ini" | od -An -c | tr -d ' ')" == '\n' ]] && ! ls "$data" | grep -q '\.tmp'
}

# Where the first launch is to open.
printf '[window]\nx = 100\ny = 80\nwidth = 700\nheight = 500\nfullscreen = 0\n' >"$data/window.ini"
launch first
window=$(window_named Ardessa)
if [[ -z "$window" ]]; then
    fail opens "no window named Ardessa came: $(cat "$work/first.log")"
    exit "$failures"
fi
until_size "$window" 700x500
icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -1)
place=$(place_of "$window")
# window.ini's place is the frame's: what the window draws in is right of
# and below it, by the frame's edge and title bar.
read -r at size <<<"$place"
frame_x=$((${at%,*} - 100)) frame_y=$((${at#*,} - 80))
if ((frame_x >= 0 && frame_x < 64 && frame_y >= 0 && frame_y < 64)) && [[ "$size" == 700x500 ]] &&
    [[ "$icon" == *"Icon ("* ]]; then
    pass opens
else
    fail opens "at $place, icon: ${icon:-none}"
fi

# Moved, and told so: the game writes its new place as it is moved (a move
# the moment the window has opened can be undone by wine: it is made again).
for _ in $(seq 10); do
    xdotool windowmove "$window" 300 200
    for _ in $(seq 20); do (($(remembered x) > 300 - 64)) && break 2; sleep 0.1; done
done
xdotool key F11
if until_size "$window" 1280x800 && { xdotool key F11; until_size "$window" 700x500; }; then
    pass fullscreen
else
    fail fullscreen "the window is at $(place_of "$window")"
fi

# Alt held down while F4 goes down and up, as a hand does.
xdotool keydown alt key F4 keyup alt
ended "$launched"
x=$(remembered x) y=$(remembered y)
if [[ "$status" == 0 ]] && save_whole && [[ "$(remembered width)x$(remembered height)" == 700x500 ]] &&
    [[ "$(remembered fullscreen)" == 0 ]] && ((x > 300 - 64 && x <= 300 && y > 200 - 64 && y <= 200)); then
    pass alt-f4
else
    fail alt-f4 "status $status, window.ini: $(tr '\n' ' ' <"$data/window.ini"), the save: $(tr '\n' ' ' <"$data/savedata.ini" | head -c 200)"
fi

launch again
again=$launched
window=$(window_named Ardessa)
until_size "$window" 700x500
place=$(place_of "$window")
# Where window.ini says, by the same frame as at the first launch. (Under
# wine the place kept at the close is the frame's, while the window opens
# with what it draws in there: it opens higher and further left by its
# frame, see docs/windows.md.)
if [[ "$place" == "$((x + frame_x)),$((y + frame_y)) 700x500" ]]; then
    pass remembered
else
    fail remembered "window.ini says $x,$y, the window opened again at $place (its frame: $frame_x,$frame_y)"
fi

launch second
box=$(window_named "Ardessa is already open")
if [[ -n "$box" ]]; then
    xdotool windowfocus "$box" key Return
    ended "$launched"
    [[ "$status" == 75 ]] && grep -q 'already open' "$work/second.log" && pass second-copy ||
        fail second-copy "it ended with $status: $(cat "$work/second.log")"
else
    fail second-copy "no message box came: $(cat "$work/second.log")"
fi

window=$(window_named Ardessa)
xdotool windowfocus "$window" key BackSpace
ended "$again"
if [[ "$status" == 0 ]] && save_whole; then
    pass back
else
    fail back "status $status: $(cat "$work/again.log"), in the folder: $(ls "$data"), the save: $(tr '\n' ' ' <"$data/savedata.ini")"
fi
exit "$failures"
