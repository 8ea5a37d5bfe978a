#include "Splitter.h"

#include <bit>
#include <cstring>

#include "ByteScan.h"

namespace config {

namespace {

using Classify = ByteClasses (*)(const char*, std::size_t, std::size_t);

// The table form with the vector forms' signature: it reads only the `size` bytes anyway.
ByteClasses classify_table(const char* text, std::size_t size, std::size_t) {
  return classify_scalar(text, size);
}

// Moves the kept run [from, to) down to `out` when bytes before it were dropped; gives
// where the next kept byte goes.
char* keep_run(char* out, const char* from, const char* to) {
  const std::size_t length = static_cast<std::size_t>(to - from);
  if (out != from) std::memmove(out, from, length);
  return out + length;
}

// Ends the field that starts at `field` with its last run [run, at), and its terminator.
std::string_view end_field(char* field, char* out, const char* run, const char* at) {
  out = keep_run(out, run, at);
  *out = '\0';
  return {field, static_cast<std::size_t>(out - field)};
}

// Splits the text from `start` (after any leading ':') in a single pass over the bytes
// that matter to splitting: the line is classified one window at a time, and the runs of
// plain bytes between the special ones are kept or moved whole. What is dropped before a
// field's first kept byte moves the field's start instead, so "key: value" needs no
// copying. The quote state carries on from one field into the next. The state is kept in
// locals, since the stores into the line could otherwise alias it.
template <Classify kClassify>
void split_from(char* line, std::size_t size, std::size_t readable, std::size_t start,
                FieldList& fields) {
  char separator = ':';
  bool quoted = false;
  std::size_t base = start;  // the first byte of the window classified
  std::uint64_t mask = kClassify(line + base, size - base, readable - base).special();
  char* field = line + start;  // the start of the field's cleaned text
  char* out = field;           // where its next kept byte goes
  char* run = field;           // the first byte neither kept nor dropped yet
  for (;;) {
    while (mask == 0) {
      if (size - base <= kScanWindow) {
        fields.push_back(end_field(field, out, run, line + size));
        return;
      }
      base += kScanWindow;
      mask = kClassify(line + base, size - base, readable - base).special();
    }
    std::size_t position = base + static_cast<std::size_t>(std::countr_zero(mask));
    mask &= mask - 1;
    const char c = line[position];
    if (c == '\0') {
      fields.push_back(end_field(field, out, run, line + position));
      return;
    }
    if (c == separator) {
      // After the first field the separator is ','; a run of them separates like one,
      // and those at the end give no field.
      fields.push_back(end_field(field, out, run, line + position));
      separator = ',';
      do ++position; while (position < size && line[position] == ',');
      if (position >= size || line[position] == '\0') return;
      field = out = run = line + position;
      if (position - base >= kScanWindow) {
        base = position;
        mask = kClassify(line + base, size - base, readable - base).special();
      } else {
        mask &= ~std::uint64_t{0} << (position - base);
      }
    } else if (c == '"' || (!quoted && c != ':' && c != ',')) {
      // A quote, which toggles the quote state, or whitespace outside quotes: dropped.
      if (c == '"') quoted = !quoted;
      out = keep_run(out, run, line + position);
      if (out == field) field = out = line + position + 1;
      run = line + position + 1;
    }
  }
}

// The bits below bit `count` (at most 64).
std::uint64_t below(std::size_t count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// The bits from the lowest set bit of `bits` on (none when `bits` is zero).
std::uint64_t from_lowest(std::uint64_t bits) { return 0 - (bits & (0 - bits)); }

// Cleans a field of a short line without quotes, whose first byte is the lowest bit of
// `after` and whose kept bytes (those not whitespace) are `kept`: when they are one run,
// as in "key: value", the field is that run and nothing moves; otherwise they are
// gathered at the first one. Writes the field's terminator.
[[gnu::always_inline]] inline std::string_view clean_field(char* line, std::uint64_t kept,
                                                         std::uint64_t after) {
  if (kept == 0) {
    char* const empty = line + std::countr_zero(after);
    *empty = '\0';
    return {empty, 0};
  }
  char* const first = line + std::countr_zero(kept);
  const std::uint64_t run = kept >> std::countr_zero(kept);
  char* out = first;
  if ((run & (run + 1)) == 0) {
    out += std::countr_one(run);
  } else {
    for (std::uint64_t rest = kept; rest != 0; rest &= rest - 1) {
      *out++ = line[std::countr_zero(rest)];
    }
  }
  *out = '\0';
  return {first, static_cast<std::size_t>(out - first)};
}

// Splits a line of at most one window without quotes from the classes of its bytes alone,
// each field a range of bits: the name ends at the first ':' from `start` on, each later
// field at the next ','; the run of ',' after a separator starts no field.
[[gnu::always_inline]] inline void split_window(char* line, std::size_t size,
                                               const ByteClasses& classes, std::size_t start,
                                               FieldList& fields) {
  const std::uint64_t inside = below(size);
  const std::uint64_t kept = ~classes.space & inside;
  std::uint64_t after = ~below(start);  // the bits from the field's first byte on
  std::uint64_t separators = classes.colon & after;
  for (;;) {
    // The bits before the field's separator, or all of them when it ends the line.
    const std::uint64_t before = (separators & (0 - separators)) - 1;
    fields.push_back(clean_field(line, kept & after & before, after));
    if (separators == 0) return;
    const std::uint64_t next = inside & ~classes.comma & ~((before << 1) | 1);
    if (next == 0) return;
    after = from_lowest(next);
    separators = classes.comma & after;
  }
}

// A line of at most one window: classified once by `kClassify`, its text cut at its first
// zero byte; a line with quotes goes on through `kRun`. Inlined whole into each form
// below, so that the masks stay in registers.
template <Classify kClassify, Classify kRun>
[[gnu::always_inline]] inline bool split_short(char* line, std::size_t size,
                                               std::size_t readable, FieldList& fields) {
  ByteClasses classes = kClassify(line, size, readable);
  if (classes.zero != 0) {
    size = static_cast<std::size_t>(std::countr_zero(classes.zero));
    classes = classes.Before(size);
  }
  if (classes.space == below(size)) return false;  // a blank line
  const auto start = static_cast<std::size_t>(std::countr_one(classes.colon));
  if (start >= size) return true;
  if (classes.quote == 0) {
    split_window(line, size, classes, start, fields);
  } else {
    split_from<kRun>(line, size, readable, start, fields);
  }
  return true;
}

[[gnu::noinline]] bool split_short_table(char* line, std::size_t size, std::size_t readable,
                                         FieldList& fields) {
  return split_short<classify_table, classify_table>(line, size, readable, fields);
}

[[gnu::noinline]] bool split_short_narrow(char* line, std::size_t size, std::size_t readable,
                                          FieldList& fields) {
  return split_short<classify, classify>(line, size, readable, fields);
}

#if defined(CONFIG_WIDE_SCAN)
[[CONFIG_WIDE_TARGET, gnu::noinline]] bool split_short_wide(char* line, std::size_t size,
                                                             std::size_t readable,
                                                             FieldList& fields) {
  return split_short<classify_wide, classify>(line, size, readable, fields);
}
#endif

// The widest form the processor has.
ScanForm widest_form() {
#if defined(CONFIG_WIDE_SCAN)
  if (has_wide_scan()) return ScanForm::kWide;
#endif
#if defined(__SSE2__)
  return ScanForm::kNarrow;
#else
  return ScanForm::kTable;
#endif
}

// Asked once, when the program starts. Should a line be split before then, by another
// file's initialisation, it is split by the table form (the zero value), with the same
// fields.
const ScanForm kChosen = widest_form();

// The end of the line's text: the first zero byte, or its size.
char byte_at(const char* line, std::size_t size, std::size_t position) {
  return position < size ? line[position] : '\0';
}

// A line longer than one window, apart so that the short ones' path stays small.
template <Classify kRun>
[[gnu::noinline]] bool split_long(char* line, std::size_t size, std::size_t readable,
                                  FieldList& fields) {
  std::size_t position = 0;
  while (is_c_space(byte_at(line, size, position))) ++position;
  if (byte_at(line, size, position) == '\0') return false;  // a blank line
  position = 0;
  while (byte_at(line, size, position) == ':') ++position;
  if (byte_at(line, size, position) == '\0') return true;
  split_from<kRun>(line, size, readable, position, fields);
  return true;
}

// A line through `form`, its readable bytes at least its own.
bool split_through(ScanForm form, char* line, std::size_t size, std::size_t readable,
                   FieldList& fields) {
  const bool short_line = size <= kScanWindow;
  switch (form) {
#if defined(CONFIG_WIDE_SCAN)
    case ScanForm::kWide:
      if (short_line) return split_short_wide(line, size, readable, fields);
      return split_long<classify>(line, size, readable, fields);
#endif
#if defined(__SSE2__)
    case ScanForm::kNarrow:
      if (short_line) return split_short_narrow(line, size, readable, fields);
      return split_long<classify>(line, size, readable, fields);
#endif
    default:
      if (short_line) return split_short_table(line, size, readable, fields);
      return split_long<classify_table>(line, size, readable, fields);
  }
}

}  // namespace

bool is_c_space(char c) {
  const unsigned byte = static_cast<unsigned char>(c);
  return byte == ' ' || byte - '\t' <= unsigned{'\r' - '\t'};
}

// The directive name runs up to the first ':' after any leading ones; the later fields are
// separated by runs of ','. Quotes do not protect a separator.
bool split_line_with(ScanForm form, char* line, std::size_t size, FieldList& fields,
                     std::size_t readable) {
  fields.clear();
  if (line == nullptr) return false;
  if (readable < size) readable = size;
  return split_through(form, line, size, readable, fields);
}

bool split_line(char* line, std::size_t size, FieldList& fields, std::size_t readable) {
#if defined(CONFIG_WIDE_SCAN)
  // The short line through the wide form, nearly every line on most processors, is taken
  // without the choice among forms.
  if (kChosen == ScanForm::kWide && line != nullptr && size <= kScanWindow) {
    fields.clear();
    return split_short_wide(line, size, readable < size ? size : readable, fields);
  }
#endif
  return split_line_with(kChosen, line, size, fields, readable);
}

ScanForm chosen_scan_form() { return kChosen; }

std::vector<ScanForm> available_scan_forms() {
  std::vector<ScanForm> forms = {ScanForm::kTable};
#if defined(__SSE2__)
  forms.push_back(ScanForm::kNarrow);
#endif
  if (widest_form() == ScanForm::kWide) forms.push_back(ScanForm::kWide);
  return forms;
}

}  // namespace config
