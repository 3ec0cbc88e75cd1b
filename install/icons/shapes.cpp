/*
 * Turns geometry into closures that tell whether a point (x, y) lies inside, with the geometry
 * captured by value so that a shape outlives the arguments it was made from. Stars and arcs are
 * first computed as point lists, which Polygon or Stroke turn into shapes; Minus and Both then
 * combine finished shapes. Angles start at 0 to the right, and 90 points towards growing y.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvane::icons {

namespace {

double SegmentDistanceSquared(Pt p, Pt a, Pt b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double length = dx * dx + dy * dy;
  // Clamping the projection to the segment is what makes stroke ends round. With a (0,0), b (10,0)
  // and p (13,4), t is 1.3, clamped to 1, and the result is 9 + 16 = 25. A segment of no length
  // takes t = 0, which avoids the division and measures to a.
  double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0.0;
  double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

Shape Polygon(std::vector<Pt> points) {
  return [points = std::move(points)](double x, double y) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Pt& a = points[i];
      const Pt& b = points[j];
      // The strict test on both ends skips level edges, so the division never sees b.y equal to
      // a.y, and a ray through a vertex is not counted twice where the outline merely passes on.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
  };
}

Shape Circle(Pt centre, double radius) { return Ellipse(centre, radius, radius); }

Shape Ellipse(Pt centre, double rx, double ry) {
  return [=](double x, double y) {
    double dx = (x - centre.x) / rx, dy = (y - centre.y) / ry;
    return dx * dx + dy * dy <= 1.0;
  };
}

Shape RoundRect(double x0, double y0, double x1, double y1, double radius) {
  return [=](double x, double y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // The nearest point of the rectangle shrunk by the radius; only near a corner do both
    // coordinates differ. The radius may be at most half of the shorter side, since clamp needs
    // its low bound not above its high one.
    double cx = std::clamp(x, x0 + radius, x1 - radius), cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}

std::vector<Pt> StarPoints(Pt centre, double outer, double inner, int points, double rotationDegrees) {
  std::vector<Pt> result;
  for (int i = 0; i < 2 * points; ++i) {
    // Five points give ten vertices 36 degrees apart, outer and inner by turns; the -90 puts the
    // first outer one at the top.
    double angle = Radians(rotationDegrees - 90.0) + i * std::numbers::pi / points;
    double r = i % 2 == 0 ? outer : inner;
    result.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
  }
  return result;
}

Shape Star(Pt centre, double outer, double inner, int points, double rotationDegrees) {
  return Polygon(StarPoints(centre, outer, inner, points, rotationDegrees));
}

std::vector<Pt> ArcPoints(Pt centre, double radius, double fromDegrees, double toDegrees, int steps) {
  std::vector<Pt> result;
  for (int i = 0; i <= steps; ++i) {
    double angle = Radians(fromDegrees + (toDegrees - fromDegrees) * i / steps);
    result.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return result;
}

Shape Stroke(std::vector<Pt> path, double width, bool closed) {
  if (closed && !path.empty()) path.push_back(path.front());
  // Half the width, squared, so that distances compare without a root: width 1.0 gives 0.25.
  double limit = width * width / 4;
  return [path = std::move(path), limit](double x, double y) {
    for (size_t i = 0; i + 1 < path.size(); ++i)
      if (SegmentDistanceSquared({x, y}, path[i], path[i + 1]) <= limit) return true;
    // A path of one point has no segment and is drawn as a dot; an empty path covers nothing.
    return path.size() == 1 && SegmentDistanceSquared({x, y}, path[0], path[0]) <= limit;
  };
}

Shape Minus(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}

Shape Both(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}

void FillOutlined(Canvas& canvas, const std::vector<Pt>& points, Rgba fill, Rgba outline, double width) {
  canvas.Fill(Polygon(points), fill);
  canvas.Fill(Stroke(points, width, true), outline);
}

}  // namespace kelvane::icons
