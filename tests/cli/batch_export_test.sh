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
# --image: the active board as a picture, sized by the export formula and stamped with its
# resolution, without a display; a type it cannot write and a bad resolution exit 2.
[ "$(status "$work/board.trc6" "--image=$work/b.png" --dpi=600)" = 0 ] || fail "--image exited non-zero: $(cat "$work/stderr")"
read -r w h < <(identify -format '%w %h\n' "$work/b.png")
# The demo board is 110 x 80 mm: round(600 * 110 / 25.4) x round(600 * 80 / 25.4).
[ "$w $h" = "2598 1890" ] || fail "--image size $w x $h"
res=$(identify -units PixelsPerInch -format '%x' "$work/b.png")
awk -v r="$res" 'BEGIN { exit !(r > 599.9 && r < 600.1) }' || fail "--image resolution $res"
[ "$(status "$work/board.trc6" "--image=$work/b.bmp" --dpi=100 --bw)" = 0 ] || fail "--image --bw failed"
[ "$(identify -format '%w %h %z' "$work/b.bmp")" = "433 315 1" ] || fail "--bw bitmap: $(identify "$work/b.bmp")"
[ "$(status "$work/board.trc6" "--image=$work/b.svg")" = 0 ] || fail "--image svg failed"
rsvg-convert -o "$work/svg.png" "$work/b.svg" || fail "the SVG does not render"
# Vector shapes (planes as masks), no embedded picture.
grep -q '<path ' "$work/b.svg" && grep -q '<mask ' "$work/b.svg" && ! grep -q '<image' "$work/b.svg" \
    || fail "the SVG is not made of vector shapes"
[ "$(status "$work/board.trc6" "--image=$work/b.gif")" = 2 ] || fail "a GIF did not exit 2"
grep -q "b.gif" "$work/stderr" || fail "the refused file was not named"
[ "$(status "$work/board.trc6" "--image=$work/c.png" --dpi=abc)" = 2 ] || fail "--dpi=abc did not exit 2"
[ "$(status "$work/board.trc6" "--image=$work/c.png" --dpi=5000)" = 2 ] || fail "--dpi=5000 did not exit 2"
[ ! -e "$work/c.png" ] || fail "a refused picture was written"
[ "$(status "--image=$work/c.png")" = 2 ] || fail "--image without a layout did not exit 2"
# --drc: one line per finding on standard output (status 1 with findings, 0 without), the
# report file when named, 2 for a damaged layout.
drc=$(status "$work/board.trc6" --drc)
[ "$drc" = 0 ] || [ "$drc" = 1 ] || fail "--drc exited $drc: $(cat "$work/stderr")"
[ ! -s "$work/stderr" ] || fail "--drc complained: $(cat "$work/stderr")"
lines=$(wc -l < "$work/stdout")
if [ "$drc" = 1 ]; then [ "$lines" -gt 0 ] || fail "--drc status 1 without lines"
else [ "$lines" = 0 ] || fail "--drc status 0 with $lines lines"; fi
[ "$(status "$work/board.trc6" "--drc=$work/drc.txt")" = "$drc" ] || fail "--drc=file changed the status"
[ "$(wc -l < "$work/drc.txt")" = "$lines" ] || fail "the report file differs from standard output"
[ "$(status "$work/cut.trc6" --drc)" = 2 ] || fail "--drc on a damaged layout did not exit 2"
[ "$(md5sum < "$TRACORA_DATA_DIR/TRACORA60.INI")" = "$before" ] || fail "settings file changed"
# --hpgl: the milling files with the stored "Fraesen" settings (0.2 mm cutter, reference
# holes 1 and 5, job list), read by hp2xx without complaint; separate files per pen; a missing
# folder exits 2. The settings file is only read.
hp2xx_clean() {
    hp2xx -m png -f "$work/hp.png" "$1" > /dev/null 2> "$work/hp2xx.err" || fail "hp2xx failed on $1"
    ! grep -qiE "warning|error|unknown" "$work/hp2xx.err" || fail "hp2xx complained about $1: $(cat "$work/hp2xx.err")"
    grep -qE "command\(s\) ignored: 0\b" "$work/hp2xx.err" || fail "hp2xx ignored commands of $1"
}
printf '[Optionen]\r\nCAM_Nullpunkt=1\r\n[Fraesen]\r\nBreite=2000\r\nJobliste=1\r\nPassbohrung1=1\r\nPassbohrung5=1\r\nPassbohrungenAbstand=50000\r\n' \
    > "$TRACORA_DATA_DIR/TRACORA60.INI"
before=$(md5sum < "$TRACORA_DATA_DIR/TRACORA60.INI")
mkdir "$work/plt"
[ "$(status "$work/board.trc6" "--hpgl=$work/plt")" = 0 ] || fail "--hpgl exited non-zero: $(cat "$work/stderr")"
[ "$(head -c 14 "$work/plt/board.plt" | od -An -c | tr -s ' ')" = " I N ; \r \n P T 0 ; \r \n P U ;" ] \
    || fail "the header is not IN; PT0; PU; with CR LF"
for pen in 1 2 3 4 5; do grep -q "^SP$pen;" "$work/plt/board.plt" || fail "pen $pen missing in the single file"; done
[ "$(cut -f1 "$work/plt/board_joblist.txt" | tr -d '\r' | tr '\n' ' ')" = "Pen 1 Pen 2 Pen 3 Pen 4 Pen 5 " ] \
    || fail "job list: $(cat "$work/plt/board_joblist.txt")"
hp2xx_clean "$work/plt/board.plt"
printf '[Fraesen]\r\nBreite=2000\r\nGetrennteDateien=1\r\nSkalierung=0\r\nBohrenArt=2\r\n' > "$TRACORA_DATA_DIR/TRACORA60.INI"
before=$(md5sum < "$TRACORA_DATA_DIR/TRACORA60.INI")
rm -f "$work/plt"/*
[ "$(status "$work/board.trc6" "--hpgl=$work/plt")" = 0 ] || fail "--hpgl (separate files) exited non-zero: $(cat "$work/stderr")"
ls "$work/plt"/board_Pen2.plt "$work/plt"/board_Pen3.plt "$work/plt"/board_Pen5.plt "$work/plt"/board_Pen6.plt > /dev/null \
    || fail "separate files: $(ls "$work/plt")"
[ ! -e "$work/plt/board.plt" ] && [ ! -e "$work/plt/board_joblist.txt" ] || fail "separate files wrote more: $(ls "$work/plt")"
for f in "$work/plt"/*.plt; do
    ! grep -q "^SP" "$f" || fail "a separate file selects a pen: $f"
    hp2xx_clean "$f"
done
[ "$(status "$work/board.trc6" "--hpgl=$work/nowhere")" = 2 ] || fail "--hpgl into a missing folder did not exit 2"
grep -q "nowhere" "$work/stderr" || fail "the missing folder was not named"
[ "$(status "$work/cut.trc6" "--hpgl=$work/plt")" = 2 ] || fail "--hpgl on a damaged layout did not exit 2"
[ "$(md5sum < "$TRACORA_DATA_DIR/TRACORA60.INI")" = "$before" ] || fail "settings file changed by --hpgl"
echo "batch export: ok"
