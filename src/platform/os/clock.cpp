// Sleep and the local clock.
#include <ctime>
#include <thread>

#include "platform/os/os.h"
#include "platform/os/state.h"

namespace bp::os {

void SleepMs(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// gClock, installed by SetClock, replaces the system clock when set; an empty function falls back
// to system_clock.
TimePoint Now() { return gClock ? gClock() : std::chrono::system_clock::now(); }

LocalDateTime ToLocal(TimePoint when) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  long milli = static_cast<long>(ms % 1000);
  // Division truncates toward zero: -1500 ms gives secs -1 and milli -500, corrected to secs -2
  // and milli 500.
  if (milli < 0) {
    milli += 1000;
    secs -= 1;
  }
  std::tm tm{};
  ::localtime_r(&secs, &tm);
  LocalDateTime out;
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.millisecond = static_cast<int>(milli);
  // tm_wday counts from Sunday as 0, so weekday runs 1 (Sunday) to 7.
  out.weekday = tm.tm_wday + 1;
  return out;
}

LocalDateTime NowLocal() { return ToLocal(Now()); }

double SecondsSinceMidnight() {
  const LocalDateTime t = NowLocal();
  // 13:05:07.250 gives 46800 + 300 + 7 + 0.25 = 47107.25.
  return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
}

void SetClock(std::function<TimePoint()> clock) { gClock = std::move(clock); }

}  // namespace bp::os
