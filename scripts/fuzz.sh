#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan) and fuzzes each one.
#   scripts/fuzz.sh [seconds per target] [target...]
# Targets: layout export settings colours hotkeys gridcodes (all when none is named).
# New inputs collect in build/fuzz/corpus/<target>; a crash leaves crash-* files in
# build/fuzz/findings/<target>. Copy an input that found a fault into fuzz/regressions/<target>
# so that the normal tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --fuzz
seconds="${1:-300}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(layout export settings colours hotkeys gridcodes)

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRACORA_FUZZ=ON \
    -DTRACORA_BUILD_TESTS=OFF > /dev/null
cmake --build build/fuzz --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for t in "${targets[@]}"; do
    corpus="build/fuzz/corpus/$t" findings="build/fuzz/findings/$t"
    mkdir -p "$corpus" "$findings"
    seeds=(fuzz/corpus/"$t" fuzz/regressions/"$t")
    [ "$t" = export ] && seeds=(fuzz/corpus/layout fuzz/regressions/layout fuzz/regressions/export)
    existing=()
    for s in "${seeds[@]}"; do [ -d "$s" ] && existing+=("$s"); done
    echo "== $t: $seconds s"
    build/fuzz/fuzz/fuzz_"$t" "$corpus" "${existing[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 \
        -timeout=10 -max_len=1048576 -artifact_prefix="$findings/" -print_final_stats=1 2>&1 | tail -n 12
done
