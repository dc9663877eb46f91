// Date values and their conversions to file times and texts.
#include "updater/date_value.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "common/files.h"

namespace {

bool IsLeapYear(int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 1970-01-01 to the date (proleptic Gregorian calendar).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as months 10 and 11 of the previous year, which puts the leap day
  // last, so the month offsets below need no leap-year case.
  y -= m <= 2;
  // Division truncates toward zero; subtracting 399 first rounds negative years down, so year -1
  // falls in era -1 and yoe stays within 0 to 399.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // With March as month 0, the formula yields the days before each month: March 0, April 155 / 5 =
  // 31, May 308 / 5 = 61.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, working on the same years that start in March.
void CivilFromDays(int64_t z, int64_t* y, int* m, int* d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  // The corrections take out the leap days before dividing: the last day of an era, 146096,
  // becomes 145999 and gives year 399, not 400.
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *y = yoe + era * 400 + (*m <= 2);
}

}  // namespace

int64_t DateValueFromUtc(int64_t utc_seconds) {
  // Valid results start at 3600, so they never collide with -1 or with the 0 the file functions
  // return on failure.
  return utc_seconds < 0 ? -1 : utc_seconds + kDateValueShift;
}

int64_t LastWriteDateValue(const std::string& path) {
  struct stat st;
  if (stat(NativePath(path).c_str(), &st) != 0) return 0;
  return DateValueFromUtc(static_cast<int64_t>(st.st_mtim.tv_sec));
}

int64_t FileDate(const std::string& path) {
  // Opening for writing is the test itself; nothing is written, so the time stays. O_NONBLOCK
  // keeps a FIFO from stalling the call.
  int fd = open(NativePath(path).c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return 0;
  struct stat st;
  int64_t value = 0;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
    value = DateValueFromUtc(static_cast<int64_t>(st.st_mtim.tv_sec));
  close(fd);
  return value;
}

int SetFileDate(const std::string& path, int64_t date_value) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(date_value - kDateValueShift);
  times[1].tv_nsec = 0;
  return utimensat(AT_FDCWD, NativePath(path).c_str(), times, 0) == 0 ? 0 : -1;
}

int64_t CalendarDateValue(int year, int month, int day) {
  static const int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return -1;
  int days = kDaysInMonth[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
  if (day > days) return -1;
  // Earlier dates come out negative, but as multiples of 86400, so none equals the error value -1.
  return DaysFromCivil(year, month, day) * 86400;
}

int64_t PackageDateKey(const std::string& name) {
  static const char kMask[] = "%yy-%mm-%dd";
  std::string head = name.substr(0, 8);
  int fields[3] = {-1, -1, -1};  // year, month, day as read
  size_t pos = 0;
  int field = 0;
  for (size_t m = 0; kMask[m]; ++m) {
    if (kMask[m] == '%') {
      // One digit is enough for a field: "24-3-7" gives the same key as "24-03-07".
      int value = 0, digits = 0;
      while (digits < 2 && pos < head.size() && head[pos] >= '0' && head[pos] <= '9') {
        value = value * 10 + (head[pos] - '0');
        ++pos;
        ++digits;
      }
      if (digits == 0) return -1;
      fields[field++] = value;
      m += 2;  // the two letters naming the field
    } else {
      // Whatever character stands here passes as the separator; only its presence is checked.
      if (pos >= head.size()) return -1;
      ++pos;
    }
  }
  int year = fields[0] < 70 ? 2000 + fields[0] : 1900 + fields[0];
  return CalendarDateValue(year, fields[1], fields[2]);
}

std::string BuildDateText(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  char text[48];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", (local.tm_year + 1900) % 100, local.tm_mon + 1,
                local.tm_mday);
  return text;
}

std::string FormatDateValue(int64_t date_value) {
  // Rounds down for negative values too, keeping seconds within 0 to 86399: -1 gives day -1 and
  // 23:59:59.
  int64_t days = date_value >= 0 ? date_value / 86400 : -((-date_value + 86399) / 86400);
  int64_t seconds = date_value - days * 86400;
  int64_t year;
  int month, day;
  CivilFromDays(days, &year, &month, &day);
  char text[48];
  std::snprintf(text, sizeof text, "%02d.%02d.%04lld %02d:%02d:%02d", day, month,
                static_cast<long long>(year), static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

int64_t ParseDecimal(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
  int64_t value = 0;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    // Tested before multiplying, so value * 10 + 9 still fits and signed overflow cannot occur.
    if (value > (INT64_MAX - 9) / 10) return 0;  // beyond any size or date: no number
    value = value * 10 + (text[pos] - '0');
  }
  return negative ? -value : value;
}
