// What happens to an input file after it was read to its end: delete, move,
// rename (date and time, prefix, both, ".DONE") or leave it.
#pragma once

#include <array>
#include <string>

namespace bp {

// Disposes of gInputFolder + gCurFile as the "Import File Disposition"
// option says. True when it ended normally (also when it left the file).
bool DoFileDisposition();

// The parts a renamed file's new name is made of: base name (leading blanks
// removed) and extension with its dot. A name without "." is all base.
struct NameParts {
  std::string Base;
  std::string Ext;
};
NameParts SplitFileName(const std::string& name);

// folder + base + ext, or, when that exists, the first of base_1 + ext,
// base_2 + ext, ... that does not: a disposition never replaces a file.
std::string FreeTarget(const std::string& folder, const std::string& base, const std::string& ext);

// The "Move File to" folder as the disposition uses it: a name without "/"
// lies in the data folder.
std::string MoveToFolderPath();

// The run counters at the start of the current file; the delete decision
// uses the counts of the file itself.
extern std::array<long, 26> gFileStartCounts;

// The file may be deleted: no error and no warning counted for it, and a
// transaction or an item added by it.
bool FileMayBeDeleted();

}  // namespace bp
