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
. "$root/scripts/xvfb_session.sh"

expect_file() {
  local file=$1 want=$2
  [ -f "$file" ] || fail "$file is missing"
  [ "$(od -An -c "$file" | tr -s ' ')" = "$(printf '%s' "$want" | od -An -c | tr -s ' ')" ] ||
    fail "$file holds $(od -An -c "$file"), not $want"
}

# A fresh installation has no ele/User.txt, so the start window offers the registration.
"$root/scripts/run.sh" "$prefix" >"$work/run.log" 2>&1 &
program_pid=$!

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
