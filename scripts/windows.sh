#!/usr/bin/env bash
# Cross-compiles the Qt-free core, the cell markup, the store tool and their tests for Windows
# with Debian's mingw-w64 (64-bit, and 32-bit where the machine can run 32-bit Windows programs),
# runs the tests under Wine and prints the counts, then checks that stores cross between the
# Windows and the Linux store tool byte for byte. GoogleTest is built from Debian's sources.
#
# Usage: scripts/windows.sh [x86_64|i686]...
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/deps.sh windows
export WINEDEBUG=-all
# The Linux store tool the Windows one is compared with.
native=build/windows-linux-tool
cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTARO_BUILD_UI=OFF -DVANTARO_BUILD_TESTS=OFF \
  -DVANTARO_BUILD_SPELLING=OFF -DVANTARO_BUILD_XLSX=OFF >/dev/null
cmake --build "$native" --target vantaro-store -j "$(nproc)" >/dev/null
arches=("$@")
[[ ${#arches[@]} -gt 0 ]] || arches=(x86_64 i686)
status=0
for arch in "${arches[@]}"; do
  if [[ $arch == i686 && ! -x /usr/lib/wine/wine ]]; then
    echo "windows ($arch): not run: this machine has no 32-bit Wine (wine32 needs the i386 architecture)"
    continue
  fi
  build="build/windows-$arch"
  # A Wine folder of each word size: one made by the 64-bit Wine runs no 32-bit program unless
  # the 32-bit Wine was there when it was made.
  export WINEPREFIX="$PWD/build/wine-$arch"
  if [[ $arch == i686 ]]; then export WINEARCH=win32; else export WINEARCH=win64; fi
  mkdir -p "$build"
  if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/mingw-w64-$arch.cmake" \
           -DCMAKE_BUILD_TYPE=Release -DVANTARO_BUILD_UI=OFF -DVANTARO_BUILD_SPELLING=OFF \
           -DVANTARO_BUILD_XLSX=OFF -DVANTARO_GTEST_SOURCE=/usr/src/googletest &&
         cmake --build "$build" -j "$(nproc)"; } >"$build/build.log" 2>&1; then
    echo "windows ($arch): the build failed; the end of $build/build.log:"
    tail -n 30 "$build/build.log"
    status=1
    continue
  fi
  log="$build/ctest.log"
  (cd "$build" && ctest -j "$(nproc)" --timeout 120 >"../../$log" 2>&1) || status=1
  echo "windows ($arch): $(grep -E 'tests passed' "$log"), $(grep -c '\*\*\*Skipped' "$log" || true) of them skipped"
  grep -E '\*\*\*(Failed|Exception|Timeout)' "$log" | sed 's/^/  /' || true
  loader=/usr/lib/wine/wine64
  [[ $arch == i686 ]] && loader=/usr/lib/wine/wine
  echo -n "windows ($arch): "
  scripts/cross-store-check.sh "$native/src/tools/vantaro-store" "$build/src/tools/vantaro-store.exe" "$loader" || status=1
done
echo "windows: $(( $(date +%s) - start )) s"
exit $status
