# Sourced by the screenshot scripts: a display of its own and the helpers that drive windows on
# it. Expects `work` (a scratch folder) and `out` (where PNGs go); a started program's process id
# goes into `program_pid`, so that it ends with the script.

program_pid=
# Xvfb picks a free display number and tells it.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "screens: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(tr -d '[:space:]' <"$work/display")

fail() {
  echo "screens: $* (files kept in $work)" >&2
  tail -20 "$work/run.log" >&2 2>/dev/null || true
  exit 1
}
# The visible window whose name matches and, when given, whose width in pixels is `width`.
find_window() {
  local pattern=$1 width=${2:-} id
  for id in $(xdotool search --onlyvisible --name "$pattern" 2>/dev/null); do
    if [ -z "$width" ] || xdotool getwindowgeometry "$id" | grep -q "Geometry: ${width}x"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
# Waits up to `seconds` for such a window; prints its id.
wait_window() {
  local pattern=$1 seconds=$2 width=${3:-} id
  for _ in $(seq $((seconds * 5))); do
    if id=$(find_window "$pattern" "$width"); then sleep 0.5; echo "$id"; return 0; fi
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
  xdotool mousemove --window "$1" $((($2 + $4 / 2) / 15)) $((($3 + $5 / 2) / 15)) click 1
  sleep 0.5
}
keys() {
  xdotool key --delay 80 "$@"
  sleep 0.4
}
shot() {
  import -window "$1" "$work/$2" && convert "$work/$2" -strip +dither -colors 256 "PNG8:$out/$2"
  echo "screens: $out/$2"
}
