// Decimal numbers at the start of a text.
#include "common/decimal.h"

#include <algorithm>

int64_t LeadingDecimal(const std::string& text, int64_t low, int64_t high) {
  // Any magnitude past this one lies outside every range the callers use.
  constexpr int64_t kCeiling = INT64_C(1) << 62;
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value > kCeiling / 10 ? kCeiling : std::min(value * 10 + (text[i] - '0'), kCeiling);
  return std::clamp(negative ? -value : value, low, high);
}
