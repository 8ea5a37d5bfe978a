#pragma once
// Splitting one line of the resource file into cleaned fields, apart from interpreting them.
#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace config {

// The cleaned fields of one line, in line order, stored one after another in the line
// itself, each followed by a zero byte. The fields are reached by walking from one to the
// next; only the first few, those a directive looks at by number, are noted apart. So a
// line's fields cost no memory of their own however many there are.
class Fields {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(std::string_view field, std::size_t left) : field_(field), left_(left) {}
    std::string_view operator*() const { return field_; }
    // The next field starts after this one's terminator; past the last one nothing is read.
    Iterator& operator++() {
      field_ = --left_ > 0 ? std::string_view(field_.data() + field_.size() + 1) : "";
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return left_ == other.left_; }

   private:
    std::string_view field_;
    std::size_t left_ = 0;  // the fields from this one on
  };

  // The most fields any directive looks at by number: "diskc" and its four values.
  static constexpr std::size_t kNumbered = 5;

  // Adds the next field, whose text must start right after the previous field's
  // terminator and be followed by its own.
  void Add(std::string_view field) {
    if (count_ < kNumbered) numbered_[count_] = field;
    ++count_;
  }

  std::size_t count() const { return count_; }
  bool empty() const { return count_ == 0; }
  Iterator begin() const { return {numbered_[0], count_}; }
  Iterator end() const { return {}; }
  // Field `index`, or the empty text when the line has no such field.
  std::string_view operator[](std::size_t index) const;

 private:
  std::array<std::string_view, kNumbered> numbered_{};
  std::size_t count_ = 0;
};

// True for the six whitespace characters of the C locale, whatever locale is in effect.
bool is_c_space(char c);

// Splits the line of `size` bytes at `line` in place: its text ends at the first zero byte,
// and line[size] must be writable. The directive name runs up to the first ':' (leading
// ':' skipped), then come the fields between runs of ','. Each field loses its '"'
// characters and the whitespace outside quotes. Returns false, leaving `fields` empty, for
// an absent or blank line; otherwise `fields` holds the cleaned fields, possibly none (a
// line of only ':').
bool split_line(char* line, std::size_t size, Fields& fields);

}  // namespace config
