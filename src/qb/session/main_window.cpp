/*
 * Finds frmMain and reads or writes a few of its controls by name. Each accessor falls back to a
 * default value, or to doing nothing, when the form or the named control is absent.
 */
#include "qb/session/main_window.h"

#include "platform/toolkit/form.h"
#include "runtime/uiseam.h"

namespace bp {

Form* MainForm() {
  // Forms already loaded are searched first. The toolkit's lookup is used only when the form it
  // returns is loaded.
  for (Form* f : LoadedForms())
    if (f->Name() == "frmMain") return f;
  Form* f = ui::FindForm("frmMain");
  return f && f->IsLoaded() ? f : nullptr;
}

bool MainOption(const std::string& name, bool designValue) {
  Form* f = MainForm();
  if (!f || !f->HasControl(name)) return designValue;
  return f->Check(name).Checked();
}

std::string MainTextOf(const std::string& name) {
  Form* f = MainForm();
  if (!f || !f->HasControl(name)) return "";
  return f->Text(name).Text();
}

void SetMainTextOf(const std::string& name, const std::string& text) {
  Form* f = MainForm();
  if (f && f->HasControl(name)) f->Text(name).SetText(text);
}

void SetMainStatus(const std::string& text) {
  Form* f = MainForm();
  if (!f || !f->HasControl("lblMsg")) return;
  Label& l = f->Lbl("lblMsg");
  l.SetCaption(text);
  l.Refresh();
}

ComboBox* CompanyBox() {
  Form* f = MainForm();
  if (!f || !f->HasControl("cboCompanyCurr")) return nullptr;
  // The pointer refers to the control owned by the form.
  return &f->Combo("cboCompanyCurr");
}

void SetMainCaption(const std::string& caption) {
  if (Form* f = MainForm()) f->SetCaption(caption);
}

}  // namespace bp
