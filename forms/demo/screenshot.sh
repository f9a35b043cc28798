#!/bin/sh
# Starts the demo under Xvfb and takes a screenshot of the whole screen.
#   forms/demo/screenshot.sh BUILD/forms/demo/orbek_forms_demo shot.png
set -eu
demo=${1:?demo program}
out=${2:-shot.png}
case $out in /*) ;; *) out=$(pwd)/$out ;; esac
xvfb-run -a -s "-screen 0 1100x700x24 -dpi 96" sh -c "
  QT_QPA_PLATFORM=xcb '$demo' &
  pid=\$!
  sleep 3
  xdotool mousemove 420 330 || true
  sleep 1
  import -window root '$out'
  kill \$pid
"
echo "$out"
