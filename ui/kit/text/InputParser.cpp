#include "ui/kit/text/InputParser.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <utility>
#include <vector>

#include "ui/kit/text/Utf8.h"

namespace kit::text {
namespace {

constexpr char kEsc = 0x1B;
constexpr std::string_view kPasteStart = "200";
constexpr std::string_view kPasteEnd = "\x1B[201~";
// No key's sequence is this long: a longer one is dropped up to its final byte.
constexpr size_t kLongestSequence = 64;

// The keys named by a CSI or SS3 sequence's final letter (ESC [ A, ESC O A, ESC [ 1 ; 5 A).
constexpr std::pair<char, KeyName> kLetterKeys[] = {
    {'A', KeyName::kUp},    {'B', KeyName::kDown},     {'C', KeyName::kRight},
    {'D', KeyName::kLeft},  {'H', KeyName::kHome},     {'F', KeyName::kEnd},
    {'P', FunctionKey(1)},  {'Q', FunctionKey(2)},     {'R', FunctionKey(3)},
    {'S', FunctionKey(4)},  {'Z', KeyName::kBackTab},  {'M', KeyName::kKeypadEnter},
};

// The keys named by a number before '~' (ESC [ 5 ~, ESC [ 5 ; 5 ~); 1, 4, 7 and 8 are
// Home and End as the console and the rxvt family send them.
constexpr std::pair<int, KeyName> kNumberKeys[] = {
    {1, KeyName::kHome},     {2, KeyName::kInsert},     {3, KeyName::kDelete},
    {4, KeyName::kEnd},      {5, KeyName::kPageUp},     {6, KeyName::kPageDown},
    {7, KeyName::kHome},     {8, KeyName::kEnd},        {11, FunctionKey(1)},
    {12, FunctionKey(2)},    {13, FunctionKey(3)},      {14, FunctionKey(4)},
    {15, FunctionKey(5)},    {17, FunctionKey(6)},      {18, FunctionKey(7)},
    {19, FunctionKey(8)},    {20, FunctionKey(9)},      {21, FunctionKey(10)},
    {23, FunctionKey(11)},   {24, FunctionKey(12)},     {25, FunctionKey(13)},
    {26, FunctionKey(14)},   {28, FunctionKey(15)},     {29, FunctionKey(16)},
    {31, FunctionKey(17)},   {32, FunctionKey(18)},     {33, FunctionKey(19)},
    {34, FunctionKey(20)},
};

// The rxvt family ends a modified key with a letter of its own instead of a parameter:
// ESC [ 5 ^ is Ctrl+PageUp, ESC [ a Shift+Up, ESC O a Ctrl+Up.
constexpr std::pair<char, unsigned> kRxvtEnds[] = {
    {'~', 0}, {'$', kShift}, {'^', kCtrl}, {'@', kCtrl | kShift}};
constexpr std::string_view kRxvtArrows = "abcd";  // Up, Down, Right, Left

// The numeric keypad in keypad-transmit mode (where the terminal does not send its
// characters anyway): ESC O p is 0, ESC O k is +.
constexpr std::string_view kKeypadFinals = "jklmnopqrstuvwxyX";
constexpr std::string_view kKeypadCharacters = "*+,-./0123456789=";

bool IsParameter(char c) { return c >= 0x30 && c <= 0x3F; }
bool IsIntermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinal(char c) { return c >= 0x40 && c <= 0x7E; }

Input KeyInput(KeyName key, unsigned modifiers) {
  Input input;
  input.type = Input::Type::kKey;
  input.key = key;
  input.modifiers = modifiers;
  return input;
}

Input CharInput(char32_t code) {
  Input input;
  input.code = code;
  return input;
}

// Numbers separated by ';'; empty when the parameters hold anything else (a private
// marker, sub-parameters), which no key the editor knows has.
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers(1, 0);
  for (char c : parameters) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 100000);
    } else {
      return {};
    }
  }
  return numbers;
}

// The modifier parameter is one more than the bits; 1 or nothing means none.
unsigned ModifiersOf(const std::vector<int>& numbers, size_t index) {
  if (numbers.size() <= index || numbers[index] < 2) return 0;
  return static_cast<unsigned>(numbers[index] - 1) & (kShift | kAlt | kCtrl);
}

