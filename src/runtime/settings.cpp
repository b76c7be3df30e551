#include "runtime/settings.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <unordered_map>

#include "platform/os/os.h"
#include "platform/os/text.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/secrets.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"
#include "vb/vb.h"

namespace bp {
namespace {

const std::string kCrLf = "\r\n";

std::string WindowName(const std::string& window) { return window.empty() ? "frmMain" : window; }

std::string BackupName() { return gDataFolder + kProductName + ".ino"; }

// Asks whether to retry a settings file another process holds; No ends the program.
void AskLockedRetry() {
  gMsgAnswer = ui::Box(gIniFile + " is held by another process, retry?", mb::YesNo, kProductName);
  if (gMsgAnswer != ans::Yes) CloseEnd();
}

// Puts the collected file in place: the old file becomes the backup, the new
// one is written to a temporary file and renamed, so a failed save never
// leaves a truncated settings file.
void PutFileInPlace() {
  while (true) {
    try {
      if (os::FileExists(gIniFile)) {
        try {
          os::CopyFile(gIniFile, BackupName(), true);
        } catch (const VbError&) {
          // the backup is a courtesy; the save goes on without it
        }
      }
      os::WriteFileAtomic(gIniFile, gIniSaveBuffer, true);  // owner only: it holds logins
      return;
    } catch (const VbError& e) {
      if (e.Number() != err::kPermissionDenied) throw;
      AskLockedRetry();
    }
  }
}

// The settings line of a control, or "" when it has none (untagged, or an
// option button that is not selected).
std::string LineOf(const Control& c) {
  if (c.Tag().empty()) return "";
  if (c.IsKind(ControlKind::OptionButton) && !static_cast<const OptionButton&>(c).Value()) {
    return "";
  }
  std::string key = c.InArray() ? c.Tag() + "(" + std::to_string(c.Index()) + ")" : c.Tag();
  if (c.IsKind(ControlKind::FileListBox)) {
    // A file list keeps its folder and its selected file.
    const auto& files = static_cast<const FileListBox&>(c);
    return key + "=" + str::AddSlash(files.Path()) + files.FileName();
  }
  return key + "=" + c.SavedValue();
}

// The loaded lines as the reads see them, classified once per load: a
// start-up reads the same lines once per settings window. Blank lines and
// comments are left out.
struct IniEntry {
  enum Kind : unsigned char { Header, Bad, Pair };
  Kind kind;
  int n;              // line number, from 1
  std::size_t begin;  // Header: the section name; Pair: the trimmed text (offsets in the line)
  std::size_t size;   // its length
  std::size_t eq;     // Pair: the "=" (offset in the trimmed text); Header: next header entry
};
struct IniIndex {
  std::vector<IniEntry> entries;
  std::size_t firstHeader = 0;  // the first Header entry (entries.size(): none)
  std::size_t lines = 0;        // gIniLines.size() when classified
  bool valid = false;
  // A read walked the whole file (it holds no line without "="): the reads
  // after it look only at their own sections.
  bool allReported = false;
};
IniIndex gIniIndex;

void ClassifyIniLines() {
  IniIndex& x = gIniIndex;
  x.entries.clear();
  x.allReported = false;
  std::size_t lastHeader = std::string::npos;
  x.firstHeader = std::string::npos;
  for (std::size_t i = 0; i < gIniLines.size(); ++i) {
    const std::string& line = gIniLines[i];
    const std::string_view t = str::TrimBlanks(line);
    const std::size_t begin = static_cast<std::size_t>(t.data() - line.data());
    const int n = static_cast<int>(i) + 1;
    if (!t.empty() && t[0] == '[') {
      std::size_t close = t.rfind(']');
      std::string_view section = t == "[]" ? std::string_view() : t.substr(1, close == std::string::npos || close == 0
                                                                                ? std::string::npos
                                                                                : close - 1);
      const std::size_t at = x.entries.size();
      if (lastHeader == std::string::npos) x.firstHeader = at;
      else x.entries[lastHeader].eq = at;
      lastHeader = at;
      x.entries.push_back({IniEntry::Header, n, section.empty() ? 0 : begin + 1, section.size(), 0});
      continue;
    }
    if (t.empty() || t[0] == '*' || t[0] == '#' || t[0] == '!') continue;
    std::size_t eq = t.find('=');
    x.entries.push_back({eq == std::string::npos ? IniEntry::Bad : IniEntry::Pair, n, begin, t.size(), eq});
  }
  if (lastHeader != std::string::npos) x.entries[lastHeader].eq = x.entries.size();
  if (x.firstHeader == std::string::npos) x.firstHeader = x.entries.size();
  x.lines = gIniLines.size();
  x.valid = true;
}

void LoadIniLines() {
  gIniIndex.valid = false;
  gIniLines.clear();
  while (true) {
    try {
      // The line reader decodes the decoded text once more (dropping a
      // byte-order mark the first pass left); a line ends at CR LF or a lone CR.
      os::LineReader reader;
      reader.OpenText(os::ReadTextFile(gIniFile));
      FnDebug("Read Ini Data ");
      for (std::string line; reader.ReadLine(line);) gIniLines.push_back(std::move(line));
      if (DebugOn()) {
        for (const std::string& line : gIniLines) {
          auto eq = line.find('=');
          std::string key = eq == std::string::npos ? "" : line.substr(0, eq);
          // A value (a file name) may hold a TAB: escaped as in the error log.
          FnDebug(eq == std::string::npos ? str::LogValue(line)
                                          : str::LogValue(key) + "=" +
                                                str::LogValue(MaskIfSecret(key, line.substr(eq + 1))));
        }
      }
      FnDebug("Read Ini EOD ");
      gIniLineCount = static_cast<int>(gIniLines.size());
      return;
    } catch (const VbError& e) {
      if (e.Number() != err::kPermissionDenied) throw;
      AskLockedRetry();
    }
  }
}

// True when s upper-cased as text::ToUpper does is upper. Tags and list
// entries are mostly plain ASCII, compared here byte by byte without making
// the upper-cased copy through the code-point tables: text::ToUpper maps
// ASCII to ASCII, so a difference in the ASCII part already settles it.
bool UpperIs(std::string_view s, std::string_view upper) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (static_cast<unsigned char>(c) >= 0x80) return text::ToUpper(s) == upper;
    const char u = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (i >= upper.size() || u != upper[i]) return false;
  }
  return s.size() == upper.size();
}

