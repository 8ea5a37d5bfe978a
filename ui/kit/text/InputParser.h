#pragma once
// The bytes a terminal sends, read as keys, characters, mouse reports and pastes. Every
// escape sequence (CSI and SS3, with parameters and modifiers, as the common terminals
// and terminal multiplexers send them) is taken as one unit: one the editor knows becomes
// a key, any other is dropped whole, so that no byte of it is typed into a field. The
// sequences the terminal's own description lists (Describe) are read first, as it names
// them; the built-in forms read the rest.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit::text {

enum class KeyName {
  kUp,
  kDown,
  kRight,
  kLeft,
  kHome,
  kEnd,
  kInsert,
  kDelete,
  kPageUp,
  kPageDown,
  kBackTab,
  kKeypadEnter,
  kF1,  // and on to kF1 + 19, F20
};

constexpr KeyName FunctionKey(int number) {
  return static_cast<KeyName>(static_cast<int>(KeyName::kF1) + number - 1);
}

// Modifier bits, as the terminals encode them (their parameter less one).
enum Modifier : unsigned { kShift = 1, kAlt = 2, kCtrl = 4 };

struct Input {
  enum class Type { kChar, kKey, kMouse, kPaste };
  Type type = Type::kChar;
  char32_t code = 0;       // kChar: the character, or a control character
  KeyName key = KeyName::kUp;  // kKey
  unsigned modifiers = 0;  // kKey: Modifier bits
  // kMouse: a press; `button` 1 to 3 from the primary one, 4 and 5 the wheel up and down.
  int button = 0;
  int row = 0;
  int col = 0;
  std::string text;  // kPaste: what was pasted, as it came
};

// A key's sequence as a terminal's description lists it.
struct DescribedKey {
  std::string bytes;  // starts with Escape
  KeyName key = KeyName::kUp;
  unsigned modifiers = 0;
};

class InputParser {
 public:
  // The terminal's own sequences, read before the built-in forms.
  void Describe(std::vector<DescribedKey> keys) { described_ = std::move(keys); }
  // The terminal sends its characters in the locale's character set (LC_CTYPE), not in
  // UTF-8: each is read by the C library's conversion, and pastes come as UTF-8 too.
  void ReadLocaleCharset(bool on) { locale_charset_ = on; }

  // How long to wait for more bytes before Flush: a lone Escape is a key once nothing
  // follows at once; a started sequence gets longer (a slow link may split it); a paste
  // whose end marker does not come ends after a quiet time.
  enum class Wait { kNone, kEscape, kSequence, kPaste };
  static constexpr int kEscapeMs = 50;
  static constexpr int kSequenceMs = 500;
  static constexpr int kPasteMs = 1000;
  // A paste ends at this size whatever follows; the rest up to its end marker is dropped.
  static constexpr size_t kPasteLimit = size_t{1} << 20;

  void Feed(std::string_view bytes);
  // The next whole input, if the bytes fed hold one.
  std::optional<Input> Next();
  // What the bytes kept need to become whole; kNone when nothing is kept.
  Wait Waiting() const;
  // How long Waiting asks to wait, in milliseconds; -1 when nothing is kept.
  int Patience() const;
  // Nothing more came: a lone Escape is a key, a started sequence or character is dropped,
  // and a paste ends with what came.
  void Flush();

 private:
  enum class Step { kDone, kMore };
  Step ParseOne(std::optional<Input>& out);
  Step ParseEscape(std::optional<Input>& out);
  // A described sequence at `start` of what is kept: kDone with it taken, kMore while
  // the bytes kept could still become one, nothing when none can.
  std::optional<Step> ParseDescribed(size_t start, unsigned alt, std::optional<Input>& out);
  Step ParseCsi(size_t start, unsigned alt, std::optional<Input>& out);
  Step ParseSs3(size_t start, unsigned alt, std::optional<Input>& out);
  Step More();
  size_t CharLength(size_t offset) const;
  // The character at the start of `bytes` in the locale's character set and its length,
  // 0 while it is not whole; the length is 1 and the character 0 for an invalid byte.
  static std::pair<char32_t, size_t> LocaleChar(std::string_view bytes);
  bool PasteMore();
  void AddToPaste(std::string_view bytes);
  std::optional<Input> TakePaste();
  void Consume(size_t count);
  std::string_view Rest() const { return std::string_view(bytes_).substr(at_); }

  std::vector<DescribedKey> described_;
  bool locale_charset_ = false;
  std::string bytes_;  // fed and not yet taken, from `at_`
  size_t at_ = 0;
  bool flushing_ = false;
  bool skipping_ = false;  // inside a sequence too long for any key, dropped to its end
  bool pasting_ = false;
  bool paste_overflow_ = false;  // the paste reached its limit: drop to its end
  std::string paste_;
  bool paste_ready_ = false;     // `paste_` is whole and waits to be taken
};

}  // namespace kit::text
