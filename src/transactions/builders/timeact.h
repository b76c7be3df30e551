// Time activities: every TIMEACT row becomes one time-tracking add that is
// sent at once.
#pragma once

#include <string>

namespace bp {

// The duration of a TIMEACT row as the time-tracking add takes it: hours,
// minutes, seconds and the negative flag ("True", "False" or "" for not
// negative).
struct DurationParts {
  std::string Hours, Minutes, Seconds, Negative;
};

// Reads the TIMEACT row (current record), keeps the employee and date as the
// block's name and date and the class in gClassName, and sends its add.
// True when the add was built and sent (or refused and the user went on);
// run counter 13 counts the adds the host accepted.
bool DoTimeAct();

// Builds one time-tracking add on gRqTxn and sends it. False when the send
// failed and the answer was Cancel, or after a reported failure.
bool TimeTrackingAddSub(const std::string& employee, const std::string& item, const DurationParts& duration,
                        const std::string& date, const std::string& customer, const std::string& className,
                        const std::string& notes, const std::string& payrollItem, const std::string& billingStatus);

// The duration parts of a DURATION text ("1:30", "-2:15", "1.5", "").
DurationParts SplitDuration(const std::string& duration);
// The billable-status choice of a BILLINGSTATUS text (0 billable, 1 not
// billable, 2 has been billed); -1 when none is written.
int BillableStatusOf(const std::string& status, bool online, const std::string& hasBeenBilled);
// The duration as qbXML writes it ("PT1H30M0S", "-PT0H45M0S").
std::string DurationText(const DurationParts& duration);

// Binds DoTimeAct to the main window's method of that name (the record
// dispatcher calls it for every TIMEACT row).
void ConnectTimeActivities();

}  // namespace bp
