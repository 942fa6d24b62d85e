#!/usr/bin/env bash
# Builds the Debian packages vantaro (the program) and vantaro-store (the store tool) from one
# Release build in build/package, with Debian's hardening flags, and checks them: the desktop
# entry with desktop-file-validate, the AppStream metadata with appstreamcli, and each package
# with lintian, which must find no errors. Prints each package's name and size; the packages stay
# in build/package and are copied to dist/.
#
#   scripts/package.sh                   build and check the packages
#   scripts/package.sh --check-install   then install them on this machine and try them
#                                        (scripts/package-check.sh; needs root or sudo)
set -euo pipefail
cd "$(dirname "$0")/.."

check_install=false
case "${1:-}" in
  "") ;;
  --check-install) check_install=true ;;
  *)
    echo "usage: scripts/package.sh [--check-install]" >&2
    exit 2
    ;;
esac

scripts/deps.sh package

build=build/package
# Debian's compiler and linker flags for packages: stack protector, fortified functions, full RELRO.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxx_flags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
linker_flags=$(dpkg-buildflags --get LDFLAGS)
# cpack builds nothing itself (no install-depends-on-all): only what is packaged, and the store
# generator for scripts/package-check.sh, are built here.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTARO_BUILD_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$linker_flags" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  >/dev/null
cmake --build "$build" -j 2 --target vantaro vantaro-store vantaro-generate

rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >cpack.log) || {
  cat "$build/cpack.log" >&2
  exit 1
}
mapfile -t debs < <(ls "$build"/vantaro_*.deb "$build"/vantaro-store_*.deb)
if ((${#debs[@]} != 2)); then
  echo "package.sh: expected two packages in $build, found: ${debs[*]:-none}" >&2
  exit 1
fi

echo "== desktop entry"
desktop-file-validate packaging/org.corvale.vantaro.desktop
echo "valid"
echo "== AppStream metadata"
appstreamcli validate --no-net --pedantic packaging/org.corvale.vantaro.metainfo.xml

lintian_options=(--fail-on error)
[[ $(id -u) -eq 0 ]] && lintian_options+=(--allow-root)
status=0
for deb in "${debs[@]}"; do
  echo "== lintian $(basename "$deb")"
  lintian "${lintian_options[@]}" "$deb" || status=1
done
if ((status != 0)); then
  echo "package.sh: lintian found errors" >&2
  exit 1
fi

mkdir -p dist
cp "${debs[@]}" dist/
echo "== packages (also in dist/)"
for deb in "${debs[@]}"; do
  printf '%-16s %-32s %9d bytes, installed %s KiB\n' "$(dpkg-deb -f "$deb" Package)" "$(basename "$deb")" \
    "$(stat -c %s "$deb")" "$(dpkg-deb -f "$deb" Installed-Size)"
done

if $check_install; then
  scripts/package-check.sh "${debs[@]}"
fi
