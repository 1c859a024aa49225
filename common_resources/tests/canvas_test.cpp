// The drawing primitives of the artwork generator.
#include "canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "artwork.h"

namespace {

using corvina::artwork::Canvas;

// Lies outside the colours the tests draw with (0 to 7), so a count of a drawn colour never
// includes background.
constexpr std::uint8_t kBack = 0xFF;

long Count(const Canvas& c, std::uint8_t colour) {
    return std::count(c.pixels().begin(), c.pixels().end(), colour);
}

struct PolygonCase {
    const char* what;
    std::vector<corvina::artwork::Point> points;
    long area;
};

// googletest finds this by argument-dependent look-up, so it must stay in the namespace of
// PolygonCase; without it a failure prints the parameter's raw bytes.
void PrintTo(const PolygonCase& c, std::ostream* os) {
    *os << c.what;
}

class CanvasPolygon : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(CanvasPolygon, FillsThePixelsWhoseCentresAreInside) {
    Canvas c(16, 16, kBack);
    c.FillPolygon(GetParam().points, 3);
    EXPECT_EQ(Count(c, 3), GetParam().area) << GetParam().what;
}

// The triangle keeps the pixels with x + y at most 6, so 7 + 6 + ... + 1 = 28; the eight centres
// on its slanted edge are left out. The clipped square keeps columns and rows 0 to 3, and the bow
// tie is two triangles of area 16 that meet at (4, 4).
INSTANTIATE_TEST_SUITE_P(Shapes, CanvasPolygon,
                         ::testing::Values(PolygonCase{"square", {{2, 2}, {6, 2}, {6, 6}, {2, 6}}, 16},
                                           PolygonCase{"triangle", {{0, 0}, {8, 0}, {0, 8}}, 28},
                                           PolygonCase{"clipped", {{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}, 16},
                                           PolygonCase{"two points only", {{1, 1}, {9, 9}}, 0},
                                           PolygonCase{
                                               "bow tie, even-odd", {{0, 0}, {8, 8}, {8, 0}, {0, 8}}, 32}));

// FillRect includes both corners, hence four pixels. The ring's twelve include its diagonal
// corners such as (2, 2), while (1, 1) is two steps away and stays background.
TEST(Canvas, OutlineRimsTheShapeWithoutTouchingIt) {
    Canvas c(8, 8, kBack);
    c.FillRect(3, 3, 4, 4, 1);
    c.Outline(kBack, 0);
    EXPECT_EQ(Count(c, 1), 4);
    EXPECT_EQ(Count(c, 0), 12);  // the ring of a 4 x 4 block around the 2 x 2 shape
    EXPECT_EQ(c.At(2, 2), 0);
    EXPECT_EQ(c.At(1, 1), kBack);
}

// Column x goes to width - 1 - x, so 0 becomes 4, and the row stays.
TEST(Canvas, MirroredTurnsLeftToRight) {
    Canvas c(5, 2, kBack);
    c.Set(0, 1, 7);
    const Canvas m = c.Mirrored();
    EXPECT_EQ(m.At(4, 1), 7);
    EXPECT_EQ(m.At(0, 1), kBack);
}

TEST(Canvas, ReducedKeepsTheMostFrequentColourOfEachBlock) {
    Canvas c(4, 2, kBack);
    c.Set(0, 0, 5);
    c.Set(1, 0, 5);
    c.Set(0, 1, 6);  // block 0: two of 5, one of 6, one background
    c.Set(2, 0, 6);  // block 1: mostly background
    const Canvas r = c.Reduced(2, kBack);
    ASSERT_EQ(r.width(), 2);
    ASSERT_EQ(r.height(), 1);
    EXPECT_EQ(r.At(0, 0), 5);
    EXPECT_EQ(r.At(1, 0), kBack);
}

TEST(Canvas, DrawNumberUsesTheDigitFont) {
    Canvas c(8, 5, kBack);
    corvina::artwork::DrawNumber(c, 10, 0, 0, 1, 2);
    EXPECT_EQ(Count(c, 2), 8 + 12);  // "1" has eight pixels, "0" twelve
    EXPECT_EQ(c.At(1, 0), 2);
    EXPECT_EQ(c.At(5, 2), kBack);  // the hole of the zero
}

}  // namespace
