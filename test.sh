#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and builds the benchmarks, checks the formatting and runs the tests.
# Options go to CTest: `./test.sh -L core` runs the tests of one folder.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
. "$root/tools/setup.sh"
cd "$root"

build check
# The benchmarks are run by hand (bench/run.sh); building them here keeps them building.
build bench

step "Checking the formatting"
find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' -o -name '*.cxx' \) -print0 |
  xargs -0 -P "$(nproc)" -n 64 clang-format-19 --dry-run --Werror

step "Running the tests"
ctest --preset check --parallel "$(nproc)" "$@"
