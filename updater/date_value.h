// Date values: seconds since 1970-01-01 of a calendar time without zone, as the updater stores
// file times (the UTC last-write time plus one hour), and the date texts built from them.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The fixed shift between UTC and a date value, without any daylight-saving rule.
constexpr int64_t kDateValueShift = 3600;

// The date value of a UTC time in whole seconds; -1 for a time before 1970.
int64_t DateValueFromUtc(int64_t utc_seconds);
// The last-write time of a file as a date value, or -1 when it has none before 1970.
// Returns 0 when the file does not exist.
int64_t LastWriteDateValue(const std::string& path);
// The date value of an installed file for the newer-file rule: 0 when the file cannot be opened
// for reading and writing (missing, locked, read-only or no regular file).
int64_t FileDate(const std::string& path);
// Sets the file's last-write time (value minus the shift, as UTC); the access time stays.
int SetFileDate(const std::string& path, int64_t date_value);

// The calendar date of a date value: seconds since 1970 of year-month-day 00:00:00, or -1 when
// the fields form no valid date (month 1 to 12, a day of that month, 29 February only in leap
// years).
int64_t CalendarDateValue(int year, int month, int day);
// The key of a package name: its first eight characters read with the mask "%yy-%mm-%dd"
// (a year below 70 is 20yy, else 19yy); -1 when they form no valid date.
int64_t PackageDateKey(const std::string& name);
// "%yy-%mm-%dd" of a local time, the date part of a package name.
std::string BuildDateText(std::time_t now);
// "dd.mm.yyyy hh:ii:ss" from the calendar fields of a date value.
std::string FormatDateValue(int64_t date_value);

// A decimal number as the list and the script hold them: leading blanks, an optional sign and
// the digits up to the first other character; 0 when there are none.
int64_t ParseDecimal(const std::string& text);
