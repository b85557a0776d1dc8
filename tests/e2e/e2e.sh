#!/usr/bin/env bash
# End-to-end runs of the real program in a real X window (Xvfb), driven with
# xdotool as a person would, checked on screenshots read back with ImageMagick.
#   e2e.sh ORVANA_BINARY SIM_BINARY CASE
# Cases: simulate-fields, sim-serial, sim-udp, demo-udp. Every case starts its own X server and program and
# leaves nothing behind; a failed check prints a message, keeps the screenshot
# in $E2E_ARTIFACTS (if set) and exits 1.
set -euo pipefail
orvana="$1"
sim="$2"
case_name="$3"

work="$(mktemp -d)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${E2E_ARTIFACTS:-}" ]; then
    mkdir -p "$E2E_ARTIFACTS"
    import -window root "$E2E_ARTIFACTS/$case_name.png" || true
  fi
  exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths="$1"
  shift
  for ((i = 0; i < tenths; i++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# --- the screen ---------------------------------------------------------------
# Where things are in the main window at its start size (the window sits at
# 0,0: there is no window manager).
readonly TAB_RUN="172 17"
readonly TAB_INTERFACE="575 17"
readonly FIRST_PORT_BOX="200 160"     # the first port's box on the interface page
readonly FIELD_PORT="540 173"         # its port name, once the box is selected
readonly BUTTON_REMOVE_PORT="46 64"
readonly BUTTON_ADD_UDP="221 64"
readonly UDP_FIELDS=("650 193" "667 221" "650 269" "667 297")  # own IP, port; remote IP, port
readonly BUTTON_CONNECT="46 64"
readonly BUTTON_DISCONNECT="114 64"
readonly FIELD_RECEIVE="448 69"
readonly FIELD_SEND="666 69"
readonly STATUS_BOX="830 8 80 14"     # x y w h of the connection status
readonly NUMERIC_BOX="56 126 190 36"  # the start panel's numeric display (channel 5)
readonly GAUGE_BOX="56 176 90 28"     # the start panel's analog gauge (channel 5)
# The demo project (examples/demo.orvn) in run mode.
readonly DEMO_COUNTER_BOX="246 186 188 32"  # "Zähler" (channel 3)
readonly DEMO_LABEL_BOX="246 236 188 18"    # "Meldung" (channel 25, text)
readonly DEMO_TAB_CONTROLS="174 452"        # the sheet tab "Bedienung"
readonly DEMO_BUTTON="80 230"               # the push button "Start" (channel 11)

start_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
}

# The checks read German captions and places, whatever the machine's language.
start_orvana() {
  "$orvana" --lang de "$@" >"$work/orvana.log" 2>&1 &
  pids+=($!)
  wait_for 150 xdotool search --onlyvisible --name 'Orvana$' >/dev/null 2>&1 || fail "no Orvana window"
  sleep 0.5  # the first paint
}

click() { xdotool mousemove $1 $2 click 1; }

# Replaces the text of the line edit at x y and presses Enter.
enter_text() {
  xdotool mousemove $1 $2 click 1 key ctrl+a type --delay 5 "$3"
  xdotool key Return
}

# Crops the box "x y w h" of the screen into $2.
grab() {
  read -r x y w h <<<"$1"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
}

# Width in pixels of the dark ink (text, ticks) inside a box.
ink_width() {
  grab "$1" "$work/ink.png"
  convert "$work/ink.png" -colorspace gray -threshold 50% -negate -trim -format '%w' info:- 2>/dev/null || echo 0
}

# Leftmost column of strongly red pixels (the gauge needle) inside a box, or -1.
red_column() {
  grab "$1" "$work/red.png"
  convert "$work/red.png" -fx '(r>0.6 && g<0.3 && b<0.3) ? 1 : 0' -trim -format '%X' info:- 2>/dev/null |
    sed 's/^+//' || echo -1
}

# Colour "r g b" (0-255) of one screen pixel.
pixel() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- | tail -1 |
    sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}

# Whether the connection status box shows green.
status_is_green() {
  read -r x y w h <<<"$STATUS_BOX"
  read -r r g b <<<"$(pixel $((x + 4)) $((y + h / 2)))"
  [ "$g" -gt 150 ] && [ "$r" -lt 120 ] && [ "$b" -lt 120 ]
}

start_sim() {
  "$sim" "$@" >"$work/sim.log" 2>&1 &
  pids+=($!)
  wait_for 100 grep -qE '^(DEVICE|UDP) ' "$work/sim.log" || fail "orvana-sim did not start: $(cat "$work/sim.log")"
}

sim_received() { grep -qxF "RX $1" "$work/sim.log"; }

# --- the cases ----------------------------------------------------------------
case_simulate_fields() {
  start_display
  start_orvana
  click $TAB_RUN
  sleep 0.3
  local width_before needle_before width_after needle_after
  width_before="$(ink_width "$NUMERIC_BOX")"
  needle_before="$(red_column "$GAUGE_BOX")"
  enter_text $FIELD_RECEIVE '#5F12345;'
  wait_for 30 test "$(ink_width "$NUMERIC_BOX")" -gt $((width_before * 3)) ||
    fail "the numeric display did not widen from one digit to five (width $width_before -> $(ink_width "$NUMERIC_BOX"))"
  enter_text $FIELD_RECEIVE '#5F0;'
  wait_for 30 test "$(ink_width "$NUMERIC_BOX")" -eq "$width_before" || fail "the numeric display did not go back to 0"
  enter_text $FIELD_RECEIVE '#5F80;'
  wait_for 30 test "$(red_column "$GAUGE_BOX")" -gt $((needle_before + 30)) ||
    fail "the gauge needle did not move right (column $needle_before -> $(red_column "$GAUGE_BOX"))"
}

