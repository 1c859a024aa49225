/*
 * Paints simple shapes into a grid of one-byte colours and derives changed copies of it. Circles,
 * rings, polygons and lines test the centre of each pixel, at x + 0.5 and y + 0.5, and paint it
 * fully or not at all, while rectangles take whole pixel coordinates. Painting goes through Set,
 * which clips, so shapes may overhang the canvas; reading through At does not check its
 * coordinates.
 */
#include "canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvina::artwork {

Canvas::Canvas(int width, int height, std::uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

// Pixels lie row by row, and the caller must stay inside: on a canvas 32 wide, At(32, 0) would
// read pixel (0, 1).
std::uint8_t Canvas::At(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Canvas::Set(int x, int y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = colour;
}

// Both corners are included and may come in either order: (2, 2) to (4, 4) paints nine pixels.
void Canvas::FillRect(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Set(x, y, colour);
}

void Canvas::FillCircle(double cx, double cy, double radius, std::uint8_t colour) {
    FillEllipse(cx, cy, radius, radius, colour);
}

// A circle of radius 1 around (2, 2) paints the 2 by 2 block from (1, 1), whose centres lie about
// 0.71 away.
void Canvas::FillEllipse(double cx, double cy, double rx, double ry, std::uint8_t colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) Set(x, y, colour);
        }
    }
}

void Canvas::FillRing(double cx, double cy, double outer, double inner, std::uint8_t colour) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= outer && d >= inner) Set(x, y, colour);
        }
    }
}

void Canvas::FillPolygon(const std::vector<Point>& points, std::uint8_t colour) {
    const std::size_t n = points.size();
    if (n < 3) return;
    std::vector<double> crossings;
    for (int y = 0; y < height_; ++y) {
        const double sy = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % n];
            // Each edge includes its upper end and excludes its lower one, so a vertex where the
            // outline passes through a scan line counts once and crossings stay paired. Horizontal
            // edges never qualify, which also rules out a division by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        // Fills between pairs of crossings, so areas the outline encloses twice stay unpainted.
        // Crossings at 2 and 5 paint pixels 2, 3 and 4.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            for (int x = 0; x < width_; ++x) {
                const double sx = x + 0.5;
                if (sx >= crossings[i] && sx < crossings[i + 1]) Set(x, y, colour);
            }
        }
    }
}

void Canvas::FillPolygon(std::initializer_list<Point> points, std::uint8_t colour) {
    FillPolygon(std::vector<Point>(points), colour);
}

void Canvas::Line(Point from, Point to, double width, std::uint8_t colour) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length2 = dx * dx + dy * dy;
    const double half = width / 2.0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const double px = x + 0.5 - from.x;
            const double py = y + 0.5 - from.y;
            // Clamping t to the segment measures pixels beyond an end from that end point, which
            // rounds the ends. Equal end points give a disc.
            const double t = length2 > 0 ? std::clamp((px * dx + py * dy) / length2, 0.0, 1.0) : 0.0;
            if (std::hypot(px - t * dx, py - t * dy) <= half) Set(x, y, colour);
        }
    }
}

void Canvas::Outline(std::uint8_t background, std::uint8_t colour) {
    const Canvas before = *this;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (before.At(x, y) != background) continue;
            bool touches = false;
            for (int oy = -1; oy <= 1 && !touches; ++oy) {
                for (int ox = -1; ox <= 1 && !touches; ++ox) {
                    const int nx = x + ox;
                    const int ny = y + oy;
                    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                    const std::uint8_t neighbour = before.At(nx, ny);
                    // Pixels already in the outline colour do not count, so the outline stays one
                    // pixel wide even when the call is repeated.
                    touches = neighbour != background && neighbour != colour;
                }
            }
            if (touches) Set(x, y, colour);
        }
    }
}

Canvas Canvas::Mirrored() const {
    Canvas out(width_, height_, 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, At(x, y));
    return out;
}

// Each block of factor by factor pixels votes for one pixel; columns and rows left over by the
// division are dropped. The factor must be at least 1.
Canvas Canvas::Reduced(int factor, std::uint8_t background) const {
    Canvas out(width_ / factor, height_ / factor, background);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            std::array<int, 256> votes{};
            for (int by = 0; by < factor; ++by)
                for (int bx = 0; bx < factor; ++bx) ++votes[At(x * factor + bx, y * factor + by)];
            const int area = factor * factor;
            // Background wins only with more than half the block: in a 2 by 2 block, two
            // background pixels still give way to the commonest other colour.
            if (votes[background] * 2 > area) continue;
            // Takes the background out of the contest; among equal votes the lowest colour number
            // wins, as max_element returns the first.
            votes[background] = -1;
            out.Set(x, y,
                    static_cast<std::uint8_t>(std::max_element(votes.begin(), votes.end()) - votes.begin()));
        }
    }
    return out;
}

}  // namespace corvina::artwork
