#!/usr/bin/env bash
# Takes the window pictures on a virtual X display: screenshot_xvfb.sh PATH/TO/pairlane_screenshot_test
set -euo pipefail
test_program="$1"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed" >&2
  exit 1
fi
QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 1280x1024x24" "$test_program"
