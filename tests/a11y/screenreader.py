#!/usr/bin/python3
"""Reads the designer the way a screen reader does: over AT-SPI, with real key presses.

Run by screenreader_test.sh inside a private X server and session bus:
    screenreader.py BUILD/bin/mosaica WORK_FOLDER
Starts the designer, walks its accessible tree, presses keys with xdotool and follows the
focus events a screen reader hears. Exits 0 when every check holds, 1 with the reasons otherwise.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

TIMEOUT = 15  # seconds for anything to appear
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def pump(seconds=0.0):
    """Lets AT-SPI events arrive for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, probe, timeout=TIMEOUT):
    """The first true value of probe() within the time-out; None (and a failure) after it."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump()
        try:
            value = probe()
        except GLib.Error:
            value = None
        if value:
            return value
        time.sleep(0.1)
    check(False, f"timed out waiting for {what}")
    return None


def role(node):
    return node.get_role_name()


def states(node):
    return {s.value_nick for s in node.get_state_set().get_states()}


def children(node):
    return [c for c in (node.get_child_at_index(i) for i in range(node.get_child_count())) if c]


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def find(root, role_name, name=None):
    for node in walk(root):
        if role(node) == role_name and (name is None or node.get_name() == name):
            return node
    return None


def describe(node):
    return f'{role(node)} "{node.get_name()}"' if node else "nothing"


def labelled_by(node):
    names = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(k).get_name() for k in range(relation.get_n_targets())]
    return names


def text_of(node):
    if "Text" not in node.get_interfaces():
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True, timeout=10)


class FocusLog:
    """The objects that reported gaining the focus, in order, as a screen reader hears them."""

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self.on_event)
        self.listener.register("object:state-changed:focused")

    def on_event(self, event):
        if event.detail1 == 1:
            self.events.append((role(event.source), event.source.get_name()))

    def last(self, expected=None):
        """The latest focus event, once it is the expected one or the time-out has passed."""
        end = time.monotonic() + (TIMEOUT if expected else 0.3)
        while True:
            pump(0.1)
            latest = self.events[-1] if self.events else None
            if latest == expected or time.monotonic() >= end:
                return latest


def expect_focus(focus, expected, when):
    got = focus.last(expected)
    check(got == expected, f"{when} the focus is reported on {got}, not {expected}")


def application():
    desktop = Atspi.get_desktop(0)
    for app in children(desktop):
        if app.get_name() == "Mosaica":
            return app
    return None


def main_window(app):
    return next((w for w in children(app) if role(w) == "frame" and "Mosaica" in w.get_name()),
                None)


def window_named(app, name):
    return next((w for w in children(app) if w.get_name() == name and "showing" in states(w)),
                None)


def cell_list(window):
    return find(window, "list", "Design area")


def check_main_window(window):
    check("active" in states(window), f"the main window is not active: {sorted(states(window))}")
    pane = find(window, "panel", "Design")
    check(pane is not None, "no panel named Design holds the toolbar and the cells")
    # Nothing in the window but its menus is nameless furniture.
    for node in walk(window):
        if role(node) in ("filler", "frame") and node != window:
            check(False, f"{describe(node)} in the main window is nameless decoration")
    cells = cell_list(window)
    if not check(cells is not None, "no list of cells named Design area"):
        return
    items = children(cells)
    check(len(items) == 1 and items[0].get_name() == "Frame 1",
          f"the cells at start: {[describe(i) for i in items]}")
    tutorial = text_of(items[0]) if items else None
    check(tutorial is not None and "A Quick Tutorial" in tutorial,
          f"cell 0's tutorial text is not readable: {tutorial!r}")
    check("selected" in states(items[0]) and "focused" in states(items[0]),
          f"cell 0 at start: {sorted(states(items[0]))}")
    for name in ("Create Horizontal Split (Row)", "Create Vertical Split (Column)", "Clear All"):
        check(find(window, "push button", name) is not None, f"no button {name}")
    check(find(window, "check box", "Borders") is not None, "no check box Borders")


def check_properties(app, focus):
    dialog = wait_for("the Properties dialog", lambda: window_named(app, "Properties"))
    if not dialog:
        return
    check(role(dialog) == "dialog", f"the Properties window is a {role(dialog)}")
    wait_for("the dialog to be active", lambda: "active" in states(dialog))
    entries = [n for n in walk(dialog) if role(n) == "text" and "editable" in states(n)]
    names = [n.get_name() for n in entries
             if n.get_parent() is not None and role(n.get_parent()) != "combo box"]
    check(names == ["URL", "Frame Name", "Margin Width", "Margin Height"],
          f"the text boxes read as {names}")
    combos = [n for n in walk(dialog) if role(n) == "combo box"]
    labels = [labelled_by(c) for c in combos]
    check(labels == [["Scroll Bar"], ["Frame Border"]], f"the lists are labelled {labels}")
    for name in ("Fixed Width", "Fixed Height", "No-resize"):
        check(find(dialog, "check box", name) is not None, f"no check box {name}")
    for name in ("Browse", "OK Save", "Cancel"):
        check(find(dialog, "push button", name) is not None, f"no button {name}")
    expect_focus(focus, ("text", "URL"), "when the dialog opens")

    # Name the frame: Tab past Browse into Frame Name, type, and OK Save with Enter.
    key("Tab", "Tab")
    expect_focus(focus, ("text", "Frame Name"), "after two Tabs")
    subprocess.run(["xdotool", "type", "--delay", "50", "menu"], check=True, timeout=10)
    key("Return")
    wait_for("the dialog to close", lambda: "showing" not in states(dialog))


def run(program, work):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    env.pop("QT_QPA_PLATFORM", None)
    log = open(os.path.join(work, "designer.log"), "w")
    designer = subprocess.Popen([program, "-platform", "xcb"], env=env, stdout=log, stderr=log,
                                cwd=work)
    try:
        app = wait_for("the designer on the accessibility bus", application, 30)
        if not app:
            return
        window = wait_for("the main window", lambda: main_window(app))
        if not window:
            return
        wait_for("the main window to take the keyboard", lambda: "active" in states(window))
        focus = FocusLog()
        check_main_window(window)

        # Ctrl+C splits into columns; the list grows and the new cell is selected.
        key("ctrl+c")
        cells = cell_list(window)
        wait_for("two cells, the new one selected", lambda: cells.get_child_count() == 2 and [
            c.get_name() for c in children(cells) if "selected" in states(c)] == ["Frame 2"])
        selected = [c.get_name() for c in children(cells) if "selected" in states(c)]
        check(selected == ["Frame 2"], f"after the split the selected cells are {selected}")

        # Tab to the Borders box and back: the reader ends on the selected cell, not the pane.
        key("Tab")
        expect_focus(focus, ("check box", "Borders"), "after Tab")
        key("shift+Tab")
        expect_focus(focus, ("list item", "Frame 2"), "back in the design area")
        key("Left")
        expect_focus(focus, ("list item", "Frame 1"), "after Left")

        key("Return")
        check_properties(app, focus)
        wait_for("the main window to take the keyboard back", lambda: "active" in states(window))
        wait_for("the frame's new name", lambda: children(cells)[0].get_name() == "menu")
        names = [c.get_name() for c in children(cells)]
        check(names == ["menu", "Frame 2"], f"after OK Save the cells read as {names}")
        expect_focus(focus, ("list item", "menu"), "after the dialog")

        key("F5")
        preview = wait_for("the Preview window", lambda: window_named(app, "Preview"))
        if preview:
            check(role(preview) == "frame", f"the Preview window is a {role(preview)}")
            combo = find(preview, "combo box")
            check(combo is not None and labelled_by(combo) == ["Window size:"],
                  f"the preview's window size list is labelled {labelled_by(combo) if combo else None}")
    finally:
        designer.kill()
        designer.wait(10)
        log.close()


def main():
    program, work = sys.argv[1], sys.argv[2]
    Atspi.init()
    run(program, work)
    if failures:
        print(f"{len(failures)} check(s) failed; the designer's output follows")
        return 1
    print("screen reader checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
