#!/usr/bin/env bash
# Screenshots of OrbekSub1 under Xvfb, driven like a user: lead picked and loaded, the mouse over
# the absolute graph, an energy typed in the value window, then three elements in the enlarged
# view. The PNGs go to docs/screens/.
#   xsec_viewer/tools/screens.sh
# BUILD_DIR picks the build folder (default build/); only OrbekSub1 is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
work=$(mktemp -d /tmp/orbek_xsec_screens.XXXXXX)
prefix=$work/install
out=$root/docs/screens
mkdir -p "$out" "$prefix/ele" "$prefix/mix"

cmake --build "$build" --target OrbekSub1 >"$work/build.log" 2>&1 || { tail -20 "$work/build.log"; exit 1; }
cp "$build/xsec_viewer/OrbekSub1" "$prefix/"
# Three elements keep the element list short enough to pick by keys.
cp "$root/data/ele/06_C.ele" "$root/data/ele/29_Cu.ele" "$root/data/ele/82_Pb.ele" "$prefix/ele/"
cp "$root"/data/mix/*.mix? "$prefix/mix/" 2>/dev/null || true
printf 'Start\r\n' >"$prefix/Start.dat"
printf 'Tavqorn\r\n' >"$prefix/ele/User.txt"

. "$root/scripts/xvfb_session.sh"

# Row `index` of the main window's element list (rows of 21 pixels below its top at 1200 twips).
click_element() {
  xdotool mousemove --window "$1" 60 $((80 + 12 + 21 * $2)) click 1
  sleep 0.4
}

(cd "$prefix" && exec ./OrbekSub1 >"$work/run.log" 2>&1) &
program_pid=$!
main=$(wait_window '^  Tavqorn$' 60) || fail "the main window did not appear"

# Lead is the third element; the pick moves the focus to "OK", so Enter loads it.
click_element "$main" 2
keys Return
graph=$(wait_window '^ Lead   Density = 11.350 \[g/cm3\]$' 20) || fail "lead did not load"
values=$(xdotool search --onlyvisible --name '^ Lead   Density' | grep -v "^$graph\$" | head -1)
[ -n "$values" ] || fail "the value window did not appear"
# Pointer over the absolute graph at about 100 keV.
xdotool mousemove --window "$graph" $(((120 + 734 * 6) / 15)) $((4000 / 15))
sleep 0.6
shot "$main" xsec_main_window.png
shot "$graph" xsec_graph_window.png
# An energy typed into the value window's energy box.
click_twips "$values" 4560 7620 2295 330
keys ctrl+a 0 period 5 Return
shot "$values" xsec_value_window.png

# The enlarged view: lead, then carbon and copper on top of it.
click_twips "$graph" 240 9480 2655 450
for row in 0 1; do
  click_element "$main" "$row"
  keys Return
  sleep 0.5
  click_twips "$graph" 240 9480 2655 450
done
view=$(wait_window 'Lead.*  & .*Carbon.*  & .*Copper' 20) || fail "the enlarged view does not hold three elements"
shot "$view" xsec_enlarged_view.png
click_twips "$view" 120 12525 2775 375 # "Save as a BMP image"
dialog=$(wait_window '^Image Save$' 20) || fail "the image save dialog did not open"
shot "$dialog" xsec_image_save_dialog.png
click_twips "$dialog" 3540 8715 1815 615 # "Cancel"
click_twips "$values" 240 10920 3255 495 # 'Save in "csv format"'
dialog=$(wait_window '^Save  in CSV format$' 20) || fail "the CSV save dialog did not open"
shot "$dialog" xsec_csv_save_dialog.png
echo "screens: all steps passed"
rm -rf "$work"
