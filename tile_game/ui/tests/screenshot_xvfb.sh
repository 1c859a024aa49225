#!/usr/bin/env bash
# Runs a test program on a virtual X display: screenshot_xvfb.sh PROGRAM [WIDTHxHEIGHTxDEPTH]
set -euo pipefail
test_program="$1"
screen="${2:-1280x1024x24}"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed" >&2
  exit 1
fi
QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 $screen" "$test_program"
