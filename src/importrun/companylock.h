// The lock of the company file being imported into: two imports into one
// company file at once would race each other's duplicate checks, so an
// import holds the lock of its company file from its first file to the end
// of the run. The lock belongs to the file itself, not to the name it was
// reached by: two imports through two names (hard links) of one file wait
// for each other too.
#pragma once

namespace bp {

// Holds the lock of gQBFileName (nothing to hold while no file is named).
// Another import holding it: an unattended run ends (exit status 2, with a
// message naming the company file); any other run waits until it is free,
// the window answering meanwhile. False when the person stopped the wait
// (Stop, or the window closed): the file is not imported.
bool HoldCompanyLock();
// Lets the held lock go (end of the run).
void ReleaseCompanyLock();

}  // namespace bp
