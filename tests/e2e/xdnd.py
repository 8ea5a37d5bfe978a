"""A drag source that speaks the X drag-and-drop protocol (version 5) to one window, as a
file manager does when the user drops a file on it: XdndEnter, XdndPosition until the
target answers with XdndStatus, XdndDrop, then the data on the target's selection request,
and XdndFinished. Every wait has a deadline. Or one that vanishes mid-drag."""
import time

from Xlib import X, Xatom, display, protocol

TIMEOUT = 10.0


class DropFailure(Exception):
    pass


class Source:
    def __init__(self):
        self.screen = display.Display()
        self.root = self.screen.screen().root
        self.window = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                              event_mask=X.PropertyChangeMask)
        self.atom = self.screen.intern_atom

    def close(self):
        self.window.destroy()
        self.screen.close()

    def send(self, target, kind, data):
        message = protocol.event.ClientMessage(window=target, client_type=self.atom(kind),
                                               data=(32, data))
        target.send_event(message, event_mask=X.NoEventMask)
        self.screen.flush()

    def next_event(self, deadline):
        while not self.screen.pending_events():
            if time.monotonic() > deadline:
                raise DropFailure("the target stopped answering")
            time.sleep(0.01)
        return self.screen.next_event()

    def answer(self, request, data):
        """Writes the dragged data in the form asked for, or refuses an unknown form."""
        prop = request.property
        if request.target in data:
            request.requestor.change_property(prop, request.target, 8, data[request.target])
        else:
            prop = X.NONE
        notify = protocol.event.SelectionNotify(
            time=request.time, requestor=request.requestor, selection=request.selection,
            target=request.target, property=prop)
        request.requestor.send_event(notify)
        self.screen.flush()

    def drop(self, window_id, x, y, data):
        """Drags `data` ({type name: bytes}, in the order offered) onto (x, y) of the
        window and drops it there. Returns (accepted, [type names the target asked for])."""
        target = self.screen.create_resource_object("window", int(window_id))
        aware = target.get_full_property(self.atom("XdndAware"), Xatom.ATOM)
        if aware is None:
            raise DropFailure("the window takes no drops")
        version = min(5, aware.value[0])
        offered = {self.atom(name): payload for name, payload in data.items()}
        types = list(offered)
        self.window.set_selection_owner(self.atom("XdndSelection"), X.CurrentTime)
        if len(types) > 3:
            self.window.change_property(self.atom("XdndTypeList"), Xatom.ATOM, 32, types)
        self.send(target, "XdndEnter",
                  [self.window.id, (version << 24) | (len(types) > 3)] + (types + [0] * 3)[:3])
        spot = self.root.translate_coords(target, x, y)
        self.send(target, "XdndPosition", [self.window.id, 0, (spot.x << 16) | spot.y,
                                           X.CurrentTime, self.atom("XdndActionCopy")])
        deadline = time.monotonic() + TIMEOUT
        accepted = None
        while accepted is None:
            event = self.next_event(deadline)
            if event.type == X.ClientMessage and event.client_type == self.atom("XdndStatus"):
                accepted = bool(event.data[1][1] & 1)
            elif event.type == X.SelectionRequest:
                self.answer(event, offered)
        if not accepted:
            self.send(target, "XdndLeave", [self.window.id, 0, 0, 0, 0])
            return False, []
        self.send(target, "XdndDrop", [self.window.id, 0, X.CurrentTime, 0, 0])
        asked = []
        while True:
            event = self.next_event(deadline)
            if event.type == X.SelectionRequest:
                asked.append(self.screen.get_atom_name(event.target))
                self.answer(event, offered)
            elif event.type == X.ClientMessage and \
                    event.client_type == self.atom("XdndFinished"):
                return True, asked


    def vanish(self, window_id, x, y, types):
        """A drag of `types` (more than three, so the target reads their list from the
        source's window) over (x, y) from a source whose window is gone by the time the
        target handles it, as when the source crashes mid-drag: every request the target
        makes about that window finds none."""
        target = self.screen.create_resource_object("window", int(window_id))
        listed = [self.atom(name) for name in types]
        spot = self.root.translate_coords(target, x, y)
        gone = self.window.id
        self.window.destroy()
        self.screen.sync()
        self.send(target, "XdndEnter", [gone, (5 << 24) | 1] + listed[:3])
        self.send(target, "XdndPosition", [gone, 0, (spot.x << 16) | spot.y, X.CurrentTime,
                                           self.atom("XdndActionCopy")])


def vanish(window_id, x, y, types):
    source = Source()
    try:
        source.vanish(window_id, x, y, types)
    finally:
        source.screen.close()


def drop(window_id, x, y, data):
    source = Source()
    try:
        return source.drop(window_id, x, y, data)
    finally:
        source.close()
