#include "importrun/batch.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "iif/record.h"
#include "iif/utils.h"
#include "importrun/failedfiles.h"
#include "importrun/mainwin.h"
#include "importrun/run.h"
#include "importrun/run_text.h"
#include "importrun/settle.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "platform/os/os.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "qb/session/oe_companies.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "forms/forms.h"

namespace bp {

namespace {

using run_text::kPromptStop;
using run_text::UpperAscii;

constexpr size_t SepSize(char) { return 1; }

// The next piece of text from `at` up to the separator (or the end); `at`
// moves past the separator, to npos after the last piece. A one-character
// separator is sought as a character (a plain memory search).
template <typename Sep>
std::string_view NextPiece(std::string_view text, Sep sep, size_t& at) {
  const size_t from = at, stop = text.find(sep, from);
  at = stop == std::string_view::npos ? std::string_view::npos : stop + SepSize(sep);
  return text.substr(from, stop == std::string_view::npos ? std::string_view::npos : stop - from);
}

// The next line from `at`: a line ends at CR LF, LF or CR alone (a file
// saved with any of the three is read alike); `at` moves past the line end,
// to npos after the last line.
std::string_view NextLine(std::string_view text, size_t& at) {
  const size_t from = at, stop = text.find_first_of("\r\n", from);
  if (stop == std::string_view::npos) {
    at = std::string_view::npos;
    return text.substr(from);
  }
  at = stop + (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? 2 : 1);
  return text.substr(from, stop - from);
}

// How many lines NextLine cuts text into (at least one).
size_t CountLines(std::string_view text) {
  size_t n = 1;
  for (size_t at = 0; at != std::string_view::npos; ++n) {
    NextLine(text, at);
    if (at == std::string_view::npos) return n;
  }
  return n;
}

// The longest folder or company-file name a row may give (the system's own
// limit for a path).
constexpr size_t kMaxRowPath = 4096;

// What is wrong with a column of a row whatever the mode: a NUL (the system
// would see only the path before it) or an absurd length. "" when nothing.
std::string ColumnFault(std::string_view column) {
  if (column.find('\0') != std::string_view::npos) return "holds a NUL character";
  if (column.size() > kMaxRowPath) return "is " + std::to_string(column.size()) + " characters long";
  return "";
}

// A column as a report names it: control characters escaped, and a very
// long one cut to its start.
std::string ShownColumn(std::string_view column) {
  constexpr size_t kShown = 200;
  if (column.size() <= kShown) return str::LogValue(column);
  return str::LogValue(column.substr(0, kShown)) + "...";
}

// How many pieces the separators cut text into (at least one).
template <typename Sep>
size_t CountPieces(std::string_view text, Sep sep) {
  size_t n = 1;
  for (size_t at = text.find(sep); at != std::string_view::npos; at = text.find(sep, at + SepSize(sep))) ++n;
  return n;
}

// Whether a path exists as a folder or as a file, each distinct path asked
// of the file system once: a companies file names the same folder and
// company file on many rows, and one look-up tells both kinds. A path counts
// as the system sees it, up to its first NUL. The keys are views of strings
// that outlive the table; the table's room is kept from one load to the next
// (a slot belongs to the load whose number it carries).
class ExistsOnce {
 public:
  // Room for `paths` distinct paths.
  explicit ExistsOnce(size_t paths) {
    size_t size = 16;
    while (size < 2 * paths) size *= 2;
    std::vector<Slot>& slots = Slots();
    if (slots.size() < size || ++Load() == 0) {
      slots.assign(std::max(size, slots.size()), Slot{});
      Load() = 1;
    }
    slots_ = slots.data();
    mask_ = slots.size() - 1;
    load_ = Load();
  }
  bool Folder(const std::string& path) { return Kind(path) == os::PathKind::kFolder; }
  bool File(const std::string& path) { return Kind(path) == os::PathKind::kFile; }

 private:
  struct Slot {
    std::string_view path;
    uint32_t load = 0;
    os::PathKind kind = os::PathKind::kNone;
  };
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
  }
  static uint32_t& Load() {
    static uint32_t load = 0;
    return load;
  }
  os::PathKind Kind(const std::string& path) {
    const std::string_view key(path.c_str());
    for (size_t i = std::hash<std::string_view>{}(key) & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      if (slot.load != load_) {
        slot = Slot{key, load_, os::KindOf(path)};
        return slot.kind;
      }
      if (slot.path == key) return slot.kind;
    }
  }
  Slot* slots_;
  size_t mask_;
  uint32_t load_;
};

// Appends s to out with its surrounding quotes removed and doubled quotes
// made single.
void AppendUnquoted(std::string& out, std::string_view s) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
    out.append(s);
    return;
  }
  std::string_view inner = s.substr(1, s.size() - 2);
  out.reserve(out.size() + inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    out += inner[i];
    if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
  }
}

