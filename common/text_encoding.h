// The 8-bit texts of the system's files shown on screen: UTF-8 when the bytes are valid UTF-8,
// otherwise read as Windows-1252, so that files written on either system read right.
#pragma once

#include <string>

bool IsValidUtf8(const std::string& text);
// The text as UTF-8 for display.
std::string TextToUtf8(const std::string& text);
