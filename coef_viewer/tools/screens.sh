#!/usr/bin/env bash
# Screenshots of OrbekSub2 under Xvfb, driven like a user: water picked among the phantom
# substances and loaded, the pointer over the coefficient graph at 100 keV, 0.662 MeV typed in the
# table window, then the equal-interval dialog after "Check" on the spline road (OrbekSub3).
# The PNGs go to docs/screens/coef_*.png.
#   coef_viewer/tools/screens.sh
# BUILD_DIR picks the build folder (default build/); only OrbekSub2 and OrbekSub3 are built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
work=$(mktemp -d /tmp/orbek_coef_screens.XXXXXX)
prefix=$work/install
out=$root/docs/screens
mkdir -p "$out" "$prefix/ele" "$prefix/mu_ele" "$prefix/mu_mix"

cmake --build "$build" --target OrbekSub2 OrbekSub3 >"$work/build.log" 2>&1 || { tail -20 "$work/build.log"; exit 1; }
cp "$build/coef_viewer/OrbekSub2" "$build/spline_resampler/OrbekSub3" "$prefix/"
cp "$root"/data/mu_ele/*.mut "$prefix/mu_ele/"
cp "$root"/data/mu_mix/*.mu[c]? "$prefix/mu_mix/"
printf 'Start\r\n' >"$prefix/Start.dat"
printf 'Tavqorn\r\n' >"$prefix/ele/User.txt"

. "$root/scripts/xvfb_session.sh"

(cd "$prefix" && exec ./OrbekSub2 >"$work/run.log" 2>&1) &
program_pid=$!
main=$(wait_window '^  Tavqorn$' 60) || fail "the main window did not appear"

# "Phantom substances", then water, the last of its ten files (rows of 21 pixels from 2040 twips).
click_twips "$main" 2400 1260 3255 315
xdotool mousemove --window "$main" 200 $((2040 / 15 + 11 + 21 * 9)) click 1
sleep 0.4
click_twips "$main" 1080 12600 3375 555 # "OK"
caption='^ Water, Liquid  Density = 1\.000 \[g/cm3\]$'
graph=$(wait_window "$caption" 20 722) || fail "water did not load"
table=$(wait_window "$caption" 20 466) || fail "the table window did not appear"
# Pointer over the coefficient graph at 100 keV (x = ln 100 = 4.6 user units from -1.5).
xdotool mousemove --window "$graph" $(((120 + 10575 * (46 + 15) / 135) / 15)) $(((120 + 10215 * 92 / 185) / 15))
sleep 0.6
shot "$main" coef_main_window.png
shot "$graph" coef_graph_window.png
# 0.662 MeV (Cs-137) typed into the table window's energy box.
click_twips "$table" 3360 10440 2175 495
keys ctrl+a 0 period 6 6 2 Return
shot "$table" coef_table_window.png

# The equal-interval dialog: defaults, spline road, OK, calculation by OrbekSub3, Check.
click_twips "$table" 360 13560 5295 495
dialog=$(wait_window "$caption" 20 560) || fail "the equal-interval dialog did not open"
click_twips "$dialog" 360 3000 5400 315  # "Spline interpolation on the log-log scale"
click_twips "$dialog" 6000 2640 1935 435 # "OK"
[ -f "$prefix/B2F.dat" ] || fail "no spline request was written"
click_twips "$dialog" 360 3480 3600 435  # "Interpolation calculation"
click_twips "$dialog" 4200 3480 1935 435 # "Check"
for _ in $(seq 50); do [ -f "$prefix/F2B.dat" ] && break; sleep 0.2; done
[ -f "$prefix/F2B.dat" ] || fail "the resampler wrote no result"
sleep 0.5
shot "$dialog" coef_equal_interval_dialog.png
echo "screens: all steps passed"
rm -rf "$work"
