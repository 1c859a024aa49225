// The pictures: the all-black picture, the small star and a landscape for each title that has one,
// plus the two drawing helpers the other artwork shares.
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

#include "artwork.h"
#include "corvina.h"

namespace corvina::artwork {
namespace {

using namespace colour;

// The 3 x 5 digits, one row of three bits per entry, top row first.
constexpr std::uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

constexpr int kPictureWidth = 96;
constexpr int kPictureHeight = 64;

struct Landscape {
    std::uint8_t sky, sky_far, sun, hills, ground;
};

// Titles beyond the length of this table start again from the first entry.
constexpr Landscape kLandscapes[] = {
    {kCyan, kWhite, kYellow, kGreen, kForest}, {kBlue, kCyan, kOrange, kForest, kGreen},
    {kNavy, kBlue, kWhite, kPurple, kNavy},    {kOrange, kYellow, kRed, kBrown, kRed},
    {kPink, kWhite, kYellow, kPurple, kBrown}, {kSilver, kWhite, kWhite, kGrey, kForest},
    {kPurple, kPink, kYellow, kNavy, kBlack},
};

// Paints from back to front, so later shapes cover earlier ones. Numbers count from 1, because
// number - 1 selects the colours.
Canvas TitlePicture(int number) {
    const Landscape& look = kLandscapes[(number - 1) % std::size(kLandscapes)];
    // Rows 0 to 23 keep this fill. Rows 24 to 34 become a checkerboard of both sky colours, and
    // from row 35 down the far colour is solid.
    Canvas c(kPictureWidth, kPictureHeight, look.sky);
    // The far sky is dithered into the near sky towards the horizon.
    for (int y = 24; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            if ((x + y) % 2 == 0 || y > 34) c.Set(x, y, look.sky_far);
    // The sun's centre stays within x = 14 to 63, so with radius 8 it ends at 71 at most and never
    // meets the star, which begins at x = 75.
    const double sun_x = 14 + (number * 11) % 50;
    c.FillCircle(sun_x, 14, 8, look.sun);
    for (int i = 0; i < 3; ++i) {
        // Title 1 gets hills centred at x = 17, 54 and 91, with tops at y = 36, 32 and 28. They
        // may run past the sides of the picture, and the ground painted next hides their lower
        // halves.
        const double hx = (number * 17 + i * 37) % kPictureWidth;
        c.FillEllipse(hx, 52, 30, 16 + 4 * i, look.hills);
    }
    c.FillRect(0, 52, kPictureWidth - 1, kPictureHeight - 1, look.ground);
    c.FillPolygon(StarPoints(kPictureWidth - 14, 14, 7, 3), kYellow);
    DrawNumber(c, number, 4, kPictureHeight - 14, 2, kWhite);
    return c;
}

}  // namespace

// Returns ten corners, 36 degrees apart, that alternate between the outer and inner radius. The
// start at -pi / 2 puts the first point at the top, since y grows downwards.
std::vector<Point> StarPoints(double cx, double cy, double outer, double inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = -std::numbers::pi / 2 + std::numbers::pi * i / 5;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

// The number must not be negative: a minus sign would index outside kDigits. Only set bits are
// painted, so the background shows through, and x is a local copy that moves along with the
// digits.
void DrawNumber(Canvas& canvas, int number, int x, int y, int scale, std::uint8_t colour) {
    const std::string text = std::to_string(number);
    for (char ch : text) {
        const auto& rows = kDigits[ch - '0'];
        // The mask 4 >> col tests the left column first: a row value of 6 paints the left and
        // middle cells. A cell becomes a block of scale by scale pixels, and the - 1 is needed
        // because FillRect includes its far corner.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (rows[row] & (4 >> col))
                    canvas.FillRect(x + col * scale, y + row * scale, x + (col + 1) * scale - 1,
                                    y + (row + 1) * scale - 1, colour);
        x += 4 * scale;
    }
}

std::vector<NamedImages> DrawPictures(const std::vector<std::string>& picture_codes) {
    std::vector<NamedImages> pictures;
    // Placements refers to this picture and to STAR16 by name, so a renamed picture must be
    // renamed there as well.
    pictures.push_back({"ALLBLACK", {Image{Canvas(32, 32, kBlack)}}});
    Canvas star(16, 16, kBlack);
    star.FillPolygon(StarPoints(8, 8.5, 7.5, 3.2), kYellow);
    pictures.push_back({"STAR16", {Image{star}}});
    for (std::size_t i = 0; i < picture_codes.size(); ++i)
        pictures.push_back({picture_codes[i], {Image{TitlePicture(static_cast<int>(i) + 1)}}});
    return pictures;
}

}  // namespace corvina::artwork
