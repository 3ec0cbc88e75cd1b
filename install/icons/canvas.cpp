/*
 * Pixels are stored as doubles with colour premultiplied by alpha, and start fully clear. Fill
 * averages the paint over sample points in each pixel and lays the result over what is stored, so
 * later calls cover earlier ones. Both exports leave the canvas unchanged: Straight divides the
 * alpha back out, while Quantize mixes in a background, collects the distinct colours, reduces
 * them with MedianCut if there are too many and maps pixels with Nearest.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace kelvane::icons {

namespace {

constexpr int kSamples = 8;  // per pixel side

// Clamping comes first so that a sum slightly above 1 gives 255 instead of wrapping round in the
// byte.
std::uint8_t Channel(double value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

struct Box {
  std::vector<Rgb> colours;
};

// Median cut: splits the box with the widest channel range at its median until there are
// `count` boxes, then takes each box's mean colour.
std::vector<Rgb> MedianCut(std::vector<Rgb> colours, size_t count) {
  // Needs at least one colour, because the mean below divides by the box size; Quantize calls it
  // only with more than 255.
  std::vector<Box> boxes{{std::move(colours)}};
  auto range = [](const Box& box, int channel) {
    auto value = [channel](const Rgb& c) { return channel == 0 ? c.r : channel == 1 ? c.g : c.b; };
    auto [low, high] = std::minmax_element(box.colours.begin(), box.colours.end(),
                                           [&](const Rgb& x, const Rgb& y) { return value(x) < value(y); });
    return value(*high) - value(*low);
  };
  while (boxes.size() < count) {
    size_t widest = 0;
    int channel = 0, best = -1;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (int c = 0; c < 3; ++c)
        if (boxes[i].colours.size() > 1 && range(boxes[i], c) > best) {
          best = range(boxes[i], c);
          widest = i;
          channel = c;
        }
    if (best <= 0) break;
    std::vector<Rgb>& list = boxes[widest].colours;
    auto value = [channel](const Rgb& c) { return channel == 0 ? c.r : channel == 1 ? c.g : c.b; };
    std::sort(list.begin(), list.end(), [&](const Rgb& x, const Rgb& y) { return value(x) < value(y); });
    // The chosen box has at least two colours, so neither half is empty: 5 sorted colours leave 2
    // here and move 3 to the new box.
    Box upper{std::vector<Rgb>(list.begin() + static_cast<long>(list.size() / 2), list.end())};
    list.resize(list.size() / 2);
    // Growing the vector may move the boxes and invalidate the reference list, so this must stay
    // after its last use.
    boxes.push_back(std::move(upper));
  }
  std::vector<Rgb> palette;
  for (const Box& box : boxes) {
    double r = 0, g = 0, b = 0;
    for (const Rgb& c : box.colours) r += c.r, g += c.g, b += c.b;
    double n = static_cast<double>(box.colours.size());
    palette.push_back({Channel(r / n / 255), Channel(g / n / 255), Channel(b / n / 255)});
  }
  return palette;
}

size_t Nearest(const std::vector<Rgb>& palette, const Rgb& colour) {
  size_t best = 0;
  int bestDistance = 1 << 30;
  for (size_t i = 0; i < palette.size(); ++i) {
    int dr = palette[i].r - colour.r, dg = palette[i].g - colour.g, db = palette[i].b - colour.b;
    // Green differences weigh most and blue least. The largest result, 9 * 255 * 255 = 585225,
    // fits an int and lies below the starting value.
    int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

}  // namespace

Rgba Hex(unsigned rgb, double alpha) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Canvas::Canvas(int width, int height)
    : Canvas(width, height, 1.0) {}

Canvas::Canvas(int width, int height, double scale)
    : width_(width), height_(height), scale_(scale),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

void Canvas::Fill(const Shape& shape, Rgba colour) {
  Fill(shape, [colour](double, double) { return colour; });
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Premultiplied sum;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Sample points sit at the centres of an 8 x 8 grid and are converted to drawing units:
          // at scale 2, the first sample of pixel 10 is 10.0625 / 2 = 5.03125.
          double px = (x + (sx + 0.5) / kSamples) / scale_, py = (y + (sy + 0.5) / kSamples) / scale_;
          if (!shape(px, py)) continue;
          Rgba c = paint(px, py);
          sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a, sum.a += c.a;
        }
      }
      // Dividing by all 64 samples, missed ones included, turns coverage into alpha: an opaque
      // colour hitting 32 samples gets a = 0.5, and half of the old pixel shows through.
      constexpr double kCount = kSamples * kSamples;
      Premultiplied& dst = pixels_[static_cast<size_t>(y * width_ + x)];
      double a = sum.a / kCount;
      dst.r = sum.r / kCount + dst.r * (1 - a);
      dst.g = sum.g / kCount + dst.g * (1 - a);
      dst.b = sum.b / kCount + dst.b * (1 - a);
      dst.a = a + dst.a * (1 - a);
    }
  }
}

IndexedImage Canvas::Quantize(Rgb background) const {
  IndexedImage image;
  image.width = width_;
  image.height = height_;
  std::vector<Rgb> colours(pixels_.size());
  std::vector<bool> clear(pixels_.size());
  std::map<std::tuple<int, int, int>, int> distinct;
  for (size_t i = 0; i < pixels_.size(); ++i) {
    const Premultiplied& p = pixels_[i];
    // For one opaque shape, 25 of 64 samples (0.39) is still clear and 26 (0.41) is kept.
    clear[i] = p.a < 0.4;
    double keep = 1 - p.a;  // the shown-on colour under a partly covered pixel
    colours[i] = {Channel(p.r + keep * background.r / 255.0), Channel(p.g + keep * background.g / 255.0),
                  Channel(p.b + keep * background.b / 255.0)};
    // Clear pixels are left out so that their colours take no palette places.
    if (!clear[i]) distinct[{colours[i].r, colours[i].g, colours[i].b}] = 0;
  }
  std::vector<Rgb> unique;
  for (const auto& [key, unused] : distinct)
    unique.push_back({static_cast<std::uint8_t>(std::get<0>(key)), static_cast<std::uint8_t>(std::get<1>(key)),
                      static_cast<std::uint8_t>(std::get<2>(key))});
  std::vector<Rgb> opaque = unique.size() <= 255 ? unique : MedianCut(unique, 255);
  image.palette = opaque;
  // At most 255 colours come before it, so this index still fits a byte. Nearest searches only
  // opaque, so a visible pixel cannot be given the transparent index.
  image.transparent = static_cast<int>(image.palette.size());
  image.palette.push_back(background);
  image.pixels.resize(pixels_.size());
  for (size_t i = 0; i < pixels_.size(); ++i)
    image.pixels[i] = static_cast<std::uint8_t>(clear[i] ? static_cast<size_t>(image.transparent)
                                                         : Nearest(opaque, colours[i]));
  return image;
}

RgbaImage Canvas::Straight() const {
  RgbaImage image{.width = width_, .height = height_, .pixels = {}};
  image.pixels.reserve(pixels_.size() * 4);
  for (const Premultiplied& p : pixels_) {
    const double a = p.a > 0 ? p.a : 1;  // an uncovered pixel stays black and clear
    image.pixels.insert(image.pixels.end(), {Channel(p.r / a), Channel(p.g / a), Channel(p.b / a), Channel(p.a)});
  }
  return image;
}

}  // namespace kelvane::icons
