/*
 * Reads and sets frmMain controls by name for the import run: check boxes, option buttons, texts,
 * the status line and the file list. SetCtls switches the window between busy and idle, saving the
 * enabled state of the held controls in a shared map at the first busy call and restoring it at
 * the next idle call.
 */
#include "importrun/mainwin.h"

#include <map>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/pump.h"
#include "forms/forms.h"

namespace bp {

namespace {
constexpr int kPointerDefault = 0;
constexpr int kPointerHourglass = 11;
}  // namespace

// Any value other than 1 reads as not checked.
bool IsChecked(Form& form, const std::string& name) { return form.Check(name).Value() == 1; }
bool MainChecked(const std::string& name) { return IsChecked(frmMain(), name); }
bool MainOption(const std::string& name) { return frmMain().Option(name).Value(); }
void SelectMainOption(const std::string& name) { frmMain().Option(name).SetValue(true); }

std::string MainText(const std::string& name) {
  Control& c = frmMain().ControlNamed(name);
  // A combo box gives its own text; any other control is read as a text box.
  if (c.IsKind(ControlKind::ComboBox)) return static_cast<ComboBox&>(c).Text();
  return frmMain().Text(name).Text();
}

std::string StatusText() { return frmMain().Lbl("lblMsg").Caption(); }

void SetStatus(const std::string& text) {
  Label& lbl = frmMain().Lbl("lblMsg");
  // The repaint shows the new status at once, without waiting for the window's events.
  lbl.SetCaption(text);
  lbl.Refresh();
}

FileListBox& FileList() { return frmMain().FileList("filText"); }

// The pickers and the pattern box change what a run reads: they are held
// while it is busy and given back their own state afterwards.
constexpr const char* kHeldWhileBusy[] = {"cmdBrowse", "cmdBrowseQB", "cboCompanyCurr", "txtPattern"};
std::map<std::string, bool>& HeldControls() {
  static std::map<std::string, bool> held;
  return held;
}

void SetCtls(bool idle) {
  Form& f = frmMain();
  f.SetMousePointer(idle ? kPointerDefault : kPointerHourglass);
  f.Button("cmdGO").SetEnabled(idle);
  f.FileList("filText").SetEnabled(idle);
  auto& held = HeldControls();
  // States are saved only into an empty map, so a second busy call keeps the states saved by the
  // first rather than the disabled ones.
  if (!idle && held.empty()) {
    for (const char* name : kHeldWhileBusy) {
      Control& c = f.ControlNamed(name);
      held[name] = c.Enabled();
      c.SetEnabled(false);
    }
  } else if (idle) {
    // Each held control gets back its saved state; clearing the map lets the next busy call save
    // afresh.
    for (const auto& [name, enabled] : held) f.ControlNamed(name).SetEnabled(enabled);
    held.clear();
  }
}

void YieldToWindow() {
  DoEvents();
  frmMain().Refresh();
}

}  // namespace bp
