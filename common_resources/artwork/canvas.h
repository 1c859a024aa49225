#pragma once
// Canvas: the small raster on which the resource generator draws cursors, icons and pictures. Pixels
// are palette indices (corvina.h); shapes are filled by pixel centres, so that drawings stay crisp.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace corvina::artwork {

struct Point {
    double x, y;
};

class Canvas {
  public:
    Canvas(int width, int height, std::uint8_t fill);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t At(int x, int y) const;
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    void Set(int x, int y, std::uint8_t colour);
    void FillRect(int x0, int y0, int x1, int y1, std::uint8_t colour);  // inclusive corners
    void FillCircle(double cx, double cy, double radius, std::uint8_t colour);
    void FillEllipse(double cx, double cy, double rx, double ry, std::uint8_t colour);
    void FillRing(double cx, double cy, double outer, double inner, std::uint8_t colour);
    // Even-odd fill of a closed polygon.
    void FillPolygon(const std::vector<Point>& points, std::uint8_t colour);
    void FillPolygon(std::initializer_list<Point> points, std::uint8_t colour);
    // A stroke of the given width with round ends.
    void Line(Point from, Point to, double width, std::uint8_t colour);
    // Every pixel of `background` that touches (8 ways) a pixel of another colour takes `colour`:
    // the dark rim that keeps a cursor visible on any scene.
    void Outline(std::uint8_t background, std::uint8_t colour);
    // The canvas turned left to right.
    Canvas Mirrored() const;
    // A smaller copy: each pixel of the result takes the most frequent opaque colour of its block,
    // or `background` when the block is mostly background.
    Canvas Reduced(int factor, std::uint8_t background) const;

  private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace corvina::artwork
