#!/usr/bin/env bash
# Runs a program under a private Xvfb on a free display, with a private data
# folder, then stops the server. Usage: run_with_xvfb.sh PROGRAM [ARGS...]
# With ARDESSA_WM=openbox, a real window manager runs on the display too.
set -euo pipefail

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "run_with_xvfb: $tool is not installed (scripts/test installs it)" >&2
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/ardessa-xvfb.XXXXXX")
xvfb_pid=
wm_pid=
cleanup() {
    if [[ -n "$wm_pid" ]]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks the first free display itself and writes its number to fd 3.
# Each wait below is a bound for a fault (a minute), not a pace: a loaded
# machine takes seconds where a quiet one takes a tenth.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 600); do
    [[ -s "$work/display" ]] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "run_with_xvfb: Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ ! -s "$work/display" ]]; then
    echo "run_with_xvfb: Xvfb gave no display number" >&2
    exit 1
fi

mkdir -p "$work/data"
export DISPLAY=":$(head -n1 "$work/display")"
# Taking a client before anything else runs: on a loaded machine a first
# connection has been seen to fail.
for _ in $(seq 1 600); do
    timeout -k 1 5 xprop -root _NET_SUPPORTED >/dev/null 2>&1 && break
    sleep 0.1
done
if ! timeout -k 1 5 xprop -root >/dev/null 2>&1; then
    echo "run_with_xvfb: the display $DISPLAY takes no client:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export XDG_DATA_HOME="$work/data"
export LP_NUM_THREADS=2
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [[ "${ARDESSA_WM:-}" == openbox ]]; then
    if ! command -v openbox >/dev/null 2>&1; then
        echo "run_with_xvfb: openbox is not installed (scripts/test installs it)" >&2
        exit 1
    fi
    # It is managing the screen once it has named itself on the root window.
    managed() { timeout -k 1 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    # On a loaded machine openbox has been seen to fail its first connection
    # to a display that takes other clients: it is started again, twice at most.
    for attempt in 1 2 3; do
        openbox --sm-disable >"$work/openbox.log" 2>&1 &
        wm_pid=$!
        for _ in $(seq 1 600); do
            managed && break
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.1
        done
        managed && break
        echo "run_with_xvfb: openbox did not start (attempt $attempt):" >&2
        cat "$work/openbox.log" >&2
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
        wm_pid=
    done
    if ! managed; then
        echo "run_with_xvfb: openbox did not start" >&2
        exit 1
    fi
fi
status=0
"$@" || status=$?
if ((status != 0)) && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "run_with_xvfb: Xvfb ended under the tests:" >&2
    cat "$work/xvfb.log" >&2
fi
exit "$status"
