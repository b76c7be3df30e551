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
bool DoFolderMonitorPass();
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
