/*
 * Checks how a configuration cell is split into parts and how those parts read as numbers.
 */
#include "core/config/cell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Cell, SplitsAtEverySeparatorAndKeepsEmptyParts) {
    const struct {
        std::string_view text;
        std::vector<std::string_view> parts;
    } cases[] = {
        {"", {""}},          {"3000", {"3000"}}, {"3000#100", {"3000", "100"}},
        {"#60", {"", "60"}}, {"7#", {"7", ""}},  {"1##2", {"1", "", "2"}},
        {"#", {"", ""}},
    };
    for (const auto& c : cases) {
        const PlanTable::Cell cell(c.text);
        EXPECT_EQ(std::vector<std::string_view>(cell.begin(), cell.end()), c.parts) << '"' << c.text << '"';
    }
}

TEST(Cell, ReadsNumbersAndGivesNothingForMissingParts) {
    // Text that is no number and an index past the end both read as 0. The last part does not fit
    // 32 bits, so Int gives 0 where Long gives the value.
    const PlanTable::Cell cell("12|x|-9000000000", '|');
    EXPECT_EQ(cell.Int(0), 12);
    EXPECT_EQ(cell.Int(1), 0);
    EXPECT_EQ(cell.Int(2), 0);
    EXPECT_EQ(cell.Long(2), -9000000000);
    EXPECT_EQ(cell.Text(3), "");
    EXPECT_EQ(cell.Int(3), 0);
}

}  // namespace
