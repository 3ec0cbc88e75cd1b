#include "help_pictures.h"

#include "shapes.h"

namespace kelvane::icons {

namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 190;

Shape Box(double x0, double y0, double x1, double y1) { return RoundRect(x0, y0, x1, y1, 2.0); }

// A block with a darker frame and some text-like lines inside.
void Block(Canvas& c, double x0, double y0, double x1, double y1, unsigned fill, unsigned frame, int lines) {
  c.Fill(Box(x0, y0, x1, y1), Hex(frame));
  c.Fill(Box(x0 + 2, y0 + 2, x1 - 2, y1 - 2), Hex(fill));
  for (int i = 0; i < lines; ++i) {
    double y = y0 + 10 + i * 9;
    if (y + 3 > y1 - 4) break;
    double length = (x1 - x0 - 16) * (0.55 + 0.4 * ((i * 37) % 10) / 10.0);
    c.Fill(Box(x0 + 8, y, x0 + 8 + length, y + 3), Hex(frame, 0.7));
  }
}

void Tabs(Canvas& c, double x0, double y, int count, double width, unsigned fill, unsigned frame) {
  for (int i = 0; i < count; ++i) {
    double x = x0 + i * (width + 3);
    c.Fill(Box(x, y, x + width, y + 12), Hex(frame));
    c.Fill(Box(x + 1.5, y + 1.5, x + width - 1.5, y + 12), Hex(i == 0 ? 0xFFFFFF : fill));
  }
}

}  // namespace

// Small enough (270 x 190) for the help viewer to show it at full size.
Canvas MainWindowPlanDraw() {
  constexpr double right = kWidth - 3, middle = 110;
  Canvas c(kWidth, kHeight);
  c.Fill(Box(0, 0, kWidth, kHeight), Hex(0x555555));
  c.Fill(Box(2, 2, kWidth - 2, kHeight - 2), Hex(0xEEEEEE));
  Block(c, 3, 3, right, 15, 0xC8D4E8, 0x56708F, 0);  // menu bar: four menus, Help at the right
  for (int i = 0; i < 4; ++i) c.Fill(Box(8 + i * 26, 7, 28 + i * 26, 11), Hex(0x56708F));
  c.Fill(Box(right - 24, 7, right - 6, 11), Hex(0x56708F));
  Block(c, 3, 17, right, 37, 0xFFF3B0, 0xB08A00, 0);  // toolbar: five buttons and the logo
  for (int i = 0; i < 5; ++i) c.Fill(Box(8 + i * 20, 20, 25 + i * 20, 34), Hex(0xB08A00, 0.8));
  c.Fill(Circle({right - 12.0, 27.0}, 8), Hex(0xD04020));
  // The left column: the project label, the source file list, its buttons, the setup tabs.
  c.Fill(Box(5, 40, 60, 44), Hex(0x3C8A2E));
  Block(c, 3, 47, middle, 94, 0xD8F0D0, 0x3C8A2E, 4);
  for (int i = 0; i < 4; ++i) c.Fill(Box(5 + i * 26.5, 97, 28 + i * 26.5, 106), Hex(0x3C8A2E, 0.8));
  Tabs(c, 5, 109, 4, 23, 0xC8DCF4, 0x2D5FA0);
  Block(c, 3, 120, middle, 177, 0xE4EEFA, 0x2D5FA0, 5);
  // The right part: the six report tabs and the report shown.
  Tabs(c, middle + 5, 40, 6, 21, 0xFAD9B8, 0xC0651A);
  Block(c, middle + 3, 51, right, 177, 0xFFF1E4, 0xC0651A, 13);
  Block(c, 3, 179, right, kHeight - 3, 0xDDDDDD, 0x777777, 0);  // status line
  c.Fill(Box(8, 182, 70, 185), Hex(0x777777));
  return c;
}

}  // namespace kelvane::icons
