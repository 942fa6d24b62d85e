#!/usr/bin/env python3
"""Prints every cell of a workbook, or every field of a CSV file, one per line, so a test can
compare them with what was exported:

  workbook: SHEET <name> <frozen cell> <filter range>   then   CELL <row> <column> <type> <value> <format>
  CSV:      FIELD <row> <column> <text>

Fields are separated by tabs; rows and columns count from 1. A number is printed with repr(), a
date as YYYY-MM-DD, text as it is (with tabs and line breaks shown as \\t and \\n)."""
import csv
import datetime
import sys


def shown(text):
    return str(text).replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n")


def print_workbook(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    for sheet in book.worksheets:
        print("\t".join(["SHEET", shown(sheet.title), str(sheet.freeze_panes), str(sheet.auto_filter.ref)]))
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                if isinstance(cell.value, datetime.datetime):
                    kind, value = "date", cell.value.date().isoformat()
                elif isinstance(cell.value, (int, float)):
                    kind, value = "number", repr(float(cell.value))
                else:
                    kind, value = "text", shown(cell.value)
                print("\t".join(["CELL", str(cell.row), str(cell.column), kind, value, cell.number_format]))


def print_csv(path):
    with open(path, newline="", encoding="utf-8") as file:
        data = file.read()
    if not data.startswith("\ufeff"):
        sys.exit("no byte-order mark")
    for r, row in enumerate(csv.reader(data[1:].splitlines(keepends=True), strict=True), start=1):
        for c, field in enumerate(row, start=1):
            print("\t".join(["FIELD", str(r), str(c), shown(field)]))


if __name__ == "__main__":
    (print_csv if sys.argv[1].lower().endswith(".csv") else print_workbook)(sys.argv[1])
