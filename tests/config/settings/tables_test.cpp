/*
 * Checks the fixed tables of floppy types, disk sizes and boot units, and the lookups that lead
 * from a label, value or product back to a row. Disks are matched by the product of their
 * geometry, so its conversion from text and its overflow are pinned down too.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/settings/Tables.h"

namespace {

using namespace config;

TEST(TablesTest, DiskProductsAreTheDocumentedOnes) {
  // Listed in the order of the table's rows, so a row moved or put in between needs the same
  // change here.
  const std::int32_t products[] = {20808,  41820,  62730,  95880,  127840,
                                   229500, 258048, 967680, 1032192};
  for (std::size_t row = 0; row < kDiskSizes.size(); ++row) {
    EXPECT_EQ(disk_product(kDiskSizes[row]), products[row]) << kDiskSizes[row].label;
    EXPECT_EQ(std::string(kDiskSizes[row].label).size(), 6u);
  }
}

TEST(TablesTest, EveryDirectionFindsTheSameRow) {
  for (const FloppyType& type : kFloppyTypes) {
    EXPECT_EQ(floppy_by_label(type.label), &type);
    EXPECT_EQ(std::string(type.prefix), std::string(type.keyword) + "=");
  }
  for (const DiskSize& size : kDiskSizes) {
    EXPECT_EQ(disk_by_label(size.label), &size);
    EXPECT_EQ(disk_by_product(disk_product(size)), &size);
  }
  for (const BootUnit& unit : kBootUnits) {
    EXPECT_EQ(boot_by_label(unit.label), &unit);
    EXPECT_EQ(boot_by_value(unit.value), &unit);
  }
}

// The label is " 10 MB" with one blank in front, so the text without it, or with one more behind,
// finds nothing.
TEST(TablesTest, LookupsCompareWholeTextWithCase) {
  EXPECT_EQ(disk_by_label("10 MB"), nullptr);
  EXPECT_EQ(disk_by_label(" 10 MB "), nullptr);
  EXPECT_EQ(disk_by_label(kOtherDiskLabel), nullptr);
  EXPECT_EQ(floppy_by_label("3.5\" 1.44 mb"), nullptr);
  EXPECT_EQ(boot_by_value("A"), nullptr);
  EXPECT_EQ(boot_by_value(""), nullptr);
  EXPECT_EQ(boot_by_label("A: Floppy"), nullptr);
}

// 612 * 2 * 17 is 20808, the same as 306 * 4 * 17, so both select " 10 MB". 306 * 4 * 18 is 22032,
// which no row has.
TEST(TablesTest, AnyGeometryWithARowsProductSelectsThatRow) {
  const DiskSize* size = disk_by_product(geometry_product("612", "2", "17"));
  ASSERT_NE(size, nullptr);
  EXPECT_STREQ(size->label, " 10 MB");
  EXPECT_EQ(disk_by_product(geometry_product("306", "4", "18")), nullptr);
}

// Text without leading digits counts as 0, and reading stops at the first other character. The
// base is ten: "017" is 17, not octal 15.
TEST(TablesTest, GeometryProductConvertsLikeStrtol) {
  EXPECT_EQ(geometry_product("", "", ""), 0);
  EXPECT_EQ(geometry_product("abc", "4", "17"), 0);
  EXPECT_EQ(geometry_product(" 306", "+4", "17x"), 20808);
  EXPECT_EQ(geometry_product("0306", "04", "017"), 20808);
  EXPECT_EQ(geometry_product("-306", "4", "17"), -20808);
}

// Products beyond 32 bits wrap around as two's complement instead of being undefined.
TEST(TablesTest, GeometryProductWrapsAt32Bits) {
  EXPECT_EQ(geometry_product("65536", "65536", "1"), 0);
  // 46341 squared is 2147488281, and less 2^32 that is -2147479015.
  EXPECT_EQ(geometry_product("46341", "46341", "1"), -2147479015);
  EXPECT_EQ(geometry_product("4294967297", "3", "1"), 3);
}

// One set serves the three tables, so a label may not recur in another table either.
TEST(TablesTest, NoLabelIsUsedTwice) {
  std::set<std::string> labels;
  for (const FloppyType& type : kFloppyTypes) EXPECT_TRUE(labels.insert(type.label).second);
  for (const DiskSize& size : kDiskSizes) EXPECT_TRUE(labels.insert(size.label).second);
  for (const BootUnit& unit : kBootUnits) EXPECT_TRUE(labels.insert(unit.label).second);
  EXPECT_TRUE(labels.insert(kOtherDiskLabel).second);
}

}  // namespace
