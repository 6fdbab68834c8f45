// The free-space figure: kilobytes of a drive's free bytes as the label shows them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Setupdialog.h"

namespace {

struct TFreeSpaceCase {
    std::int64_t FreeBytes;
    std::int32_t Figure;
};

class FreeSpaceFigure : public testing::TestWithParam<TFreeSpaceCase> {};

TEST_P(FreeSpaceFigure, IsTheKilobytesOfTheFreeBytes) {
    EXPECT_EQ(GetParam().Figure, FreeSpaceKilobytes(GetParam().FreeBytes));
}

constexpr std::int64_t Kilo = 1024;
constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, FreeSpaceFigure,
    testing::Values(TFreeSpaceCase{1073741824, 1048576}, TFreeSpaceCase{1023, 0}, TFreeSpaceCase{1024, 1},
                    TFreeSpaceCase{2047, 1}, TFreeSpaceCase{0, 0},
                    // A failed query answers -1.
                    TFreeSpaceCase{-1, 0},
                    // Just below 2 TB the figure is exact; from 2 TB on it stays at the largest.
                    TFreeSpaceCase{(std::int64_t{Largest}) * Kilo + 1023, Largest},
                    TFreeSpaceCase{(std::int64_t{Largest} + 1) * Kilo, Largest},
                    TFreeSpaceCase{std::int64_t{5} << 40, Largest},
                    TFreeSpaceCase{std::numeric_limits<std::int64_t>::max(), Largest}));

}  // namespace
