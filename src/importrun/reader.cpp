#include "importrun/reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "iif/headings.h"
#include "iif/state.h"
#include "importrun/companylock.h"
#include "importrun/dispatch.h"
#include "importrun/disposition.h"
#include "importrun/mainwin.h"
#include "importrun/run_text.h"
#include "importrun/services.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "platform/os/os.h"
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

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The CR LF copy of a file with other line ends, written in pieces so that
// the whole copy is never held in memory beside the lines.
void WriteCrLfCopy(const std::string& path, const FileLines& lines) {
  constexpr size_t kPiece = 1 << 20;
  std::string piece;
  bool first = true;
  auto flush = [&] {
    os::WriteTextFile(path, piece, !first);
    first = false;
    piece.clear();
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    piece.append(lines[i]).append("\r\n");
    if (piece.size() >= kPiece) flush();
  }
  if (!piece.empty() || first) flush();
}

// Zero-tax item missing: asked once per file; False when the user cancelled.
bool ZeroTaxItemCheck() {
  if (!(gCustTaxCodeRef && gSalesTaxPref >= 0 && MainText("cboZeroTaxItem").empty())) return true;
  gMsg = "Zero Sales Tax Item Missing and may be required for proper tax Calculations";
  std::string msg = gMsg;
  DoErrorsNoReturnEnd(msg, "ERROR\t\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    SetStatus("User Cancelled " + msg);
    return false;
  }
  return true;
}

// Steps 8 to 10: the custom-field dictionary file. False after Cancel.
bool PrepareDictionaryFile() {
  if (!MainChecked("chkCFUseDictionaryFile")) return true;
  std::string typed = MainText("txtCFDictFile");
  if (typed.empty()) return true;
  std::string path = typed.find('/') == std::string::npos ? gInputFolder + typed : typed;
  gReadPath = path;
  if (!os::FileExists(path)) {
    gMsg = "Custom Field dictionary file not found \r\n" + path + "\r\n";
    std::string msg = gMsg;
    DoErrorsNoReturnEnd(msg, "WARNING\t\t\t\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
    if (gMsgAnswer == ans::Cancel) {
      SetStatus("Import terminated (CGO1386)");
      return false;
    }
    return true;
  }
  DictFilePass = true;
  DictFilePath = path;
  SetStatus("Doing Custom Fields Dictionary " + typed);
  return true;
}

}  // namespace

namespace {

// True when the open file's text holds a CR LF, or no line end at all: its
// first line end tells at once unless it is a lone CR or LF, which leaves the
// rest of the file to look through.
bool HasCrLfOrNoLineEnd(std::FILE* f) {
  char buf[1 << 16];
  bool afterCr = false, anyEnd = false;
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) {
    for (std::size_t i = 0; i < n; ++i) {
      if (buf[i] == '\n') {
        if (afterCr) return true;
        anyEnd = true;
      }
      afterCr = buf[i] == '\r';
      anyEnd = anyEnd || afterCr;
    }
  }
  return !anyEnd;
}

// A CR LF file in UTF-8 or Windows-1252 opened for reading a window at a
// time; nullptr for any other file (read whole by the caller), or when the
// file cannot be opened (the whole-file read reports why, or retries).
std::FILE* OpenCrLfFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  unsigned char mark[2] = {0, 0};
  const std::size_t n = std::fread(mark, 1, 2, f);
  const bool utf16 = n == 2 && ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF));
  if (utf16 || std::ferror(f) || std::fseek(f, 0, SEEK_SET) != 0 || !HasCrLfOrNoLineEnd(f) || std::ferror(f) ||
      std::fseek(f, 0, SEEK_SET) != 0) {
    std::fclose(f);
    return nullptr;
  }
  return f;
}

