// Input files that were imported but could not then be moved, renamed or
// deleted. Left in their folder they would be imported again by the next
// run: the list outlives the program run (a control file of the data
// folder), and a file stays on it until it changes or is no longer where it
// was. The list knows the file itself (its device and inode, with its size
// and time), whatever path spells it: "in/", "in//", a link to the folder,
// "in/./name".
#pragma once

#include <string>

#include "platform/os/os.h"

namespace bp {

// The control file that holds the list: gCtlFolder + this name.
inline constexpr const char* kDispositionFailedFile = "DispositionFailed.txt";

// The file's disposition failed after its import: it is not imported again
// while it stays as it is now (its size and time).
void RememberDispositionFailed(const std::string& path);
// The file left the list: its disposition was retried, or went through.
void ForgetDispositionFailed(const os::FileId& file);
void ForgetDispositionFailed(const std::string& path);
// True when the file is on the list and unchanged since. A listed file that
// changed (or is gone) leaves the list.
bool DispositionFailedEarlier(const std::string& path);
// The same, for a file whose disposition failed (or that was refused for
// it) earlier in this program run only.
bool DispositionFailedInThisRun(const std::string& path);

// A file of the run on the list: an ERROR naming it and saying what to do,
// once per program run (later monitoring passes leave it alone quietly).
// True when the file must not be imported.
bool RefuseFileWithFailedDisposition(const std::string& path);

}  // namespace bp
