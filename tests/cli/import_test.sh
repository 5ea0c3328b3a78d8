#!/usr/bin/env bash
# The unattended import from the command line without a display: a folder assigned by names,
# slots named one by one, the result saved and exported (gerbv reads the files without a
# complaint), and every refusal with exit status 2 and a message.
set -u
TRACORA="$1"
SET="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export TRACORA_DATA_DIR="$work/data"
mkdir -p "$TRACORA_DATA_DIR" "$work/out"
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$TRACORA" "$@" > "$work/stdout" 2> "$work/stderr"; echo $?; }

[ "$(run "--import=$SET" "--save-as=$work/folder.trc6" "--export=$work/out")" = 0 ] || fail "folder import: $(cat "$work/stderr")"
grep -q "^C1 <- .*blinky-F_Cu.gbr$" "$work/stdout" || fail "C1 not listed: $(cat "$work/stdout")"
grep -q "^O <- .*blinky-Edge_Cuts.gbr$" "$work/stdout" || fail "O not listed"
grep -q "^drill <- .*blinky.drl$" "$work/stdout" || fail "drill not listed"
[ -s "$work/folder.trc6" ] || fail "no layout saved"
[ -s "$work/out/folder.xln" ] || fail "no drill file exported"
grep -q "^T0.C0.0394" "$work/out/folder.xln" || fail "1.0 mm holes missing: $(cat "$work/out/folder.xln")"
for f in "$work/out"/*.gbr; do
    gerbv -x png -o "$work/render.png" "$f" > /dev/null 2> "$work/gerbv.err" || fail "gerbv failed on $f"
    [ ! -s "$work/gerbv.err" ] || fail "gerbv complained about $f: $(cat "$work/gerbv.err")"
done
# The saved layout opens again (and exports the same board).
mkdir "$work/again"
[ "$(run "$work/folder.trc6" "--export=$work/again")" = 0 ] || fail "saved layout did not export: $(cat "$work/stderr")"
cmp -s "$work/out/folder_copper_top.gbr" "$work/again/folder_copper_top.gbr" || fail "saved layout differs from the import"

# Slots one by one with a given drill format.
[ "$(run "--import=c1=$SET/blinky-F_Cu.gbr" "--import=DRILL=$SET/blinky.drl" --drill-format=mm,decimal "--save-as=$work/slots.trc6")" = 0 ] \
    || fail "slot import: $(cat "$work/stderr")"
[ ! -s "$work/stdout" ] || fail "slot import printed an assignment"
# Exported at once without saving: the files are named after the new board.
mkdir "$work/only"
[ "$(run "--import=C1=$SET/blinky-F_Cu.gbr" "--export=$work/only")" = 0 ] || fail "export-only import: $(cat "$work/stderr")"
[ -s "$work/only/XGerber_copper_top.gbr" ] || fail "export-only import wrote: $(ls "$work/only")"

# Refusals: exit 2 and a message on stderr, nothing written.
[ "$(run "--import=C9=$SET/blinky-F_Cu.gbr" "--save-as=$work/x.trc6")" = 2 ] || fail "unknown slot accepted"
grep -q "C9" "$work/stderr" || fail "unknown slot not named"
[ "$(run "--import=C1=$SET/blinky-F_Cu.gbr")" = 2 ] || fail "import without target accepted"
[ "$(run "--import=C1=$SET/blinky-F_Cu.gbr" --drill-format=cm,lz "--save-as=$work/x.trc6")" = 2 ] || fail "bad drill format accepted"
[ ! -e "$work/x.trc6" ] || fail "a refused import wrote a file"
# A missing file is named; what the other files gave is still saved.
[ "$(run "--import=C1=$SET/blinky-F_Cu.gbr" "--import=S2=$work/none.gbr" "--save-as=$work/part.trc6")" = 2 ] || fail "missing file not reported"
grep -q "none.gbr" "$work/stderr" || fail "missing file not named: $(cat "$work/stderr")"
[ -s "$work/part.trc6" ] || fail "the readable file was not saved"
[ ! -e "$TRACORA_DATA_DIR/TRACORA60.INI" ] || fail "the import wrote a settings file"
echo "import: ok"
