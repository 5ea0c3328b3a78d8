#!/usr/bin/env bash
# The unattended export from the command line: no display, exit status, files, settings untouched.
set -u
TRACORA="$1"
DEMO="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

export TRACORA_DATA_DIR="$work/data"
mkdir -p "$TRACORA_DATA_DIR" "$work/out"
printf '[Optionen]\r\nCAM_Nullpunkt=1\r\n[Window]\r\nWindowX=5\r\n' > "$TRACORA_DATA_DIR/TRACORA60.INI"
before=$(md5sum < "$TRACORA_DATA_DIR/TRACORA60.INI")
cp "$DEMO" "$work/board.trc6"

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$TRACORA" "$work/board.trc6" "/EXPORT=$work/out" \
    > "$work/stdout" 2> "$work/stderr" || fail "export exited $? ($(cat "$work/stderr"))"
[ -s "$work/out/board.xln" ] || fail "board.xln missing"
ls "$work/out"/board_copper_top.gbr > /dev/null || fail "copper top missing"
[ "$(md5sum < "$TRACORA_DATA_DIR/TRACORA60.INI")" = "$before" ] || fail "settings file changed"
for f in "$work/out"/*; do
    gerbv -x png -o "$work/render.png" "$f" > /dev/null 2> "$work/gerbv.err" || fail "gerbv failed on $f"
    [ ! -s "$work/gerbv.err" ] || fail "gerbv complained about $f: $(cat "$work/gerbv.err")"
done

env -u DISPLAY "$TRACORA" "$work/board.trc6" "--export=$work/missing" 2> "$work/stderr" && fail "missing folder exited 0"
grep -q "missing" "$work/stderr" || fail "missing folder not named on stderr"

head -c 300 "$DEMO" > "$work/cut.trc6"
env -u DISPLAY "$TRACORA" "$work/cut.trc6" "/export=$work/out" 2> "$work/stderr" && fail "damaged layout exited 0"
[ -s "$work/stderr" ] || fail "damaged layout gave no message"
[ "$(md5sum < "$TRACORA_DATA_DIR/TRACORA60.INI")" = "$before" ] || fail "settings file changed"
echo "batch export: ok"
