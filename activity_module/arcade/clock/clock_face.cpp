/*
 * Paints a face in layers, each covering the one before: background, minute hand, hour hand.
 * DrawFace fills the background and calls DrawHand once per hand with a polygon from one of the
 * three shapes. Hand points are relative to the pivot, so a hand is placed by moving to the face's
 * centre and then turning.
 */
#include "arcade/clock/clock_face.h"

namespace clock_game {

namespace {

// Callers give angles in radians and Rotate is given degrees: 1.5708 becomes about 90.
constexpr float kDegreesPerRadian = 57.29578f;

void DrawHand(HostBitmap& bitmap, const FaceShape& shape, const std::array<Point, 6>& hand, float angle,
              std::int32_t r, std::int32_t g, std::int32_t b) {
    bitmap.SetColor(r, g, b);
    bitmap.Translate(static_cast<float>(shape.centre.x), static_cast<float>(shape.centre.y));
    bitmap.Rotate(angle * kDegreesPerRadian);
    bitmap.MoveTo(hand[0].x, hand[0].y);
    for (std::size_t i = 1; i < hand.size(); ++i) bitmap.LineTo(hand[i].x, hand[i].y);
    bitmap.FinishStep();
}

}  // namespace

const FaceShape kBigFace{{90, 90},
                         {{{5, 30}, {-5, 30}, {-5, -54}, {0, -64}, {5, -54}, {5, 30}}},
                         {{{5, 20}, {-5, 20}, {-5, -40}, {0, -45}, {5, -40}, {5, 20}}}};
const FaceShape kSmallFace{{45, 45},
                           {{{3, 15}, {-3, 15}, {-3, -27}, {0, -32}, {3, -27}, {3, 15}}},
                           {{{3, 10}, {-3, 10}, {-3, -20}, {0, -23}, {3, -20}, {3, 10}}}};
const FaceShape kMainFace{{45, 45},
                          {{{3, 15}, {-3, 15}, {-3, -32}, {0, -37}, {3, -32}, {3, 15}}},
                          {{{3, 10}, {-3, 10}, {-3, -20}, {0, -23}, {3, -20}, {3, 10}}}};

void DrawFace(HostBitmap& bitmap, const FaceShape& shape, float minuteAngle, float hourAngle) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bitmap.GetSize(&width, &height);
    bitmap.SetRect(0, 0, width, height);
    bitmap.SetColor(255, 0, 0);
    bitmap.FillRect(0, 0, width, height);
    bitmap.FinishStep();
    bitmap.Reset();
    DrawHand(bitmap, shape, shape.minuteHand, minuteAngle, 57, 198, 8);
    // DrawHand adds its own move and turn, so the bitmap is reset to keep the hour hand from
    // starting at the minute hand's placement.
    bitmap.Reset();
    DrawHand(bitmap, shape, shape.hourHand, hourAngle, 231, 115, 107);
}

}  // namespace clock_game
