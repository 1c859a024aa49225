#pragma once
// The library's artwork, drawn from code: the cursors, the icons and the pictures, each under the name
// the host asks for. Nothing here is read from a file.
#include <string>
#include <vector>

#include "canvas.h"

namespace corvina::artwork {

struct Image {
    Canvas canvas;
    int hot_x = 0;
    int hot_y = 0;
};

// The images of one named resource: a cursor or icon group (one or more images) or a picture (one).
struct NamedImages {
    std::string name;
    std::vector<Image> images;
};

// The twelve generic cursors, then the twelve cursors of the titles; 32 x 32 each.
std::vector<NamedImages> DrawCursors();

// One icon group per title code and one per maker emblem; each holds a 32 x 32 and a 16 x 16 image.
std::vector<NamedImages> DrawIcons(const std::vector<std::string>& title_codes,
                                   const std::vector<std::string>& maker_codes);

// ALLBLACK, STAR16, then one picture for each of the given title codes.
std::vector<NamedImages> DrawPictures(const std::vector<std::string>& picture_codes);

// A five-pointed star, its first point straight up.
std::vector<Point> StarPoints(double cx, double cy, double outer, double inner);

// Draws a number with the built-in 3 x 5 digit font, each font pixel `scale` pixels wide.
void DrawNumber(Canvas& canvas, int number, int x, int y, int scale, std::uint8_t colour);

}  // namespace corvina::artwork
