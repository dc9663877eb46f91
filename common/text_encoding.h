// Turning the system's 8-bit texts into UTF-8 for display.
#pragma once

#include <string>

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above
// U+10FFFF).
bool IsValidUtf8(const std::string& text);
// Reads every byte as a Windows-1252 character; the five codes that page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
std::string Windows1252ToUtf8(const std::string& text);
// The text to show for 8-bit text from a file or a table: itself when it is valid UTF-8,
// otherwise read as Windows-1252. Files written on either system thus read right.
std::string DisplayText(const std::string& text);
