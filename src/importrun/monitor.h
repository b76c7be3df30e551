// Folder monitoring (the one-second timer, the "Active" box, the File menu
// entries, one pass) and the Stop button.
#pragma once

#include <cstdint>
#include <string>

namespace bp {

void chkFolderMonitoringActive_Click();
void mnuFolderMonitorStart_Click();
void mnuFolderMonitorStop_Click();
void Timer1_Timer();
// One pass over the files of filText that match its pattern. Always True.
// A pass of the monitoring timer leaves a file that changed within the last
// few seconds for the next pass; the one-off pass of IMPORT_ALL has no next
// pass: it waits a few seconds for such a file, or names it in a WARNING.
bool DoFolderMonitorPass();
// Monitoring off: the timer stopped, "Active" cleared, Start enabled and
// Stop not (a start that was refused).
void LeaveMonitoringOff();
void cmdStop_Click();

// "Move File to" is chosen and its folder is the input folder the file list
// shows (the monitored folder): the moved files would be imported again.
bool MoveToIsMonitoredFolder();
inline const std::string kMoveToMonitoredFolder = "Move to folder is the monitored folder ";

// The monitoring interval in milliseconds from txtFolderMonitoringSecs: a
// whole number of seconds from 1 to the largest that fits 32 bits in
// milliseconds; -1 for any other text.
int32_t MonitorIntervalMs(const std::string& secondsText);

}  // namespace bp
