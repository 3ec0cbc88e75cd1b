// A one-page PDF holding one indexed image at its pixel size (one pixel a point), so that the
// manuals can place the help pages' pictures (groff's PDFPIC takes PDF files only).
#pragma once

#include <string>

#include "gif_writer.h"

namespace kelvane::icons {

// The bytes of the PDF file; a transparent pixel is painted in `background`.
std::string PdfImageEncode(const IndexedImage& image, Rgb background);

}  // namespace kelvane::icons
