/*
 * Draws the logo as a shaded, turning crystal on a round background, with a glint on top. LogoDraw
 * sets up a canvas in logo units and paints the three layers back to front. CrystalBuild supplies
 * rotated corners and faces, from which CrystalDraw keeps those facing the viewer, shades them by
 * their normals and projects them flat. The still icon and the animation frames differ only in
 * turn, glint and pixel size.
 */
#include "logo_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "shapes.h"

namespace kelvane::icons {

namespace {

struct Vec {
  double x = 0, y = 0, z = 0;
};

Vec Sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Unit(Vec a) {
  double length = std::sqrt(Dot(a, a));
  return {a.x / length, a.y / length, a.z / length};
}

constexpr double kCentre = kLogoSize / 2.0;
constexpr double kTiltDegrees = 16.0;   // top tipped towards the viewer
constexpr double kLeanDegrees = -20.0;  // top leaning to the right

// The crystal's corners: a hexagonal prism with a point at each end, turned about its
// axis, tipped towards the viewer and leaning sideways (z points at the viewer, y up).
struct Crystal {
  // Corners 0 to 5 are the upper ring, 6 to 11 the lower ring, 12 the top point and 13 the bottom
  // point; faces hold these indices.
  std::vector<Vec> corners;
  std::vector<std::vector<int>> faces;
};

Crystal CrystalBuild(double turnDegrees) {
  Crystal crystal;
  const double radius = 9.0, half = 7.0, tip = 17.0;
  const double tilt = kTiltDegrees * std::numbers::pi / 180.0;
  const double lean = kLeanDegrees * std::numbers::pi / 180.0;
  // Tips about the x axis first, then leans about z. The top point (0, 17, 0) becomes about (0,
  // 16.3, 4.7) and then (5.6, 15.4, 4.7): nearer the viewer and to the right.
  auto place = [&](Vec v) {
    Vec tipped{v.x, v.y * std::cos(tilt) - v.z * std::sin(tilt), v.y * std::sin(tilt) + v.z * std::cos(tilt)};
    return Vec{tipped.x * std::cos(lean) - tipped.y * std::sin(lean),
               tipped.x * std::sin(lean) + tipped.y * std::cos(lean), tipped.z};
  };
  for (double y : {half, -half}) {
    for (int i = 0; i < 6; ++i) {
      double angle = (turnDegrees + 60.0 * i) * std::numbers::pi / 180.0;
      crystal.corners.push_back(place({radius * std::cos(angle), y, radius * std::sin(angle)}));
    }
  }
  crystal.corners.push_back(place({0, tip, 0}));
  crystal.corners.push_back(place({0, -tip, 0}));
  for (int i = 0; i < 6; ++i) {
    int j = (i + 1) % 6;
    crystal.faces.push_back({i, j, 6 + j, 6 + i});
    crystal.faces.push_back({12, j, i});
    crystal.faces.push_back({13, 6 + i, 6 + j});
  }
  return crystal;
}

// Parallel projection: z is dropped, and y is flipped because the canvas counts downwards.
Pt Screen(Vec v) { return {kCentre + v.x, kCentre - v.y}; }

Rgba Shade(Vec normal) {
  const Vec light = Unit({-0.45, 0.65, 0.65});
  // Roughly halfway between the light and the viewer, so a face with this normal shines most. The
  // power of 24 keeps the highlight narrow: a dot product of 0.9 leaves only about 0.08.
  const Vec half = Unit({-0.45, 0.65, 1.65});
  double diffuse = std::max(0.0, Dot(normal, light));
  double shine = std::pow(std::max(0.0, Dot(normal, half)), 24.0);
  double level = 0.38 + 0.62 * diffuse;
  return {std::min(1.0, 0.36 * level + 0.8 * shine), std::min(1.0, 0.86 * level + 0.8 * shine),
          std::min(1.0, 0.96 * level + 0.6 * shine), 1.0};
}

void BackgroundDraw(Canvas& canvas) {
  const Pt centre{kCentre, kCentre};
  canvas.Fill(Circle(centre, 23.2), [](double x, double y) {
    double dx = x - 17.0, dy = y - 14.0;
    double t = std::clamp(std::sqrt(dx * dx + dy * dy) / 38.0, 0.0, 1.0);
    return Rgba{0.23 - 0.17 * t, 0.42 - 0.29 * t, 0.76 - 0.44 * t, 1};
  });
  canvas.Fill(Minus(Circle(centre, 23.2), Circle(centre, 22.2)), Hex(0x0b1838));
  canvas.Fill(Ellipse({kCentre - 3.0, 42.0}, 9.0, 2.0), Hex(0x050d22, 0.45));
}

void CrystalDraw(Canvas& canvas, double turnDegrees) {
  Crystal crystal = CrystalBuild(turnDegrees);
  std::vector<std::vector<Pt>> outlines;
  for (const std::vector<int>& face : crystal.faces) {
    Vec a = crystal.corners[static_cast<size_t>(face[0])];
    Vec b = crystal.corners[static_cast<size_t>(face[1])];
    Vec c = crystal.corners[static_cast<size_t>(face[2])];
    Vec normal = Unit(Cross(Sub(b, a), Sub(c, a)));
    // The crystal is convex around the origin, so an outward normal points the same way as any
    // corner of its face. This makes the winding order of the face lists irrelevant.
    if (Dot(normal, a) < 0) normal = {-normal.x, -normal.y, -normal.z};  // outwards
    if (normal.z <= 0) continue;                                         // turned away
    std::vector<Pt> points;
    for (int corner : face) points.push_back(Screen(crystal.corners[static_cast<size_t>(corner)]));
    canvas.Fill(Polygon(points), Shade(normal));
    outlines.push_back(std::move(points));
  }
  // Outlines wait until all faces are filled, or a later face would cover part of its neighbour's
  // edge. Front faces of a convex body do not overlap, so the fills need no depth sorting.
  for (const std::vector<Pt>& points : outlines) canvas.Fill(Stroke(points, 0.7, true), Hex(0xe6fbff, 0.5));
}

void GlintDraw(Canvas& canvas, double glint) {
  // Both shapes scale with glint and would be next to nothing here; frame 0, with glint 0, ends at
  // this line.
  if (glint <= 0.02) return;
  const Pt place{34.0, 11.0};
  canvas.Fill(Star(place, 5.5 * glint, 0.9 * glint, 4, 0), Hex(0xffffff, 0.95));
  canvas.Fill(Circle(place, 1.3 * glint), Hex(0xffffff));
}

}  // namespace

Canvas LogoDraw(double turnDegrees, double glint, int pixels) {
  Canvas canvas(pixels, pixels, static_cast<double>(pixels) / kLogoSize);
  BackgroundDraw(canvas);
  CrystalDraw(canvas, turnDegrees);
  GlintDraw(canvas, glint);
  return canvas;
}

Canvas AppIconDraw(int pixels) { return LogoDraw(15.0, 1.0, pixels); }

Canvas LogoFrameDraw(int frame) {
  // Squared, this rises from 0 at frame 0 to 1 halfway through and falls again. With ten frames,
  // the 12 degree steps add up to 120, where the six-sided crystal looks as it did at 0, so the
  // loop closes without a jump.
  double phase = std::sin(std::numbers::pi * frame / kLogoFrames);
  return LogoDraw(12.0 * frame, phase * phase);
}

}  // namespace kelvane::icons
