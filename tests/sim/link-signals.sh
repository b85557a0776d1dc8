#!/bin/sh
# orvana-sim and its --link: the link goes whichever signal ends the program,
# and a file at the link's name is never replaced.
sim="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for sig in INT TERM HUP QUIT; do
  "$sim" --pty --link "$dir/device" --no-echo --duration 30 >"$dir/out" 2>&1 &
  pid=$!
  i=0
  while [ ! -L "$dir/device" ] && [ $i -lt 200 ]; do
    sleep 0.05
    i=$((i + 1))
  done
  if [ ! -L "$dir/device" ]; then
    kill "$pid"
    echo "no link made"
    exit 1
  fi
  kill -"$sig" "$pid"
  wait "$pid"
  if [ -L "$dir/device" ]; then
    echo "link left after SIG$sig"
    exit 1
  fi
done
echo keep >"$dir/file"
if "$sim" --pty --link "$dir/file" --duration 1 >"$dir/out" 2>&1; then
  echo "a regular file was taken as the link"
  exit 1
fi
grep -q "will not replace $dir/file" "$dir/out" || { cat "$dir/out"; exit 1; }
[ "$(cat "$dir/file")" = keep ] || { echo "the file was changed"; exit 1; }
echo "links: ok"
