#!/usr/bin/env bash
# Tries the Debian packages on this machine as someone installing them would:
#  1. installs vantaro and vantaro-store with apt-get (removing an installed copy first);
#  2. runs vantaro-store from /usr/bin and makes data stores with it: packed, plain, and a
#     generated class year when build/package has the generator;
#  3. starts vantaro on one of them on a virtual display, checks it is still running after a few
#     seconds, saves a screenshot of the screen and ends it;
#  4. checks that xdg-mime tells each data store as application/x-vantaro-datastore, while a
#     real OpenDocument spreadsheet (made by LibreOffice when it is installed, else zipped here)
#     and an .ods file that is neither keep the spreadsheet's type;
#  5. removes both packages with --purge and checks that none of their files is left and that
#     the MIME database no longer knows the type.
# Needs root or sudo. Ends with status 1 when any check failed.
#   scripts/package-check.sh [vantaro_*.deb vantaro-store_*.deb]   (default: build/package's)
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# > 0)); then
  debs=("$@")
else
  debs=(build/package/vantaro_*.deb build/package/vantaro-store_*.deb)
fi
for deb in "${debs[@]}"; do
  [[ -f "$deb" ]] || {
    echo "package-check.sh: no package $deb (scripts/package.sh makes them)" >&2
    exit 2
  }
done
# apt-get installs a package file given by its path.
for i in "${!debs[@]}"; do debs[i]=$(realpath "${debs[i]}"); done
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
store_type=application/x-vantaro-datastore
sheet_type=application/vnd.oasis.opendocument.spreadsheet
ours=(vantaro vantaro-store)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=build/package/check
mkdir -p "$shots"

passed=0
failed=0
# check DESCRIPTION COMMAND...: runs the command; on failure shows the end of what it printed.
check() {
  local what=$1
  shift
  if "$@" >"$work/check.out" 2>&1; then
    echo "ok      $what"
    passed=$((passed + 1))
  else
    echo "FAILED  $what"
    tail -n 20 "$work/check.out" | sed 's/^/        | /'
    failed=$((failed + 1))
  fi
}
file_type_is() { # expected file
  local got
  got=$(xdg-mime query filetype "$2")
  echo "xdg-mime query filetype $2: $got"
  [[ "$got" == "$1" ]]
}
file_type_is_not() { # unexpected file
  local got
  got=$(xdg-mime query filetype "$2")
  echo "xdg-mime query filetype $2: $got"
  [[ "$got" != "$1" ]]
}

echo "== install"
for package in "${ours[@]}"; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    "${as_root[@]}" apt-get remove --purge -y -qq "$package" >/dev/null
  fi
done
check "apt-get install ${debs[*]##*/}" "${as_root[@]}" apt-get install -y -qq "${debs[@]}"
for package in "${ours[@]}"; do
  dpkg-query -L "$package" 2>/dev/null | sort >"$work/$package.files" || true
done
check "vantaro-store runs from /usr/bin" test "$(command -v vantaro-store)" = /usr/bin/vantaro-store
check "vantaro-store --help lists its verbs" bash -c 'vantaro-store --help | grep -q "^  check FILE"'
check "vantaro-store --version" bash -c 'vantaro-store --version | grep -q "^vantaro-store 1\."'
check "the store tool's manual page" test -f /usr/share/man/man1/vantaro-store.1.gz
check "the MIME database knows $store_type" grep -qx "$store_type" /usr/share/mime/types
check "the desktop database offers the program for it" \
  grep -q "^$store_type=.*org\.corvale\.vantaro\.desktop" /usr/share/applications/mimeinfo.cache
check "xdg-mime opens it with the program" \
  test "$(xdg-mime query default "$store_type")" = org.corvale.vantaro.desktop

echo "== data stores"
check "vantaro-store new --seed (packed)" vantaro-store new --seed "$work/packed.ods"
check "vantaro-store copy --plain (tag text)" vantaro-store copy "$work/packed.ods" "$work/plain.ods" --plain
check "the packed store is an LHA archive" bash -c "vantaro-store info '$work/packed.ods' | grep -q '^Packed: -lh'"
check "the plain store is tag text" bash -c "vantaro-store info '$work/plain.ods' | grep -q '^Packed: no'"
stores=("$work/packed.ods" "$work/plain.ods")
if [[ -x build/package/bench/vantaro-generate ]]; then
  check "a generated class year" build/package/bench/vantaro-generate class "$work/class.ods"
  stores+=("$work/class.ods")
fi

echo "== the program on a virtual display"
mkdir -p "$work/home"
cat >"$work/start.sh" <<'EOF'
vantaro "$1" &
pid=$!
sleep 6
kill -0 "$pid" || exit 1
import -window root "$2" || true
kill "$pid"
wait "$pid" || true
EOF
check "vantaro starts on a data store and keeps running" \
  env HOME="$work/home" xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/start.sh" "${stores[-1]}" \
  "$PWD/$shots/vantaro.png"
[[ -s "$shots/vantaro.png" ]] && echo "        screenshot: $shots/vantaro.png"

echo "== file types"
for store in "${stores[@]}"; do
  check "${store##*/} is $store_type" file_type_is "$store_type" "$store"
done
sheet_dir="$work/sheet"
mkdir -p "$sheet_dir"
printf 'First Name,Last Name,Form\nAnna,Smith,7A\nTom,Jones,7B\n' >"$work/pupils.csv"
if command -v libreoffice >/dev/null; then
  HOME="$work/home" libreoffice --headless --convert-to ods --outdir "$sheet_dir" "$work/pupils.csv" \
    >"$work/libreoffice.log" 2>&1 || true
  sheet_maker=LibreOffice
else
  # An OpenDocument file as its writers make it: the type first, stored, then the content.
  (
    cd "$sheet_dir"
    printf '%s' "$sheet_type" >mimetype
    mkdir META-INF
    cat >META-INF/manifest.xml <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="$sheet_type"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
EOF
    cat >content.xml <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"><office:body><office:spreadsheet><table:table table:name="Pupils"><table:table-row><table:table-cell><text:p>Anna</text:p></table:table-cell></table:table-row></table:table></office:spreadsheet></office:body></office:document-content>
EOF
    zip -q -X -0 pupils.ods mimetype && zip -q -X -r pupils.ods META-INF content.xml
  )
  sheet_maker=zip
fi
check "an OpenDocument spreadsheet ($sheet_maker) is $sheet_type" file_type_is "$sheet_type" "$sheet_dir/pupils.ods"
printf 'neither a store nor a spreadsheet\n' >"$work/other.ods"
check "an .ods file that is neither is not $store_type" file_type_is_not "$store_type" "$work/other.ods"

echo "== remove"
check "apt-get remove --purge ${ours[*]}" "${as_root[@]}" apt-get remove --purge -y -qq "${ours[@]}"
left=()
for package in "${ours[@]}"; do
  while IFS= read -r path; do
    [[ -n "$path" && ! -d "$path" && -e "$path" ]] && left+=("$path")
  done <"$work/$package.files"
done
check "no file of the packages is left (${#left[@]} left)" test ${#left[@]} -eq 0
((${#left[@]} == 0)) || printf '        left: %s\n' "${left[@]}"
check "no package is left" bash -c "! dpkg-query -W -f='\${Status}\n' ${ours[*]} 2>/dev/null | grep -q 'install ok'"
check "the MIME database no longer knows $store_type" bash -c "! grep -qx '$store_type' /usr/share/mime/types"
check "${stores[0]##*/} is no longer $store_type" file_type_is_not "$store_type" "${stores[0]}"

echo "$passed passed, $failed failed"
((failed == 0))
