#pragma once
// The hands of the analog clock faces, drawn into the bitmap sprites that the host asks to draw
// (30072): the picture filled with the faces' transparent colour, then the minute hand and the hour
// hand as closed polygons turned about the face's centre.
#include <array>
#include <cstdint>

#include "wire/host_bitmap.h"

namespace clock_game {

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct FaceShape {
    Point centre;
    std::array<Point, 6> minuteHand;
    std::array<Point, 6> hourHand;
};

// The big face of a clocker (SpRsLgNewton), its small face (SpRsSmNewton), and the main clock's face,
// whose minute hand is longer than a small face's.
extern const FaceShape kBigFace;
extern const FaceShape kSmallFace;
extern const FaceShape kMainFace;

// Draws the face with its hands at the angles given in radians.
void DrawFace(HostBitmap& bitmap, const FaceShape& shape, float minuteAngle, float hourAngle);

}  // namespace clock_game
