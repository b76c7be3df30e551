/*
 * Text and path helpers: whitespace squeezing, cutting a text before a delimiter, swapping names
 * between "First Last" and "Last, First", trailing-slash handling, and a file-open dialog that
 * tells whether a real file was picked.
 */
#include "iif/utils.h"


#include "iif/record.h"
#include "iif/window.h"
#include "platform/error.h"
#include "runtime/debuglog.h"

namespace bp {

// Tabs, CR and LF count as blanks; each run of blanks becomes one, and blanks at either end are
// dropped, so "  a \t b  " gives "a b".
std::string SqueezeWhiteSpace(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool pendingBlank = false;
  for (char c : text) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    if (c == ' ') {
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out.push_back(' ');
    pendingBlank = false;
    out.push_back(c);
  }
  return out;
}

std::string GetB4Dlm(const std::string& text, const std::string& delim) {
  if (text.empty()) return text;
  // An empty delimiter cuts at 0, giving an empty result; a text without the delimiter comes back
  // untrimmed.
  size_t p = delim.empty() ? 0 : text.find(delim);
  if (p == std::string::npos) return text;
  return Trim(std::string_view(text).substr(0, p));
}

// "L" keeps "Smith, John" as is, any other mode gives "John Smith"; "F" keeps "John Smith", any
// other mode gives "Smith, John". The first blank splits, so "Mary Ann Lee" becomes "Ann Lee,
// Mary".
std::string FlipName(const std::string& name, const std::string& mode) {
  std::string n = Trim(name);
  if (n.empty()) return n;
  size_t comma = n.find(',');
  if (comma != std::string::npos) {
    if (mode == "L") return n;
    return Trim(std::string_view(n).substr(comma + 1)) + " " + Trim(std::string_view(n).substr(0, comma));
  }
  size_t blank = n.find(' ');
  if (mode == "F" || blank == std::string::npos) return n;
  return Trim(std::string_view(n).substr(blank + 1)) + ", " + n.substr(0, blank);
}

std::string AddBackSlash(const std::string& path) {
  if (path.empty() || path.back() == '/') return path;
  return path + "/";
}

std::string RemoveBackSlash(const std::string& path) {
  if (!path.empty() && path.back() == '/') return path.substr(0, path.size() - 1);
  return path;
}

bool DoBrowse(const std::string& startFolder, const std::string& fileName, std::string& chosenPath,
              const std::string& filter, int filterIndex) {
  chosenPath.clear();
  if (startFolder.empty()) throw VbError(5, "Invalid procedure call or argument");
  std::string folder = AddBackSlash(startFolder);
  // The name the dialog holds when the user chose nothing.
  std::string noChoice;
  if (startFolder.back() == '/') {
    noChoice = startFolder + fileName;
  } else {
    size_t slash = startFolder.rfind('/');
    std::string head = slash == std::string::npos ? std::string() : startFolder.substr(0, slash + 1);
    std::string last = slash == std::string::npos ? startFolder : startFolder.substr(slash + 1);
    size_t dot = last.rfind('.');
    noChoice = head + "*." + (dot == std::string::npos ? last : last.substr(dot + 1));
  }
  IifWindow& w = Window();
  bool cancelError = false;
  std::string chosen = w.ShowOpen(folder + fileName,
                                  filter.empty() ? "All xls (*.xls)|*.xls|All csv (*.csv)|*.csv|All files (*.*)|*.*"
                                                 : filter,
                                  filterIndex, cancelError);
  FnDebug(std::string("cmdCD_Click showopen returned ") + (cancelError ? "True" : "False") + " ", 5);
  if (cancelError || chosen.find('*') != std::string::npos || chosen == noChoice) return false;
  w.SetCaption("frmMain", "lblMsg", "");
  FnDebug("cmdCD_Click showopen returned OK " + chosen, 5);
  w.Refresh("frmMain", "filText");
  // chosenPath is set even when the result is false because the pick equals startFolder.
  chosenPath = chosen;
  return chosen != startFolder;
}

}  // namespace bp