# Connects, watches the start panel's display count the simulator's frames on
# channel 5 and sends a frame from the send field, which the simulator must
# receive.
connect_and_talk() {
  click $TAB_RUN
  sleep 0.3
  click $BUTTON_CONNECT
  wait_for 50 status_is_green || fail "the status did not turn to connected: $(cat "$work/orvana.log")"
  grab "$NUMERIC_BOX" "$work/count1.png"
  local changes=0
  for _ in 1 2 3 4 5 6 7 8; do
    sleep 0.45
    grab "$NUMERIC_BOX" "$work/count2.png"
    if ! compare -metric AE "$work/count1.png" "$work/count2.png" null: 2>/dev/null; then
      changes=$((changes + 1))
      cp "$work/count2.png" "$work/count1.png"
    fi
  done
  [ "$changes" -ge 4 ] || fail "the counter display changed only $changes times in eight display cycles"
  enter_text $FIELD_SEND '#12F3,5;'
  wait_for 50 sim_received '#12F3,5;' || fail "the simulator did not receive #12F3,5;: $(tail -3 "$work/sim.log")"
}

# The user types the simulator's device into the serial port's box.
case_sim_serial() {
  start_sim --pty --link "$work/device" --channel 5:counter --rate 10
  start_display
  start_orvana
  click $TAB_INTERFACE
  sleep 0.3
  click $FIRST_PORT_BOX
  sleep 0.3
  enter_text $FIELD_PORT "$work/device"
  connect_and_talk
}

# The user replaces the serial port by a UDP port and sets both ends to
# 127.0.0.1 before connecting (a port left at its default addresses cannot
# bind, so nothing leaves the machine).
case_sim_udp() {
  local orvana_port=$((20000 + RANDOM % 20000))
  start_sim --udp --local-port 0 --remote-port "$orvana_port" --channel 5:counter --rate 10
  local sim_port
  sim_port="$(sed -nE 's/^UDP 127\.0\.0\.1:([0-9]+) .*/\1/p' "$work/sim.log")"
  start_display
  start_orvana
  click $TAB_INTERFACE
  sleep 0.3
  click $FIRST_PORT_BOX
  click $BUTTON_REMOVE_PORT
  sleep 0.3
  click $BUTTON_ADD_UDP
  sleep 0.3
  click $FIRST_PORT_BOX
  sleep 0.3
  local values=(127.0.0.1 "$orvana_port" 127.0.0.1 "$sim_port")
  for i in 0 1 2 3; do enter_text ${UDP_FIELDS[$i]} "${values[$i]}"; done
  connect_and_talk
}

# Counts how often the box "x y w h" changed its look in eight display cycles.
changes_in_eight_cycles() {
  grab "$1" "$work/look1.png"
  local changes=0
  for _ in 1 2 3 4 5 6 7 8; do
    sleep 0.45
    grab "$1" "$work/look2.png"
    if ! compare -metric AE "$work/look1.png" "$work/look2.png" null: 2>/dev/null; then
      changes=$((changes + 1))
      cp "$work/look2.png" "$work/look1.png"
    fi
  done
  echo "$changes"
}

# The demo project opened from the command line: connect with its UDP port,
# watch the simulator's counter and text arrive, press the push button on the
# second sheet and find its frame at the simulator. The demo is copied so that
# its two UDP ports can be moved to free ones (both ends stay on 127.0.0.1).
case_demo_udp() {
  local demo_dir="$(cd "$(dirname "$0")/../../examples" && pwd)"
  cp -r "$demo_dir" "$work/demo"
  rm -f "$work/demo"/*.csv
  local orvana_port=$((20000 + RANDOM % 20000))
  start_sim --udp --local-port 0 --remote-port "$orvana_port" --rate 10 \
    --channel 1:sine:50:8 --channel 3:counter --channel 25:text:Messung
  local sim_port
  sim_port="$(sed -nE 's/^UDP 127\.0\.0\.1:([0-9]+) .*/\1/p' "$work/sim.log")"
  grep -q '^port "15005"' "$work/demo/demo.orvn" && grep -q '^clientPort "15006"' "$work/demo/demo.orvn" ||
    fail "the demo's UDP port is no longer at the simulator's default ports"
  sed -i "s/^port \"15005\"/port \"$orvana_port\"/; s/^clientPort \"15006\"/clientPort \"$sim_port\"/" \
    "$work/demo/demo.orvn"
  start_display
  start_orvana "$work/demo/demo.orvn"
  wait_for 50 xdotool search --onlyvisible --name '^demo - Orvana$' >/dev/null 2>&1 || fail "the window caption does not name the demo"
  click $TAB_RUN
  sleep 0.3
  click $BUTTON_CONNECT
  wait_for 50 status_is_green || fail "the status did not turn to connected: $(cat "$work/orvana.log")"
  local changes
  changes="$(changes_in_eight_cycles "$DEMO_COUNTER_BOX")"
  [ "$changes" -ge 4 ] || fail "the demo's counter display changed only $changes times in eight display cycles"
  [ "$(ink_width "$DEMO_LABEL_BOX")" -gt 40 ] || fail "the demo's remote label shows no text"
  click $DEMO_TAB_CONTROLS
  sleep 0.3
  click $DEMO_BUTTON
  wait_for 50 sim_received '#11F1;' || fail "the simulator did not receive #11F1;: $(tail -3 "$work/sim.log")"
  # The recorder closes its file on disconnecting.
  click $BUTTON_DISCONNECT
  wait_for 50 test -s "$work/demo/demo-aufzeichnung.csv" || fail "the file recorder wrote nothing beside the project"
}

"case_${case_name//-/_}"
echo "PASS: $case_name"