// Applies a saved value to a drop-down list; false when the value is to be
// reported as not found.
bool ApplyCombo(ComboBox& combo, std::string_view value) {
  if (value.empty()) return true;
  std::string upper = str::Upper(value);
  for (int i = 0; i < combo.ListCount(); ++i) {
    if (UpperIs(combo.List(i), upper)) {
      combo.SetListIndex(i);
      return true;
    }
  }
  bool report = combo.ListCount() > 0 && !str::ContainsNoCase(combo.Name(), "ACCNT") &&
                !gAccountsDenied && combo.Style() != vbComboDropdown;
  if (report) return false;
  combo.AddItem(std::string(value));
  combo.SetListIndex(combo.ListCount() - 1);
  return true;
}

// A window's tagged controls by upper-cased Tag, each list in window order,
// so a line costs one look-up instead of a walk over the window's hundreds
// of controls. Tags are set when a window is built; the index is made again
// when the window's control list or any tag is not what it was made from.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct TagIndex {
  std::vector<Control*> controls;  // the window's controls when made
  std::vector<std::string> tags;   // and their tags
  std::unordered_map<std::string, std::vector<Control*>, TextHash, std::equal_to<>> byTag;
};

bool IndexCurrent(const TagIndex& x, const Form& form) {
  const std::vector<Control*>& controls = form.Controls();
  if (controls != x.controls) return false;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i]->Tag() != x.tags[i]) return false;
  }
  return true;
}