// True when `head` holds `word` (upper-case ASCII) in any letter case of
// its ASCII letters. This runs for every line read, twice.
bool HasNoCase(std::string_view head, std::string_view word) {
  auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
  if (word.empty()) return true;
  // A match ends with the word's last letter somewhere from its length on:
  // most heads have none there, and are done with after a few bytes.
  size_t i = word.size() - 1;
  while (i < head.size() && up(head[i]) != word.back()) ++i;
  if (i >= head.size()) return false;
  for (size_t p = 0; p + word.size() <= head.size(); ++p) {
    size_t k = 0;
    while (k < word.size() && up(head[p + k]) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

}  // namespace

namespace {

// The lines of a text as line input reads them: each ends at CR LF or at a
// lone CR; the text after the last end, when there is any, is the last line.
FileLines SplitAtCr(std::string text) {
  std::vector<FileLines::Span> spans;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') continue;
    spans.push_back({begin, i});
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < text.size()) spans.push_back({begin, text.size()});
  return FileLines(std::move(text), std::move(spans));
}

}  // namespace

FileLines ReadInputLines(std::string& path, const std::string& copyPath, std::size_t window, bool lineInput) {
  if (!lineInput)
    if (std::FILE* f = OpenCrLfFile(path)) return FileLines::Stream(f, window);
  std::string text = RetryLocked([&] { return os::ReadTextFile(path); });
  const std::string sep = LineSeparatorOf(text);
  if (sep == "\r\n") return lineInput ? SplitAtCr(std::move(text)) : SplitIntoLines(std::move(text), sep);
  FileLines lines = SplitIntoLines(std::move(text), sep);
  // Rewritten with CR LF ends into the "~" copy, which is what is read: its
  // lines are the lines split at the file's own separator (they hold no CR,
  // so line input reads the copy into the same lines).
  path = copyPath;
  RetryLocked([&] { WriteCrLfCopy(path, lines); });
  return lines;
}

void IndexDispatchedLines(const FileLines& lines, bool dictionaryPass) {
  gDispatchedLines.clear();
  for (size_t i = 0; i < lines.size(); ++i)
    if (LineReachesDispatcher(lines[i], dictionaryPass)) gDispatchedLines.push_back(static_cast<long>(i));
}

namespace {

// Reads one file (dictionary or input) and dispatches its lines. False when
// the dispatcher ended the file.
bool ReadOneFile(const std::string& path) {
  ++gFileReadNo;  // work a stopped file left open (an item group) is not this file's
  gReadPath = path;
  InputAtEnd = false;
  gRecNo = gRowNo = 0;
  gLineCount = 0;
  gRecFields.assign(kHeadingSlots, std::string());
  gLineNdx = 0;
  gUnhandledCounts.clear();
  gFileTally = {};
  WriteErr("INFO\tOpening file " + str::LogValue(gReadPath) + " for import into QB Company " + gCompanyName +
           " file=" + gQBFileName);

  // A file refused for its permissions is no locked file: retrying will not
  // help, so it is an error of this file, named with its reason.
  if (std::string why; os::FileExists(gReadPath) && !os::CanReadFile(gReadPath, &why)) {
    gMsg = "Cannot read the input file " + str::LogValue(gReadPath) + ": " + why;
    std::string msg = gMsg;
    DoErrorsNoReturnEnd(msg, "ERROR\t\t\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
    if (gMsgAnswer == ans::Cancel) SetStatus("Canceled " + msg);
    return false;
  }
  gFileLines.clear();  // the last file's lines go before this file is read: one file held at a time
  // "Don't use Text Stream": the lines as line input reads them.
  gFileLines = ReadInputLines(gReadPath, gDataFolder + "~" + gCurFile, gReadWindow,
                              IsChecked(frmInternal(), "chkSysFileObjDontNew"));  // the look-ahead reads them too
  gDelim = (IsChecked(frmInternal(), "chkDontUseParseCSV") && !IsChecked(frmInternal(), "chkDynamicDLM"))
               ? "\t"
               : "";
  FileLines& lines = gFileLines;
  ForgetLookAhead();

  for (size_t i = 0; lines.Load(i); ++i) {
    lines.Release(i);  // the lines before it are done with
    InputAtEnd = !lines.Load(i + 1);
    ++gRecNo;
    gRowNo = gRecNo;
    if (lines[i].empty()) {
      gCurLine.clear();
      continue;
    }
    ++gLineCount;
    YieldToWindow();
    // Between records every request set sent is answered and logged: the end
    // asked for from the window happens here, and a file whose company is no
    // longer open in the host goes no further.
    EndIfRequested();
    if (gFileStopped) return false;
    if (!LineIsDispatched(i)) {
      gCurLine.assign(lines[i]);
      continue;
    }
    gCurLine.assign(StripWholeLineQuotes(lines[i]));
    gCurFileLine = static_cast<long>(i);
    if (!ProcessIt(gCurLine)) return false;
    ++gLineNdx;
  }
  InputAtEnd = true;
  return true;
}

// Steps 27 and 28: a block left open and queued list requests. False after Cancel.
bool FinishOpenWork() {
  if (TrnsOpen && !SubmitUnclosedBlock("Last Trans missing ENDTRNS will process it, rec#" + std::to_string(gRecNo)))
    return false;
  // A group never carries into another file.
  if (Services().DiscardOpenGroup) Services().DiscardOpenGroup();
  if (ListRqPending) {
    if (Services().SendItemRequests && Services().SendItemRequests("Do QB DO EOF") &&
        frmMainMethods().UpdatePL.Bound())
      frmMainMethods().UpdatePL();
    ListRqPending = false;
  }
  return true;
}

void WriteUnhandledSummary() {
  if (gUnhandledCounts.empty()) return;
  std::string text = "INFO\tRecords not imported (no importer connected yet):";
  for (const auto& [section, count] : gUnhandledCounts) text += " " + section + "=" + std::to_string(count);
  WriteErr(text);
}

// Why nothing of the file was imported; empty when something was, or when
// the file had no data lines or already reported errors or warnings.
std::string NothingImportedReason() {
  const FileTally& t = gFileTally;
  auto grew = [](int i) { return gRunCounts[i] > gFileStartCounts[i]; };
  // Errors already say what went wrong (and make the run's status 1); a
  // warning does not: a file of warnings that took up no row imported
  // nothing. Transactions added, item records, items added or transaction
  // answers say something went in.
  const bool counted = grew(2) || grew(3) || grew(4) || grew(7);
  if (gAccntCheckRun || t.DataRows == 0 || t.Taken > 0 || grew(0) || counted) return "";
  if (t.Unreadable > 0)
    return "its text is in an encoding that is not read (NUL characters in " + std::to_string(t.Unreadable) +
           " records; UTF-16 text must be saved as UTF-8 or ANSI)";
  if (!t.NotSelected.empty()) {
    std::string sections;
    for (const auto& [section, count] : t.NotSelected)
      sections += (sections.empty() ? "" : ", ") + section + "=" + std::to_string(count);
    return "no section of it is selected for import (" + sections + ")";
  }
  if (t.Unknown > 0) return "none of its " + std::to_string(t.Unknown) + " records is of a known type";
  return "none of its records was taken up";
}

// Steps 29 to 34: the end of a file read to its end.
void EndOfFile() {
  SetCtls(true);
  if (!MainChecked("chkFileMappingEnabled") && !gAccntCheckRun) QBClose();
  WriteUnhandledSummary();
  if (const std::string why = NothingImportedReason(); !why.empty()) {
    WriteErr("WARNING\t" + std::to_string(gRecNo) + "\t\tNothing was imported from " + str::LogValue(gCurFile) +
             ": " + why);
    ++gExitNothingImported;
  }
  std::string summary = FileSummary();
  SetStatus(summary);
  WriteErr(summary);
  FnDebug(summary);
  // The file's own counts: the files before it in the run are not this
  // file's errors or warnings (nor may they keep it from being deleted).
  if (const long errs = FileCount(0), warns = FileCount(1); errs > 0 || warns > 0) {
    gMsg = "There were " + std::to_string(errs) + " error(s) and " + std::to_string(warns) +
           " warnings - please review the error files (2)";
    std::string msg = gMsg;
    WriteErr(msg);
    FnDebug(msg);
    DoErrorsNoReturn(msg, "WARNING", kPromptContinue, mb::YesNo, ans::No);
  }
  if (gAccntCheckRun) return;  // the import of the same file follows: keep its log, file and session
  if (MainChecked("chkWriteErrsToLog") && gCmdLine.empty() && !gCompaniesRun) CloseErrLog();
  FnDebug("cmd Go Go Sub Do It Returning ");
  DoFileDisposition();
  gTrace = "Pre Do it Back from DoDisp ";
}

bool DoItBody() {
  gStopRequested = false;
  gStopReason.clear();
  gFileStartCounts = gRunCounts;
  gMsgAnswer = 0;
  gRecNo = 0;  // no record of this file read yet
  gTrnsBad = false;
  gFileStopped = false;
  gBlockRowsOpen = false;  // a block a cancelled file left open is not this file's
  // The file's error log is (re)started before anything of the file is
  // reported: a line written before it, such as the zero-tax question's
  // ERROR, stays in the log the summary counts it for.
  StartFileErrLog();
  if (!gQBIsOpen && !QBOpen()) return false;
  // The company this file goes into: a session that reopens while it is read
  // opens this one again.
  if (!gQBOE) {
    gFileCompany = gQBFileName;
    gFileCompanyInput = gCurFile;
  }
  if (!ZeroTaxItemCheck()) return false;
  SetCtls(false);
  FnDebug("Do it, opening fn=" + str::LogValue(gInputFolder + gCurFile));
  size_t dot = gCurFile.rfind('.');
  gFileExt = dot == std::string::npos ? "" : Lower(gCurFile.substr(dot + 1));

  if (!PrepareDictionaryFile()) return false;
  InputAtEnd = false;
  ResetIifFileState();
  // Held until the run ends: no second import races this one's duplicate checks.
  if (!HoldCompanyLock()) return false;

  if (DictFilePass) {
    if (!ReadOneFile(DictFilePath)) return false;
    FnDebug("cmd go cf dict eof");
    DictFilePass = false;
  }
  SetStatus("Doing file " + gCurFile);
  if (!ReadOneFile(gInputFolder + gCurFile)) return false;
  gTrnsSet = gRqTxn;
  if (!FinishOpenWork()) return false;
  EndOfFile();
  return true;
}

// The line of a stopped file (Cancel at a question, Stop, the program
// ended, or a stop the program made for a reason of its own): the record it
// stopped at, why, and that the rest of the file was not imported. An
// ERROR: the books miss what came after it.
void ReportStopped(bool programEnded) {
  if (gAccntCheckRun) return;  // the import of the same file follows and reports its own stop
  const std::string rec = std::to_string(gRecNo);
  const std::string where = gRecNo > 0 ? "at record " + rec : "before its first record";
  const std::string why = programEnded           ? "the program was ended"
                          : !gStopReason.empty() ? str::LogValue(str::Trim(gStopReason))
                                                 : "stopped by the user";
  WriteErr("ERROR\t" + rec + "\t\tImport of " + str::LogValue(gCurFile) + " stopped " + where + ": " + why +
           "; the rest of the file was not imported");
}

}  // namespace

// The locked-file question of the reader. True when the user freed the file
// and asks for the step again.
bool AskRetryLocked() {
  gMsg = "A file is locked by another process. Please free the file then hit YES or NO to TERMINATE\r\n" + gTrace;
  std::string msg = gMsg;
  DoErrorsNoReturnEnd(msg, "INFO\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
  if (gMsgAnswer == ans::Cancel) SetStatus("Canceled (PDIT01844)");
  return gMsgAnswer == ans::Yes;
}

std::string LineSeparatorOf(const std::string& text) {
  bool crlf = text.find("\r\n") != std::string::npos;
  if (crlf) return "\r\n";
  bool cr = text.find('\r') != std::string::npos;
  bool lf = text.find('\n') != std::string::npos;
  if (cr && lf) return "";
  if (cr) return "\r";
  if (lf) return "\n";
  return "\r\n";
}

bool LineReachesDispatcher(std::string_view line, bool dictionaryPass) {
  // At least 4 characters (a byte that continues a character is no character).
  // Four ASCII bytes in front, the usual case, are four characters.
  uint32_t front = 0;
  if (line.size() >= 4) std::memcpy(&front, line.data(), 4);
  if (line.size() < 4 || (front & 0x80808080U) != 0) {
    size_t chars = 0;
    for (size_t i = 0; i < line.size() && chars < 4; ++i)
      if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++chars;
    if (chars < 4) return false;
  }
  if (front == 0x09090909U || front == 0x2C2C2C2CU) return false;  // "\t\t\t\t" or ",,,,"
  const std::string_view head = line.substr(0, 20);
  if (dictionaryPass) {
    if (!HasNoCase(head, "CUSTNAMEDICT") && !HasNoCase(head, "CUSTITEMDICT")) return false;
    if (HasNoCase(head, "ENDCUSTNAMEDICT")) return false;
  }
  return !HasNoCase(head, "ENDCUSTITEMDICT");
}

std::string_view StripWholeLineQuotes(std::string_view line) {
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"' &&
      line.substr(1, line.size() - 2).find('"') == std::string_view::npos)
    return line.substr(1, line.size() - 2);
  return line;
}

void StartFileErrLog() {
  const bool laterFileOfCommandLineRun = !gCmdLine.empty() && !gErrLogLastFresh.empty();
  OpenErrLog(laterFileOfCommandLineRun ? "REOPENAPPEND" : "REOPEN", gCurFile);
}

long FileCount(int i) { return gRunCounts[i] - gFileStartCounts[i]; }

namespace {

// The counts part of a summary line, from the count of each counter.
template <typename Count>
std::string CountsText(Count n) {
  auto t = [&](int i) { return std::to_string(n(i)); };
  return ", Items = " + t(3) + ", Trans =" + t(2) + ", Not Modified = " + t(5) + ", Any Type Cnt=" + t(7) +
         ", Errs=" + t(0) + ", Warnings=" + t(1);
}

}  // namespace

std::string FileSummary() {
  return "Complete File =" + str::LogValue(gCurFile) + ", records in file = " + std::to_string(gRecNo) +
         CountsText(FileCount);
}

namespace {

// DoIt without its handling of the program's end. `stopped`: the person
// answered Cancel (or pressed Stop) and the file was left part-way.
bool DoItHandled(bool& stopped) {
  bool result = false;
  try {
    result = DoItBody();
    stopped = !result && gMsgAnswer == ans::Cancel;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    std::string msg = "Do It Err=" + std::to_string(e.Number()) + " " + e.Description();
    if (gTrace.rfind("Pre Do It Do Disp ", 0) == 0) msg += " " + gTrace;
    if (e.Number() == 70 && gLockAnswered) {
      gLockAnswered = false;  // asked where it failed
      stopped = gMsgAnswer == ans::Cancel;
    } else if (e.Number() == 70 || e.Number() == 53) {
      msg = e.Number() == 70
                ? "A file is locked by another process. Please free the file then hit YES or NO to TERMINATE\r\n" + gTrace
                : "The file was not found. Please try again\r\n\r\n" + msg + "\r\n\r\n" + gReadPath;
      gMsg = msg;
      DoErrorsNoReturnEnd(msg, "INFO\t" + msg, kPromptStop, mb::YesNoCancel, ans::No);
      stopped = gMsgAnswer == ans::Cancel;
      if (gMsgAnswer == ans::Cancel) SetStatus("Canceled (PDIT01844)");
      if (e.Number() == 53) gMsgAnswer = ans::Cancel;
    } else {
      FnDebug("Pre Do It Err=" + std::to_string(e.Number()) + " " + e.Description());
      gMsg = msg;
      DoErrorsNoReturn(msg, "INFO\t" + msg, kPromptContinue, mb::YesNo, ans::No);
    }
    result = false;
  }
  return result;
}

}  // namespace

bool DoIt() {
  bool stopped = false, result = false;
  try {
    result = DoItHandled(stopped);
  } catch (const ProgramEnd& end) {
    // Ended from a question or the window while the file was read: the log
    // says where, and the status says the run was cut short. The log was
    // closed on the way out: the line is appended to the file's log. A
    // program that could not go on (status 2) keeps its own end.
    if (end.Status == 2 || gExitStatus == 2) throw;
    OpenErrLog("REOPENAPPEND", gCurFile);
    ReportStopped(true);
    CloseErrLog();
    gExitStatus = kExitCutShort;
    throw ProgramEnd{kExitCutShort};
  }
  if (stopped) ReportStopped(false);
  FnDebug(std::string("Do It Exit ") + (result ? "True" : "False"));
  return result;
}

std::string RunSummary(int files) {
  return "Complete Run, files = " + std::to_string(files) + CountsText([](int i) { return gRunCounts[i]; });
}

}  // namespace bp
