// Assembly of the payload text and of the C++ source of the launcher's payload image.
#pragma once

#include <string>

// The line that separates the bootstrap from the GUI section.
inline constexpr const char* PAYLOAD_MARKER = "/*----- PERL CODE STARTS BELOW -----*/";

// Bootstrap text, marker line, "/*", the GUI section with every "/*" stored as the bytes
// 0xA0 0xA1 and every "*/" as 0xA2 0xA3 (so the enclosing comment holds), then "*/".
std::string PayloadAssemble(const std::string& bootstrap, const std::string& guiSection);

// C++ source defining kPayloadImage for `text`: its chunks, chunk table, both lengths, the
// dump prefix and the dump key.
std::string PayloadImageSource(const std::string& text, const std::string& dumpPrefix,
                               char dumpKey);
