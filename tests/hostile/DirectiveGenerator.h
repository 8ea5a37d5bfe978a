#pragma once
// Random resource files whose lines look like directives: the known names and some
// unknown ones, the attribute prefixes, right and wrong field counts, quotes, blanks in
// and out of quotes, table geometries, comments, blank lines and both line ends.
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

class DirectiveGenerator {
 public:
  explicit DirectiveGenerator(std::uint64_t seed) : random_(seed) {}

  std::string File();

 private:
  std::string Line();
  std::string Fields();
  std::string Floppy();
  std::string Disk();
  std::string Cdrom();
  std::string Rom();
  std::string Value();
  std::string Piece();
  std::string Number();
  std::string Separator();

  bool Chance(int percent);
  int Below(int count);
  std::string Pick(std::initializer_list<const char*> choices);

  std::mt19937_64 random_;
};
