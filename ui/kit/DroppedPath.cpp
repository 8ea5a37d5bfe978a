#include "ui/kit/DroppedPath.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kit {
namespace {

// A byte no path should hold: C0 controls (line breaks and NUL among them) and DEL.
bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Equal but for the case of ASCII letters, as host names and schemes compare.
bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

// The payload's lines without their terminators, empty ones left out.
std::vector<std::string_view> Lines(std::string_view payload) {
  std::vector<std::string_view> lines;
  while (!payload.empty()) {
    const size_t end = std::min(payload.find('\n'), payload.size());
    std::string_view line = payload.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    payload.remove_prefix(std::min(end + 1, payload.size()));
  }
  return lines;
}

// The scheme of a URI ("file" of "file:///p"), or nothing when the text does not start
// with one: a letter, then letters, digits, '+', '-' or '.', then ':'.
std::optional<std::string_view> SchemeOf(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  if (std::isalpha(static_cast<unsigned char>(text[0])) == 0) return std::nullopt;
  const std::string_view scheme = text.substr(0, colon);
  const bool valid = std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
  });
  if (!valid) return std::nullopt;
  return scheme;
}

// The value of a hexadecimal digit, or -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text with its %XX escapes decoded; nothing when an escape is cut short or not hex.
std::optional<std::string> Unescaped(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

// The path of a "file:" URI: "file:///p", "file://host/p" for a local host, or "file:/p".
std::optional<std::string> FilePath(std::string_view uri, std::string_view hostname) {
  std::string_view rest = uri.substr(uri.find(':') + 1);
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    const size_t slash = std::min(rest.find('/'), rest.size());
    const std::string_view host = rest.substr(0, slash);
    const bool local = host.empty() || SameLetters(host, "localhost") ||
                       (!hostname.empty() && SameLetters(host, hostname));
    if (!local) return std::nullopt;
    rest.remove_prefix(slash);
  }
  if (rest.empty() || rest.front() != '/') return std::nullopt;
  return Unescaped(rest);
}

}  // namespace

std::optional<std::string> DroppedPath(std::string_view payload, std::string_view hostname) {
  const std::vector<std::string_view> lines = Lines(payload);
  const auto first = std::find_if(lines.begin(), lines.end(),
                                  [](std::string_view line) { return line.front() != '#'; });
  if (first == lines.end()) return std::nullopt;
  std::optional<std::string> path;
  if (const std::optional<std::string_view> scheme = SchemeOf(*first)) {
    if (SameLetters(*scheme, "file")) path = FilePath(*first, hostname);
  } else {
    path = std::string(*first);
  }
  if (!path || path->empty() || std::any_of(path->begin(), path->end(), IsControl))
    return std::nullopt;
  return path;
}

}  // namespace kit
