#!/usr/bin/env bash
# drive.sh VIEWER FILE STEPS: opens the file in the real window and runs STEPS, shell commands that work mouse and
# keyboard and must end by quitting the viewer. To be run under xvfb-run.
set -eu
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

"$1" "$2" &
viewer=$!
trap 'kill "$viewer" 2>/dev/null || true' EXIT

# focus TITLE: waits for the viewer's window of that title, and does for it what a window manager would.
focus() {
  window=$(timeout 30 xdotool search --sync --all --onlyvisible --pid "$viewer" --name "$1" | head -1)
  xdotool windowfocus --sync "$window"
}

# click: in the middle of that window, as slowly as a hand does.
click() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) mousedown 1 sleep 0.1 mouseup 1 sleep 0.5
}

# drag X Y X Y: between two points, which count from the middle of that window.
drag() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --window "$window" $((WIDTH / 2 + $1)) $((HEIGHT / 2 + $2)) mousedown 1 sleep 0.3 \
    mousemove --window "$window" $((WIDTH / 2 + $3)) $((HEIGHT / 2 + $4)) sleep 0.3 mouseup 1
}

focus "$(basename "$2")"
eval "$3"
timeout 30 tail --pid="$viewer" --sleep-interval=0.1 -f /dev/null
wait "$viewer"