std::optional<KeyName> LetterKey(char letter) {
  for (const auto& [final, key] : kLetterKeys)
    if (final == letter) return key;
  return std::nullopt;
}

// A press of a button or a turn of the wheel; releases and motion mean nothing here.
std::optional<Input> MouseInput(int code, int col, int row, bool release) {
  if ((code & 32) != 0 || release || col < 0 || row < 0) return std::nullopt;
  Input input;
  input.type = Input::Type::kMouse;
  input.row = row;
  input.col = col;
  if ((code & 64) != 0) {
    if ((code & 3) > 1) return std::nullopt;
    input.button = 4 + (code & 3);
  } else {
    if ((code & 3) == 3) return std::nullopt;
    input.button = 1 + (code & 3);
  }
  return input;
}

std::optional<Input> CsiInput(std::string_view parameters, char final) {
  if (!parameters.empty() && parameters[0] == '<') {  // a mouse report in its long form
    const std::vector<int> numbers = Numbers(parameters.substr(1));
    if (numbers.size() != 3 || (final != 'M' && final != 'm')) return std::nullopt;
    return MouseInput(numbers[0], numbers[1] - 1, numbers[2] - 1, final == 'm');
  }
  const std::vector<int> numbers = Numbers(parameters);
  if (numbers.empty()) return std::nullopt;
  // ESC [ P without parameters is no F1 (a terminal may send it for Delete): F1 to F4
  // come as ESC O P, or with a modifier as ESC [ 1 ; 2 P, unless a description says so.
  if (parameters.empty() && final >= 'P' && final <= 'S') return std::nullopt;
  if (const std::optional<KeyName> key = LetterKey(final))
    return KeyInput(*key, ModifiersOf(numbers, 1));
  if (const size_t arrow = kRxvtArrows.find(final); arrow != std::string_view::npos)
    return KeyInput(static_cast<KeyName>(arrow), kShift);
  for (const auto& [end, modifiers] : kRxvtEnds) {
    if (end != final) continue;
    for (const auto& [number, key] : kNumberKeys)
      if (number == numbers[0]) return KeyInput(key, modifiers | ModifiersOf(numbers, 1));
  }
  return std::nullopt;
}

}  // namespace

void InputParser::Feed(std::string_view bytes) { bytes_.append(bytes); }

void InputParser::Consume(size_t count) {
  at_ += count;
  if (at_ >= bytes_.size()) {
    bytes_.clear();
    at_ = 0;
  } else if (at_ > 4096 && at_ > bytes_.size() / 2) {
    bytes_.erase(0, at_);
    at_ = 0;
  }
}

InputParser::Wait InputParser::Waiting() const {
  if (pasting_) return Wait::kPaste;
  const std::string_view rest = Rest();
  if (rest.empty()) return Wait::kNone;
  if (rest == "\x1B" || rest == "\x1B\x1B") return Wait::kEscape;
  return Wait::kSequence;
}

int InputParser::Patience() const {
  switch (Waiting()) {
    case Wait::kNone:
      return -1;
    case Wait::kEscape:
      return kEscapeMs;
    case Wait::kSequence:
      return kSequenceMs;
    case Wait::kPaste:
      return kPasteMs;
  }
  return -1;
}

void InputParser::Flush() { flushing_ = true; }

std::optional<Input> InputParser::Next() {
  for (;;) {
    if (paste_ready_) return TakePaste();
    if (pasting_) {
      if (!PasteMore() && !paste_ready_) break;
      continue;
    }
    if (Rest().empty()) break;
    std::optional<Input> out;
    if (ParseOne(out) == Step::kMore) break;
    if (out) return out;
  }
  flushing_ = false;
  return std::nullopt;
}

// Moves what came of a paste into it, up to its end marker; false while the marker may
// still come. The last bytes wait, in case they begin the marker.
bool InputParser::PasteMore() {
  const std::string_view rest = Rest();
  const size_t end = rest.find(kPasteEnd);
  if (end == std::string_view::npos && !flushing_) {
    const size_t kept = std::min(rest.size(), kPasteEnd.size() - 1);
    AddToPaste(rest.substr(0, rest.size() - kept));
    Consume(rest.size() - kept);
    return false;
  }
  const size_t taken = end == std::string_view::npos ? rest.size() : end;
  AddToPaste(rest.substr(0, taken));
  Consume(end == std::string_view::npos ? taken : taken + kPasteEnd.size());
  pasting_ = false;
  paste_ready_ = !paste_overflow_;
  paste_overflow_ = false;
  return true;
}

