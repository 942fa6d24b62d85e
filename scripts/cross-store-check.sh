#!/usr/bin/env bash
# Stores cross between Linux and Windows byte for byte: the Windows store tool (under Wine) and
# the Linux one each write the same stores in a folder named beyond ASCII, and each reads the
# other's. Plain stores must be the same bytes; packed ones the same bytes but for the header's
# time stamp and its checksum, and the same text unpacked.
#
# Usage: scripts/cross-store-check.sh LINUX_TOOL WINDOWS_TOOL WINE
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
wine=$3

base=$(mktemp -d)
trap 'rm -rf "$base"' EXIT
work="$base/Zoë's files"
mkdir -p "$work"
cd "$work"

failures=0
fail() { echo "cross-store: $*" >&2; failures=$((failures + 1)); }
on_windows() { "$wine" "$windows" "$@"; }
# Bytes 2..14 (method and sizes) and everything from byte 19 on: all but the checksum and the time.
same_but_stamp() {
  cmp -s <(head -c 15 "$1" | tail -c +3) <(head -c 15 "$2" | tail -c +3) &&
    cmp -s <(tail -c +20 "$1") <(tail -c +20 "$2")
}

"$linux" new --seed "Année linux.ods" >/dev/null
on_windows new --seed "Année windows.ods" >/dev/null
same_but_stamp "Année linux.ods" "Année windows.ods" || fail "new --seed: the packed stores differ"

fixture="Année linux.ods"
"$linux" copy "$fixture" "Small linux.ods" --plain >/dev/null
on_windows copy "$fixture" "Small windows.ods" --plain >/dev/null
cmp -s "Small linux.ods" "Small windows.ods" || fail "copy --plain: the plain stores differ"

"$linux" copy "$fixture" "Packed linux.ods" >/dev/null
on_windows copy "$fixture" "Packed windows.ods" >/dev/null
same_but_stamp "Packed linux.ods" "Packed windows.ods" || fail "copy: the packed stores differ"

for name in "Année" "Packed"; do
  "$linux" unpack "$name linux.ods" "$name linux.xml"
  "$linux" unpack "$name windows.ods" "$name windows, read on Linux.xml"
  on_windows unpack "$name linux.ods" "$name linux, read on Windows.xml"
  cmp -s "$name linux.xml" "$name windows, read on Linux.xml" || fail "$name: Linux reads Windows' store differently"
  cmp -s "$name linux.xml" "$name linux, read on Windows.xml" || fail "$name: Windows reads Linux's store differently"
  "$linux" check "$name windows.ods" >/dev/null || fail "$name: Linux finds errors in Windows' store"
  on_windows check "$name linux.ods" >/dev/null || fail "$name: Windows finds errors in Linux's store"
done

if ((failures > 0)); then exit 1; fi
echo "cross-store: 3 stores written on each system alike, each read by the other"
