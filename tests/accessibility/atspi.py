"""Small helpers over pyatspi for the accessibility checks: find objects,
press them, and collect the alerts a screen reader would speak."""
import time

import pyatspi
from gi.repository import GLib

INTERACTIVE = {
    "push button", "toggle button", "check box", "radio button", "combo box",
    "text", "password text", "spin button", "slider", "list", "table",
    "tree table", "page tab", "menu item", "entry",
}


# The roles of messages a reader speaks as they show: Orca 43 speaks a
# notification, and an alert only when it is a window of its own.
SPOKEN_WHEN_SHOWN = {"notification"}


def pump(seconds):
    """Runs the event loop so AT-SPI events reach the listeners."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def application(name, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        pump(0.2)
    raise SystemExit(f"{name} did not appear on the accessibility bus")


def descendants(obj):
    try:
        count = obj.childCount
    except Exception:
        return
    for i in range(count):
        child = obj.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(obj):
    try:
        return obj.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def find(root, role, name=None, timeout=10):
    end = time.monotonic() + timeout
    while True:
        for obj in descendants(root):
            if obj.getRoleName() == role and (name is None or obj.name == name) and showing(obj):
                return obj
        if time.monotonic() > end:
            raise SystemExit(f"no showing {role} {name!r}")
        pump(0.2)


def press(obj, settle=0.5):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for wanted in ("Press", "Toggle", "Click", "ShowMenu"):
        if wanted in names:
            action.doAction(names.index(wanted))
            break
    else:
        raise SystemExit(f"{obj.getRoleName()} {obj.name!r} has no press action: {names}")
    pump(settle)


def labelled(obj):
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets():
            return relation.getTarget(0).name
    return ""


def unnamed_controls(window):
    """Interactive objects that a reader could only call by their role."""
    missing = []
    for obj in descendants(window):
        role = obj.getRoleName()
        if role in INTERACTIVE and showing(obj) and not obj.name.strip() and not labelled(obj):
            missing.append(role)
    return missing


class Alerts:
    """Alerts that became showing (or were shown again) since the last take()."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self._on_event, "object:state-changed:showing")

    def _on_event(self, event):
        try:
            if event.detail1 == 1 and event.source.getRoleName() in SPOKEN_WHEN_SHOWN:
                self.seen.append(event.source.name)
        except Exception:
            pass

    def take(self, seconds=1.0):
        pump(seconds)
        seen, self.seen = self.seen, []
        return seen
