#include "runtime/uiseam.h"

#include <array>

#include "platform/toolkit/toolkit.h"
#include "runtime/hooks.h"
#include "forms/forms.h"

namespace bp::ui {

long Box(const std::string& text, int buttons, const std::string& title, bool* shown) {
  long answer = MsgBox(text, buttons, title);
  if (shown) *shown = LastMsgBoxShown();
  return answer;
}

std::string InputBox(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) {
  return bp::InputBox(prompt, title, defaultText);
}

void PumpEvents() { DoEvents(); }

Form* FindForm(const std::string& name) {
  if (Hooks().FormByName) {
    if (Form* f = Hooks().FormByName(name)) return f;
  }
  // The main window is asked for on every row: found without the list.
  if (name == "frmMain") return &frmMain();
  if (Form* f = SettingsFormNamed(name)) return f;
  for (Form* f : LoadedForms())
    if (f->Name() == name) return f;
  return nullptr;
}

Form& LoadedForm(const std::string& name) {
  Form* f = FindForm(name);
  if (!f) throw VbError(err::kObjectDoesntSupport, "No window named " + name);
  if (!f->IsLoaded()) f->Load();
  return *f;
}

namespace {
// frmMain when it is loaded; the services read its options only then, and
// use the design values before.
Form* Main() {
  static const std::string kMain = "frmMain";  // asked for with every message
  Form* f = FindForm(kMain);
  return f && f->IsLoaded() ? f : nullptr;
}
}  // namespace

bool MainChecked(std::string_view name, bool designValue) {
  Form* f = Main();
  if (!f || !f->HasControl(name)) return designValue;
  return f->Check(name).Value() == vbChecked;
}

const char* MainStopOnName() {
  // Views of the literals: no length counted at each look-up.
  static constexpr std::array<std::string_view, 5> kOptions{"optStopOnNone", "optStopOnError",
                                                            "optStopOnWarning", "optStopOnInfo",
                                                            "optStopOnAll"};
  Form* f = Main();
  if (!f) return "optStopOnAll";
  for (std::string_view o : kOptions)
    if (f->HasControl(o) && f->Option(o).Value()) return o.data();
  return "";
}

void SetMainText(const std::string& name, const std::string& text) {
  Form* f = FindForm("frmMain");
  if (f && f->HasControl(name)) f->Text(name).SetText(text);
}

}  // namespace bp::ui
