#!/usr/bin/env bash
# Opens an exported school-size workbook in a real spreadsheet program: generates the school-size
# year, exports its marks with vantaro-store to .xlsx and to CSV, has LibreOffice (headless)
# convert every sheet of the workbook to CSV, and compares every value LibreOffice shows with the
# marks exported from the store. Not part of scripts/test.sh (LibreOffice is large and slow).
#
# Usage: scripts/export-check.sh [class|school|stress]   (default: school)
set -euo pipefail
cd "$(dirname "$0")/.."
shape=${1:-school}
scripts/deps.sh libreoffice
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTARO_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target vantaro-store vantaro-generate -j "$(nproc)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/vantaro-generate" "$shape" "$work/year.ods" >/dev/null
"$build/src/tools/vantaro-store" export "$work/year.ods" "$work/marks.xlsx" >/dev/null
"$build/src/tools/vantaro-store" export "$work/year.ods" "$work/marks.csv" >/dev/null
mkdir -p "$work/sheets"
# The last field of the filter's options (-1) writes every sheet to a file of its own, named
# after the workbook and the sheet; 76 is UTF-8.
(cd "$work/sheets" && HOME="$work" soffice --headless --norestore \
  --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1' \
  --outdir "$work/sheets" "$work/marks.xlsx" >/dev/null 2>&1)
/usr/bin/python3 - "$work/marks.csv" "$work/sheets" <<'PYTHON'
import csv, glob, os, sys
marks_csv, sheets = sys.argv[1], sys.argv[2]

def number(text):
    text = text.strip()
    if text.endswith("%"):
        return float(text[:-1]) / 100
    return float(text)

# What the store holds, from the CSV export: (pupil ID, column) -> the values of its sheets (a
# pupil's column heading may come again in another subject).
expected = {}
marks = 0
with open(marks_csv, encoding="utf-8-sig", newline="") as file:
    for row in csv.DictReader(file):
        if row["Column"]:
            expected.setdefault((row["Pupil ID"], row["Column"]), []).append(row["Value"])
            marks += 1

def same(shown, want):
    try:
        return abs(number(shown) - number(want)) <= 0.005  # a percentage shows whole
    except ValueError:
        return shown == want

checked = numbers = 0
problems = []
files = sorted(glob.glob(os.path.join(sheets, "*.csv")))
for path in files:
    with open(path, encoding="utf-8", newline="") as file:
        rows = list(csv.reader(file))
    if not rows:
        continue
    headings = rows[0]
    id_column = headings.index("Pupil ID")
    for row in rows[1:]:
        for column, heading in enumerate(headings[4:], start=4):
            shown = row[column] if column < len(row) else ""
            if not shown:
                continue
            checked += 1
            wanted = expected.get((row[id_column], heading), [])
            if not any(same(shown, want) for want in wanted):
                problems.append(f"{os.path.basename(path)}: pupil {row[id_column]}, {heading}: {shown}, store {wanted}")
            elif shown[-1:] == "%":
                numbers += 1
print(f"export-check: {len(files)} sheets, {checked} values checked ({numbers} numbers), "
      f"{marks} marks in the store, {len(problems)} wrong")
for problem in problems[:20]:
    print("  " + problem)
sys.exit(1 if problems or checked != marks else 0)
PYTHON
