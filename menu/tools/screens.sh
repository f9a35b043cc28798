#!/usr/bin/env bash
# End-to-end walk through the menu under Xvfb, started by the README's run command:
# start window -> user-name dialog -> menu -> references -> "Vestrel" starts OrbekSub1, whose
# caption shows the name -> its exit brings the menu back -> "Exit" deletes Start.dat.
# Screenshots go to docs/screens/.
#   menu/tools/screens.sh [--menu-only]
# It installs into a fresh temporary folder. --menu-only leaves out the viewer.
# BUILD_DIR picks the build folder as for scripts/run.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
menu_only=0
if [ "${1:-}" = "--menu-only" ]; then menu_only=1; shift; fi
work=$(mktemp -d /tmp/orbek_screens.XXXXXX)
prefix=$work/install
out=$root/docs/screens
mkdir -p "$out"
run_pid=

# A display of our own: Xvfb picks a free number and tells it.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
cleanup() {
  # The build or the menu that run.sh became, if still going; every program on the display
  # ends with Xvfb.
  [ -z "$run_pid" ] || kill "$run_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "screens: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(tr -d '[:space:]' <"$work/display")

fail() {
  echo "screens: $* (files kept in $work)" >&2
  tail -20 "$work/run.log" >&2 || true
  exit 1
}

# Waits for a visible window whose name matches the pattern; prints its id.
wait_window() {
  local pattern=$1 seconds=$2 id
  for _ in $(seq $((seconds * 5))); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then sleep 0.5; echo "$id"; return 0; fi
    sleep 0.2
  done
  return 1
}
wait_gone() {
  local pattern=$1 seconds=$2
  for _ in $(seq $((seconds * 5))); do
    xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}
# Clicks the middle of a control given in twips (left, top, width, height) of a window's client area.
click_twips() {
  local id=$1 left=$2 top=$3 width=$4 height=$5
  xdotool mousemove --window "$id" $(((left + width / 2) / 15)) $(((top + height / 2) / 15)) click 1
  sleep 0.5
}
shot() {
  import -window "$1" "$work/$2" && convert "$work/$2" -strip +dither -colors 256 "PNG8:$out/$2"
  echo "screens: $out/$2"
}
expect_file() {
  local file=$1 want=$2
  [ -f "$file" ] || fail "$file is missing"
  [ "$(od -An -c "$file" | tr -s ' ')" = "$(printf '%s' "$want" | od -An -c | tr -s ' ')" ] ||
    fail "$file holds $(od -An -c "$file"), not $want"
}

# A fresh installation has no ele/User.txt, so the start window offers the registration.
"$root/scripts/run.sh" "$prefix" >"$work/run.log" 2>&1 &
run_pid=$!

start=$(wait_window '^ Orbek-V7$' 1200) || fail "the start window did not appear"
shot "$start" menu_start_window.png
click_twips "$start" 1680 2640 4575 735 # "User-name registration "
dialog=$(wait_window '^User Name $' 20) || fail "the user-name dialog did not appear"
shot "$dialog" menu_user_name_dialog.png
click_twips "$dialog" 480 3120 2535 615 # "OK" with the sample name
menu=$(wait_window '^Form11$' 20) || fail "the menu window did not appear"
expect_file "$prefix/ele/User.txt" $'Tavqorn\r\n'
expect_file "$prefix/Start.dat" $'Start\r\n'
shot "$menu" menu_window.png

click_twips "$menu" 1320 7200 4335 735 # "Data sources and References"
refs=$(wait_window 'Orbek-4' 20) || fail "the references window did not appear"
shot "$refs" menu_references_window.png
click_twips "$refs" 4320 5640 1215 615 # "Close"
wait_gone 'Orbek-4' 10 || fail "the references window did not close"

if [ "$menu_only" = 0 ]; then
  click_twips "$menu" 1320 5520 4335 735 # "Vestrel"
  wait_gone '^Form11$' 20 || fail "the menu did not end after starting the viewer"
  viewer=$(wait_window '^  Tavqorn$' 60) || fail "OrbekSub1 did not show the user's name in its caption"
  expect_file "$prefix/Start.dat" $'Start\r\n'
  shot "$viewer" menu_walk_viewer.png
  click_twips "$viewer" 240 13560 615 615 # the viewer's exit button
  wait_gone '^  Tavqorn$' 20 || fail "the viewer did not end"
  menu=$(wait_window '^Form11$' 30) || fail "the viewer's exit did not bring the menu back"
fi

click_twips "$menu" 1320 8040 1335 615 # "Exit"
wait_gone '^Form11$' 20 || fail "the menu did not end"
[ ! -e "$prefix/Start.dat" ] || fail "Start.dat is still there after Exit"
echo "screens: all steps passed"
rm -rf "$work"
