#!/usr/bin/python3
"""The editor as a screen reader sees it, through AT-SPI: run inside a private D-Bus
session (dbus-run-session) on the X server in $DISPLAY. One scenario per call:
    a11y_e2e.py SCENARIO EDITOR_BINARY
"tree" walks the accessible tree of the three pages (roles, names, states, values), works a
check box, a field and "OK" through their interfaces and follows the focus as Tab moves it;
"text" and "text_at_scale_2" read a field's text by its pieces, set and read its selection,
check where its characters stand and that each change is told as exactly what changed;
"refused_bus" starts the editor with a session bus that does not answer, where it must work
as without one, silently.
"""
import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import editor_e2e  # noqa: E402
from editor_e2e import (DATA, Editor, Failure, eventually, expect, expect_end,  # noqa: E402
                        read_from_home, run, sample)

Role = Atspi.Role
State = Atspi.StateType
APP = "vimborc-editor"


def app_named(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        child = desktop.get_child_at_index(i)
        if child is not None and child.get_name() == name:
            return child
    return None


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def descendants(node, role):
    found = []
    stack = [node]
    while stack:
        current = stack.pop(0)
        if current.get_role() == role:
            found.append(current)
        stack[0:0] = children(current)
    return found


def has(node, state):
    return node.get_state_set().contains(state)


def text_of(entry):
    return Atspi.Text.get_text(entry, 0, -1)


def selected_item(combo):
    if Atspi.Selection.get_n_selected_children(combo) == 0:
        return None
    return Atspi.Selection.get_selected_child(combo, 0).get_name()


def spin(seconds):
    """Lets GLib deliver what the bus brought, for up to `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)


# What each page shows for data/sample.vimborc, in reading order.
HARDWARE = [
    (Role.ENTRY, "RAM (MB) emulated", "32"),
    (Role.ENTRY, "Drive A dev/image path", "/dev/fd0"),
    (Role.COMBO_BOX, "Drive A Type", '3.5" 1.44 MB'),
    (Role.CHECK_BOX, "Inserted", True),
    (Role.ENTRY, "Drive B dev/image path", "b.img"),
    (Role.COMBO_BOX, "Drive B Type", '3.5" 720 KB'),
    (Role.CHECK_BOX, "Inserted", False),
    (Role.ENTRY, "Drive C file path", "c.img"),
    (Role.COMBO_BOX, "Drive C size", " 30 MB"),
    (Role.ENTRY, "CD-ROM DEV path", "/dev/cdrom"),
    (Role.CHECK_BOX, "Inserted", True),
    (Role.COMBO_BOX, "Boot Unit", "C: Hard Drive"),
]
SYSTEM = [
    (Role.ENTRY, "Log file path", "emu.log"),
    (Role.ENTRY, "IPS", "1000000"),
    (Role.ENTRY, "VGA Update Interval", "300000"),
    (Role.ENTRY, "Keyboard Serial Delay", "250"),
    (Role.ENTRY, "Floppy Delay", "500"),
]
ADVANCED = [
    (Role.ENTRY, "VGA ROM path", "vgabios.bin"),
    (Role.ENTRY, "BIOS ROM path", "bios.bin"),
    (Role.ENTRY, "BIOS ROM addr", "0xf0000"),
]
CONTROLS = (Role.ENTRY, Role.COMBO_BOX, Role.CHECK_BOX)


def value_of(control):
    role = control.get_role()
    if role == Role.ENTRY:
        return text_of(control)
    if role == Role.COMBO_BOX:
        return selected_item(control)
    return has(control, State.CHECKED)


def controls_of(tab):
    found = []
    stack = [tab]
    while stack:
        current = stack.pop(0)
        if current.get_role() in CONTROLS:
            found.append(current)
        else:
            stack[0:0] = children(current)
    return found


def expect_page(tab, expected):
    seen = [(c.get_role(), c.get_name(), value_of(c)) for c in controls_of(tab)]
    expect(f"the controls of {tab.get_name()!r}", seen, expected)


def tree(editor):
    sample(editor, editor.home)
    editor.open()
    app = eventually(lambda: app_named(APP), "the editor on the accessibility bus")
    frames = children(app)
    expect("the windows", [(f.get_role(), f.get_name()) for f in frames],
           [(Role.FRAME, ".vimborc editor")])
    frame = frames[0]
    eventually(lambda: has(frame, State.ACTIVE) or None, "the frame active")

    lists = descendants(frame, Role.PAGE_TAB_LIST)
    expect("page tab lists", len(lists), 1)
    tabs = children(lists[0])
    expect("the tabs", [(t.get_role(), t.get_name(), has(t, State.SELECTED)) for t in tabs],
           [(Role.PAGE_TAB, "Hardware Settings", True), (Role.PAGE_TAB, "System Settings", False),
            (Role.PAGE_TAB, "Advanced Settings", False)])
    for tab, expected in zip(tabs, (HARDWARE, SYSTEM, ADVANCED)):
        expect_page(tab, expected)
    drive_a = controls_of(tabs[0])[2]
    menus = children(drive_a)
    expect("Drive A Type's menu", [(m.get_role(), has(m, State.SHOWING)) for m in menus],
           [(Role.MENU, False)])
    expect("the items of Drive A Type", [(i.get_role(), i.get_name()) for i in children(menus[0])],
           [(Role.MENU_ITEM, '3.5" 1.44 MB'), (Role.MENU_ITEM, '5.25" 1.2 MB'),
            (Role.MENU_ITEM, '3.5" 720 KB')])
    buttons = [b for b in descendants(frame, Role.PUSH_BUTTON)]
    expect("the buttons", [(b.get_name(), has(b, State.IS_DEFAULT)) for b in buttons],
           [("OK", True), ("Cancel", False)])
    expect("OK's description", buttons[0].get_description(), f"Saves to {editor.output}")
    # A path that names nothing has its reason as its description (b.img is not in HOME).
    drive_b_path = controls_of(tabs[0])[4]
    eventually(lambda: drive_b_path.get_description() == "no such file" or None,
               "Drive B's path described by its mark's reason")
    megs = controls_of(tabs[0])[0]
    expect("the focus at start", has(megs, State.FOCUSED), True)
    # The three boxes have one label; their descriptions say whose they are. A field is
    # labelled by the text beside it, which is the label for it.
    expect("the boxes' descriptions",
           [b.get_description() for b in controls_of(tabs[0]) if b.get_role() == Role.CHECK_BOX],
           ["Drive A inserted", "Drive B inserted", "CD-ROM inserted"])
    relations = {r.get_relation_type(): r.get_target(0) for r in megs.get_relation_set()}
    label = relations.get(Atspi.RelationType.LABELLED_BY)
    expect("the memory field's label", (label.get_role(), label.get_name()),
           (Role.LABEL, "RAM (MB) emulated"))
    expect("what the label is for",
           [r.get_target(0).get_name() for r in label.get_relation_set()
            if r.get_relation_type() == Atspi.RelationType.LABEL_FOR], ["RAM (MB) emulated"])

    # The focus followed as Tab moves it.
    focused = []
    listener = Atspi.EventListener.new(
        lambda event: focused.append(event.source.get_name()) if event.detail1 else None)
    listener.register("object:state-changed:focused")
    frame.get_name()  # a round trip: the editor has heard of the listener
    editor.key("Tab")
    deadline = time.monotonic() + editor_e2e.TIMEOUT
    while "Drive A dev/image path" not in focused and time.monotonic() < deadline:
        spin(0.1)
    expect("the names focused after Tab", focused, ["Drive A dev/image path"])
    listener.deregister("object:state-changed:focused")

    # The about box is an alert with its text and its button, which its action answers.
    editor.key("F1")
    alert = eventually(lambda: next((w for w in children(app) if w.get_role() == Role.ALERT), None),
                       "the about box on the accessibility bus")
    expect("the about box's name", alert.get_name(), "Information")
    texts = [label.get_name() for label in descendants(alert, Role.LABEL)]
    expect("the about box's text", any("Tarnell" in text for text in texts), True)
    answer = descendants(alert, Role.PUSH_BUTTON)
    expect("the about box's buttons", [b.get_name() for b in answer], ["I agree"])
    Atspi.Action.do_action(answer[0], 0)
    # A window going away may be gone between the count of the windows and their reading.
    eventually(lambda: all(w is not None and w.get_role() != Role.ALERT for w in children(app))
               or None, "the about box gone")

    # A box ticked by its action, a field written through its text, a page turned and
    # "OK" pressed by its action.
    drive_b_box = controls_of(tabs[0])[6]
    expect("the box's action", Atspi.Action.get_localized_name(drive_b_box, 0), "toggle")
    Atspi.Action.do_action(drive_b_box, 0)
    eventually(lambda: has(drive_b_box, State.CHECKED) or None, "drive B's box ticked")
    Atspi.EditableText.set_text_contents(megs, "64")
    eventually(lambda: text_of(megs) == "64" or None, "the memory field holding 64")
    # A tab clicked through its action shows its page and leaves the focus on the tab row,
    # as a click does.
    Atspi.Action.do_action(tabs[1], 0)
    eventually(lambda: has(tabs[1], State.SELECTED) or None, "the System page shown")
    expect("the focus after the tab's click", has(lists[0], State.FOCUSED), True)
    ok = buttons[0]
    expect("OK's action", Atspi.Action.get_localized_name(ok, 0), "press")
    Atspi.Action.do_action(ok, 0)
    expect_end(editor, 0, (DATA / "expected_a11y.vimborc").read_bytes(), read_from_home(editor))


def collect(kinds):
    """An AT-SPI listener that gathers the events of the kinds named, as (type, detail1,
    detail2, text) tuples; deregister it with .deregister()."""
    seen = []

    def heard(event):
        data = event.any_data if isinstance(event.any_data, str) else None
        seen.append((event.type, event.detail1, event.detail2, data))
    listener = Atspi.EventListener.new(heard)
    for kind in kinds:
        listener.register(kind)
    listener.seen = seen
    listener.kinds = kinds
    return listener


def heard_after(listener, condition, what):
    """Spins until the events gathered satisfy `condition`, then returns them."""
    deadline = time.monotonic() + editor_e2e.TIMEOUT
    while not condition(listener.seen):
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}: heard {listener.seen!r}")
        spin(0.05)
    return list(listener.seen)


# A value with characters of two bytes, two sentences and a word with an underscore.
VALUE = "Grüße, ünd. Öl_x"
# (granularity, offset) -> (string, start, end), counted in characters.
PIECES = [
    (Atspi.TextGranularity.CHAR, 2, ("ü", 2, 3)),
    (Atspi.TextGranularity.CHAR, 16, ("", 16, 16)),
    (Atspi.TextGranularity.WORD, 2, ("Grüße, ", 0, 7)),
    (Atspi.TextGranularity.WORD, 5, ("Grüße, ", 0, 7)),
    (Atspi.TextGranularity.WORD, 13, ("Öl_x", 12, 16)),
    (Atspi.TextGranularity.SENTENCE, 9, ("Grüße, ünd. ", 0, 12)),
    (Atspi.TextGranularity.SENTENCE, 12, ("Öl_x", 12, 16)),
    (Atspi.TextGranularity.LINE, 16, (VALUE, 0, 16)),
]


def text(editor):
    """The text interface of a field: its pieces, its selection, where its characters stand
    on the screen, and the changes a typist makes, each told as exactly what changed."""
    sample(editor, editor.home)
    editor.open()
    app = eventually(lambda: app_named(APP), "the editor on the accessibility bus")
    frame = children(app)[0]
    # A field wide enough to show the whole value.
    megs = controls_of(children(descendants(frame, Role.PAGE_TAB_LIST)[0])[0])[1]
    Atspi.Component.grab_focus(megs)
    eventually(lambda: has(megs, State.FOCUSED) or None, "drive A's field focused")
    Atspi.EditableText.set_text_contents(megs, VALUE)
    eventually(lambda: text_of(megs) == VALUE or None, "the field holding the value")
    expect("the characters", Atspi.Text.get_character_count(megs), 16)
    for granularity, offset, expected in PIECES:
        piece = Atspi.Text.get_string_at_offset(megs, offset, granularity)
        expect(f"the {granularity.value_nick} at {offset}",
               (piece.content, piece.start_offset, piece.end_offset), expected)

    # Where each character stands: left to right inside the field's box, in screen and
    # window coordinates alike.
    box = Atspi.Component.get_extents(megs, Atspi.CoordType.SCREEN)
    window_box = Atspi.Component.get_extents(megs, Atspi.CoordType.WINDOW)
    left = box.x
    for i in range(16):
        c = Atspi.Text.get_character_extents(megs, i, Atspi.CoordType.SCREEN)
        inside = (box.x <= c.x and c.x + c.width <= box.x + box.width and box.y <= c.y
                  and c.y + c.height <= box.y + box.height and c.width > 0 and c.height > 0)
        expect(f"character {i}'s box {c.x, c.y, c.width, c.height} inside "
               f"{box.x, box.y, box.width, box.height} and after {left}",
               inside and c.x >= left, True)
        left = c.x + c.width
        w = Atspi.Text.get_character_extents(megs, i, Atspi.CoordType.WINDOW)
        expect(f"character {i} in window coordinates", (c.x - w.x, c.y - w.y),
               (box.x - window_box.x, box.y - window_box.y))
        expect(f"the character at character {i}'s middle",
               Atspi.Text.get_offset_at_point(megs, c.x + c.width // 2, c.y + c.height // 2,
                                              Atspi.CoordType.SCREEN), i)
    whole = Atspi.Text.get_range_extents(megs, 0, 16, Atspi.CoordType.SCREEN)
    first = Atspi.Text.get_character_extents(megs, 0, Atspi.CoordType.SCREEN)
    expect("the whole text's box", (whole.x, whole.x + whole.width), (first.x, left))

    # The selection: set, read back, removed, added; the caret at its end. Typing then
    # replaces what was selected.
    heard = collect(["object:text-changed", "object:text-caret-moved",
                     "object:text-selection-changed"])
    frame.get_name()  # a round trip: the editor has heard of the listener
    expect("a selection set", Atspi.Text.set_selection(megs, 0, 1, 4), True)
    expect("the selection", Atspi.Text.get_selection(megs, 0).start_offset, 1)
    expect("the selection's end", Atspi.Text.get_selection(megs, 0).end_offset, 4)
    expect("the selections", Atspi.Text.get_n_selections(megs), 1)
    expect("the caret", Atspi.Text.get_caret_offset(megs), 4)
    expect("a selection removed", Atspi.Text.remove_selection(megs, 0), True)
    expect("the selections after", Atspi.Text.get_n_selections(megs), 0)
    expect("a selection added", Atspi.Text.add_selection(megs, 7, 10), True)
    expect("the selection added", Atspi.Text.get_selection(megs, 0).end_offset, 10)
    editor.key("Z")
    events = heard_after(heard, lambda seen: any(e[0].endswith(":insert:system") for e in seen),
                         "the typed character")
    expect("the field after typing over the selection", text_of(megs), "Grüße, Z. Öl_x")
    changes = [e for e in events if e[0].startswith("object:text-changed")]
    expect("the changes typing over a selection made", changes,
           [("object:text-changed:delete:system", 7, 3, "ünd"),
            ("object:text-changed:insert:system", 7, 1, "Z")])
    expect("the selection changes told", sum(e[0] == "object:text-selection-changed"
                                             for e in events) >= 2, True)
    expect("the last caret told", [e[1] for e in events if e[0] == "object:text-caret-moved"][-1], 8)

    # A character deleted in the middle: one removal of that character, and the caret.
    heard.seen.clear()
    Atspi.Text.set_caret_offset(megs, 2)
    editor.key("BackSpace")
    events = heard_after(heard, lambda seen: any(e[0].endswith(":delete:system") for e in seen),
                         "the deletion")
    expect("the changes of a deletion",
           [e for e in events if e[0].startswith("object:text-changed")],
           [("object:text-changed:delete:system", 1, 1, "r")])
    expect("the caret after the deletion",
           [e[1] for e in events if e[0] == "object:text-caret-moved"][-1], 1)
    for kind in heard.kinds:
        heard.deregister(kind)
    editor.key("Escape")
    expect_end(editor, 0, None, read_from_home(editor))


def text_at_scale_2(editor):
    editor.env["VIMBORC_SCALE"] = "2"
    editor.scale = 2
    text(editor)


def refused_bus(editor):
    """A session bus that is not there: the editor works as without one, and says nothing."""
    editor.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + str(editor.home / "no-bus")
    editor.env.pop("AT_SPI_BUS_ADDRESS", None)
    sample(editor, editor.home)
    editor.open()
    editor.key("Return")
    expect_end(editor, 0, (DATA / "expected_ok.vimborc").read_bytes(), read_from_home(editor))


SCENARIOS = {f.__name__: f for f in (tree, text, text_at_scale_2, refused_bus)}

if __name__ == "__main__":
    sys.exit(run(SCENARIOS, "a11y_e2e.py"))
