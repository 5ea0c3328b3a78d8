#!/usr/bin/env bash
# KiCad 6's files of real boards imported from the command line and exported again: gerbv's
# picture of each exported layer matches its picture of KiCad's file of that layer, the two
# lined up by the board edge, and every hole of the drill file is in the exported one.
set -u
TRACORA="$1"
CORPUS="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export TRACORA_DATA_DIR="$work/data"
mkdir -p "$TRACORA_DATA_DIR"
command -v gerbv > /dev/null || fail "gerbv is missing"
command -v convert > /dev/null || fail "ImageMagick's convert is missing"

# The box of the coordinates of a Gerber file in mm, "left bottom right top" (leading zeros
# omitted, as both writers do; arcs of the edges end on its extremes).
box() {
    awk '/^%FS/ { match($0, /X[0-9][0-9]/); d = substr($0, RSTART + 2, 1) + 0 }
         /^[XYG]/ && !/^G04/ {
             if (match($0, /X-?[0-9]+/)) { x = substr($0, RSTART + 1, RLENGTH - 1) / 10 ^ d; if (!nx || x < l) l = x; if (!nx || x > r) r = x; nx = 1 }
             if (match($0, /Y-?[0-9]+/)) { y = substr($0, RSTART + 1, RLENGTH - 1) / 10 ^ d; if (!ny || y < b) b = y; if (!ny || y > t) t = y; ny = 1 }
         }
         END { printf "%.6f %.6f %.6f %.6f\n", l, b, r, t }' "$1"
}

# Renders a file at 254 dpi (0.1 mm a pixel) in a window 2 mm around the given edge box.
render() {
    local file="$1" png="$2" l b r t
    read -r l b r t <<< "$3"
    gerbv -x png -D 254 -B 0 -b '#000000' -f '#FFFFFF' -o "$png" \
        -O "$(awk -v l="$l" -v b="$b" 'BEGIN { printf "%.6fx%.6f", (l - 2) / 25.4, (b - 2) / 25.4 }')" \
        -W "$(awk -v l="$l" -v b="$b" -v r="$r" -v t="$t" 'BEGIN { printf "%.6fx%.6f", (r - l + 4) / 25.4, (t - b + 4) / 25.4 }')" \
        "$file" > /dev/null 2>&1 || fail "gerbv could not render $file"
}

lit() { convert "$1" -colorspace gray -threshold 50% -format "%[fx:round(mean*w*h)]" info:; }

for board in "$CORPUS"/*/; do
    name=$(basename "$board")
    out="$work/$name"
    mkdir -p "$out"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$TRACORA" "--import=$board" "--save-as=$out/$name.trc6" \
        "--export=$out" > "$work/stdout" 2> "$work/stderr" || fail "$name: import failed: $(cat "$work/stderr")"
    [ ! -s "$work/stderr" ] || fail "$name: the import complained: $(cat "$work/stderr")"
    [ "$(grep -c ' <- ' "$work/stdout")" = 6 ] || fail "$name: not five layers and a drill file: $(cat "$work/stdout")"
    kicadEdge=$(box "$board"/*-Edge_Cuts.gbr)
    ourEdge=$(box "$out/${name}_outline.gbr")
    # The same board edge, only moved.
    read -r kl kb kr kt <<< "$kicadEdge"
    read -r ol ob or ot <<< "$ourEdge"
    awk -v a="$kr" -v b="$kl" -v c="$or" -v d="$ol" -v e="$kt" -v f="$kb" -v g="$ot" -v h="$ob" \
        'BEGIN { exit !((a - b - (c - d))^2 < 1e-6 && (e - f - (g - h))^2 < 1e-6) }' \
        || fail "$name: edge $kicadEdge exported as $ourEdge"
    for pair in F_Cu:copper_top B_Cu:copper_bottom F_Silkscreen:silkscreen_top B_Silkscreen:silkscreen_bottom \
                Edge_Cuts:outline; do
        kicad=$(ls "$board"/*-"${pair%%:*}".gbr)
        ours="$out/${name}_${pair##*:}.gbr"
        render "$kicad" "$work/k.png" "$kicadEdge"
        k=$(lit "$work/k.png")
        if [ ! -e "$ours" ]; then
            [ "$k" = 0 ] || fail "$name: ${pair##*:} not exported"
            continue
        fi
        render "$ours" "$work/o.png" "$ourEdge"
        # gerbv places a macro flash and a region a pixel apart now and then: a pixel counts
        # as differing only when the other picture has nothing lit next to it either.
        convert "$work/o.png" -morphology Dilate Square:1 "$work/od.png"
        convert "$work/k.png" -morphology Dilate Square:1 "$work/kd.png"
        convert "$work/k.png" "$work/od.png" -compose minus_src -composite "$work/missing.png"
        convert "$work/o.png" "$work/kd.png" -compose minus_src -composite "$work/added.png"
        missing=$(lit "$work/missing.png")
        added=$(lit "$work/added.png")
        [ "$k" -gt 500 ] || fail "$name ${pair%%:*}: KiCad's picture is almost empty ($k)"
        [ $((missing + added)) -le $((k / 5000 + 8)) ] \
            || fail "$name ${pair%%:*}: $missing of $k pixels missing, $added added"
        echo "$name ${pair%%:*}: $missing of $k pixels missing, $added added"
    done
    holes=$(grep -c '^X\|^G01[XY]' "$board"/*.drl)  # holes, and routed slots drilled once
    [ "$(grep -c '^X' "$out/$name.xln")" = "$holes" ] || fail "$name: $holes holes, exported $(grep -c '^X' "$out/$name.xln")"
done
echo "import of KiCad files: ok"
