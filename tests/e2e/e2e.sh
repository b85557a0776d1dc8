#!/usr/bin/env bash
# End-to-end runs of the real program in a real X window (Xvfb), driven with
# xdotool as a person would, checked on screenshots: texts and numbers are read
# back from the screen by OCR (tesseract) and compared with what was typed or
# what the simulator sent; the gauge's needle and the status colour are read as
# pixels with ImageMagick; the recorder's file is compared line by line.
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
    [ -f "$work/text.png" ] && cp "$work/text.png" "$E2E_ARTIFACTS/$case_name-last-read.png"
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
readonly DEMO_COUNTER_BOX="336 186 98 32"   # the value of "Zähler" (channel 3), right of its name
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
# The program keeps unsaved work in its data folder, and a program the case
# ends leaves it there: each case has a data folder of its own.
start_orvana() {
  XDG_DATA_HOME="$work/data" "$orvana" --lang de "$@" >"$work/orvana.log" 2>&1 &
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

# The text in the box "x y w h", read by OCR as one line of the characters in
# $2; blanks between words are left out. The crop is scaled to text 28, 32 and
# 36 pixels high and read at each size by tesseract; two readings that agree
# are the answer, else the middle one. Read this way, every one of 660 crops of
# the program's numeric displays and labels (0 to 99999, negative numbers,
# repeated digits, "Messung N") came out exactly; a single size missed up to 1
# in 100 (a repeated digit read once, a lone "0" read as nothing). A box
# without text reads as nothing.
read_text() {
  grab "$1" "$work/text.png"
  local height readings=()
  for height in 28 32 36; do
    convert "$work/text.png" -colorspace gray -trim +repage -resize "x$height" \
      -bordercolor white -border 20 "$work/text-$height.png" 2>/dev/null || return 0
    readings+=("$(tesseract "$work/text-$height.png" - --psm 7 -c tessedit_char_whitelist="$2" 2>/dev/null |
      tr -d ' \n\f')")
  done
  if [ "${readings[0]}" = "${readings[2]}" ]; then echo "${readings[0]}"; else echo "${readings[1]}"; fi
}
readonly DIGITS='0123456789-,.'
readonly LETTERS_AND_DIGITS='ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789'
read_number() { read_text "$1" "$DIGITS"; }

# Whether the box "x y w h" shows the number $2.
shows_number() { [ "$(read_number "$1")" = "$2" ]; }
# Waits up to three seconds for the box "x y w h" to show the number $2, or
# fails with what it shows.
expect_number() {
  wait_for 30 shows_number "$1" "$2" || fail "$3 shows \"$(read_number "$1")\" instead of \"$2\""
}

# Leftmost column of strongly red pixels (the gauge needle) inside a box, or -1.
red_column() {
  grab "$1" "$work/red.png"
  convert "$work/red.png" -fx '(r>0.6 && g<0.3 && b<0.3) ? 1 : 0' -trim -format '%X' info:- 2>/dev/null |
    sed 's/^+//' || echo -1
}

# Whether the gauge's needle stands right of column $1.
needle_right_of() { [ "$(red_column "$GAUGE_BOX")" -gt "$1" ]; }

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
sim_sent() { grep -qxF "TX $1" "$work/sim.log"; }
# Whether the simulator sent the text $2 on channel $1, blanks left out.
sim_sent_text() { sed -nE "s/^TX #$1S(.*);\$/\1/p" "$work/sim.log" | tr -d ' ' | grep -qxF "$2"; }

# Reads the counter in the box "x y w h" once per display cycle, eight times:
# every number shown must be one the simulator sent on channel $2, never
# smaller than the one before, and it must have moved on at least four times.
# $3 names the display in messages.
check_counter() {
  local previous=-1 changes=0 shown
  for _ in 1 2 3 4 5 6 7 8; do
    sleep 0.4
    shown="$(read_number "$1")"
    [[ "$shown" =~ ^[0-9]+$ ]] || fail "$3 shows \"$shown\", not a count"
    sim_sent "#$2F$shown;" || fail "$3 shows $shown, which the simulator never sent on channel $2"
    [ "$shown" -ge "$previous" ] || fail "$3 went back from $previous to $shown"
    [ "$shown" -gt "$previous" ] && [ "$previous" -ge 0 ] && changes=$((changes + 1))
    previous="$shown"
  done
  [ "$changes" -ge 4 ] || fail "$3 moved on only $changes times in eight display cycles"
}

# The recorder's file $1 against the simulator's channel $2: the csv separator
# line, the date line, then one line "n;seconds;value;" for every value the
# window received, numbered from 1, with time stamps that never go back, and
# the values exactly those the simulator sent, one after the other without a
# gap (from the first frame after connecting to the last before disconnecting).
check_recording() {
  local file="$1" channel="$2"
  sed -nE "s/^TX #${channel}F(.*);\$/\1/p" "$work/sim.log" >"$work/sent.txt"
  tr -d '\r' <"$file" >"$work/recorded.txt"
  [ "$(sed -n 1p "$work/recorded.txt")" = "sep=;" ] || fail "the recording does not start with sep=;"
  sed -n 2p "$work/recorded.txt" | grep -qE '^--- .+ ---$' || fail "the recording has no date line"
  local verdict
  verdict="$(awk -F';' '
    FNR == NR { sent[++count] = $0 + 0; next }
    FNR <= 2 { next }
    {
      n = FNR - 2
      if (NF != 4 || $1 != n || $4 != "" || $2 !~ /^[0-9]+[.,][0-9][0-9]$/) { bad = "line " n " is \"" $0 "\""; exit }
      time = $2; sub(",", ".", time)
      if (time + 0 < last) { bad = "the time goes back in line " n; exit }
      last = time + 0
      value = $3; sub(",", ".", value)
      recorded[n] = value + 0
    }
    END {
      if (bad != "") { print bad; exit }
      if (n < 20) { print "only " n " values were recorded"; exit }
      for (k = 1; k + n - 1 <= count; ++k) {
        i = 1
        while (i <= n && recorded[i] == sent[k + i - 1]) ++i
        if (i > n) { print "ok " n; exit }
      }
      print "the " n " values recorded are not the simulator'"'"'s, one after the other"
    }' "$work/sent.txt" "$work/recorded.txt")"
  [[ "$verdict" == ok* ]] || fail "recorder: $verdict"
}

# --- the cases ----------------------------------------------------------------
case_simulate_fields() {
  start_display
  start_orvana
  click $TAB_RUN
  sleep 0.3
  local needle_before
  expect_number "$NUMERIC_BOX" 0 "the numeric display at start"
  needle_before="$(red_column "$GAUGE_BOX")"
  enter_text $FIELD_RECEIVE '#5F12345;'
  expect_number "$NUMERIC_BOX" 12345 "the numeric display after #5F12345;"
  enter_text $FIELD_RECEIVE '#5F-42;'
  expect_number "$NUMERIC_BOX" -42 "the numeric display after #5F-42;"
  enter_text $FIELD_RECEIVE '#5F0;'
  expect_number "$NUMERIC_BOX" 0 "the numeric display after #5F0;"
  enter_text $FIELD_RECEIVE '#5F80;'
  expect_number "$NUMERIC_BOX" 80 "the numeric display after #5F80;"
  wait_for 30 needle_right_of $((needle_before + 30)) ||
    fail "the gauge needle did not move right (column $needle_before -> $(red_column "$GAUGE_BOX"))"
}

# Connects, reads the start panel's display count the simulator's frames on
# channel 5 and sends a frame from the send field, which the simulator must
# receive.
connect_and_talk() {
  click $TAB_RUN
  sleep 0.3
  click $BUTTON_CONNECT
  wait_for 50 status_is_green || fail "the status did not turn to connected: $(cat "$work/orvana.log")"
  check_counter "$NUMERIC_BOX" 5 "the counter display"
  enter_text $FIELD_SEND '#12F3,5;'
  wait_for 50 sim_received '#12F3,5;' || fail "the simulator did not receive #12F3,5;: $(tail -3 "$work/sim.log")"
}

# The user types the simulator's device into the serial port's box.
case_sim_serial() {
  start_sim --pty --link "$work/device" --channel 5:counter --rate 10 --log-sent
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
  start_sim --udp --local-port 0 --remote-port "$orvana_port" --channel 5:counter --rate 10 --log-sent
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

# The demo project opened from the command line: connect with its UDP port,
# read the simulator's counter and text as they arrive, press the push button
# on the second sheet and find its frame at the simulator, disconnect and
# compare the recorder's file with the sine the simulator sent. The demo is
# copied so that its two UDP ports can be moved to free ones (both ends stay
# on 127.0.0.1).
case_demo_udp() {
  local demo_dir="$(cd "$(dirname "$0")/../../examples" && pwd)"
  cp -r "$demo_dir" "$work/demo"
  rm -f "$work/demo"/*.csv
  local orvana_port=$((20000 + RANDOM % 20000))
  start_sim --udp --local-port 0 --remote-port "$orvana_port" --rate 10 \
    --channel 1:sine:50:8 --channel 3:counter --channel 25:text:Messung --log-sent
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
  check_counter "$DEMO_COUNTER_BOX" 3 "the demo's counter display"
  local label
  label="$(read_text "$DEMO_LABEL_BOX" "$LETTERS_AND_DIGITS")"
  [[ "$label" == Messung* ]] && sim_sent_text 25 "$label" ||
    fail "the demo's remote label shows \"$label\", which the simulator never sent on channel 25"
  click $DEMO_TAB_CONTROLS
  sleep 0.3
  click $DEMO_BUTTON
  wait_for 50 sim_received '#11F1;' || fail "the simulator did not receive #11F1;: $(tail -3 "$work/sim.log")"
  # The recorder writes the rest and closes its file on disconnecting.
  click $BUTTON_DISCONNECT
  wait_for 50 eval '! status_is_green' || fail "the status did not leave connected"
  local file="$work/demo/demo-aufzeichnung.csv"
  wait_for 50 test -s "$file" || fail "the file recorder wrote nothing beside the project"
  wait_for 50 eval 'size="$(stat -c %s "$file")"; sleep 0.3; [ "$(stat -c %s "$file")" = "$size" ]' ||
    fail "the recording does not stop growing"
  check_recording "$file" 1
}

"case_${case_name//-/_}"
echo "PASS: $case_name"
