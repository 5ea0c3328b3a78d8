#!/usr/bin/env bash
# The program from the command line without a display: the unattended export (exit status,
# files, settings untouched), --help, --version and refused arguments.
# Exit statuses: 0 success, 1 finding, 2 error.
set -u
TRACORA="$1"
DEMO="$2"
REGRESSIONS="$3"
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

status() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$TRACORA" "$@" > "$work/stdout" 2> "$work/stderr"; echo $?; }

[ "$(status "$work/board.trc6" "--export=$work/missing")" = 2 ] || fail "missing folder did not exit 2"
grep -q "missing" "$work/stderr" || fail "missing folder not named on stderr"

head -c 300 "$DEMO" > "$work/cut.trc6"
[ "$(status "$work/cut.trc6" "/export=$work/out")" = 2 ] || fail "damaged layout did not exit 2"
[ -s "$work/stderr" ] || fail "damaged layout gave no message"

# Numbers the Gerber format cannot hold: refused with a message, never reported as success.
mkdir "$work/far"
cp "$REGRESSIONS/export/v6-track-beyond-format.trc6" "$work/far.trc6"
[ "$(status "$work/far.trc6" "--export=$work/far")" = 2 ] || fail "unrepresentable coordinates did not exit 2"
grep -q "999.9999" "$work/stderr" || fail "no message about the number format: $(cat "$work/stderr")"
[ ! -e "$work/far/far_copper_top.gbr" ] || fail "a Gerber file with unrepresentable numbers was written"

# --help and --version print and exit 0 without a display; unknown options exit 2.
[ "$(status --help)" = 0 ] || fail "--help did not exit 0"
grep -q -- "--export=" "$work/stdout" || fail "--help did not list the options"
[ "$(status --version)" = 0 ] || fail "--version did not exit 0"
grep -q "^Tracora 6.0$" "$work/stdout" || fail "--version printed: $(cat "$work/stdout")"
[ "$(status --no-such-option)" = 2 ] || fail "an unknown option did not exit 2"
grep -q -- "--no-such-option" "$work/stderr" || fail "the unknown option was not named"
[ ! -s "$work/stdout" ] || fail "an unknown option printed to stdout"
[ "$(md5sum < "$TRACORA_DATA_DIR/TRACORA60.INI")" = "$before" ] || fail "settings file changed"
echo "batch export: ok"
