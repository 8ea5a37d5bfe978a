// Resource files no editor would write: huge, wide, binary. Reading them must finish,
// report what the reading defines and keep the values the lines carry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <random>
#include <utility>
#include <vector>

#include "ResourceSandbox.h"
#include "config/settings/Settings.h"

namespace {

using ::testing::StartsWith;

const std::string kUsingWork = "# using rc file '.vimborc'.\n";

std::string repeated(std::string_view piece, int times) {
  std::string text;
  text.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Writes `megabytes` MB from a seeded generator, then `tail`, without holding the file.
void write_random_file(const std::string& path, int megabytes, std::string_view tail) {
  std::mt19937_64 random(20240611);
  std::string block(1 << 20, '\0');
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < megabytes; ++i) {
    for (std::size_t at = 0; at < block.size(); at += sizeof(std::uint64_t)) {
      const std::uint64_t bits = random();
      std::memcpy(&block[at], &bits, sizeof bits);
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
  ASSERT_TRUE(out.good());
}

class HostileContentTest : public ::testing::Test {
 protected:
  ResourceSandbox sandbox_;
};

TEST_F(HostileContentTest, HundredMegabytesOfRandomBytesAreReadToTheEnd) {
  write_random_file(sandbox_.WorkFile(), 100, "\nmegs: 77\n");
  const ResourceSandbox::Reading reading = ResourceSandbox::Read();
  EXPECT_EQ(reading.result, config::ReadResult::kRead);
  EXPECT_THAT(reading.messages, StartsWith(kUsingWork));
  EXPECT_STREQ(MEGS_RAM.Text(), "77");
}

TEST_F(HostileContentTest, ALineOfTenMegabytesIsOneValue) {
  const std::string value(10'000'000, 'x');
  sandbox_.WriteWorkFile("log: " + value + "\nmegs: 5\n");
  EXPECT_EQ(ResourceSandbox::Read().messages, kUsingWork);
  EXPECT_EQ(LOG_FILE.Text(), value);
  EXPECT_STREQ(MEGS_RAM.Text(), "5");
}

// Runs of commas separate like one comma; a line without ':' is one field, commas and all.
TEST_F(HostileContentTest, AHundredThousandCommasSeparateLikeOne) {
  const std::string commas(100'000, ',');
  sandbox_.WriteWorkFile("floppya:" + commas + "1_44=ab" + commas + "\n" + commas + "\n" +
                         "megs:" + commas + "\n");
  EXPECT_EQ(ResourceSandbox::Read().messages,
            kUsingWork + ".vimborc: megs directive: wrong # args.\n");
  EXPECT_STREQ(FLOPPY_A_FILE.Text(), "ab");
  EXPECT_STREQ(FLOPPY_A_TYPE.Text(), "3.5\" 1.44 MB");
}

TEST_F(HostileContentTest, AMillionFieldsAreAllInterpreted) {
  constexpr int kFields = 1'000'000;
  sandbox_.WriteWorkFile("floppyb: " + repeated("x,", kFields) + "720k=zz\n" + "# " +
                         repeated("a,", kFields) + "\n" + "ips: 1" + repeated(",2", kFields));
  const std::string messages = ResourceSandbox::Read().messages;
  // The name line, one warning per unknown attribute, the count warning of "ips".
  EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1 + kFields + 1);
  EXPECT_THAT(messages, StartsWith(kUsingWork + ".vimborc: floppyb"));
  EXPECT_THAT(messages.substr(kUsingWork.size(), 64), ::testing::HasSubstr("'x'"));
  EXPECT_THAT(messages, ::testing::EndsWith("\n.vimborc: ips directive: wrong # args.\n"));
  EXPECT_STREQ(FLOPPY_B_FILE.Text(), "zz");
  EXPECT_STREQ(FLOPPY_B_TYPE.Text(), "3.5\" 720 KB");
  EXPECT_STREQ(DELAY_IPS.Text(), "1");
}

struct ByteCase {
  const char* name;
  std::string content;
  std::vector<std::pair<const Setting*, std::string>> stored;
  std::vector<const Setting*> absent;
};

void PrintTo(const ByteCase& c, std::ostream* out) { *out << c.name; }

class ByteContentTest : public ::testing::TestWithParam<ByteCase> {
 protected:
  ResourceSandbox sandbox_;
};

TEST_P(ByteContentTest, KeepsWhatTheLinesCarry) {
  sandbox_.WriteWorkFile(GetParam().content);
  EXPECT_EQ(ResourceSandbox::Read().messages, kUsingWork);
  for (const auto& [setting, value] : GetParam().stored) EXPECT_EQ(setting->Text(), value);
  for (const Setting* setting : GetParam().absent) EXPECT_TRUE(setting->IsAbsent());
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Bytes, ByteContentTest,
    ::testing::Values(
        // A zero byte ends the line's text; the rest of that line is not a line of its own.
        ByteCase{"nul", "megs: 12\0, 13\nips: 4\0megs: 99\n\0log: x\nvgaromimage: v"s,
                 {{&MEGS_RAM, "12"}, {&DELAY_IPS, "4"}, {&VGA_ROM, "v"}},
                 {&LOG_FILE}},
        // Bytes above 0x7f are ordinary characters, none of them whitespace.
        ByteCase{"invalid_utf8",
                 "log: \xff\xfe\xc0\xaf\xa0\x85" "end\n\xe9megs: 3\nips: \xe2\x80\x83x\n",
                 {{&LOG_FILE, "\xff\xfe\xc0\xaf\xa0\x85" "end"}, {&DELAY_IPS, "\xe2\x80\x83x"}},
                 {&MEGS_RAM}},
        // A carriage return alone ends no line: it is whitespace inside one long line.
        ByteCase{"cr_only", "megs: 32\rips: 7\rlog: a\r",
                 {{&MEGS_RAM, "32ips:7log:a"}},
                 {&DELAY_IPS, &LOG_FILE}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
