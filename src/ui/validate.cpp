// Checks of the main window's settings: before every run (CommonValidate),
// when a box is left (validate events) and when an option is clicked.
#include <cmath>
#include <limits>

#include "iif/utils.h"
#include "importrun/mainwin.h"
#include "platform/error.h"
#include "platform/os/os.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "runtime/messages.h"
#include "runtime/reghelpers.h"
#include "runtime/state.h"
#include "forms/forms.h"
#include "ui/mainwindow.h"
#include "vb/vb.h"

namespace bp {

namespace {

// Added to mb::OKOnly as the style of the information boxes that these checks show.
constexpr int kInfoIcon = 64;
// Index of the SSTab1 tab that is brought forward when the move-to folder check fails.
constexpr int kControlTab = 6;

// Strips leading and trailing spaces only, not tabs, and writes the result back into the box, so
// the box and the caller hold the same text; "  abc " becomes "abc", and all spaces become "".
std::string TrimBox(TextBox& box) {
  std::string t = box.Text();
  size_t a = t.find_first_not_of(' ');
  t = a == std::string::npos ? "" : t.substr(a, t.find_last_not_of(' ') - a + 1);
  box.SetText(t);
  return t;
}

// The text is resolved through ResolveWorkPath before the existence test, so a relative name is
// looked up there.
bool DictFileMissing(const std::string& text) { return !os::FileExists(ResolveWorkPath(text)); }

// The first problem of the transaction-type replacement pairs, "" when none.
std::string ReplacementProblem() {
  // With replacement unchecked, no pair is examined and the answer is "".
  if (!IsChecked(frmSettings(), "chkReplaceTransTypes")) return "";
  auto was = frmSettings().ComboArr("cboTrnsTypeWas");
  auto to = frmSettings().ComboArr("cboTrnsTypeTo");
  // A blank "was" entry is skipped; the "to" array may lack an index, hence Exists. Each entry is
  // compared only with later ones, so was = {A, B, A} reports A at i = 0.
  for (int i = was.LBound(); i <= was.UBound(); ++i) {
    const std::string from = was[i].Text();
    if (from.empty()) continue;
    if (to.Exists(i) && to[i].Text() == from) return "from/to trns type are the same " + from;
    for (int j = i + 1; j <= was.UBound(); ++j)
      if (was[j].Text() == from) return "Mutliple trns type are the same " + from;
  }
  return "";
}

}  // namespace

// True means a problem was found and the run should not start, with the text in gMsg. reportErr
// only governs the replacement message; the folder message is always shown.
bool CommonValidate(bool reportErr) {
  try {
    std::string problem = ReplacementProblem();
    if (!problem.empty()) {
      gMsg = problem;
      if (reportErr) DoErrorsNoReturn(problem, "ERROR\t\t\t" + problem, kPromptContinue, mb::YesNo, ans::No, true);
      return true;
    }
    if (MainOption("optDispMoveFile")) {
      std::string folder = ResolveWorkPath(MainText("txtDispMoveToFolder"));
      if (folder.empty() || !os::FolderExists(folder)) {
        gMsg = "File disposition set to move to folder but folder is blank or does not exists";
        gMsgAnswer = MyMsgBox(gMsg, kInfoIcon + mb::OKOnly);
        // Brings the tab holding the move-to setting forward before focusing the option.
        frmMain().Tab("SSTab1").SetTab(kControlTab);
        // A focus failure is swallowed so that the result stays true.
        try {
          Control& opt = frmMain().Option("optDispMoveFile");
          if (opt.Visible()) opt.SetFocus();
        } catch (const VbError&) {
        }
        return true;
      }
    }
    return false;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Common validate Err=" + std::to_string(e.Number()) + " " + e.Description();
    std::string msg = gMsg;
    DoErrorsNoReturn(msg, "ERROR", kPromptContinue, mb::YesNo, ans::No);
    return true;
  }
}

// Returns whether s is acceptable and, when reason is given, why not. Blank input passes only with
// blankOK. With fixVal, s itself is rewritten: "$1,250 " becomes "1250".
bool CheckNumerics(std::string& s, double low, double hi, bool blankOK, bool decimalOk, bool fixVal,
                   std::string* reason) {
  if (reason) reason->clear();
  if (s.empty()) {
    if (!blankOK && reason) *reason = "Is Blank";
    return blankOK;
  }
  if (fixVal) {
    std::string out;
    for (char c : s)
      if (c != ',' && c != '$') out += c;
    size_t a = out.find_first_not_of(' ');
    s = a == std::string::npos ? "" : out.substr(a, out.find_last_not_of(' ') - a + 1);
  }
  if (!IsDecimalNumber(s)) {
    if (reason) *reason = "Not numeric";
    return false;
  }
  double value = Val(s);
  // Without decimals the value is rounded and must fit a 32-bit int before the range test.
  if (!decimalOk) {
    value = Round(value);
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
      if (reason) *reason = "Out of valid Range";
      return false;
    }
  }
  // A hi of 0 means no upper bound, while low always applies: low 1, hi 0 rejects "0" but accepts
  // "5000000".
  if ((hi != 0 && value > hi) || value < low) {
    if (reason) *reason = "Out of valid Range";
    return false;
  }
  return true;
}

