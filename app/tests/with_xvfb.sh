#!/bin/sh
# Runs a command on an X display of its own: Xvfb picks a free display number itself
# (-displayfd), so runs in parallel never race for one.
set -u
fifo_dir=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo_dir/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$fifo_dir"' EXIT INT TERM
display=""
for _ in $(seq 100); do
  display=$(cat "$fifo_dir/display" 2>/dev/null | tr -d '[:space:]')
  [ -n "$display" ] && break
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "with_xvfb: Xvfb did not start" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
