// The icons: a badge for each title, in a shape and colours of its own with the title's number, and
// the maker's emblems; every group has a 32 x 32 and a 16 x 16 image.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "artwork.h"
#include "corvina.h"

namespace corvina::artwork {
namespace {

using namespace colour;

// TitleBadge takes the remainder by a literal 12, so the length of this table and that number must
// change together.
constexpr std::uint8_t kBadgeColours[] = {kRed,    kOrange, kYellow, kGreen, kCyan,   kBlue,
                                          kPurple, kPink,   kBrown,  kNavy,  kForest, kGrey};

// The first corner lies at angle turn, in radians, and the rest follow clockwise on screen because
// y grows downwards. A turn of 0 with four sides gives a diamond; pi / 6 with six sides gives a
// hexagon with corners at top and bottom.
std::vector<Point> RegularPolygon(double cx, double cy, double radius, int sides, double turn) {
    std::vector<Point> points;
    for (int i = 0; i < sides; ++i) {
        const double a = turn + 2 * std::numbers::pi * i / sides;
        points.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    return points;
}

// Light numbers on dark badges, dark numbers on light ones.
std::uint8_t NumberColour(std::uint8_t badge) {
    // The weights add up to 10, so the sum runs from 0 to 2550. Yellow gives 750 + 1320 + 40 =
    // 2110 and takes black; red gives 810 and takes white. Cyan, at 1520, is only just light
    // enough for black.
    const Rgb& c = kPalette[badge];
    return c.r * 3 + c.g * 6 + c.b > 1500 ? kBlack : kWhite;
}

Canvas TitleBadge(int number, int size) {
    const double s = size / 32.0;
    const double mid = size / 2.0;
    Canvas c(size, size, kTransparent);
    // Since 5 and 12 share no factor, twelve consecutive numbers get twelve different colours.
    // Title 1 is a blue square and title 2 a forest diamond. Shape and colour together repeat
    // after twelve titles, so title 13 differs from title 1 only in its number.
    const std::uint8_t fill = kBadgeColours[(number * 5) % 12];
    switch (number % 4) {
        case 0:
            c.FillCircle(mid, mid, 15 * s, fill);
            break;
        case 1:
            // The margin of 2 * s is 2 pixels at size 32 and 1 at size 16, which leaves room for
            // the rim.
            c.FillRect(static_cast<int>(2 * s), static_cast<int>(2 * s), size - 1 - static_cast<int>(2 * s),
                       size - 1 - static_cast<int>(2 * s), fill);
            break;
        case 2:
            c.FillPolygon(RegularPolygon(mid, mid, 16 * s, 4, 0), fill);
            break;
        default:
            c.FillPolygon(RegularPolygon(mid, mid, 15.5 * s, 6, std::numbers::pi / 6), fill);
            break;
    }
    c.Outline(kTransparent, kBlack);
    const int scale = size >= 32 ? 2 : 1;
    const int digits = number >= 10 ? 2 : 1;
    // A digit is 3 columns wide plus a blank one, and the last blank is dropped. Two digits at
    // scale 2 take (8 - 1) * 2 = 14 pixels, so on a 32-pixel badge they start at x = 9. Numbers
    // above 99 would be off centre.
    const int text_width = (digits * 4 - 1) * scale;
    DrawNumber(c, number, (size - text_width) / 2, (size - 5 * scale) / 2, scale, NumberColour(fill));
    return c;
}

Canvas MakerEmblem(int index, int size) {
    const double s = size / 32.0;
    const double mid = size / 2.0;
    Canvas c(size, size, kTransparent);
    switch (index % 3) {
        case 0:  // rings
            c.FillCircle(mid, mid, 15 * s, kNavy);
            c.FillRing(mid, mid, 11 * s, 8 * s, kYellow);
            c.FillCircle(mid, mid, 4 * s, kYellow);
            break;
        case 1:  // star
            // The background fills the whole canvas, so Outline finds no transparent pixel and
            // this emblem gets no rim.
            c.FillRect(0, 0, size - 1, size - 1, kNavy);
            // A star reaches further up than down from its centre, so it is lowered by s to look
            // centred.
            c.FillPolygon(StarPoints(mid, mid + s, 14 * s, 6 * s), kYellow);
            break;
        default:  // quill on a page
            c.FillRect(static_cast<int>(5 * s), static_cast<int>(2 * s), static_cast<int>(26 * s),
                       static_cast<int>(29 * s), kWhite);
            c.FillPolygon({{8 * s, 26 * s},
                           {12 * s, 14 * s},
                           {20 * s, 6 * s},
                           {28 * s, 3 * s},
                           {24 * s, 12 * s},
                           {16 * s, 21 * s}},
                          kPurple);
            // At size 16 the scaled width would be 0.75; the lower bound keeps the stroke 1 wide.
            c.Line({6 * s, 28 * s}, {24 * s, 8 * s}, std::max(1.0, 1.5 * s), kBlack);
            break;
    }
    c.Outline(kTransparent, kBlack);
    return c;
}

}  // namespace

std::vector<NamedImages> DrawIcons(const std::vector<std::string>& title_codes,
                                   const std::vector<std::string>& maker_codes) {
    std::vector<NamedImages> icons;
    for (std::size_t i = 0; i < title_codes.size(); ++i) {
        // The number comes from the position in the list, not from the text of the code, so
        // reordering the codes changes the badges.
        const int number = static_cast<int>(i) + 1;
        icons.push_back({title_codes[i], {Image{TitleBadge(number, 32)}, Image{TitleBadge(number, 16)}}});
    }
    for (std::size_t i = 0; i < maker_codes.size(); ++i) {
        const int index = static_cast<int>(i);
        icons.push_back({maker_codes[i], {Image{MakerEmblem(index, 32)}, Image{MakerEmblem(index, 16)}}});
    }
    return icons;
}

}  // namespace corvina::artwork