void txtAutoIncValidate(const std::string& box, const std::string& option, bool& cancel) {
  // The box is trimmed even when the option is off.
  std::string t = TrimBox(frmMain().Text(box));
  if (!MainChecked(option)) return;
  std::string problem;
  if (t.empty()) {
    problem = "Auto Increment start number is blank";
  } else if (!IsDecimalNumber(t) && t.find_first_not_of("0123456789") == std::string::npos) {
    problem = "Auto Increment start number is invalid";
  }
  if (problem.empty()) return;
  gMsg = problem;
  MyMsgBox(gMsg, kInfoIcon + mb::OKOnly, kProductName);
  // cancel is only ever set to true here; otherwise the caller's value stands.
  cancel = true;
}

void txtCFDictFile_Validate(bool& cancel) {
  std::string t = TrimBox(frmMain().Text("txtCFDictFile"));
  // Checked only once the form is ready, the box holds text and the dictionary option is on.
  if (t.empty() || !gFormReady || !MainChecked("chkCFUseDictionaryFile")) return;
  if (!DictFileMissing(t)) return;
  MyMsgBox("CustFld dictionary file not found \r\n" + t, mb::OKOnly);
  cancel = true;
}

void chkCFUseDictionaryFile_Click() {
  // Same test as the box's validate event, but only a message is shown, with nothing to cancel.
  std::string t = TrimBox(frmMain().Text("txtCFDictFile"));
  if (t.empty() || !gFormReady) return;
  if (MainChecked("chkCFUseDictionaryFile") && DictFileMissing(t))
    MyMsgBox("CustFld dictionary file not found \r\n" + t, mb::OKOnly);
}

void txtDispMoveToFolder_Validate(bool& cancel) {
  std::string t = TrimBox(frmMain().Text("txtDispMoveToFolder"));
  if (t.empty()) return;
  // A trailing backslash is added before the existence test, and the message shows that form.
  std::string folder = AddBackSlash(ResolveWorkPath(t));
  if (!MainOption("optDispMoveFile") || os::FolderExists(folder)) return;
  gMsg = folder + " does not exists";
  gMsgAnswer = MyMsgBox(gMsg, kInfoIcon + mb::OKOnly);
  cancel = true;
}

void optDispMoveFile_Click() {
  if (!gFormReady) return;
  // The box is trimmed before the option test, so the trimmed text is written back even when
  // moving is not selected.
  std::string t = TrimBox(frmMain().Text("txtDispMoveToFolder"));
  std::string folder = ResolveWorkPath(t);
  if (!MainOption("optDispMoveFile")) return;
  // A blank resolved folder and a missing one get different messages; the missing case names the
  // text as typed.
  if (folder.empty())
    gMsg = "Move to folder cannot be blank ";
  else if (!os::FolderExists(folder))
    gMsg = t + " does not exists";
  else
    return;
  gMsgAnswer = MyMsgBox(gMsg, kInfoIcon + mb::OKOnly);
}

void txtFileMappingFFn_Validate(bool& cancel) {
  std::string t = TrimBox(frmMain().Text("txtFileMappingFFn"));
  if (!gFormReady || t.empty()) return;
  std::string path = ResolveWorkPath(t);
  // Checked only when file mapping is enabled; the message names the resolved path.
  if (!MainChecked("chkFileMappingEnabled") || os::FileExists(path)) return;
  MyMsgBox("File not found " + path, mb::OKOnly);
  cancel = true;
}

}  // namespace bp
