#pragma once
// ATK counts an entry's text in characters, where the widgets hold UTF-8 bytes.
#include <string>

#include <glib.h>

namespace kit::fltk::a11y {

inline gint CharacterCount(const std::string& text) {
  return static_cast<gint>(g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())));
}

}  // namespace kit::fltk::a11y
