#!/usr/bin/env bash
# Cross-compiles the Qt-free core, the cell markup, the store tool and their tests for Windows
# with Debian's mingw-w64 (64-bit, and 32-bit where the machine can run 32-bit Windows programs),
# runs the tests under Wine and prints the counts. GoogleTest is built from Debian's sources.
#
# Usage: scripts/windows.sh [x86_64|i686]...
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/deps.sh windows
export WINEDEBUG=-all WINEPREFIX="${WINEPREFIX:-$PWD/build/wine}"
arches=("$@")
[[ ${#arches[@]} -gt 0 ]] || arches=(x86_64 i686)
status=0
for arch in "${arches[@]}"; do
  if [[ $arch == i686 && ! -x /usr/lib/wine/wine ]]; then
    echo "windows ($arch): not run: this machine has no 32-bit Wine (wine32 needs the i386 architecture)"
    continue
  fi
  build="build/windows-$arch"
  cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/mingw-w64-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVANTARO_BUILD_UI=OFF -DVANTARO_BUILD_SPELLING=OFF \
    -DVANTARO_GTEST_SOURCE=/usr/src/googletest >/dev/null
  cmake --build "$build" -j "$(nproc)" >/dev/null
  log="$build/ctest.log"
  (cd "$build" && ctest -j "$(nproc)" --timeout 120 >"../../$log" 2>&1) || status=1
  echo "windows ($arch): $(grep -E 'tests passed' "$log")"
  grep -E '\*\*\*(Failed|Exception|Timeout)' "$log" | sed 's/^/  /' || true
done
echo "windows: $(( $(date +%s) - start )) s"
exit $status
