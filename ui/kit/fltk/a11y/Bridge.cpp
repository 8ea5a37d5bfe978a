#include "Bridge.h"

#include <errno.h>

#include <map>
#include <string>

#include <FL/Fl.H>
#include <atk-bridge.h>
#include <atk/atk.h>

#include "BridgeStart.h"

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

// Keys are not offered to assistive programs for snooping.
guint AddKeyListener(AtkKeySnoopFunc, gpointer) { return 0; }
void RemoveKeyListener(guint) {}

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

// GLib's libraries report a bus that is missing or refuses on their own; a desktop
// without one is no fault of the editor's, so only their criticals are let through.
void Quiet(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if ((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) != 0)
    g_log_default_handler(domain, level, message, nullptr);
}

void Noop(FL_SOCKET, void*) {}

}  // namespace

Bridge::Bridge() : polled_(8) {}

// The bridge says nothing of a bus that refuses it: it then serves nothing, and waiting
// through it is waiting as FLTK alone would.
std::unique_ptr<Bridge> Bridge::Start() {
  if (current != nullptr || !BridgeWanted()) return nullptr;
  g_log_set_default_handler(Quiet, nullptr);
  std::unique_ptr<Bridge> bridge(new Bridge());
  current = bridge.get();
  InstallUtil();
  atk_bridge_adaptor_init(nullptr, nullptr);
  return bridge;
}

// The windows are closed by now, and their widgets gone.
Bridge::~Bridge() {
  tree_.Forget();
  atk_bridge_adaptor_cleanup();
  for (int fd : watched_) Fl::remove_fd(fd);
  current = nullptr;
}

AtkObject* Bridge::Root() const { return tree_.Root(); }

void Bridge::Wait() {
  GMainContext* context = g_main_context_default();
  tree_.Sync();
  if (g_main_context_acquire(context) == FALSE) {
    Fl::wait();
    tree_.Sync();
    return;
  }
  gint priority = 0;
  g_main_context_prepare(context, &priority);
  gint timeout = -1;
  gint count = 0;
  for (;;) {
    count = g_main_context_query(context, priority, &timeout, polled_.data(),
                                 static_cast<gint>(polled_.size()));
    if (count <= static_cast<gint>(polled_.size())) break;
    polled_.resize(static_cast<size_t>(count));
  }
  WatchDescriptors(count);
  if (timeout < 0)
    Fl::wait();
  else
    Fl::wait(timeout / 1000.0);
  tree_.Sync();
  for (gint i = 0; i < count; ++i) polled_[static_cast<size_t>(i)].revents = 0;
  g_poll(polled_.data(), static_cast<guint>(count), 0);
  if (g_main_context_check(context, priority, polled_.data(), count) != FALSE)
    g_main_context_dispatch(context);
  g_main_context_release(context);
}

// FLTK's wait returns when one of GLib's descriptors is ready; GLib reads it afterwards.
void Bridge::WatchDescriptors(int count) {
  for (int fd : watched_) Fl::remove_fd(fd);
  watched_.clear();
  for (int i = 0; i < count; ++i) {
    const GPollFD& polled = polled_[static_cast<size_t>(i)];
    int when = 0;
    if ((polled.events & G_IO_IN) != 0) when |= FL_READ;
    if ((polled.events & G_IO_OUT) != 0) when |= FL_WRITE;
    if ((polled.events & (G_IO_PRI | G_IO_ERR | G_IO_HUP)) != 0) when |= FL_EXCEPT;
    Fl::add_fd(polled.fd, when, Noop);
    watched_.push_back(polled.fd);
  }
}

}  // namespace kit::fltk::a11y