// The index of the window, checked against the window once per read.
const TagIndex& TagIndexOf(const Form& form) {
  static std::unordered_map<const Form*, TagIndex> indexes;
  TagIndex& x = indexes[&form];
  if (IndexCurrent(x, form)) return x;
  x.controls = form.Controls();
  x.tags.clear();
  x.byTag.clear();
  for (Control* c : x.controls) {
    x.tags.push_back(c->Tag());
    // Empty tags are never matched.
    if (!c->Tag().empty()) x.byTag[str::Upper(c->Tag())].push_back(c);
  }
  return x;
}

// Applies the line to the first control, in window order, whose Tag the
// key (upper-cased; and index) names. Returns false when no control took it.
bool ApplyLine(const TagIndex& tags, const std::string& window, std::string_view upperKey,
               std::string_view index, bool hasIndex, std::string_view value,
               const std::string& line, std::string& valuesNotFound) {
  const auto named = tags.byTag.find(upperKey);
  if (named == tags.byTag.end()) return false;
  for (Control* c : named->second) {
    if (hasIndex && (!c->InArray() || Val(index) != c->Index())) continue;
    switch (c->Kind()) {
      case ControlKind::CheckBox:
      case ControlKind::TextBox:
      case ControlKind::Label:
      case ControlKind::OptionButton:
        c->SetSavedValue(value);
        return true;
      case ControlKind::DatePicker:
        try {
          c->SetSavedValue(value);
        } catch (const VbError&) {
          gMsg.assign("invalid date/time (").append(value).append(") in ").append(line);
          DoErrorsNoReturn(gMsg, LogHead{"WARNING\t"}, kPromptContinue, mb::YesNo, ans::No);
        }
        return true;
      case ControlKind::FileListBox: {
        // Pointed at the stored folder when that folder still exists.
        std::size_t slash = value.rfind('/');
        std::string folder(slash == std::string::npos ? std::string_view() : value.substr(0, slash + 1));
        if (!folder.empty() && os::FolderExists(folder)) static_cast<FileListBox&>(*c).SetPath(folder);
        return true;
      }
      case ControlKind::ComboBox:
        if (!ApplyCombo(static_cast<ComboBox&>(*c), value)) {
          valuesNotFound += "[" + window + "] " + line;
          FnDebug("Read Ini value not found " + line);
        }
        return true;
      default:
        break;  // not restorable: the search goes on
    }
  }
  return false;
}

// A line without "=" anywhere in the file: the settings cannot be trusted,
// and the program ends with the line's number and text.
[[noreturn]] void ReportBadLine(int n, const std::string& line) {
  ClosingMsg(std::string(kProductName) + " invalid ini record #=" + std::to_string(n) + kCrLf + line);
}

// A failure while a line was applied is reported once per run: the windows'
// sections are read several times during start-up, and each read meets the
// same line again. True when the line's failure was reported before.
bool FailureReportedBefore(int n) {
  std::vector<int>& reported = gIniBadLinesReported;
  const auto at = std::lower_bound(reported.begin(), reported.end(), n);
  if (at != reported.end() && *at == n) return true;
  reported.insert(at, n);
  return false;
}

// The moved-key table's patterns upper-cased, made again when the table changes.
const std::vector<std::string>& MovedPatterns() {
  static std::vector<MovedKey> table;
  static std::vector<std::string> patterns;
  const bool same = table.size() == gMovedKeys.size() &&
                    std::equal(table.begin(), table.end(), gMovedKeys.begin(), [](const MovedKey& a, const MovedKey& b) {
                      return a.Pattern == b.Pattern && a.Window == b.Window && a.NewKey == b.NewKey;
                    });
  if (!same) {
    table = gMovedKeys;
    patterns.clear();
    for (const MovedKey& row : gMovedKeys) patterns.push_back(str::Upper(row.Pattern));
  }
  return patterns;
}

