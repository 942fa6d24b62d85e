#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, test and run Vantaro; only those missing.
# "scripts/deps.sh package" adds those that build, validate and try out the Debian packages;
# "scripts/deps.sh windows" those that cross-compile the core for Windows and test it under Wine.
set -euo pipefail

packages=(
  g++ make cmake ninja-build          # compiler and build
  qt6-base-dev                        # Qt 6 Widgets, PrintSupport, Test, moc, offscreen platform
  qt6-svg-dev                         # the grid's SVG icons
  libgtest-dev                        # GoogleTest
  fonts-dejavu-core                   # a font for the interface and offscreen tests
  lhasa jlha-utils p7zip-full         # LHA peers the archive tests compare with
  clang-14 libclang-rt-14-dev         # libFuzzer and the sanitizers' runtime for fuzzing
  xvfb xauth xdotool                  # a virtual X display and a hand on it for the real-window smoke tests
  poppler-utils                       # pdftotext: the words on the pages of the PDF files written
  time                                # /usr/bin/time -v: peak memory of the damaged-files benchmark
  libhunspell-dev hunspell-en-gb pkg-config  # spell checking and its British English dictionary
  libxlsxwriter-dev                   # marks exported as .xlsx workbooks
  python3-openpyxl                    # the export tests read the workbooks back cell by cell
)
if [[ "${1:-}" == package ]]; then
  packages+=(
    dpkg-dev file                       # cpack's DEB generator: dpkg-shlibdeps, dpkg-buildflags, ELF detection
    desktop-file-utils appstream lintian  # validators of the desktop entry, the metadata and the packages
    shared-mime-info xdg-utils libfile-mimeinfo-perl  # the file type as the desktop tells it (xdg-mime)
    imagemagick zip                     # a screenshot of the installed program; an OpenDocument file to compare
  )
fi
if [[ "${1:-}" == libreoffice ]]; then
  packages+=(libreoffice-calc-nogui)  # scripts/export-check.sh opens an exported workbook in a real spreadsheet
fi
if [[ "${1:-}" == windows ]]; then
  packages+=(
    g++-mingw-w64-x86-64 g++-mingw-w64-i686  # the Windows cross compilers, 64- and 32-bit
    googletest                          # GoogleTest's sources, built for Windows
    wine64                              # runs the 64-bit Windows tests
  )
  # The 32-bit Wine needs the i386 packages of Debian; where they cannot be had, the 32-bit
  # tests are left out and scripts/windows.sh says so.
  if [[ $(id -u) -eq 0 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386 && apt-get update -qq || true
  fi
  if dpkg --print-foreign-architectures | grep -qx i386; then packages+=(wine32:i386); fi
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "deps.sh: missing packages (${missing[*]}) and no root rights to install them" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
