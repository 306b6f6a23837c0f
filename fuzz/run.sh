#!/usr/bin/env bash
# Runs every libFuzzer harness for SECONDS each, all at once, each from its seed corpus and the inputs it found
# before. The harnesses come from build/fuzz (scripts/setup.sh fuzz), or from build/clang with
# LESSONS_FUZZ_PRESET=clang; new inputs collect in <build>/corpus/, crashing ones in <build>/crashes/, each
# harness's output in <build>/<harness>.log.
# Usage: fuzz/run.sh [SECONDS] [HARNESS...]   (default: 25 seconds, every harness)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/${LESSONS_FUZZ_PRESET:-fuzz}
seconds=${1:-25}
shift || true
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    for f in fuzz/*_fuzz.cpp; do harnesses+=("$(basename "$f" _fuzz.cpp)"); done
fi
mkdir -p "$build/crashes"
pids=()
for h in "${harnesses[@]}"; do
    mkdir -p "$build/corpus/$h"
    dict=()
    case "$h" in
        content_loader) dict=(-dict=fuzz/content.dict) ;;
        scenario_*) dict=(-dict=fuzz/scenario.dict) ;;
    esac
    "$build/fuzz/${h}_fuzz" "${dict[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$build/crashes/$h-" "$build/corpus/$h" "fuzz/corpus/$h" \
        >"$build/$h.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    h=${harnesses[$i]}
    if wait "${pids[$i]}"; then
        echo "fuzz $h: clean, $(grep -o 'number_of_executed_units: *[0-9]*' "$build/$h.log" | grep -o '[0-9]*$') runs"
    else
        status=1
        echo "fuzz $h: FAILED ($build/$h.log)"
        tail -n 40 "$build/$h.log"
    fi
done
exit $status
