/*
 * Paints toolbar pictures from back to front, each on a canvas of its own, so a later fill covers
 * what lies under it and the order of the statements is part of the picture. Shapes come from
 * point lists, circles and strokes, and are filled with a flat colour or with a function that
 * computes the colour at (x, y). Many corners lie on half units because a line of width 1 centred
 * on 4.5 then covers exactly 4 to 5.
 */
#include "toolbar_icons.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shapes.h"

namespace kelvane::icons {

namespace {

const Rgba kInk = Hex(0x3c3c3c);

// A vertical gradient between two colours over [top, bottom].
Paint Vertical(Rgba top, Rgba bottom, double y0, double y1) {
  return [=](double, double y) {
    // Points above y0 or below y1 keep the end colours. The two must differ; callers pass the
    // extent of the shape being filled, so over 1.5 to 22.5 the height 12 gives t = 0.5, an even
    // mix.
    double t = std::clamp((y - y0) / (y1 - y0), 0.0, 1.0);
    return Rgba{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                top.a + (bottom.a - top.a) * t};
  };
}

// A disc with a soft top-left highlight and a dark rim, for the round buttons.
void Disc(Canvas& canvas, Pt centre, double radius, Rgba light, Rgba dark, Rgba rim) {
  canvas.Fill(Circle(centre, radius), [=](double x, double y) {
    double dx = x - (centre.x - radius * 0.35), dy = y - (centre.y - radius * 0.4);
    // The distance is taken from a point up and left of the centre. The far side of the disc is
    // about 1.53 radii from there, so dividing by 1.5 radii reaches the full dark colour just
    // inside the rim, while the centre gets t of about 0.35.
    double t = std::clamp(std::sqrt(dx * dx + dy * dy) / (radius * 1.5), 0.0, 1.0);
    return Rgba{light.r + (dark.r - light.r) * t, light.g + (dark.g - light.g) * t, light.b + (dark.b - light.b) * t, 1};
  });
  canvas.Fill(Minus(Circle(centre, radius), Circle(centre, radius - 1.0)), rim);
}

}  // namespace

Canvas NewIconDraw() {
  Canvas canvas(kToolbarSize, kToolbarSize);
  std::vector<Pt> page{{4.5, 1.5}, {14.5, 1.5}, {19.5, 6.5}, {19.5, 22.5}, {4.5, 22.5}};
  canvas.Fill(Polygon(page), Vertical(Hex(0xffffff), Hex(0xe4e8ee), 1.5, 22.5));
  canvas.Fill(Stroke(page, 1.0, true), Hex(0x6a6f78));
  std::vector<Pt> fold{{14.5, 1.5}, {14.5, 6.5}, {19.5, 6.5}};
  FillOutlined(canvas, fold, Hex(0xd5dae2), Hex(0x6a6f78), 1.0);
  // The line at 9.5 runs to x = 12, the ones at 12.5 and 15.5 only to 10, to leave room for the
  // star, whose left tip is near x = 9.7. They are painted first so that the star covers any
  // overlap.
  for (double y : {9.5, 12.5, 15.5}) canvas.Fill(Stroke({{7, y}, {y < 12 ? 12.0 : 10.0, y}}, 1.0), Hex(0xa9b3c2));
  std::vector<Pt> star = StarPoints({16.0, 16.5}, 6.6, 2.8, 5, 0);
  FillOutlined(canvas, star, Hex(0xffcf26), Hex(0xb7770a), 1.0);
  canvas.Fill(Star({16.0, 16.5}, 2.6, 1.1, 5, 0), Hex(0xfff3b0));
  return canvas;
}

Canvas OpenIconDraw() {
  Canvas canvas(kToolbarSize, kToolbarSize);
  Rgba outline = Hex(0x86591a);
  std::vector<Pt> back{{1.5, 4.5}, {8.5, 4.5}, {10.5, 6.5}, {19.5, 6.5}, {19.5, 19.5}, {1.5, 19.5}};
  FillOutlined(canvas, back, Hex(0xd9a23a), outline, 1.0);
  // The sheet goes between the back and the flap: the flap starts at y = 10.5 and hides most of
  // what is below, leaving chiefly the strip from 8.5 to 10.5 in view.
  std::vector<Pt> paper{{4.5, 8.5}, {17.5, 8.5}, {17.5, 14.5}, {4.5, 14.5}};
  FillOutlined(canvas, paper, Hex(0xffffff), Hex(0x9aa3ad), 1.0);
  std::vector<Pt> flap{{5.5, 10.5}, {22.5, 10.5}, {19.5, 20.5}, {1.5, 20.5}};
  canvas.Fill(Polygon(flap), Vertical(Hex(0xffdb6e), Hex(0xf0b43a), 10.5, 20.5));
  canvas.Fill(Stroke(flap, 1.0, true), outline);
  canvas.Fill(Stroke({{6.2, 11.8}, {20.8, 11.8}}, 0.8), Hex(0xfff0b8));
  return canvas;
}

Canvas SaveIconDraw() {
  Canvas canvas(kToolbarSize, kToolbarSize);
  std::vector<Pt> body{{2.5, 2.5}, {18.5, 2.5}, {21.5, 5.5}, {21.5, 21.5}, {2.5, 21.5}};
  canvas.Fill(Polygon(body), Vertical(Hex(0x4a7fd0), Hex(0x2a55a0), 2.5, 21.5));
  canvas.Fill(Stroke(body, 1.0, true), Hex(0x1b3566));
  std::vector<Pt> shutter{{6.5, 2.5}, {17.5, 2.5}, {17.5, 9.5}, {6.5, 9.5}};
  FillOutlined(canvas, shutter, Hex(0xd7dce3), Hex(0x5b6573), 1.0);
  canvas.Fill(RoundRect(13.0, 3.8, 15.6, 8.3, 0.5), Hex(0x2a55a0));
  std::vector<Pt> label{{5.5, 12.5}, {18.5, 12.5}, {18.5, 21.5}, {5.5, 21.5}};
  FillOutlined(canvas, label, Hex(0xfbfbfb), Hex(0x1b3566), 1.0);
  for (double y : {15.5, 18.5}) canvas.Fill(Stroke({{8, y}, {16, y}}, 1.0), Hex(0xa7b4c8));
  return canvas;
}

Canvas TestIconDraw() {
  Canvas canvas(kToolbarSize, kToolbarSize);
  Disc(canvas, {12, 12}, 10.8, Hex(0x7fdc6e), Hex(0x1f8a2e), Hex(0x17632a));
  std::vector<Pt> play{{9.2, 6.6}, {9.2, 17.4}, {18.0, 12.0}};
  canvas.Fill(Polygon(play), Hex(0xffffff));
  // The stroke in the fill's own colour widens the triangle by half a unit and rounds its corners.
  canvas.Fill(Stroke(play, 1.0, true), Hex(0xffffff));
  return canvas;
}

Canvas HelpIconDraw() {
  Canvas canvas(kToolbarSize, kToolbarSize);
  Disc(canvas, {12, 12}, 10.8, Hex(0x7fb0ff), Hex(0x2457b8), Hex(0x1a3f86));
  // The arc runs from the left (195) over the top (270) to the lower right (395, the same as 35).
  // The two added points lead it back to the middle and down; with half the stroke width it ends
  // at 15.7, clear of the dot, which starts at 16.4.
  std::vector<Pt> hook = ArcPoints({12.0, 9.0}, 3.6, 195, 395, 24);
  hook.push_back({12.0, 13.0});
  hook.push_back({12.0, 14.4});
  canvas.Fill(Stroke(hook, 2.6), Hex(0xffffff));
  canvas.Fill(Circle({12.0, 18.0}, 1.6), Hex(0xffffff));
  return canvas;
}

Canvas BugIconDraw() {
  Canvas canvas(kToolbarSize, kToolbarSize);
  Rgba leg = Hex(0x2b2b2b);
  for (int side : {-1, 1}) {
    // Mirrors an offset about the middle line x = 12: 3.5 becomes 8.5 for side -1 and 15.5 for
    // side 1. Legs and feelers are painted before the body and head, which cover their inner ends.
    auto sx = [side](double dx) { return 12.0 + side * dx; };
    canvas.Fill(Stroke({{sx(3.5), 11.0}, {sx(7.0), 8.5}, {sx(8.5), 6.5}}, 1.3), leg);
    canvas.Fill(Stroke({{sx(4.5), 14.5}, {sx(9.5), 14.5}}, 1.3), leg);
    canvas.Fill(Stroke({{sx(4.0), 18.0}, {sx(7.5), 20.0}, {sx(8.5), 22.0}}, 1.3), leg);
    canvas.Fill(Stroke({{sx(1.2), 5.0}, {sx(3.0), 2.5}, {sx(5.0), 1.5}}, 1.0), leg);
  }
  canvas.Fill(Circle({12.0, 6.2}, 3.0), Hex(0x33261f));
  canvas.Fill(Ellipse({12.0, 14.6}, 5.6, 7.0), Vertical(Hex(0xf0584a), Hex(0xb5221a), 7.6, 21.6));
  canvas.Fill(Minus(Ellipse({12.0, 14.6}, 5.6, 7.0), Ellipse({12.0, 14.6}, 4.6, 6.0)), Hex(0x5c1410));
  canvas.Fill(Stroke({{12.0, 8.2}, {12.0, 21.2}}, 1.0), Hex(0x5c1410));
  for (Pt spot : {Pt{9.6, 12.0}, Pt{14.4, 12.0}, Pt{9.4, 16.8}, Pt{14.6, 16.8}}) canvas.Fill(Circle(spot, 1.2), leg);
  canvas.Fill(Ellipse({10.2, 10.4}, 1.2, 0.7), Hex(0xffffff, 0.6));
  return canvas;
}

Canvas ConfigIconDraw() {
  Canvas canvas(kToolbarSize, kToolbarSize);
  constexpr int kTeeth = 8;
  // Radius of the gear's edge at an angle: root circle, teeth with sloped flanks.
  auto edge = [](double angle, double shrink) {
    // Position within one tooth's share of the turn, from 0 up to 1. atan2 gives angles down to
    // -pi, which is -4 teeth, and fmod keeps the sign of its argument, so 100 is added to stay
    // positive; being whole, it leaves the phase alone.
    double t = std::fmod(angle / (2 * std::numbers::pi) * kTeeth + 100.0, 1.0);
    double d = std::abs(t - 0.5);  // 0 at a tooth's middle, 0.5 between teeth
    // Up to d = 0.26 the tooth is at full height (radius 11), from 0.36 on the edge is at the root
    // (8), and d = 0.31 lies halfway up the flank (9.5).
    double rise = std::clamp((0.36 - d) / 0.1, 0.0, 1.0);
    return 8.0 + 3.0 * rise - shrink;
  };
  auto gear = [edge](double shrink, double hole) -> Shape {
    return [=](double x, double y) {
      double dx = x - 12.0, dy = y - 12.0;
      double r = std::sqrt(dx * dx + dy * dy);
      return r >= hole && r <= edge(std::atan2(dy, dx), shrink);
    };
  };
  canvas.Fill(gear(0.0, 2.6), Hex(0x313941));
  // The lighter gear is smaller by 1 outside and has a hole larger by 1, so the dark one beneath
  // shows as a rim along the teeth and around the hole.
  canvas.Fill(gear(1.0, 3.6), [](double x, double y) {
    double t = std::clamp((x + y - 4.0) / 36.0, 0.0, 1.0);
    return Rgba{0.80 - 0.32 * t, 0.83 - 0.30 * t, 0.87 - 0.28 * t, 1};
  });
  canvas.Fill(Minus(Circle({12, 12}, 5.6), Circle({12, 12}, 4.6)), Hex(0x4d5763));
  return canvas;
}

}  // namespace kelvane::icons
