#include "help_pictures.h"

#include "shapes.h"

namespace kelvane::icons {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 240;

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

Canvas MainWindowPlanDraw() {
  Canvas c(kWidth, kHeight);
  c.Fill(Box(0, 0, kWidth, kHeight), Hex(0x555555));
  c.Fill(Box(2, 2, kWidth - 2, kHeight - 2), Hex(0xEEEEEE));
  Block(c, 4, 4, kWidth - 4, 18, 0xC8D4E8, 0x56708F, 0);  // menu bar
  for (int i = 0; i < 5; ++i) c.Fill(Box(10 + i * 40, 8, 38 + i * 40, 14), Hex(0x56708F));
  Block(c, 4, 20, kWidth - 4, 44, 0xFFF3B0, 0xB08A00, 0);  // toolbar
  for (int i = 0; i < 5; ++i) c.Fill(Box(10 + i * 24, 24, 30 + i * 24, 40), Hex(0xB08A00, 0.8));
  c.Fill(Circle({kWidth - 20.0, 32.0}, 9), Hex(0xD04020));  // the logo button
  Block(c, 4, 46, 130, 128, 0xD8F0D0, 0x3C8A2E, 8);         // source file list
  Tabs(c, 136, 47, 4, 40, 0xC8DCF4, 0x2D5FA0);              // setup tabs
  Block(c, 134, 58, kWidth - 4, 128, 0xE4EEFA, 0x2D5FA0, 7);
  Tabs(c, 6, 132, 6, 34, 0xFAD9B8, 0xC0651A);               // report tabs
  Block(c, 4, 143, kWidth - 4, 222, 0xFFF1E4, 0xC0651A, 8);
  Block(c, 4, 224, kWidth - 4, kHeight - 4, 0xDDDDDD, 0x777777, 0);  // status line
  c.Fill(Box(10, 228, 90, 232), Hex(0x777777));
  return c;
}

}  // namespace kelvane::icons
