#!/usr/bin/env bash
# drive.sh VIEWER FILE STEPS: opens the file in the real window and runs STEPS, shell commands that work mouse and
# keyboard and must end by quitting the viewer, on an X server of its own.
#
# No step waits for a fixed time. Each waits for what the next one needs: a window shown or gone, the focus, the file
# written, or the viewer having handled all the input sent so far (settle). A busy machine makes the drive slower, not
# different. FOLIVO_SETTLE names the helper; by default it is the one built beside the viewer.
set -eu
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
settler=${FOLIVO_SETTLE:-$(dirname "$1")/../tests/window_settle}
file=$2

# await COMMAND...: runs the command until it succeeds, for half a minute at most.
await() {
  local tries=300
  until "$@"; do
    if ((--tries == 0)); then
      echo "drive.sh: waited in vain for: $*" >&2
      return 1
    fi
    sleep 0.1
  done
}

# The server picks a free display itself and names it once it takes connections, so drives that start together
# never share one (as they may when each looks for a free number first). It must not reset when the last client
# leaves: the searches below come and go while a slow viewer may not have connected yet.
display=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$display" 2>/dev/null &
server=$!
viewer=
trap 'kill $viewer "$server" 2>/dev/null || true; rm -f "$display"' EXIT
await test -s "$display"
export DISPLAY=:$(head -1 "$display")

"$1" "$2" &
viewer=$!

# showing TITLE: whether the viewer shows a window whose title matches; the first becomes $window.
showing() {
  local found
  found=$(xdotool search --all --onlyvisible --pid "$viewer" --name "$1" 2>/dev/null || true)
  [ -n "$found" ] && window=${found%%$'\n'*}
}

hidden() { ! xdotool search --all --onlyvisible --pid "$viewer" --name "$1" >/dev/null 2>&1; }

# settle: waits until the viewer has handled every key and button sent before (asked of its first window, which
# lives as long as the viewer). Twice, so that what those events put off until the loop's next turn has run too.
settle() {
  "$settler" "$main"
  "$settler" "$main"
}

# focus TITLE: waits for the viewer's window of that title, and does for it what a window manager would.
focus() {
  await showing "$1"
  xdotool windowfocus --sync "$window"
  settle
}

# close: asks that window to close, as the close button that a window manager draws does, and asks again until the
# viewer shows that it heard: it has ended, or shows other windows than before. Under load a request was seen to reach
# none of the viewer's code, even from a document without scripts; one that is heard twice closes once.
close() {
  local before
  before=$(visible)
  await closed "$window" "$before"
}
visible() { xdotool search --all --onlyvisible --pid "$viewer" --name '' 2>/dev/null | sort || true; }
closed() {
  "$settler" --close "$1"
  [ "$(visible)" != "$2" ]
}

# gone TITLE: waits until the viewer shows no window of that title.
gone() { await hidden "$1"; }

# written: waits until the file has been written since the start or the last `written`.
stamp() { stat -c '%y %s' "$file"; }
last_written=$(stamp)
changed() { [ "$(stamp)" != "$last_written" ]; }
written() {
  await changed
  last_written=$(stamp)
}

# click: in the middle of that window. The viewer takes the press before the release comes, as from a hand.
click() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  settle
  xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT / 2)) mousedown 1
  settle
  xdotool mouseup 1
  settle
}

# drag X Y X Y: between two points, which count from the middle of that window, each step taken before the next.
drag() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  settle
  xdotool mousemove --window "$window" $((WIDTH / 2 + $1)) $((HEIGHT / 2 + $2)) mousedown 1
  settle
  xdotool mousemove --window "$window" $((WIDTH / 2 + $3)) $((HEIGHT / 2 + $4))
  settle
  xdotool mouseup 1
  settle
}

await showing "^$(basename "$2")"
main=$window
focus "^$(basename "$2")"
eval "$3"
timeout 30 tail --pid="$viewer" --sleep-interval=0.1 -f /dev/null
wait "$viewer"
