// The cursors: white or coloured shapes with a dark rim, 32 x 32, each with its hot spot where the
// pointer acts.
#include <functional>

#include "artwork.h"
#include "corvina.h"

namespace corvina::artwork {
namespace {

using namespace colour;
// The drawings below use fixed coordinates for a 32-pixel grid, and so do the hot spots in the
// table, so changing this size alone scales nothing.
constexpr int kSize = 32;

// A hand with the index finger straight up; the finger tip is the hot spot (12, 1).
void DrawPointingHand(Canvas& c, std::uint8_t fill, bool cuff) {
    // The stroke is 5 wide with round ends, so its tip lies 2.5 above y = 3.5, at y = 1. That is
    // the row of the hot spot; moving the finger means moving the hot spot in both table rows that
    // use it.
    c.Line({12.5, 3.5}, {12.5, 16}, 5, fill);
    c.FillPolygon({{9, 13}, {26, 13}, {26.5, 24}, {22, 28.5}, {11, 28.5}, {8, 22}}, fill);
    c.FillCircle(17.5, 14.5, 2.6, fill);
    c.FillCircle(21, 15, 2.6, fill);
    c.FillCircle(24.3, 16, 2.5, fill);
    c.Line({9.5, 21}, {5, 15.5}, 4.5, fill);
    // The creases between the folded fingers go on after the filled shapes, which would otherwise
    // paint over them.
    c.Line({16.5, 15}, {16.5, 19}, 1, kGrey);
    c.Line({20.5, 16}, {20.5, 19}, 1, kGrey);
    if (cuff) {
        // The cuff stops at row 30 so that row 31 stays free for the rim that Outline adds.
        c.FillRect(10, 27, 23, 30, fill);
        c.Line({10.5, 27.5}, {23.5, 27.5}, 1, kSilver);
    }
}

// Offsets and radii grow with scale around (cx, cy), but the creases stay 1 wide, so they remain
// visible on the small fists at 0.55 and 0.6.
void DrawFist(Canvas& c, double cx, double cy, double scale) {
    c.FillEllipse(cx, cy + 2 * scale, 8.5 * scale, 7.5 * scale, kSkin);
    // Four knuckles stand 4 * scale apart, centred on cx: with cx = 16 and scale 1 they are at x =
    // 10, 14, 18 and 22.
    for (int i = 0; i < 4; ++i) c.FillCircle(cx + (i - 1.5) * 4 * scale, cy - 4 * scale, 2.6 * scale, kSkin);
    // The three creases fall midway between the knuckles: in the same example at x = 12, 16 and
    // 20.
    for (int i = 0; i < 3; ++i)
        c.Line({cx + (i - 1) * 4 * scale, cy - 5 * scale}, {cx + (i - 1) * 4 * scale, cy - 1 * scale}, 1,
               kBrown);
    c.Line({cx - 7 * scale, cy + 1 * scale}, {cx + 2 * scale, cy + 3 * scale}, 1, kBrown);
}

// The fingers and thumb start inside the palm ellipse, so no gap opens at their roots. The
// transparent gaps further up are where Outline draws the dark lines that separate them.
void DrawOpenHand(Canvas& c) {
    c.FillEllipse(16, 21.5, 8, 7, kSkin);
    c.Line({10, 18}, {8.5, 6.5}, 3.6, kSkin);
    c.Line({14, 16}, {14, 3.5}, 3.6, kSkin);
    c.Line({18, 16}, {19, 4.5}, 3.6, kSkin);
    c.Line({22, 18}, {23.5, 8}, 3.4, kSkin);
    c.Line({9.5, 23}, {3.5, 15.5}, 3.8, kSkin);
}

// This serves both arrow cursors. The tip at x = 1 lands at x = 30 once the 32-wide canvas is
// mirrored, which is the hot spot given for CURSORRARROW.
void DrawLeftArrow(Canvas& c) {
    c.FillPolygon({{1, 16}, {14, 3}, {14, 10}, {30, 10}, {30, 22}, {14, 22}, {14, 29}}, kWhite);
}

void DrawMoveArrows(Canvas& c) {
    c.Line({4, 15.5}, {27, 15.5}, 3, kWhite);
    c.Line({15.5, 4}, {15.5, 27}, 3, kWhite);
    c.FillPolygon({{1, 15.5}, {7, 9.5}, {7, 21.5}}, kWhite);
    c.FillPolygon({{30, 15.5}, {24, 9.5}, {24, 21.5}}, kWhite);
    c.FillPolygon({{15.5, 1}, {9.5, 7}, {21.5, 7}}, kWhite);
    c.FillPolygon({{15.5, 30}, {9.5, 24}, {21.5, 24}}, kWhite);
    // The fist comes last because it has to cover the crossing of the two bars.
    DrawFist(c, 15.5, 15.5, 0.55);
}

// The needle's point at (2.5, 29.5) matches the hot spot (2, 29). The order runs from back to
// front: the red head hides the needle's upper end, and the fist overlaps the head.
void DrawPin(Canvas& c) {
    c.Line({2.5, 29.5}, {15, 17}, 1.6, kSilver);
    c.FillCircle(17, 15, 4, kRed);
    c.FillCircle(16, 14, 1.2, kPink);
    DrawFist(c, 24, 9, 0.6);
}

// The arms stop short of the middle, leaving an open space around the aiming point. An even-sized
// canvas has no single central pixel, so four red ones mark it and the hot spot is the upper left
// of them.
void DrawCrossHairs(Canvas& c) {
    c.FillRing(16, 16, 10, 8, kWhite);
    c.Line({16, 1.5}, {16, 12}, 2, kWhite);
    c.Line({16, 20}, {16, 30.5}, 2, kWhite);
    c.Line({1.5, 16}, {12, 16}, 2, kWhite);
    c.Line({20, 16}, {30.5, 16}, 2, kWhite);
    c.Set(15, 15, kRed);
    c.Set(16, 15, kRed);
    c.Set(15, 16, kRed);
    c.Set(16, 16, kRed);
}

void DrawPencil(Canvas& c) {
    c.Line({9, 23}, {26, 6}, 6.5, kYellow);
    c.Line({26, 6}, {29, 3}, 6.5, kPink);
    // The silver band is painted over the place where the yellow and pink strokes meet.
    c.Line({24.5, 7.5}, {26.5, 5.5}, 6.5, kSilver);
    // The round end of the yellow stroke runs about 1.8 past the base of this triangle, so the
    // triangle must be painted after it to give a straight edge.
    c.FillPolygon({{1.5, 30.5}, {5, 21}, {11, 27}}, kSkin);
    c.FillPolygon({{1.5, 30.5}, {2.8, 27}, {5, 29.2}}, kBlack);
}

void DrawQuestionMark(Canvas& c) {
    c.FillRing(16, 10.5, 8.5, 4.2, kWhite);
    // Painting with kTransparent erases the lower left quarter of the ring, leaving the hook. It
    // must come before the stem, whose left half lies inside the erased area.
    c.FillPolygon({{4, 10.5}, {16, 10.5}, {16, 22}, {4, 22}}, kTransparent);
    c.Line({16, 15}, {16, 21}, 4.2, kWhite);
    c.FillCircle(16, 27.5, 2.7, kWhite);
}

void DrawNotes(Canvas& c) {
    c.FillEllipse(9.5, 25.5, 5, 3.6, kCyan);
    c.FillEllipse(23.5, 22.5, 5, 3.6, kCyan);
    c.Line({13.5, 25}, {13.5, 7}, 2.4, kCyan);
    c.Line({27.5, 22}, {27.5, 4}, 2.4, kCyan);
    // The beam's ends at x = 12.3 and 28.7 are the outer edges of the 2.4-wide stems, and it
    // covers their round tops.
    c.FillPolygon({{12.3, 5}, {28.7, 1.5}, {28.7, 6.5}, {12.3, 10}}, kCyan);
}

void DrawBrush(Canvas& c) {
    c.Line({14, 18}, {29, 3}, 3.5, kBrown);
    c.Line({10.5, 21.5}, {14, 18}, 5, kSilver);
    c.FillPolygon({{1.5, 30.5}, {5, 20}, {12, 27}}, kRed);
    c.FillPolygon({{5, 20}, {8, 17.5}, {14.5, 24}, {12, 27}}, kRed);
}

void DrawBucket(Canvas& c) {
    c.FillPolygon({{10, 4}, {28, 8}, {24, 24}, {11, 21}}, kSilver);
    // The handle reaches above the top of the canvas (6 - 9.5 = -3.5), so the drawing relies on
    // the fill being clipped there.
    c.FillRing(19, 6, 9.5, 8, kGrey);
    c.FillPolygon({{10, 4}, {11, 21}, {6, 22}, {4, 12}}, kBlue);
    c.FillCircle(4, 27, 3.2, kBlue);
    c.FillPolygon({{4, 21}, {1.5, 26}, {6.5, 26}}, kBlue);
}

void DrawEraser(Canvas& c) {
    // The two halves share the edge from (16, 10) to (26, 18); move those corners in both polygons
    // or a gap or overlap appears.
    c.FillPolygon({{2, 24}, {16, 10}, {26, 18}, {12, 30}}, kPink);
    c.FillPolygon({{16, 10}, {22, 4}, {31, 12}, {26, 18}}, kBlue);
}

void DrawMagnifier(Canvas& c) {
    c.FillCircle(12, 12, 7.5, kCyan);
    // The inner radius equals the radius of the glass, so the frame closes around it without a
    // gap.
    c.FillRing(12, 12, 10, 7.5, kWhite);
    c.Line({19, 19}, {29, 29}, 4.5, kBrown);
    c.FillCircle(9, 9, 1.8, kWhite);
}

void DrawNet(Canvas& c) {
    c.FillRing(12, 12, 10.5, 9, kBrown);
    // Strands at 4, 8, 12, 16 and 20 in both directions form a square mesh whose corners stick out
    // of the round hoop.
    for (int i = -2; i <= 2; ++i) {
        c.Line({12 + i * 4.0, 4}, {12 + i * 4.0, 20}, 1, kWhite);
        c.Line({4, 12 + i * 4.0}, {20, 12 + i * 4.0}, 1, kWhite);
    }
    // This transparent ring trims the mesh to the hoop: the corners lie about 11.3 from the
    // centre, between its radii of 10.5 and 16. The hoop is then painted over the strands, and the
    // handle must follow because the trimming would cut it.
    c.FillRing(12, 12, 16, 10.5, kTransparent);
    c.FillRing(12, 12, 10.5, 9, kBrown);
    c.Line({19.5, 19.5}, {30, 30}, 3, kBrown);
}

void DrawStamp(Canvas& c) {
    c.FillCircle(16, 5, 4, kBrown);
    c.Line({16, 7}, {16, 16}, 4, kBrown);
    c.FillRect(6, 16, 25, 24, kGrey);
    c.FillRect(5, 25, 26, 29, kRed);
}

void DrawWand(Canvas& c) {
    c.Line({14, 18}, {30, 30}, 3, kBlack);
    c.Line({26, 27}, {30, 30}, 3, kWhite);
    // The star is painted last, over the upper end of the stick, and its centre is the hot spot.
    c.FillPolygon(StarPoints(10, 10, 9.5, 4), kYellow);
}

void DrawScissors(Canvas& c) {
    // The blades, like the two finger rings, are reflections of each other in the diagonal x = y
    // and share the tip at the hot spot.
    c.FillPolygon({{1.5, 1.5}, {19, 15}, {17, 18}}, kSilver);
    c.FillPolygon({{1.5, 1.5}, {15, 19}, {18, 17}}, kSilver);
    c.FillRing(23.5, 17, 5, 2.5, kRed);
    c.FillRing(17, 23.5, 5, 2.5, kRed);
}

void DrawKey(Canvas& c) {
    c.FillRing(23, 9, 7.5, 3.5, kYellow);
    c.Line({18, 14}, {4, 28}, 3.5, kYellow);
    c.Line({7, 25}, {11, 29}, 3, kYellow);
    c.Line({11, 21}, {14, 24}, 3, kYellow);
}

void DrawFeather(Canvas& c) {
    c.FillPolygon({{6, 26}, {10, 14}, {18, 6}, {29, 2}, {25, 12}, {17, 21}}, kWhite);
    c.Line({1.5, 30.5}, {24, 8}, 1.5, kGrey);
    c.Line({14, 16}, {10, 15}, 1, kSilver);
    c.Line({18, 12}, {16, 9}, 1, kSilver);
}

void DrawDropper(Canvas& c) {
    c.Line({4, 28}, {19, 13}, 4.5, kSilver);
    c.Line({17, 15}, {25, 7}, 6, kRed);
    c.FillCircle(26, 6, 4.5, kRed);
    // The blue stroke is 2 narrower than the silver one beneath it, so a silver wall remains on
    // both sides of the liquid.
    c.Line({4, 28}, {9, 23}, 2.5, kBlue);
    c.FillCircle(2.5, 30, 1.5, kBlue);
}

void DrawSpade(Canvas& c) {
    c.FillPolygon({{1.5, 30.5}, {4, 18}, {10, 15}, {17, 22}, {14, 28}}, kSilver);
    c.Line({12, 20}, {26, 6}, 3.2, kBrown);
    c.Line({23, 3}, {29, 9}, 3.2, kBrown);
}

// The hot spot refers to the finished image, after any mirroring. Using std::function lets plain
// drawing functions stand beside lambdas that fix a colour, position or scale.
struct CursorDrawing {
    const char* name;
    std::function<void(Canvas&)> draw;
    int hot_x;
    int hot_y;
    bool mirror;
};

}  // namespace

std::vector<NamedImages> DrawCursors() {
    const std::vector<CursorDrawing> drawings = {
        {"CURSORGLOVE", [](Canvas& c) { DrawPointingHand(c, kWhite, true); }, 12, 1, false},
        {"CURSORCROSS1", DrawCrossHairs, 15, 15, false},
        {"CURSORLARROW", DrawLeftArrow, 1, 16, false},
        {"CURSORRARROW", DrawLeftArrow, 30, 16, true},
        {"HANDCLOSE", [](Canvas& c) { DrawFist(c, 16, 15, 1.0); }, 16, 16, false},
        {"HANDMOVE", DrawMoveArrows, 15, 15, false},
        {"HANDOPEN", DrawOpenHand, 16, 16, false},
        {"HANDPIN", DrawPin, 2, 29, false},
        {"HANDPOINT", [](Canvas& c) { DrawPointingHand(c, kSkin, false); }, 12, 1, false},
        {"PENCIL", DrawPencil, 1, 30, false},
        {"QUESTIONMARK", DrawQuestionMark, 15, 15, false},
        {"SONGWAIT", DrawNotes, 16, 16, false},
        {"CURSORBRUSH", DrawBrush, 1, 30, false},
        {"CURSORBUCKET", DrawBucket, 4, 30, false},
        {"CURSORERASER", DrawEraser, 2, 24, false},
        {"CURSORMAGNIFY", DrawMagnifier, 12, 12, false},
        {"CURSORNET", DrawNet, 12, 12, false},
        {"CURSORSTAMP", DrawStamp, 15, 29, false},
        {"CURSORWAND", DrawWand, 10, 10, false},
        {"CURSORSCISSORS", DrawScissors, 1, 1, false},
        {"CURSORKEY", DrawKey, 4, 28, false},
        {"CURSORFEATHER", DrawFeather, 1, 30, false},
        {"CURSORDROPPER", DrawDropper, 2, 30, false},
        {"CURSORSPADE", DrawSpade, 1, 30, false},
    };
    std::vector<NamedImages> cursors;
    for (const CursorDrawing& d : drawings) {
        Canvas canvas(kSize, kSize, kTransparent);
        d.draw(canvas);
        // The rim needs the complete drawing, since it is built from transparent pixels next to
        // painted ones. Openings inside a shape get a rim too, and a shape that touches the canvas
        // edge has no room for one there.
        canvas.Outline(kTransparent, kBlack);
        if (d.mirror) canvas = canvas.Mirrored();
        cursors.push_back(NamedImages{d.name, {Image{canvas, d.hot_x, d.hot_y}}});
    }
    return cursors;
}

}  // namespace corvina::artwork