// The folder a bare name in column 1 is put in: the parent of the input folder.
std::string BaseFolder() {
  std::string shown = frmMain().Lbl("labIIFFolder").Caption();
  std::string base = RemoveBackSlash(shown.find('/') != std::string::npos ? shown : gInputFolder);
  if (base.find('/') != std::string::npos) base = base.substr(0, base.rfind('/'));
  return AddBackSlash(base);
}

// After the lists of another company were loaded: the zero-tax item chosen
// before stays chosen when the new company has an item of that name.
void KeepZeroTaxItem(const std::string& chosen) {
  if (chosen.empty()) return;
  ComboBox& zero = frmMain().Combo("cboZeroTaxItem");
  if (int at = zero.FindItem(chosen); at >= 0) zero.SetListIndex(at);
}

// A folder or company file as the file it names, whatever its spelling
// ("f1", "f1/.", "//f1", "f1/sub/..", a link, "./co1.qbw"): its device and
// inode. A path that names nothing (and an Online Edition company, a name)
// is taken as written, without a trailing "/".
std::string FileKey(const std::string& path, bool onDisk) {
  const std::optional<os::FileId> id = onDisk ? os::IdOf(path) : std::nullopt;
  if (!id) return "=" + RemoveBackSlash(path);
  return "#" + std::to_string(id->device) + ":" + std::to_string(id->inode);
}

// What makes two rows name the same batch work: the folder and the
// company, each the file it names. Rows may repeat a pair for the routing's
// codes; the batch takes each pair once.
std::string PairKey(const std::string& folder, const std::string& qbFile) {
  return FileKey(folder, true) + std::string(1, '\0') + FileKey(qbFile, !gQBOE);
}

void ReportError(const std::string& msg, const std::string& prompt, int buttons) {
  gMsg = msg;
  DoErrorsNoReturn(msg, "ERROR\t\t" + msg, prompt, buttons, ans::No);
}

}  // namespace

std::string CompaniesFilePath() {
  std::string name = MainText("txtFileMappingFFn");
  return name.find('/') == std::string::npos ? gDataFolder + name : name;
}

