// Decimal numbers at the start of a text, as the preferences file and the number fields give them.
#pragma once

#include <cstdint>
#include <string>

// The integer at the start of the text: an optional sign, then digits up to the first other
// character; no digits give 0. A value outside low to high is held at the nearer end, however
// many digits it has.
int64_t LeadingDecimal(const std::string& text, int64_t low, int64_t high);
