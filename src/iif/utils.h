// Small text, path and collection helpers used across the program, the
// main window's file browse, and the clean-up of old logs and copies.
#pragma once

#include <memory>
#include <string>

#include "runtime/state.h"

namespace bp {

// Tabs, CR and LF become blanks; runs of blanks become one; ends trimmed.
std::string SqueezeWhiteSpace(const std::string& text);
// The text before the first delimiter, trimmed; the text unchanged when the
// delimiter does not occur or the text is empty.
std::string GetB4Dlm(const std::string& text, const std::string& delim);
// "Smith, John" <-> "John Smith". Mode "L" only makes last-name-first, "F"
// only first-name-first, anything else flips whichever form it finds.
std::string FlipName(const std::string& name, const std::string& mode);
// The path with the platform separator "/" appended (empty stays empty).
std::string AddBackSlash(const std::string& path);
// The path without one trailing "/" (empty stays empty).
std::string RemoveBackSlash(const std::string& path);

// Empties a keyed collection held by shared pointer -- every other holder
// sees it empty -- and gives the caller a new empty one. gErrNumber := 0.
template <class Collection>
void ClearCollection(std::shared_ptr<Collection>& collection) {
  gErrNumber = 0;
  if (collection) collection->clear();
  collection = std::make_shared<Collection>();
}

// Lets the user pick a file with the main window's open dialog. True when a
// file was chosen whose path differs from the start folder text.
bool DoBrowse(const std::string& startFolder, const std::string& fileName, std::string& chosenPath,
              const std::string& filter, int filterIndex);

// Deletes the files of a folder that match a wildcard pattern
// (case-insensitively) and were created more than dayCount days ago.
// dayCount 0 or above 998 switches the purge off (result True); a day count
// that is no number deletes nothing. fullPattern, when not empty, replaces
// folder and pattern. ST6UNST.LOG is never deleted.
bool DeleteOldFiles(const std::string& folder, const std::string& pattern, const std::string& dayCount,
                    const std::string& fullPattern = "");
inline bool DeleteOldFiles(const std::string& folder, const std::string& pattern, long dayCount,
                           const std::string& fullPattern = "") {
  return DeleteOldFiles(folder, pattern, std::to_string(dayCount), fullPattern);
}

}  // namespace bp