bool FileMapLoad(bool forBatch) {
  // The arrays keep their room from the last load.
  gFileMap.Count = 0;
  for (std::vector<std::string>* column : {&gFileMap.Folder, &gFileMap.QBFile, &gFileMap.Code}) {
    column->clear();
    column->emplace_back();
  }
  const std::string path = CompaniesFilePath();
  if (!os::FileExists(path)) {
    gMsg = "File Map Load - file not found ";
    FnDebug(gMsg);
    // The run driver loads the table at every run: without file mapping a
    // missing companies file is no news for the status line.
    if (forBatch || MainChecked("chkFileMappingEnabled")) SetStatus(gMsg);
    return false;
  }
  const std::string base = BaseFolder();
  // The reports keep their room from the last load.
  static std::string notFound, blank;
  notFound.clear();
  blank.clear();
  const std::string text = os::ReadTextFile(path);
  const std::string_view all(text);
  // The arrays are sized once for every line that could be kept (one with a
  // tab) and the empty entry after them: the strings stay where they are,
  // which the look-ups below rely on.
  const size_t lines = text.empty() ? 0 : CountLines(all);
  const size_t room = std::min(lines, CountPieces(all, '\t') - 1) + 1;
  gFileMap.Folder.clear();
  gFileMap.QBFile.clear();
  gFileMap.Code.clear();
  gFileMap.Folder.reserve(room);
  gFileMap.QBFile.reserve(room);
  gFileMap.Code.reserve(room);
  ExistsOnce exists(gQBOE ? 0 : 2 * room);
  // The row's number as the reports show it after each entry.
  auto rec = [](std::string& out) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, gRowNo).ptr;
    out.append(" Rec#=").append(digits, end).append("\r\n");
  };
  // The report gets room once for all the rows it could name (each row its
  // folder, its file and two row numbers), up to a size that covers most.
  auto notFoundRow = [&](const std::string& missing) {
    if (notFound.empty()) notFound.reserve(std::min<size_t>(text.size() + room * (base.size() + 56), 32 << 10));
    rec(notFound.append(missing));
  };
  std::vector<size_t> dropped;  // the table's rows to leave out
  for (size_t i = 0, at = 0; i < lines; ++i) {
    gRowNo = static_cast<long>(i + 1);
    const std::string_view line = NextLine(all, at);
    // Columns 1 to 3 of the tab-separated line; a line without a tab has one.
    size_t col = 0;
    const std::string_view col1 = NextPiece(line, '\t', col);
    if (col == std::string_view::npos) continue;
    const std::string_view col2 = NextPiece(line, '\t', col);
    const std::string_view col3 = col == std::string_view::npos ? std::string_view() : NextPiece(line, '\t', col);
    // A bare folder name (desktop) lies in the base folder: the name is put
    // after it in place. Unquoting keeps or drops no "/", so the raw column
    // tells whether the name is bare.
    const bool bare = !gQBOE && col1.find('/') == std::string_view::npos;
    std::string folder;
    if (bare) {
      folder.reserve(base.size() + col1.size());
      folder = base;
    }
    const size_t from = folder.size();
    AppendUnquoted(folder, col1);
    const std::string_view name = std::string_view(folder).substr(from);
    if (!name.empty() && name[0] == ';') continue;
    if (name.empty() && !(gQBOE && !col3.empty())) continue;
    const std::string& kept = gFileMap.Folder.emplace_back(std::move(folder));
    std::string& keptFile = gFileMap.QBFile.emplace_back();
    AppendUnquoted(keptFile, col2);
    gFileMap.Code.emplace_back(col3);
    ++gFileMap.Count;
    // A row that cannot be used is reported and left out of the table (after
    // the loop: the look-ups keep views of the kept strings), so that a
    // batch imports the other companies' files.
    bool bad = false;
    const std::string_view columns[] = {kept, keptFile, col3};  // column 3 is read in Online Edition only
    for (const std::string_view column : std::span(columns, gQBOE ? 3 : 2)) {
      const std::string fault = ColumnFault(column);
      if (fault.empty()) continue;
      notFoundRow(ShownColumn(column) + " " + fault);
      bad = true;
      break;
    }
    if (!bad && !gQBOE) {
      if (!exists.Folder(kept)) {
        notFoundRow(ShownColumn(kept));
        bad = true;
      }
      if (keptFile.empty()) {
        rec(blank);
        bad = true;
      } else if (!exists.File(keptFile)) {
        notFoundRow(ShownColumn(keptFile));
        bad = true;
      }
    }
    if (bad) dropped.push_back(static_cast<size_t>(gFileMap.Count - 1));
  }
  if (!dropped.empty()) {
    size_t to = 0;
    for (size_t from = 0, next = 0; from < gFileMap.Folder.size(); ++from) {
      if (next < dropped.size() && dropped[next] == from) {
        ++next;
        continue;
      }
      if (to != from) {
        gFileMap.Folder[to] = std::move(gFileMap.Folder[from]);
        gFileMap.QBFile[to] = std::move(gFileMap.QBFile[from]);
        gFileMap.Code[to] = std::move(gFileMap.Code[from]);
      }
      ++to;
    }
    gFileMap.Folder.resize(to);
    gFileMap.QBFile.resize(to);
    gFileMap.Code.resize(to);
    gFileMap.Count = static_cast<int32_t>(to);
  }
  gFileMap.Folder.emplace_back();
  gFileMap.QBFile.emplace_back();
  gFileMap.Code.emplace_back();
  if (blank.empty() && notFound.empty()) return true;
  gMsg.clear();
  if (!blank.empty()) gMsg.assign("The following QB Full File Name is blank for File Patterns\r\n").append(blank);
  if (!notFound.empty())
    gMsg.append("The following folders and/or QB Full File Names were NOT FOUND\r\n").append(notFound);
  // The message as it was before the routine ran (it may set gMsg); its room
  // is kept from the last load. For a batch the rows left out are errors of
  // the run.
  static std::string msg;
  msg = gMsg;
  DoErrorsNoReturnEnd(msg, LogHead{forBatch ? "ERROR\t\t" : "WARNING\t\t"}, kPromptStop, mb::YesNoCancel,
                      ans::No);
  if (gMsgAnswer == ans::Cancel) SetStatus("Canceled " + msg);
  return false;
}

