"""«Практикум» on the accessibility bus: every control named or labelled, the
task said with the answer field, a wrong answer announced as an alert, the
pupil's name heard, the working readable as text line by line, and Tab
leaving the journal's table."""
import subprocess
import sys

import pyatspi

from atspi import Alerts, application, descendants, find, labelled, press, pump, showing, unnamed_controls

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


app = application("numsys-practice")
alerts = Alerts()
window = find(app, "frame")
check(not unnamed_controls(window), f"«Решение»: every control has a name {unnamed_controls(window)}")

press(find(window, "page tab", "Тренажёр"))
check(not unnamed_controls(window), f"«Тренажёр»: every control has a name {unnamed_controls(window)}")
# Qt names a combo box by its current item: the label comes through the relation.
combos = [(o.name, labelled(o)) for o in descendants(window) if o.getRoleName() == "combo box" and showing(o)]
check(len(combos) >= 2 and all(label for _, label in combos), f"«Тренажёр»: combo boxes labelled {combos}")
pupil = find(window, "push button", "Сменить ученика")
check("Проверка" in pupil.description and labelled(pupil) == "Ученик:",
      f"the pupil's name is heard with its button: {pupil.description!r}, labelled {labelled(pupil)!r}")
# A fixed series, so that every run hears the same tasks.
find(window, "text", "Серия").queryEditableText().setTextContents("2026")
press(find(window, "push button", "Начать"))
answer = find(window, "text", "Ответ")
task = [o for o in descendants(window) if o.getRoleName() == "label" and o.name and "Переведите" in o.name]
check(bool(answer.description) and (not task or answer.description == task[0].name),
      f"the task is the answer field's description: {answer.description[:60]!r}")
answer.queryEditableText().setTextContents("не число 0")
alerts.take()
press(find(window, "push button", "Проверить"))
spoken = alerts.take()
check(any(spoken), f"a slip of form is announced {spoken}")
answer.queryEditableText().setTextContents("1")
press(find(window, "push button", "Проверить"))
spoken = alerts.take()
check(any("Неверно." in s for s in spoken), f"a wrong answer is announced with «Неверно.» {spoken}")
press(find(window, "push button", "Показать решение"))
pump(1)
view = find(window, "text", "Решение")
state = view.getState()
check(state.contains(pyatspi.STATE_FOCUSABLE) and not state.contains(pyatspi.STATE_EDITABLE)
      and state.contains(pyatspi.STATE_MULTI_LINE), "the working is a focusable read-only text of many lines")
reader = view.queryText()
text = reader.getText(0, -1)
check(bool(text) and "\ufdd0" not in text and "\ufdd1" not in text and "₁₀" in text,
      f"the working reads as text with its bases: {text[:60]!r}")
# Walked a line at a time from the start, the lines are the plain-text form's.
walked, offset = [], 0
while offset < reader.characterCount and len(walked) < 500:
    line, start, end = reader.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
    if end <= offset:
        break
    walked.append(line.rstrip("\n"))
    offset = end
check(walked == text.rstrip("\n").split("\n") and len(walked) > 2, f"the working's lines walk its steps {walked[:3]}")
# The arrow keys move the reader's caret a line at a time.
subprocess.run(["xdotool", "search", "--name", "^Практикум", "windowfocus", "--sync"], check=False)
view.queryComponent().grabFocus()
pump(0.5)
subprocess.run(["xdotool", "key", "Down", "Down"], check=False)
pump(0.5)
second = len(walked[0]) + 1 + len(walked[1]) + 1
check(view.getState().contains(pyatspi.STATE_FOCUSED) and reader.caretOffset == second,
      f"Down twice puts the caret on the third line: {reader.caretOffset} of {second}")

press(find(window, "page tab", "Журнал"))
pump(2)
chart = [o for o in descendants(window) if o.name == "Доля верных ответов по видам заданий" and o.getRoleName() != "label"]
check(bool(chart) and "%" in chart[0].description, f"the chart has a text alternative {chart[0].description[:60] if chart else None!r}")
table = find(window, "table", "Таблица класса")
check(not unnamed_controls(window), f"«Журнал»: every control has a name {unnamed_controls(window)}")
# No window manager under Xvfb: the window is given the keyboard first.
subprocess.run(["xdotool", "search", "--name", "^Практикум", "windowfocus", "--sync"], check=False)
# Tab through the page until the table has the focus, then once more.
focused = False
for _ in range(40):
    subprocess.run(["xdotool", "key", "Tab"], check=False)
    pump(0.2)
    if table.getState().contains(pyatspi.STATE_FOCUSED):
        focused = True
        break
subprocess.run(["xdotool", "key", "Tab"], check=False)
pump(0.5)
check(focused and not table.getState().contains(pyatspi.STATE_FOCUSED), "Tab leaves the journal's table")

sys.exit(1 if failures else 0)