// Upper-cases key into out as str::Upper does, in out's own buffer.
void UpperInto(std::string_view key, std::string& out) {
  out.assign(key);
  text::UpperInPlace(out);
}

// Applies the moved-key table; false when the line is dropped.
// upperKey is the key upper-cased, kept so when the key moves. patterns
// holds the table's patterns upper-cased.
bool MoveKey(std::string_view& key, std::string& upperKey, std::string_view section,
             const std::vector<std::string>& patterns) {
  for (std::size_t i = 0; i < gMovedKeys.size(); ++i) {
    const MovedKey& row = gMovedKeys[i];
    if (!str::Like(upperKey, patterns[i])) continue;
    if (!row.Window.empty() && !text::EqualsNoCase(row.Window, section)) continue;
    if (row.NewKey.empty()) return false;
    key = row.NewKey;
    UpperInto(key, upperKey);
  }
  return true;
}

}  // namespace

const std::vector<std::string>& SettingsWindows() {
  static const std::vector<std::string> kWindows{"frmMain",     "frmSettingsBase",
                                                 "frmQBCacheTrans", "frmInternal",
                                                 "frmSettings", "frmListMappings",
                                                 "frmQBFiles"};
  return kWindows;
}

void FillMovedKeys() {
  gMovedKeys = {{"chkRPAlphaLUCust", "frmMain", ""},   {"chkRPAA", "frmMain", "chkRPAAifErr"},
                {"optTrnsNumeric", "frmMain", ""},     {"chkBypass*", "frmMain", ""},
                {"txtDeleteDays*", "frmMain", ""},     {"lblIterationMax*", "frmMain", "txtIterationMax"},
                {"optItemQuery*", "frmMain", ""},      {"chkSystemService*", "frmMain", ""},
                {"", "", ""}};
}

void SaveAllSettings() {
  const auto& windows = SettingsWindows();
  for (std::size_t i = 0; i < windows.size(); ++i) {
    SaveSettings(windows[i], i == 0, i + 1 == windows.size());
  }
}

void SaveSettings(const std::string& window, bool first, bool close) {
  std::string name = WindowName(window);
  FnDebug("Save Settings Entered " + name);
  if (first) gIniSaveBuffer.clear();
  try {
    Form& form = ui::LoadedForm(name);
    std::string section = "[" + name + "]" + kCrLf;
    for (const Control* c : form.Controls()) {
      std::string line = LineOf(*c);
      if (!line.empty()) section += line + kCrLf;
    }
    gIniSaveBuffer += section + "[]" + kCrLf;
  } catch (const VbError& e) {
    ReportErr("Save settings do it", e, {.Join = " err="});
  }
  if (close) {
    try {
      PutFileInPlace();
    } catch (const VbError& e) {
      ReportErr("Save settings do it", e, {.Join = " err="});
    }
    gIniSaveBuffer.clear();
  }
  FnDebug(std::string("Save Settings Exit close=") + str::TF(close));
}

