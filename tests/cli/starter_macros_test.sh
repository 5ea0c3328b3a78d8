#!/usr/bin/env bash
# Regenerates the starter footprints and compares them byte for byte with the kept ones.
set -euo pipefail
gen="$1"
kept="$2"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$gen" "$out"
diff -r "$out" "$kept"
test "$(find "$out" -name '*.tmk' | wc -l)" -ge 10
