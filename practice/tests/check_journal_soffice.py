"""Opens a journal workbook in LibreOffice (headless, converted to CSV
sheet by sheet) and compares every cell with what openpyxl reads from the
same file: two readers independent of the writer. Checks that the pupils'
Cyrillic names come through, that the numbers are numbers, and that names
which look like formulas («=1+1», «@SUM(A1)») stay text. Prints what differs
and exits 1, or prints the number of cells compared and exits 0.

    check_journal_soffice.py WORKBOOK SCRATCH_DIR"""
import csv
import os
import pathlib
import re
import subprocess
import sys

import openpyxl

workbook, scratch = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
# Comma, double quote, UTF-8, from line 1, every sheet to a file of its own.
options = "44,34,76,1,,0,false,true,false,false,false,-1"
subprocess.run(["soffice", f"-env:UserInstallation={(scratch / 'profile').as_uri()}", "--headless",
                "--convert-to", f"csv:Text - txt - csv (StarCalc):{options}", "--outdir", str(scratch), str(workbook)],
               check=True, capture_output=True, timeout=300)

book = openpyxl.load_workbook(workbook)
problems = []
cells = 0
for sheet in ("Класс", "Записи"):
    converted = scratch / f"{workbook.stem}-{sheet}.csv"
    if not converted.exists():
        problems.append(f"LibreOffice wrote no sheet «{sheet}»: {sorted(os.listdir(scratch))}")
        continue
    with open(converted, encoding="utf-8", newline="") as f:
        shown = list(csv.reader(f))
    expected = [list(row) for row in book[sheet].iter_rows(values_only=True)]
    if len(shown) != len(expected):
        problems.append(f"«{sheet}»: {len(shown)} rows in LibreOffice, {len(expected)} in openpyxl")
    for r, (a, b) in enumerate(zip(shown, expected), 1):
        b = b + [None] * (len(a) - len(b))
        a = a + [""] * (len(b) - len(a))
        for c, (text, value) in enumerate(zip(a, b), 1):
            cells += 1
            if value is None:
                ok = text == ""
            elif isinstance(value, (int, float)):
                ok = re.fullmatch(r"-?\d+(\.\d+)?", text) is not None and float(text) == float(value)
            else:
                ok = text == value
            if not ok:
                problems.append(f"«{sheet}» R{r}C{c}: LibreOffice shows {text!r}, openpyxl reads {value!r}")
    if sheet == "Класс":
        names = [row[1] for row in shown[1:]]
        for name in ("=1+1", "@SUM(A1)"):
            if name not in names:
                problems.append(f"the name {name!r} is not shown as text: {names[-4:]}")
        if not any(re.search("[А-Яа-яЁё]", name) for name in names):
            problems.append("no Cyrillic name came through")
for problem in problems[:20]:
    print(problem)
print(f"{cells} cells compared")
sys.exit(1 if problems else 0)
