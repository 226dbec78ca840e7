"""The lesson program on the accessibility bus: every control has a name,
the intro text is exposed, and each message is spoken when it appears."""
import sys

from atspi import Alerts, application, descendants, find, labelled, press, unnamed_controls

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


app = application("numsys")
alerts = Alerts()
start = find(app, "frame", "Системы счисления")
check(not unnamed_controls(start), "start window: every control has a name")
press(find(start, "push button", "Продолжить"))

intro = [w for w in app if w.getRoleName() == "frame" and w.description][0]
check("систем" in intro.description.lower(), "intro window: its text is the window's description")

def menu(window, *path):
    for name in path:
        press(find(window, "menu item", name))

menu(intro, "Калькулятор", "Целые числа")
calculator = find(app, "frame", "Калькулятор")
check(not unnamed_controls(calculator), f"calculator: every control has a name {unnamed_controls(calculator)}")
result = find(calculator, "text", "Ответ в 10-чной системе счисления")
check("Результат" in result.description, "calculator: the decimal answer is described as a result")
# Numbers that read, but no operation chosen: the first button then shows a message.
for field, value in (("Первое число", "12"), ("Система счисления 1-го числа", "10"),
                     ("Второе число", "5"), ("Система счисления 2-го числа", "10"),
                     ("Заданная система счисления", "2")):
    find(calculator, "text", field).queryEditableText().setTextContents(value)
compute = find(calculator, "push button")
alerts.take()
press(compute)
spoken = alerts.take()
check("Введите производимую операцию" in spoken, f"calculator: no operation chosen is spoken {spoken}")
press(compute)
spoken = alerts.take()
check("Введите производимую операцию" in spoken, f"calculator: pressed again, it is spoken again {spoken}")

menu(calculator, "Тест", "Двоичная система")
test = find(app, "frame", "Тест")
check(not unnamed_controls(test), f"test window: every control has a name {unnamed_controls(test)}")
alerts.take()
press(find(test, "push button", "Приступить к заданию"))
spoken = alerts.take()
check("Выберите производимую операцию:" in spoken, f"test window: no operation chosen is spoken {spoken}")
press(find(test, "radio button", "Сложение"))
press(find(test, "push button", "Приступить к заданию"))
alerts.take()
press(find(test, "push button", "Результаты"))
spoken = alerts.take()
check("Вы допустили ошибки в заданиях 1, 2, 3, 4, 5" in spoken and "5" in spoken,
      f"test window: the wrong tasks and their count are spoken {spoken}")
count = [o for o in descendants(test) if o.getRoleName() == "notification" and o.name == "5"]
check(bool(count) and labelled(count[0]) == "Количество неправильных ответов",
      "test window: the count is labelled by its heading")
numbers = [o.name for o in descendants(test) if o.name.startswith("Задание ")]
check(numbers == [f"Задание {n}" for n in range(1, 6)], f"test window: task numbers named {numbers}")

sys.exit(1 if failures else 0)
