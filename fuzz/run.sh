#!/usr/bin/env bash
# Runs every libFuzzer harness of build/fuzz (scripts/setup.sh fuzz builds them) for SECONDS each, all at once,
# from a copy of its corpus: new inputs stay in build/fuzz/corpus/, crashes in build/fuzz/crashes/.
# Usage: fuzz/run.sh [SECONDS] [HARNESS...]   (default: 25 seconds, every harness)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-25}
shift || true
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    for f in fuzz/*_fuzz.cpp; do harnesses+=("$(basename "$f" _fuzz.cpp)"); done
fi
mkdir -p build/fuzz/crashes
pids=()
for h in "${harnesses[@]}"; do
    corpus=build/fuzz/corpus/$h
    mkdir -p "$corpus"
    dict=()
    case "$h" in
        content_loader) dict=(-dict=fuzz/content.dict) ;;
        scenario_*) dict=(-dict=fuzz/scenario.dict) ;;
    esac
    build/fuzz/fuzz/${h}_fuzz "${dict[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$h-" "$corpus" "fuzz/corpus/$h" \
        >"build/fuzz/$h.log" 2>&1 &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "fuzz ${harnesses[$i]}: clean, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/${harnesses[$i]}.log" | grep -o '[0-9]*$') runs"
    else
        status=1
        echo "fuzz ${harnesses[$i]}: FAILED (build/fuzz/${harnesses[$i]}.log)"
        tail -n 40 "build/fuzz/${harnesses[$i]}.log"
    fi
done
exit $status