void InputParser::AddToPaste(std::string_view bytes) {
  if (paste_overflow_) return;
  const size_t room = kPasteLimit - paste_.size();
  paste_.append(bytes.substr(0, room));
  if (bytes.size() >= room && paste_.size() == kPasteLimit) {
    paste_overflow_ = true;
    paste_ready_ = true;
  }
}

std::optional<Input> InputParser::TakePaste() {
  paste_ready_ = false;
  Input input;
  input.type = Input::Type::kPaste;
  if (locale_charset_) {
    // A byte that is no character of the locale's is dropped, as a typed one is.
    for (size_t at = 0; at < paste_.size();) {
      const auto [code, length] = LocaleChar(std::string_view(paste_).substr(at));
      if (length == 0) break;
      if (code != 0) input.text += Utf8Of(code);
      at += length;
    }
  } else {
    input.text = std::move(paste_);
  }
  paste_.clear();
  return input;
}

// A sequence that cannot be whole yet waits, unless nothing more will come: then it is
// dropped.
InputParser::Step InputParser::More() {
  if (!flushing_) return Step::kMore;
  Consume(Rest().size());
  return Step::kDone;
}

InputParser::Step InputParser::ParseOne(std::optional<Input>& out) {
  const std::string_view rest = Rest();
  if (skipping_) {
    size_t end = 0;
    while (end < rest.size() && (IsParameter(rest[end]) || IsIntermediate(rest[end]))) ++end;
    if (end < rest.size()) {
      skipping_ = false;
      if (IsFinal(rest[end])) ++end;
    }
    Consume(end);
    return Step::kDone;
  }
  const auto lead = static_cast<unsigned char>(rest[0]);
  if (rest[0] == kEsc) return ParseEscape(out);
  if (lead < 0x80) {
    out = CharInput(lead);
    Consume(1);
    return Step::kDone;
  }
  const size_t length = CharLength(0);
  if (length == 0) return More();
  const auto [code, valid] = locale_charset_ ? LocaleChar(rest) : Decode(rest, 0);
  if (valid != 0 && code != 0) out = CharInput(code);
  Consume(length);
  return Step::kDone;
}

std::pair<char32_t, size_t> InputParser::LocaleChar(std::string_view bytes) {
  wchar_t wide = 0;
  std::mbstate_t state{};
  const size_t length = std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
  if (length == static_cast<size_t>(-2)) return {0, 0};
  if (length == static_cast<size_t>(-1) || length == 0) return {0, 1};
  return {static_cast<char32_t>(wide), length};
}

// The bytes the character at `offset` of what is kept takes: an invalid byte is one on
// its own; 0 while the rest of a valid start has not come.
size_t InputParser::CharLength(size_t offset) const {
  const std::string_view rest = Rest().substr(offset);
  if (locale_charset_) return LocaleChar(rest).second;
  if (const auto [code, length] = Decode(rest, 0); length != 0) return length;
  const size_t needed = SequenceLength(rest[0]);
  if (needed < 2) return 1;
  for (size_t k = 1; k < rest.size(); ++k)
    if (!IsContinuation(rest[k])) return 1;
  return rest.size() < needed ? 0 : 1;
}

InputParser::Step InputParser::ParseEscape(std::optional<Input>& out) {
  const std::string_view rest = Rest();
  auto escape = [&] {
    out = CharInput(0x1B);
    Consume(1);
    return Step::kDone;
  };
  if (rest.size() < 2) return flushing_ ? escape() : Step::kMore;
  if (const std::optional<Step> step = ParseDescribed(0, 0, out)) return *step;
  if (rest[1] == '[') return ParseCsi(2, 0, out);
  if (rest[1] == 'O') return ParseSs3(2, 0, out);
  if (rest[1] == kEsc) {
    // Escape before a sequence is Alt with that key (as the rxvt family sends it).
    if (rest.size() < 3) return flushing_ ? escape() : Step::kMore;
    if (const std::optional<Step> step = ParseDescribed(1, kAlt, out)) return *step;
    if (rest[2] == '[') return ParseCsi(3, kAlt, out);
    if (rest[2] == 'O') return ParseSs3(3, kAlt, out);
    return escape();
  }
  // Escape before a character is that character typed with Alt, which means nothing here.
  const size_t length = CharLength(1);
  if (length == 0) return More();
  Consume(1 + length);
  return Step::kDone;
}

