"""Reads the records' CSV of a journal export with Python's csv module (the
UTF-8 byte-order mark, ";" between cells) and compares it with the records
of the log folder, read from the logs by the same module: every record once,
in time order, its texts as the pupil's machine wrote them. Prints what
differs and exits 1, or prints the number of records and exits 0."""
import csv
import glob
import math
import os
import sys

FORMULA = ("=", "+", "-", "@", "\t", "\r", "\n")


def log_text(value):
    # The log marks a text a spreadsheet would run with a leading apostrophe.
    return value[1:] if value.startswith("'") else value


def export_text(value):
    if value.startswith(FORMULA):
        raise SystemExit(f"a cell reads as a formula: {value!r}")
    return value[1:] if value.startswith("'") and value[1:].startswith(FORMULA) else value


def seconds(value):
    return str(int(math.floor(float(value) + 0.5)))


folder, exported = sys.argv[1], sys.argv[2]
expected = []
for path in sorted(glob.glob(os.path.join(folder, "*.csv"))):
    with open(path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    for row in rows[1:]:
        time, pupil, kind, level, seed, task, answer, right, secs, klass, number, attempt, hint, mistake = (
            log_text(v) for v in row[:14])
        expected.append((time[:19], [time[:10], time[11:19], klass, pupil, seed,
                                     number if number != "0" else "", task, answer,
                                     "да" if right == "1" else "нет", attempt,
                                     "да" if hint == "1" else "", mistake, seconds(secs)]))
expected.sort(key=lambda item: item[0])  # stable: records of one second keep their order

with open(exported, "rb") as f:
    if not f.read(3) == b"\xef\xbb\xbf":
        raise SystemExit("no UTF-8 byte-order mark")
with open(exported, encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f, delimiter=";"))
header = rows[0]
if header != ["Дата", "Время", "Класс", "Ученик", "Вид задания", "Уровень", "Серия", "Номер", "Задание",
              "Ответ ученика", "Верно", "Попытка", "Подсказка", "Ошибка", "Секунды"]:
    raise SystemExit(f"header: {header}")
# Kind and level are shown by their titles; the rest compares as the log holds it.
got = [[export_text(v) for i, v in enumerate(row) if i not in (4, 5)] for row in rows[1:]]
problems = []
if len(got) != len(expected):
    problems.append(f"{len(got)} records exported, {len(expected)} in the logs")
for i, (row, (_, want)) in enumerate(zip(got, expected)):
    if row != want:
        problems.append(f"record {i + 1}: {row} != {want}")
if problems:
    print("\n".join(problems[:20]))
    sys.exit(1)
print(f"{len(got)} records")
