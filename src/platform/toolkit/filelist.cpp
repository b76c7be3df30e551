// File list box: a folder's files matching one or more ";"-separated patterns.
#include <algorithm>

#include "platform/os/os.h"
#include "platform/toolkit/controls_ext.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/text_util.h"

namespace bp {

namespace {

// Splits on ";", trims each piece and drops empty ones: "*.txt; *.log;;" gives {"*.txt", "*.log"}.
// The <= bound also reads the piece after the last semicolon. Empty input gives an empty list.
std::vector<std::string> SplitPatterns(std::string_view pattern) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= pattern.size()) {
    size_t semi = pattern.find(';', start);
    if (semi == std::string_view::npos) semi = pattern.size();
    std::string_view one = toolkit_text::Trim(pattern.substr(start, semi - start));
    if (!one.empty()) out.emplace_back(one);
    start = semi + 1;
  }
  return out;
}

// SetFileName uses this to take a name with "*" or "?" as a pattern rather than a file.
bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

}  // namespace

void FileListBox::SetPath(std::string folder) {
  // An empty folder is accepted and lists nothing. A missing folder fails before any state
  // changes.
  if (!folder.empty() && !os::FolderExists(folder))
    Fail(err::kPathNotFound, "Path not found: \"" + folder + "\"");
  // The same folder is still reread, keeping its selection, but OnPathChange fires only for a
  // different folder.
  bool changed = folder != path_;
  path_ = std::move(folder);
  // Another folder's files are other files: nothing of the old list stays selected.
  if (changed) {
    files_.clear();
    selection_.Reset(0);
  }
  Refresh();
  if (changed && OnPathChange) OnPathChange();
}

// A new pattern keeps the selection of files that still match, because Refresh restores selections
// by name.
void FileListBox::SetPattern(std::string pattern) {
  bool changed = pattern != pattern_;
  pattern_ = std::move(pattern);
  Refresh();
  if (changed && OnPatternChange) OnPatternChange();
}

void FileListBox::Refresh() {
  // The files selected (and the current one) stay so when they are still listed.
  std::vector<std::string> kept;
  // The selected names must be collected before Reread, which clears files_ and the selection.
  for (int i = 0; i < ListCount(); ++i)
    if (selection_.Selected(i)) kept.push_back(files_[i]);
  const std::string current = FileName();
  Reread();
  for (const std::string& name : kept) {
    const auto at = std::find(files_.begin(), files_.end(), name);
    if (at != files_.end()) selection_.SetSelected(static_cast<int>(at - files_.begin()), true);
  }
  const auto at = std::find(files_.begin(), files_.end(), current);
  // The current file is restored after the selected ones, and only when it is still listed.
  if (!current.empty() && at != files_.end()) selection_.SetIndex(static_cast<int>(at - files_.begin()));
  Control::Refresh();
}

void FileListBox::Reread() {
  files_.clear();
  selection_.Reset(0);
  // An empty path leaves the list empty.
  if (path_.empty()) return;
  std::vector<std::string> all;
  try {
    all = os::ListFiles(path_, "*");
  } catch (const VbError&) {
    return;  // the folder went away: an empty list, as the original showed it
  }
  // Each pattern is prepared once for all the names of the folder.
  std::vector<os::WildcardPattern> patterns;
  // An empty or all-blank pattern yields no patterns, so any_of is false and no file is listed.
  for (const std::string& p : SplitPatterns(pattern_)) patterns.emplace_back(p);
  for (std::string& name : all) {
    bool match = std::any_of(patterns.begin(), patterns.end(),
                             [&](const os::WildcardPattern& p) { return p.Matches(name); });
    if (match) files_.push_back(std::move(name));
  }
  // The selection is resized to the new list, so its indexes match files_.
  selection_.Reset(files_.size());
}

const std::string& FileListBox::List(int index) const {
  if (index < 0 || index >= ListCount())
    Fail(err::kInvalidPropertyArrayIndex, "Invalid property array index " + std::to_string(index));
  return files_[index];
}

// -1 is allowed and means no current file. Click fires only when SetIndex reports a change.
void FileListBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount())
    Fail(err::kInvalidPropertyValue, "Invalid property value: ListIndex " + std::to_string(index));
  if (selection_.SetIndex(index)) RaiseClick();
}

bool FileListBox::Selected(int index) const {
  // Called only for its range check, which fails on a bad index.
  List(index);
  return selection_.Selected(index);
}

void FileListBox::SetSelected(int index, bool on) {
  List(index);
  if (selection_.SetSelected(index, on)) RaiseClick();
}

std::string FileListBox::FileName() const {
  return selection_.Index() >= 0 ? files_[selection_.Index()] : std::string();
}

// Example: "/data/a.txt" sets the path "/data" and then selects "a.txt"; "/x" sets the path "/". A
// name ending in "/" only sets the path. An unmatched name clears the current file.
void FileListBox::SetFileName(std::string name) {
  size_t slash = name.rfind('/');
  if (slash != std::string::npos) {
    SetPath(slash == 0 ? "/" : name.substr(0, slash));
    name.erase(0, slash + 1);
  }
  if (name.empty()) return;
  if (HasWildcard(name)) {
    SetPattern(std::move(name));
    return;
  }
  for (int i = 0; i < ListCount(); ++i)
    if (toolkit_text::EqualNoCase(files_[i], name)) {
      SetListIndex(i);
      return;
    }
  SetListIndex(-1);
}

bool FileListBox::UserClickItem(int index) {
  List(index);
  // Nothing changes when the control cannot be reached, or when the window refuses the focus move,
  // for example because validation was cancelled.
  if (!Reachable()) return false;
  if (!Parent().MoveFocus(*this)) return false;
  selection_.Click(index);
  RaiseClick();
  return true;
}

// The path is cleared, so the list stays empty until a path is set again; the pattern returns to
// its design value.
void FileListBox::ResetToDesign() {
  Control::ResetToDesign();
  pattern_ = design_pattern_;
  path_.clear();
  files_.clear();
  selection_.Reset(0);
}
void FileListBox::MarkDesign() {
  Control::MarkDesign();
  design_pattern_ = pattern_;
}

}  // namespace bp
