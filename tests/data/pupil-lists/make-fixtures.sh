#!/usr/bin/env bash
# Makes the pupil list fixtures once, as a spreadsheet program exports a class list: LibreOffice
# Calc, headless, reads source-class-list.csv (UTF-8, British dates) and saves it through its CSV
# filter with the separator, quoting and character set of each export. The files it made are
# kept in the repository; the tests never run this script.
#
# Needs LibreOffice Calc (Debian: apt-get install --no-install-recommends libreoffice-calc).
# Usage: tests/data/pupil-lists/make-fixtures.sh
set -euo pipefail
cd "$(dirname "$0")"
command -v soffice >/dev/null || { echo "make-fixtures.sh: soffice not found (libreoffice-calc)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own, and British English, so dates are written day first with two-digit years.
export LC_ALL=en_GB.UTF-8 LANG=en_GB.UTF-8
profile="file://$work/profile"

# The CSV filter's options: separator (44 comma, 59 semicolon, 9 tab), text delimiter (34 "),
# character set (76 UTF-8, 65535 UTF-16, 1 Windows-1252), first line; on import the column
# formats (4/9 leaves column 4, the gender, out), the language (2057 English, UK) and whether
# special numbers (dates) are recognised; on export, whether every text cell is quoted.
export_csv() {  # output separator charset quote-all [import-columns]
  local output=$1 separator=$2 charset=$3 quoteAll=$4 columns=${5:-}
  soffice -env:UserInstallation="$profile" --headless \
    --infilter="CSV:44,34,76,1,$columns,2057,false,true" \
    --convert-to "csv:Text - txt - csv (StarCalc):$separator,34,$charset,1,,0,$quoteAll,true,true" \
    --outdir "$work/out" source-class-list.csv >/dev/null
  mv "$work/out/source-class-list.csv" "$output"
}

export_csv comma-utf8.csv 44 76 false
export_csv semicolon-utf8.csv 59 76 true
export_csv tab-utf8.txt 9 76 false
export_csv comma-utf16.csv 44 65535 false
export_csv tab-utf16.txt 9 65535 false             # "Unicode Text"
export_csv five-columns-semicolon-1252.csv 59 1 false 4/9
ls -l ./*.csv ./*.txt
