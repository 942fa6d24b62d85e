#!/usr/bin/env bash
# The crash simulation at length: random sequences of a teacher's steps, a crash at every I/O
# point with what was not synced dropped, and a recovery after each. Built without the
# sanitizers in build/crash, so that many crashes run quickly.
#   scripts/crash-sim.sh [CRASHES]    (200000 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
crashes=${1:-200000}
build=build/crash
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTARO_BUILD_UI=OFF -DVANTARO_BUILD_SPELLING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target vantaro_domain_tests >/dev/null
start=$(date +%s)
VANTARO_CRASHES=$crashes "$build/tests/domain/vantaro_domain_tests" --gtest_filter='CrashSimulation.*' --gtest_brief=1 |
  grep -E 'simulated crashes|FAILED|Failure' || true
seconds=$(( $(date +%s) - start ))
echo "crash-sim: $crashes crashes in ${seconds}s ($(( crashes / (seconds > 0 ? seconds : 1) )) per second)"
