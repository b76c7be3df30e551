/*
 * Answers control reads for tests and for missing windows. DesignWindow keeps every value in a
 * hash map keyed "form.name", or "form.name(index)" for an array member. The map is seeded from
 * kDesign at construction, and the setters add or overwrite entries. Checked and Text read from
 * that map, and Caption shares it with Text. Count ignores the map and uses the fixed kArrays
 * table. Window() returns whichever window is connected and falls back to ProgramWindow() when
 * none is.
 */
#include "iif/window.h"

#include <charconv>
#include <memory>

namespace bp {
namespace {

// When null, Window() answers with ProgramWindow().
IifWindow* gConnected = nullptr;

// Design values of the controls the record services read.
struct Design {
  const char* form;
  const char* name;
  const char* value;
};
// Seeded with index -1, so these are plain controls keyed like "frmMain.chkDontFixDates".
const Design kDesign[] = {
    {"frmMain", "chkDontFixDates", "0"},
    {"frmMain", "chkReverseDates", "0"},
    {"frmMain", "chkIgnoreUnknownHeadingsMsg", "0"},
    {"frmMain", "cboInputType", "IIF"},
    {"frmInternal", "chkDynamicNdxARs", "1"},
    {"frmInternal", "chkDontUseParseCSV", "1"},
    {"frmListMappings", "chkRepActiveAccnt", "1"},
    {"frmListMappings", "chkRepActiveVendors", "1"},
};

struct ArraySize {
  const char* name;
  int count;
};
// Count answers from this table whatever the form; any other name gives 0.
const ArraySize kArrays[] = {
    {"chkIgnoreColumn", 8},   {"cboIgnoreColumn", 8},      {"cboIgnoreColumnType", 8},
    {"txtRepListAccnt", 8},   {"cboRepAccnt", 8},          {"txtRepListAccntType", 12},
    {"cboRepAccntType", 12},  {"txtRepListVendor", 24},    {"cboRepVendor", 24},
};

}  // namespace

DesignWindow::DesignWindow() {
  for (const Design& d : kDesign) values_[Key(d.form, d.name, -1)] = d.value;
}

// For example, ("frmMain", "cboRepVendor", 3) gives "frmMain.cboRepVendor(3)". The returned
// reference points into key_ and is overwritten by the next call, so callers use it at once.
// Sixteen characters hold any int.
const std::string& DesignWindow::Key(std::string_view form, std::string_view name, int index) {
  key_.assign(form).append(1, '.').append(name);
  if (index >= 0) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    key_.append(1, '(').append(digits, end).append(1, ')');
  }
  return key_;
}

const std::string* DesignWindow::Find(std::string_view form, std::string_view name, int index) {
  // No array member has been set yet, so none can be found, and no key is built.
  if (index >= 0 && !anyMember_) return nullptr;
  auto it = values_.find(Key(form, name, index));
  return it == values_.end() ? nullptr : &it->second;
}

bool DesignWindow::Checked(std::string_view form, std::string_view name, int index) {
  const std::string* v = Find(form, name, index);
  // Only the text "1" counts as checked; a missing or any other value is unchecked.
  return v && *v == "1";
}

std::string DesignWindow::Text(std::string_view form, std::string_view name, int index) {
  const std::string* v = Find(form, name, index);
  return v ? *v : std::string();
}

int DesignWindow::Count(std::string_view, std::string_view name) {
  for (const ArraySize& a : kArrays)
    if (name == a.name) return a.count;
  return 0;
}

// Captions share Text's store, so a caption set with SetCaption is read back by Text too.
std::string DesignWindow::Caption(std::string_view form, std::string_view name) { return Text(form, name); }

void DesignWindow::SetCaption(std::string_view form, std::string_view name, const std::string& caption) {
  SetText(form, name, caption);
}

void DesignWindow::Refresh(std::string_view, std::string_view) { ++refreshes; }

std::string DesignWindow::ShowOpen(const std::string& fileName, const std::string& filter, int filterIndex,
                                   bool& cancelError) {
  // The arguments are recorded for tests to inspect. An empty dialogAnswer returns the preset
  // name, as a Cancel would.
  dialogFileName = fileName;
  dialogFilter = filter;
  dialogFilterIndex = filterIndex;
  cancelError = dialogCancelError;
  return dialogAnswer.empty() ? fileName : dialogAnswer;
}

void DesignWindow::DoEvents() {
  ++events;
  // The counter goes up before the hook runs, so a hook sees its own call already counted.
  if (onEvents) onEvents(*this);
}

void DesignWindow::SetChecked(std::string_view form, std::string_view name, bool on, int index) {
  // Once set, this flag is never cleared, and from then on Find looks up member keys.
  if (index >= 0) anyMember_ = true;
  values_[Key(form, name, index)] = on ? "1" : "0";
}

void DesignWindow::SetText(std::string_view form, std::string_view name, const std::string& text, int index) {
  if (index >= 0) anyMember_ = true;
  values_[Key(form, name, index)] = text;
}

void DesignWindow::Hide(std::string_view) { ++hidden; }

DesignWindow& TheDesignWindow() {
  static std::unique_ptr<DesignWindow> w;
  // Created on first use and kept for the rest of the process.
  if (!w) w = std::make_unique<DesignWindow>();
  return *w;
}

IifWindow& Window() { return gConnected ? *gConnected : ProgramWindow(); }

void SetIifWindow(IifWindow* window) { gConnected = window; }

}  // namespace bp