std::optional<InputParser::Step> InputParser::ParseDescribed(size_t start, unsigned alt,
                                                            std::optional<Input>& out) {
  const std::string_view rest = Rest().substr(start);
  bool could_become = false;
  for (const DescribedKey& described : described_) {
    if (rest.starts_with(described.bytes)) {
      out = KeyInput(described.key, described.modifiers | alt);
      Consume(start + described.bytes.size());
      return Step::kDone;
    }
    could_become |= std::string_view(described.bytes).starts_with(rest);
  }
  if (could_become && !flushing_) return Step::kMore;
  return std::nullopt;
}

InputParser::Step InputParser::ParseCsi(size_t start, unsigned alt, std::optional<Input>& out) {
  const std::string_view rest = Rest();
  if (rest.size() <= start) return More();
  if (rest[start] == 'M') {  // a mouse report in its short form: three bytes follow
    if (rest.size() < start + 4) return More();
    auto at = [&](size_t k) { return static_cast<unsigned char>(rest[start + k]); };
    out = MouseInput(at(1) - 32, at(2) - 33, at(3) - 33, false);
    Consume(start + 4);
    return Step::kDone;
  }
  if (rest[start] == '[') {  // the console's F1 to F5: ESC [ [ A to ESC [ [ E
    if (rest.size() < start + 2) return More();
    const char letter = rest[start + 1];
    if (letter >= 'A' && letter <= 'E') out = KeyInput(FunctionKey(letter - 'A' + 1), alt);
    Consume(start + 2);
    return Step::kDone;
  }
  size_t end = start;
  while (end < rest.size() && IsParameter(rest[end])) ++end;
  const size_t parameters_end = end;
  // '$' ends the rxvt family's shifted keys; elsewhere it could only be an intermediate.
  if (end < rest.size() && rest[end] != '$')
    while (end < rest.size() && IsIntermediate(rest[end])) ++end;
  if (end >= rest.size()) {
    if (rest.size() <= kLongestSequence) return More();
    skipping_ = true;
    Consume(rest.size());
    return Step::kDone;
  }
  const char final = rest[end];
  if (!IsFinal(final) && final != '$') {
    Consume(end);  // broken off: dropped, and the byte that broke it read afresh
    return Step::kDone;
  }
  const std::string_view parameters = rest.substr(start, parameters_end - start);
  if (final == '~' && parameters == kPasteStart) {
    pasting_ = true;
    paste_.clear();
  } else if (parameters_end == end) {
    out = CsiInput(parameters, final);
    if (out && out->type == Input::Type::kKey) out->modifiers |= alt;
  }
  Consume(end + 1);
  return Step::kDone;
}

InputParser::Step InputParser::ParseSs3(size_t start, unsigned alt, std::optional<Input>& out) {
  const std::string_view rest = Rest();
  size_t end = start;
  while (end < rest.size() && IsParameter(rest[end]) && end - start < 8) ++end;
  if (end >= rest.size()) return More();
  const char final = rest[end];
  if (!IsFinal(final)) {
    Consume(start);  // Alt+O: nothing; what follows is read afresh
    return Step::kDone;
  }
  const std::vector<int> numbers = Numbers(rest.substr(start, end - start));
  const unsigned modifiers = numbers.empty() ? 0 : ModifiersOf(numbers, numbers.size() - 1);
  if (const std::optional<KeyName> key = LetterKey(final))
    out = KeyInput(*key, modifiers | alt);
  else if (const size_t arrow = kRxvtArrows.find(final); arrow != std::string_view::npos)
    out = KeyInput(static_cast<KeyName>(arrow), kCtrl | alt);
  else if (const size_t pad = kKeypadFinals.find(final); pad != std::string_view::npos)
    out = CharInput(static_cast<unsigned char>(kKeypadCharacters[pad]));
  Consume(end + 1);
  return Step::kDone;
}

}  // namespace kit::text