bool OpenCompanyFile(const std::string& qbFile) {
  if (gQBIsOpen && !gQBOE && qbFile == gQBFileName) return true;
  QBClose();
  if (!(gCompanyName + gQBFileName).empty())
    WriteErr("INFO\tClosing QB File " + gCompanyName + "\t" + gQBFileName);
  CloseErrLog();
  OpenErrLog("APPEND", "");
  if (!gQBOE && !os::FileExists(qbFile)) {
    ReportError("QB File not found \r\n" + qbFile, kPromptStop, mb::YesNoCancel);
    if (gMsgAnswer == ans::Cancel) SetStatus("Canceled (CPFF00842)");
    return false;
  }
  gErrNumber = 0;
  gErrDesc.clear();
  gRsStatusCode = 0;
  gRsStatusMsg.clear();
  gQBFileToOpen = qbFile;
  std::string country;
  bool opened = gQBOE ? DoQBOEChangeCompany(qbFile) && QBOpen(country, "") : QBOpen(country, qbFile);
  if (!opened) {
    ReportError("Unable to open QB file \r\n" + qbFile + "\r\nStatus=" + std::to_string(gRsStatusCode) + " " +
                    gRsStatusMsg + "\r\nErr=" + std::to_string(gErrNumber) + " " + gErrDesc + "\r\n",
                kPromptStop, mb::YesNoCancel);
    if (gMsgAnswer == ans::Cancel) SetStatus("Canceled (CPFF00847)");
    return false;
  }
  // Online Edition opens the company its connection leads to: the files are
  // imported only into the company they belong to.
  if (gQBOE && UpperAscii(gCompanyName) != UpperAscii(qbFile)) {
    const std::string other = gCompanyName;
    QBClose();
    ReportError("Different Company Name opened=" + other + " expected= " + qbFile, kPromptStop, mb::YesNoCancel);
    if (gMsgAnswer == ans::Cancel) SetStatus("Canceled (CPFF00847)");
    return false;
  }
  WriteErr("INFO\tOpened QB File " + gCompanyName + "\t" + gQBFileName);
  // Every company is checked and built against its own reference lists,
  // loaded here even while the batch runs (the reload of the run driver
  // leaves them alone during a batch).
  const std::string zeroTaxItem = MainText("cboZeroTaxItem");
  const bool batch = gCompaniesRun;
  gCompaniesRun = false;
  if (frmMainMethods().GetLists.Bound()) frmMainMethods().GetLists();
  gCompaniesRun = batch;
  KeepZeroTaxItem(zeroTaxItem);
  return true;
}

namespace {

// The files of every company folder, watched together before the first is
// taken (as a run watches its files): those still changing after the wait
// are named in a WARNING and left where they are.
std::set<std::string> StillChangingInFolders() {
  std::vector<std::string> paths;
  for (int32_t i = 0; i < gFileMap.Count; ++i) {
    const std::string& folder = gFileMap.Folder[i];
    if (folder.empty() || !os::FolderExists(folder)) continue;
    for (const std::string& name : os::ListFiles(folder, MainText("txtPattern"))) {
      const std::string path = AddBackSlash(folder) + name;
      if (!DispositionFailedEarlier(path)) paths.push_back(path);
    }
  }
  const std::vector<FileState> states = WatchUntilStill(paths);
  std::set<std::string> changing;
  for (size_t k = 0; k < paths.size(); ++k) {
    if (states[k] != FileState::kChanging || !changing.insert(paths[k]).second) continue;
    ReportStillChanging(paths[k]);
  }
  return changing;
}

}  // namespace

