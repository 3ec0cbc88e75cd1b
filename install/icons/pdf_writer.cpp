/*
 * Builds the whole PDF in one string: palette and pixels become text, five objects are formed from
 * them, and each object's byte offset is noted just before it is appended. Those offsets then fill
 * the cross-reference table, whose own offset goes into the trailer. They count from the first
 * byte of the string, so nothing may be inserted ahead of text already written.
 */
#include "pdf_writer.h"

#include <cstdio>
#include <vector>

namespace kelvane::icons {

namespace {

std::string Hex2(unsigned value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
  return text;
}

}  // namespace

std::string PdfImageEncode(const IndexedImage& image, Rgb background) {
  const std::string w = std::to_string(image.width), h = std::to_string(image.height);
  std::string palette;
  for (size_t i = 0; i < image.palette.size(); ++i) {
    const Rgb c = static_cast<int>(i) == image.transparent ? background : image.palette[i];
    palette += Hex2(c.r) + Hex2(c.g) + Hex2(c.b);
  }
  const std::string pixels(image.pixels.begin(), image.pixels.end());
  // An image is drawn in a unit square, which `cm` scales to w x h points: a 48 x 48 image gives
  // "q 48 0 0 48 0 0 cm".
  const std::string content = "q " + w + " 0 0 " + h + " 0 0 cm /Im1 Do Q\n";
  const size_t colours = image.palette.empty() ? 1 : image.palette.size();
  // Position sets the object number: entry i becomes object i + 1, and references such as "5 0 R"
  // rely on this order.
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h +
          "] /Resources << /XObject << /Im1 5 0 R >> >> /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
      "<< /Type /XObject /Subtype /Image /Width " + w + " /Height " + h +
          " /ColorSpace [/Indexed /DeviceRGB " + std::to_string(colours - 1) + " <" + palette +
          ">] /BitsPerComponent 8 /Length " + std::to_string(pixels.size()) + " >>\nstream\n" + pixels +
          "\nendstream",
  };
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t offset : offsets) {
    char line[24];
    // An entry must be exactly 20 bytes, the blank before the newline included, because readers
    // find entries by position.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

}  // namespace kelvane::icons
