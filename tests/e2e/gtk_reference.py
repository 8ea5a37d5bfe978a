#!/usr/bin/python3
"""A small GTK 3 window with the same kinds of controls as the editor's first page, for
comparing what a screen reader says of each: a tab row, labelled entries, a combo box, a
check box (more with the descriptions given as arguments), a default "OK" and "Cancel", and on F1 a modal message box. "OK" and "Cancel"
end it."""
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

TITLE = "GTK reference"
TYPES = ['3.5" 1.44 MB', '5.25" 1.2 MB', '3.5" 720 KB']


def labelled(grid, row, text, control):
    label = Gtk.Label(label=text, xalign=0)
    label.set_mnemonic_widget(control)
    grid.attach(label, 0, row, 1, 1)
    grid.attach(control, 1, row, 1, 1)


def entry(value):
    field = Gtk.Entry()
    field.set_text(value)
    return field


def first_page():
    grid = Gtk.Grid(row_spacing=6, column_spacing=12, margin=10)
    labelled(grid, 0, "RAM (MB) emulated", entry("32"))
    labelled(grid, 1, "Drive A dev/image path", entry("/dev/fd0"))
    kinds = Gtk.ComboBoxText()
    for kind in TYPES:
        kinds.append_text(kind)
    kinds.set_active(0)
    labelled(grid, 2, "Drive A Type", kinds)
    # Their owners in the tooltips, which are the check boxes' descriptions, as the editor's
    # are: the descriptions are the arguments, one check box "Inserted" each.
    for row, description in enumerate(sys.argv[1:] or ["Drive A inserted"]):
        inserted = Gtk.CheckButton(label="Inserted", active=True, tooltip_text=description)
        grid.attach(inserted, 2, 2 + row, 1, 1)
    return grid


def second_page():
    grid = Gtk.Grid(row_spacing=6, column_spacing=12, margin=10)
    labelled(grid, 0, "Log file path", entry("emu.log"))
    labelled(grid, 1, "IPS", entry("1000000"))
    return grid


def about(window):
    box = Gtk.MessageDialog(transient_for=window, modal=True, text="A reference window.")
    box.add_button("I agree", Gtk.ResponseType.OK)
    box.run()
    box.destroy()


def main():
    window = Gtk.Window(title=TITLE)
    outer = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=6, margin=5)
    tabs = Gtk.Notebook()
    tabs.append_page(first_page(), Gtk.Label(label="Hardware Settings"))
    tabs.append_page(second_page(), Gtk.Label(label="System Settings"))
    outer.pack_start(tabs, True, True, 0)
    buttons = Gtk.Box(spacing=6)
    ok = Gtk.Button(label="OK", can_default=True)
    cancel = Gtk.Button(label="Cancel")
    for button in (ok, cancel):
        button.connect("clicked", lambda _: Gtk.main_quit())
        buttons.pack_start(button, False, False, 0)
    outer.pack_start(buttons, False, False, 0)
    window.add(outer)
    window.set_default(ok)
    window.connect("destroy", Gtk.main_quit)
    window.connect("key-press-event",
                   lambda _, event: about(window) if event.keyval == 0xffbe else None)
    window.show_all()
    # The first entry has the focus at start, as the editor's first field does.
    grid = tabs.get_nth_page(0)
    grid.get_child_at(1, 0).grab_focus()
    Gtk.main()


if __name__ == "__main__":
    main()