bool ProcessFoldersFile() {
  gBatchCounts = {};
  QBClose();
  // The rows left out were reported; the batch goes on with the others
  // unless the user cancelled (or no row is left).
  if (!FileMapLoad(true) && (gMsgAnswer == ans::Cancel || gFileMap.Count == 0)) return false;
  const std::string ffn = MainText("txtFileMappingFFn");
  bool result = true;
  std::set<std::string> pairs;  // the folder and company pairs taken
  try {
    const std::set<std::string> changing = StillChangingInFolders();
    for (int32_t i = 0; i < gFileMap.Count; ++i) {
      const std::string folder = gFileMap.Folder[i];
      const std::string qbFile = gFileMap.QBFile[i];
      if (folder.empty()) continue;
      if (!pairs.insert(PairKey(folder, qbFile)).second) {
        WriteErr("WARNING\t\t\tThe companies file names the folder " + str::LogValue(folder) + " and the company " +
                 str::LogValue(qbFile) + " more than once: their files are imported once");
        continue;
      }
      if (!os::FolderExists(folder)) {
        WriteErrLine("Folder not found " + folder);
        continue;
      }
      std::vector<std::string> files = os::ListFiles(folder, MainText("txtPattern"));
      bool counted = false;  // the company is counted once, however often its session re-opens
      for (const std::string& name : files) {
        if (changing.count(AddBackSlash(folder) + name)) continue;
        // The folder went while its files were taken: the file list cannot
        // be pointed at it. Cancel ends the batch; otherwise the company's
        // other files are left and the next company follows.
        if (!os::FolderExists(folder)) {
          ReportError("Folder not found \r\n" + folder, kPromptStop, mb::YesNoCancel);
          if (gMsgAnswer == ans::Cancel) {
            SetStatus("Canceled (CPFF00833)");
            gCompaniesRun = false;
            return false;
          }
          break;
        }
        // Each file is imported into its own company, even when the reader
        // closed the session after the previous file.
        if (!OpenCompanyFile(qbFile)) {
          if (gMsgAnswer == ans::Cancel) {
            gCompaniesRun = false;
            return false;
          }
          break;  // the company's files stay where they are
        }
        if (!counted) ++gBatchCounts[1];
        counted = true;
        gCmdFile = AddBackSlash(folder) + name;
        FileListBox& list = FileList();
        list.SetPath(folder);
        list.SetPattern(name);
        list.Refresh();
        SelectAllFiles();
        gCompaniesRun = true;
        if (!CallPreDoIt() && gMsgAnswer == ans::Cancel) {
          gCompaniesRun = false;
          return false;
        }
        ++gBatchCounts[0];
      }
      SetStatus("Doing companies file, Companies having files=" + std::to_string(gBatchCounts[1]) + " out of " +
                std::to_string(gFileMap.Count) + ", Files Processed=" + std::to_string(gBatchCounts[0]) +
                " from companies file=" + ffn);
    }
    std::string done = "Completed companies file, companies having files=" + std::to_string(gBatchCounts[1]) +
                       " out of " + std::to_string(gFileMap.Count) + ", Files Processed=" +
                       std::to_string(gBatchCounts[0]) + " from companies file=" + ffn;
    SetStatus(done);
    WriteErr("INFO\t" + done);
  } catch (const VbError& e) {
    ReportError("Test Err=" + std::to_string(e.Number()) + " " + e.Description(), kPromptContinue, mb::YesNo);
    result = false;
  }
  gCompaniesRun = false;
  QBClose();
  EndIfRequested();  // the window was closed during the batch
  return result;
}

namespace {

// A run-time failure of the routing or of the switch: reported as CRITICAL
// with Cancel; the one file is skipped (False), the run goes on.
void RoutingFailed(const VbError& e) {
  gErrNumber = e.Number();
  gErrDesc = e.Description();
  gMsg = "Do Monitor Multi Companies Err=" + std::to_string(e.Number()) + " " + e.Description();
  std::string msg = gMsg;
  DoErrorsNoReturnEnd(msg, "CRITICAL\t\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
}

}  // namespace

bool SwitchCompany(const std::string& company) {
  if (company.empty()) return false;
  try {
    QBClose();
    // Online Edition too: the company reached is checked and its lists loaded.
    return OpenCompanyFile(company);
  } catch (const VbError& e) {
    RoutingFailed(e);
    return false;
  }
}

bool DoMonitorMultiCompanies(const std::string& fileName) {
  FnDebug("Do Monitor Multi Companies enter " + gCompanyName + " " + fileName);
  gMsgAnswer = 0;
  bool result = false;
  long matched = -99;
  try {
    const std::string delim = UpperAscii(frmQBFiles().Text("txtQBNameFromFileB4").Text());
    const std::string upperName = UpperAscii(fileName);
    size_t at = delim.empty() ? std::string::npos : upperName.find(delim);
    if (at == std::string::npos) {
      ReportError("File Name to Company delimiter not found " + fileName, kPromptContinue, mb::YesNo);
    } else if (Trim(fileName.substr(0, at)).empty()) {
      ReportError("File Name has no company before delimiter " + fileName, kPromptContinue, mb::YesNo);
    } else {
      const std::string code = UpperAscii(Trim(fileName.substr(0, at)));
      for (int32_t i = 0; i < gFileMap.Count; ++i)
        if (UpperAscii(gFileMap.Code[i]) == code) {
          matched = i;
          break;
        }
      if (matched < 0 && !gQBOE) {
        ReportError("No company in the companies file for the code " + code + " of " + fileName, kPromptContinue,
                    mb::YesNo);
      } else {
        std::string target = matched >= 0 ? gFileMap.QBFile[matched] : code;
        bool there = gQBOE ? UpperAscii(target) == UpperAscii(gCompanyName) : (gQBIsOpen && target == gQBFileName);
        result = there || SwitchCompany(target);
      }
    }
  } catch (const VbError& e) {
    RoutingFailed(e);
    result = false;
  }
  FnDebug("Do Monitor Multi Companies exit " + std::string(result ? "True" : "False") + " " + gCompanyName + " " +
          std::to_string(matched));
  return result;
}

}  // namespace bp
