// An anti-aliased drawing surface for the toolbar images: shapes are point tests, sampled
// 8 x 8 times per pixel, painted over each other with straight-alpha colours, and finally
// reduced to at most 255 colours plus transparency for a GIF.
#pragma once

#include <functional>
#include <vector>

#include "gif_writer.h"
#include "png_writer.h"

namespace kelvane::icons {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;  // 0..1, not premultiplied
};

Rgba Hex(unsigned rgb, double alpha = 1.0);

// A region of the plane in pixel units (x right, y down; pixel (i, j) covers [i, i+1) x [j, j+1)).
using Shape = std::function<bool(double x, double y)>;
using Paint = std::function<Rgba(double x, double y)>;

class Canvas {
 public:
  Canvas(int width, int height);
  // A canvas of `width` x `height` pixels on which the shapes are drawn in units of `scale`
  // pixels, so a drawing made for one size can be painted at another (the desktop icons).
  Canvas(int width, int height, double scale);

  void Fill(const Shape& shape, Rgba colour);
  void Fill(const Shape& shape, const Paint& paint);  // colour that varies over the shape

  int width() const { return width_; }
  int height() const { return height_; }

  // Pixels less than 40% covered become transparent; partly covered ones are blended with
  // `background`, the colour the image is shown on.
  IndexedImage Quantize(Rgb background) const;
  // The pixels as they are, with their coverage as alpha (for a PNG).
  RgbaImage Straight() const;

 private:
  struct Premultiplied {
    double r = 0, g = 0, b = 0, a = 0;
  };
  int width_;
  int height_;
  double scale_ = 1.0;
  std::vector<Premultiplied> pixels_;
};

}  // namespace kelvane::icons
