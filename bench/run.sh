#!/usr/bin/env bash
# Builds and runs the benchmarks. Prints one line for each figure, and fails when one misses its limit.
# Arguments go to Google Benchmark: bench/run.sh --benchmark_filter=Board
set -euo pipefail
cd "$(dirname "$0")/.."

[ -f build/bench/build.ninja ] || cmake --preset bench >&2
cmake --build --preset bench >&2
exec build/bench/bin/fizzmere_bench "$@"
