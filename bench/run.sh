#!/usr/bin/env bash
# Builds and runs the benchmarks. Prints one line for each figure, and fails when one misses its limit.
# Arguments go to Google Benchmark: bench/run.sh --benchmark_filter=Board
set -euo pipefail
cd "$(dirname "$0")/.."

# A folder made before the presets last changed may lack a target that they now name.
[ build/bench/build.ninja -nt CMakePresets.json ] || cmake --preset bench >&2
cmake --build --preset bench >&2
exec build/bench/bin/fizzmere_bench "$@"
