#include "ui/kit/fltk/a11y/Bridge.h"

#include <errno.h>

#include <algorithm>

#include <map>
#include <string>

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <atk-bridge.h>
#include <atk/atk.h>
#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include "ui/kit/fltk/a11y/BridgeStart.h"

namespace kit::fltk::a11y {
namespace {

Bridge* current = nullptr;  // while a bridge is started

// The bridge hears the objects' signals through emission hooks, as ATK's own toolkits give
// them: an event type "Toolkit:Type:signal[:detail]" names the type and the signal.
guint AddListener(GSignalEmissionHook listener, const gchar* event_type) {
  if (current == nullptr) return 0;
  gchar** parts = g_strsplit(event_type, ":", 4);
  guint id = 0;
  if (g_strv_length(parts) >= 3) {
    const GType type = g_type_from_name(parts[1]);
    if (type != 0) {
      // An interface's signals exist once its default table does, a class's with the class.
      if (G_TYPE_IS_INTERFACE(type))
        g_type_default_interface_ref(type);
      else
        g_type_class_ref(type);
      const guint signal = g_signal_lookup(parts[2], type);
      const GQuark detail = parts[3] != nullptr ? g_quark_from_string(parts[3]) : 0;
      if (signal != 0) {
        static guint last = 0;
        id = ++last;
        current->Hooks()[id] = {signal,
                                g_signal_add_emission_hook(signal, detail, listener, nullptr, nullptr)};
      }
    }
  }
  g_strfreev(parts);
  return id;
}

void RemoveListener(guint id) {
  if (current == nullptr) return;
  const auto found = current->Hooks().find(id);
  if (found == current->Hooks().end()) return;
  g_signal_remove_emission_hook(found->second.signal, found->second.id);
  current->Hooks().erase(found);
}

// The screen reader hears each key before the window acts on it (Bridge::Snoop).
guint AddKeyListener(AtkKeySnoopFunc listener, gpointer data) {
  if (current == nullptr) return 0;
  static guint last = 0;
  current->KeyListeners()[++last] = {listener, data};
  return last;
}

void RemoveKeyListener(guint id) {
  if (current != nullptr) current->KeyListeners().erase(id);
}

AtkObject* GetRoot() { return current != nullptr ? current->Root() : nullptr; }
const gchar* ToolkitName() { return "FLTK"; }
const gchar* ToolkitVersion() { return "1.3"; }

void InstallUtil() {
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->add_global_event_listener = AddListener;
  util->remove_global_event_listener = RemoveListener;
  util->add_key_event_listener = AddKeyListener;
  util->remove_key_event_listener = RemoveKeyListener;
  util->get_root = GetRoot;
  util->get_toolkit_name = ToolkitName;
  util->get_toolkit_version = ToolkitVersion;
}

// The bridge's libraries report a bus that is missing or refuses on their own; a desktop
// without one is no fault of the editor's, so only their criticals are let through. Other
// libraries' messages are left as they are.
void Quiet(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if ((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) != 0)
    g_log_default_handler(domain, level, message, nullptr);
}

constexpr const char* kBridgeDomains[] = {"atk-bridge", "dbind", "Atk"};

// The bridge registers the application with the registry and then asks it which events
// assistive programs listen to, each an exchange of its own, and drops every event it is
// told until the second is answered: a window shown meanwhile would be announced to no one.
// Two calls of our own to the registry on the same connection, each answered after the
// exchange before it and with the bridge's answers dispatched in between, wait for both.
void AwaitRegistration() {
  DBusConnection* bus = atspi_get_a11y_bus();
  if (bus == nullptr) return;
  for (int exchange = 0; exchange < 2; ++exchange) {
    DBusMessage* ping = dbus_message_new_method_call(
        "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.freedesktop.DBus.Peer", "Ping");
    if (ping == nullptr) return;
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, ping, 1000, nullptr);
    dbus_message_unref(ping);
    if (reply == nullptr) return;
    dbus_message_unref(reply);
    while (g_main_context_iteration(nullptr, FALSE) != FALSE) {
    }
  }
}

void QuietTheBridge() {
  const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL |
                                                  G_LOG_FLAG_RECURSION);
  for (const char* domain : kBridgeDomains) g_log_set_handler(domain, levels, Quiet, nullptr);
}

}  // namespace

Bridge::Bridge() : polled_(8) {}

// The bridge says nothing of a bus that refuses it: it then serves nothing, and the loop
// waits as FLTK alone would.
std::unique_ptr<Bridge> Bridge::Start() {
  if (current != nullptr || !BridgeWanted()) return nullptr;
  QuietTheBridge();
  std::unique_ptr<Bridge> bridge(new Bridge());
  current = bridge.get();
  InstallUtil();
  atk_bridge_adaptor_init(nullptr, nullptr);
  AwaitRegistration();
  Fl::add_check(Check, bridge.get());
  Fl::add_system_handler(SystemEvent, bridge.get());
  bridge->Serve();
  return bridge;
}

// The windows are closed by now, and their widgets gone; the program is ending. The AT-SPI
// bridge is left to end with it: the registry drops the application when its bus
// connection closes, and the bridge's own clean-up reads memory it has just freed in
// newer releases (at-spi2-core 2.56), which crashes the program at exit.
Bridge::~Bridge() {
  Fl::remove_check(Check, this);
  Fl::remove_system_handler(SystemEvent);
  Fl::remove_timeout(TimedOut, this);
  tree_.Forget();
  for (const auto& [fd, when] : watched_) Fl::remove_fd(fd);
  current = nullptr;
}

