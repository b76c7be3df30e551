// Clock readings for tests that set the program's clock.
#pragma once

#include <chrono>
#include <ctime>

namespace bp::test {

// The moment a local wall-clock time names (month 1..12; daylight saving
// as the local zone has it on that day).
inline std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour = 0, int minute = 0,
                                                       int second = 0) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

}  // namespace bp::test