void ReadIni(const std::string& window, bool report, const std::vector<std::string>& keys) {
  FnDebug("Read Ini Entered ");
  if (gIniFile.empty()) {
    bool firstRun = false;
    GetIniFFN("RI", firstRun);
  }
  if (!os::FileExists(gIniFile)) return;
  int remaining = static_cast<int>(keys.size()) - 1;
  std::string name = WindowName(window);
  std::string keywordsNotFound, valuesNotFound;
  int applying = 0;  // the number of the line being applied
  try {
    Form* form = ui::FindForm(name);
    if (!form) throw VbError(err::kObjectDoesntSupport, "No window named " + name);
    if (gIniLineCount == 0) LoadIniLines();
    if (!gIniIndex.valid || gIniIndex.lines != gIniLines.size()) ClassifyIniLines();
    IniIndex& x = gIniIndex;
    const bool allReported = x.allReported;
    std::vector<std::string> upperPatterns;
    for (const std::string& pattern : keys) {
      if (pattern.empty()) break;
      upperPatterns.push_back(str::Upper(pattern));
    }
    const std::vector<std::string>* movedPatterns = nullptr;
    const TagIndex* tags = nullptr;
    std::string upperKey;
    bool stopped = false;
    std::string_view section;  // empty: outside any section
    bool inSection = false;    // section is the window's (names compare exactly)
    // With every line without "=" reported, only the window's sections are walked.
    std::size_t i = allReported ? x.firstHeader : 0;
    while (i < x.entries.size()) {
      const IniEntry& e = x.entries[i];
      const std::string& line = gIniLines[e.n - 1];
      if (e.kind == IniEntry::Header) {
        section = std::string_view(line).substr(e.begin, e.size);
        inSection = section == name;
        i = !inSection && allReported ? e.eq : i + 1;
        continue;
      }
      ++i;
      if (e.kind == IniEntry::Bad) {
        if (!allReported) ReportBadLine(e.n, line);
        continue;
      }
      if (!inSection) continue;
      const std::string_view t = std::string_view(line).substr(e.begin, e.size);
      std::string_view key = t.substr(0, e.eq);
      const std::string_view value = t.substr(e.eq + 1);
      std::string_view index;
      bool hasIndex = false;
      if (std::size_t open = key.find('('); open != std::string::npos) {
        std::size_t shut = key.find(')', open);
        if (shut == std::string::npos) continue;
        index = key.substr(open + 1, shut - open - 1);
        hasIndex = true;
        key = key.substr(0, open);
      }
      UpperInto(key, upperKey);
      if (!keys.empty()) {
        bool matched = false;
        for (std::size_t p = 0; p < upperPatterns.size(); ++p) {
          if (str::Like(upperKey, upperPatterns[p])) {
            if (keys[p].find('*') == std::string::npos) --remaining;
            matched = true;
            break;
          }
        }
        if (!matched) continue;
      }
      if (!movedPatterns) movedPatterns = &MovedPatterns();
      if (!tags) tags = &TagIndexOf(*form);
      applying = e.n;
      if (MoveKey(key, upperKey, section, *movedPatterns) &&
          !ApplyLine(*tags, name, upperKey, index, hasIndex, value, line, valuesNotFound) && report) {
        // Listed for the report only. The line is named by its key; a
        // secret's value is never shown.
        const std::size_t lineEq = line.find('=');
        std::string shown = line.substr(0, lineEq + 1) + MaskIfSecret(std::string(key), line.substr(lineEq + 1));
        keywordsNotFound += std::to_string(e.n) + " [";
        keywordsNotFound += section;
        keywordsNotFound += "]" + shown + " " + kCrLf;
      }
      if (!keys.empty() && remaining < 0) {
        stopped = true;
        break;
      }
    }
    if (!stopped && !allReported) x.allReported = true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    if (applying > 0 && FailureReportedBefore(applying)) return;
    gMsg = "Read ini Err=" + std::to_string(e.Number()) + " " + e.Description();
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return;
  }
  if (report) {
    auto tell = [](const char* what, const std::string& list) {
      if (list.empty()) return;
      gMsg = std::string("The following ini ") + what +
             " were not found. Usaully occurs when updating versions. Continue?" + kCrLf + list;
      DoErrorsNoReturn(gMsg, LogHead{"ERROR\t"}, kPromptContinue, mb::YesNo, ans::No);
    };
    tell("keywords", keywordsNotFound);
    tell("values", valuesNotFound);
  }
  FnDebug("Read ini Exit ");
}

void DoQueryUnload(const std::string& window, int unloadMode, int& cancel) {
  switch (unloadMode) {
    case vbFormControlMenu:
    case vbAppWindows:
    case vbAppTaskManager:
      cancel = 1;
      if (Form* f = ui::FindForm(window)) f->Hide();
      break;
    case vbFormCode:
    case vbFormOwner:
      cancel = 0;
      break;
    default:
      break;
  }
}

}  // namespace bp
