#!/usr/bin/env bash
# The installed game, played from the outside: install into a fresh prefix,
# launch the installed binary in a window, play one whole game with real
# clicks at the controls' places on the screen, close the window, launch
# again, and check in the save file that the money and the record survived.
#
# Run under tests/window/run_with_xvfb.sh, which gives it a display and a
# private XDG_DATA_HOME. Usage: installed_game_test.sh CMAKE BUILD_DIR CLOSE_TOOL
# (CLOSE_TOOL: ardessa_x_close_window, the window manager's close button).
set -euo pipefail
cmake=$1
build=$(cd "$2" && pwd)
close_tool=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/ardessa-installed.XXXXXX")
pid=
cleanup() {
    if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/game*.log; do
        [[ -f "$log" ]] && { echo "--- $log" >&2; cat "$log" >&2; }
    done
    [[ -f "$save" ]] && { echo "--- $save" >&2; cat "$save" >&2; }
    exit 1
}

prefix=$work/prefix
timeout -k 5 120 "$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
game=$prefix/bin/ardessa
[[ -x "$game" ]] || fail "no $game"
save=$XDG_DATA_HOME/Ardessa/Ardessa/savedata.ini
# The installed game finds its own assets: none given, none beside the build.
unset ARDESSA_ASSETS
cd "$work"

# Waits until the file holds a line matching the pattern.
wait_in() {
    local file=$1 pattern=$2 what=$3
    # A bound for a fault, not a pace: a minute, for a loaded machine.
    for _ in $(seq 1 600); do
        grep -q -E "$pattern" "$file" 2>/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for $what"
        sleep 0.1
    done
    fail "waited in vain for $what ($pattern)"
}
# In the save file; in the game's log (its frame log: the screens it enters,
# its first frame).
wait_save() { wait_in "$save" "$@"; }
wait_log() { wait_in "$log" "$@"; }

launch() {
    log=$work/game$1.log
    ARDESSA_FRAME_LOG=1 "$game" --seed 11 > "$log" 2>&1 &
    pid=$!
    # A window that goes while xdotool reads its properties (the GL check's,
    # in a process of its own) ends the search with BadWindow: searched
    # again, for a minute at most.
    win=
    local until=$((SECONDS + 60))
    while [[ -z "$win" ]] && ((SECONDS < until)) && kill -0 "$pid" 2>/dev/null; do
        win=$(timeout -k 2 60 xdotool search --sync --pid "$pid" --name '^Ardessa$' 2>/dev/null | head -n1) || true
    done
    [[ -n "$win" ]] || fail "launch $1: no window"
    timeout -k 2 60 xdotool windowfocus --sync "$win"
    # Where the 960 x 640 picture lies in the window: scaled to fit, centred.
    eval "$(xdotool getwindowgeometry --shell "$win")"
    read -r scale ox oy < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        s = w / 960 < h / 640 ? w / 960 : h / 640
        printf "%f %f %f\n", s, (w - 960 * s) / 2, (h - 640 * s) / 2 }')
    wait_log 'frame-log: first frame presented' "the first frame"
}

# A click at a logical point of the picture.
click() {
    local x y
    read -r x y < <(awk -v x="$1" -v y="$2" -v s="$scale" -v ox="$ox" -v oy="$oy" \
        'BEGIN { printf "%d %d\n", ox + x * s, oy + y * s }')
    # No --sync: it waits for a move that never comes when the pointer is
    # already there. The game takes the clicks in the order they come.
    timeout -k 2 60 xdotool mousemove --window "$win" "$x" "$y" click 1
}

# Closes the window as its close button would, and waits for the game to end.
close_window() {
    timeout -k 2 30 "$close_tool" "$win" || fail "cannot ask the window to close"
    for _ in $(seq 1 600); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the game still runs 60 s after its window was closed"
    local status=0
    wait "$pid" || status=$?
    pid=
    [[ $status -eq 0 ]] || fail "the game ended with status $status"
}

# --- First launch: a new player plays one game.
launch 1
click 480 402                                       # title: PLAY
wait_save '^credit=500$' "the starting grant"
click 480 340                                       # the welcome message
click 830 601                                       # PLAY KENO
wait_log 'frame-log: images of ClassicRoom made' "the game screen"
click 452 604                                       # BET MAX
for k in 1 12 33 44 75; do                          # five numbers
    c=$(((k - 1) % 10)) r=$(((k - 1) / 10))
    click $((319 + 65 * c)) $((123 + 50 * r + (r >= 4 ? 35 : 0)))
done
click 896 604                                       # SPEED: the fastest draw
click 896 604
wait_save '^speedpick=3$' "the fastest speed"
click 573 604                                       # START
wait_save '^(wins|losses)=1$' "the game to settle"
close_window
cp "$save" "$work/after-game.ini"

grep -q '^credit=500$' "$save" && fail "the game took no stake: the money is still \$500"
grep -q -E '^ball5=' "$save" || fail "no five-spot record in the save file"

# --- Second launch: the player comes back.
launch 2
click 480 402                                       # title: PLAY, to the record
wait_log 'frame-log: images of StatsRoom made' "the record"
close_window

# The same money and record as after the game (a player taken for new would
# have been given \$500 again): only the count of launches moved on.
before=$(grep -E '^firstlaunch=' "$work/after-game.ini" | cut -d= -f2)
after=$(grep -E '^firstlaunch=' "$save" | cut -d= -f2)
if [[ -z "$before" || -z "$after" ]] || ! awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > b) }'; then
    fail "the second launch was not counted (firstlaunch $before -> $after)"
fi
if ! diff <(grep -v '^firstlaunch=' "$work/after-game.ini") <(grep -v '^firstlaunch=' "$save") > "$work/diff"; then
    fail "money or record changed between the launches: $(cat "$work/diff")"
fi

# Both launches drew with the installed art, sounds and fonts.
if grep -E 'cannot (load|open)|placeholder|as boxes' "$work"/game*.log; then
    fail "the installed game did not find its assets"
fi
echo "ok: $(grep -E '^(credit|wins|losses|ball5|firstlaunch)=' "$save" | tr '\n' ' ')"