AtkObject* Bridge::Root() const { return tree_.Root(); }

void Bridge::Wait() { Fl::wait(); }

void Bridge::Serve() {
  if (serving_) return;
  tree_.Sync();
  GMainContext* context = g_main_context_default();
  if (g_main_context_acquire(context) == FALSE) return;
  serving_ = true;
  gint priority = 0;
  gint timeout = -1;
  gint count = 0;
  for (int round = 0; round < 2; ++round) {
    g_main_context_prepare(context, &priority);
    for (;;) {
      count = g_main_context_query(context, priority, &timeout, polled_.data(),
                                   static_cast<gint>(polled_.size()));
      if (count <= static_cast<gint>(polled_.size())) break;
      polled_.resize(static_cast<size_t>(count));
    }
    if (round == 1) break;  // the second round only asks what to wait for
    for (gint i = 0; i < count; ++i) polled_[static_cast<size_t>(i)].revents = 0;
    g_poll(polled_.data(), static_cast<guint>(count), 0);
    if (g_main_context_check(context, priority, polled_.data(), count) != FALSE)
      g_main_context_dispatch(context);
  }
  g_main_context_release(context);
  serving_ = false;
  Watch(polled_, count);
  Time(timeout);
}

// FLTK calls Ready when one of GLib's descriptors is ready, in whichever loop it waits.
void Bridge::Watch(const std::vector<GPollFD>& polled, gint count) {
  std::vector<std::pair<int, int>> wanted;
  for (gint i = 0; i < count; ++i) {
    const GPollFD& one = polled[static_cast<size_t>(i)];
    int when = 0;
    if ((one.events & G_IO_IN) != 0) when |= FL_READ;
    if ((one.events & G_IO_OUT) != 0) when |= FL_WRITE;
    if ((one.events & (G_IO_PRI | G_IO_ERR | G_IO_HUP)) != 0) when |= FL_EXCEPT;
    wanted.emplace_back(one.fd, when);
  }
  if (wanted == watched_) return;
  for (const auto& [fd, when] : watched_) Fl::remove_fd(fd);
  watched_ = std::move(wanted);
  for (const auto& [fd, when] : watched_) Fl::add_fd(fd, when, Ready, this);
}

void Bridge::Time(gint timeout) {
  Fl::remove_timeout(TimedOut, this);
  if (timeout >= 0) Fl::add_timeout(timeout / 1000.0, TimedOut, this);
}

// Each wait of FLTK's loops first lets the bridge announce what changed and answer what
// is ready.
void Bridge::Check(void* bridge) { static_cast<Bridge*>(bridge)->Serve(); }

void Bridge::Ready(int, void* bridge) { static_cast<Bridge*>(bridge)->Serve(); }

void Bridge::TimedOut(void* bridge) { static_cast<Bridge*>(bridge)->Serve(); }

namespace {

// A window has the keyboard from its focus-in to its focus-out; a menu's grab of the
// keyboard leaves it there, as it leaves it for the user.
void NoteFocus(const XEvent& event) {
  const XFocusChangeEvent& change = event.xfocus;
  if (change.mode == NotifyGrab || change.mode == NotifyUngrab || change.detail == NotifyInferior ||
      change.detail == NotifyPointer)
    return;
  Fl_Window* window = fl_find(change.window);
  if (event.type == FocusIn)
    NoteKeyboardWindow(window);
  else if (window != nullptr)
    NoteKeyboardWindow(nullptr);
}

}  // namespace

int Bridge::SystemEvent(void* x_event, void* bridge) {
  const auto& event = *static_cast<const XEvent*>(x_event);
  if (event.type == FocusIn || event.type == FocusOut) NoteFocus(event);
  return static_cast<Bridge*>(bridge)->Snoop(x_event) ? 1 : 0;
}

// A key as the screen reader's listeners expect it: the X key symbol with the modifiers
// applied, the text it types, the key's code and the X server's time.
bool Bridge::Snoop(const void* x_event) {
  const auto& event = *static_cast<const XEvent*>(x_event);
  if ((event.type != KeyPress && event.type != KeyRelease) || key_listeners_.empty())
    return false;
  XKeyEvent key = event.xkey;
  char text[32] = {};
  KeySym symbol = NoSymbol;
  const int length = XLookupString(&key, text, sizeof text - 1, &symbol, nullptr);
  text[std::max(length, 0)] = '\0';
  // The text of a key that types a visible character, or with Ctrl held; else its name,
  // which is what a screen reader echoes.
  const bool typed = length > 0 && ((key.state & ControlMask) != 0 ||
                                    g_unichar_isgraph(g_utf8_get_char_validated(text, length)));
  const char* name = XKeysymToString(symbol);
  AtkKeyEventStruct atk{};
  atk.type = event.type == KeyPress ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
  atk.state = key.state;
  atk.keyval = static_cast<guint>(symbol);
  atk.length = std::max(length, 0);
  atk.string = typed || name == nullptr ? text : const_cast<gchar*>(name);
  atk.keycode = static_cast<guint16>(key.keycode);
  atk.timestamp = static_cast<guint32>(key.time);
  // The listeners may ask about the focused control while they decide.
  tree_.Sync();
  const std::map<guint, KeyListener> listeners = key_listeners_;
  bool taken = false;
  for (const auto& [id, one] : listeners)
    if (one.listener(&atk, one.data) != 0) taken = true;
  return taken;
}

}  // namespace kit::fltk::a11y
