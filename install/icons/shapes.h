// Shapes for the icon canvas: polygons, circles, ellipses, rounded rectangles, stars,
// strokes along a path (round ends) and set operations.
#pragma once

#include <vector>

#include "canvas.h"

namespace kelvane::icons {

struct Pt {
  double x = 0, y = 0;
};

Shape Polygon(std::vector<Pt> points);  // even-odd rule
Shape Circle(Pt centre, double radius);
Shape Ellipse(Pt centre, double rx, double ry);
Shape RoundRect(double x0, double y0, double x1, double y1, double radius);
Shape Star(Pt centre, double outer, double inner, int points, double rotationDegrees);
// Points within width/2 of the path; `closed` joins the last point to the first.
Shape Stroke(std::vector<Pt> path, double width, bool closed = false);
std::vector<Pt> StarPoints(Pt centre, double outer, double inner, int points, double rotationDegrees);
std::vector<Pt> ArcPoints(Pt centre, double radius, double fromDegrees, double toDegrees, int steps);

Shape Minus(Shape a, Shape b);
Shape Both(Shape a, Shape b);

// Fills the polygon and draws its outline in one go.
void FillOutlined(Canvas& canvas, const std::vector<Pt>& points, Rgba fill, Rgba outline, double width);

}  // namespace kelvane::icons
