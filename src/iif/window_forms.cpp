// The window of the running program: the controls of the loaded windows
// (found by name through the runtime's window seam), with the design values
// standing in for a window or control that does not exist.
#include <string>

#include "iif/window.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/uiseam.h"

namespace bp {
namespace {

// Each call first looks for the control on the loaded form through Find. It falls back to
// TheDesignWindow() when the form, the control or the array member is missing. Because values
// written to the design window stay there, a later read of the same missing control returns them.
class FormsWindow : public IifWindow {
 public:
  bool Checked(std::string_view form, std::string_view name, int index) override {
    // A found control that is not a check box also falls back to the design value.
    if (Control* c = Find(form, name, index); c && c->IsKind(ControlKind::CheckBox))
      return static_cast<CheckBox*>(c)->Value() == vbChecked;
    return TheDesignWindow().Checked(form, name, index);
  }
  std::string Text(std::string_view form, std::string_view name, int index) override {
    // Text boxes and combo boxes give their Text, and any other found control gives its Caption.
    if (Control* c = Find(form, name, index)) {
      if (c->IsKind(ControlKind::TextBox)) return static_cast<TextBox*>(c)->Text();
      if (c->IsKind(ControlKind::ComboBox)) return static_cast<ComboBox*>(c)->Text();
      return c->Caption();
    }
    return TheDesignWindow().Text(form, name, index);
  }
  void SetText(std::string_view form, std::string_view name, const std::string& text, int index) override {
    Control* c = Find(form, name, index);
    // A missing control stores the text in the design window, where a later Text reads it back.
    if (!c) return TheDesignWindow().SetText(form, name, text, index);
    if (c->IsKind(ControlKind::TextBox)) static_cast<TextBox*>(c)->SetText(text);
    else if (c->IsKind(ControlKind::ComboBox)) static_cast<ComboBox*>(c)->SetText(text);
    else c->SetCaption(text);
  }
  int Count(std::string_view form, std::string_view name) override {
    Form* f = ui::FindForm(std::string(form));
    // Only a control array on a loaded form is counted live; anything else comes from the design
    // table.
    if (f && f->HasControl(name) && f->IsArray(name)) return f->AnyArr(name).Count();
    return TheDesignWindow().Count(form, name);
  }
  std::string Caption(std::string_view form, std::string_view name) override {
    // Index -1 means an array control is never found here, so it falls back to the design value.
    if (Control* c = Find(form, name, -1)) return c->Caption();
    return TheDesignWindow().Caption(form, name);
  }
  void SetCaption(std::string_view form, std::string_view name, const std::string& caption) override {
    if (Control* c = Find(form, name, -1)) return c->SetCaption(caption);
    TheDesignWindow().SetCaption(form, name, caption);
  }
  void Refresh(std::string_view form, std::string_view name) override {
    Control* c = Find(form, name, -1);
    if (!c) return TheDesignWindow().Refresh(form, name);
    // A file list box is cast so that its own Refresh is called.
    if (c->IsKind(ControlKind::FileListBox)) static_cast<FileListBox*>(c)->Refresh();
    else c->Refresh();
  }
  std::string ShowOpen(const std::string& fileName, const std::string& filter, int filterIndex,
                       bool& cancelError) override {
    // Only frmMain's control "CD", and only if it is a common dialog, is shown; otherwise the
    // design window answers.
    Control* c = Find("frmMain", "CD", -1);
    if (!c || !c->IsKind(ControlKind::CommonDialog))
      return TheDesignWindow().ShowOpen(fileName, filter, filterIndex, cancelError);
    auto& cd = *static_cast<CommonDialog*>(c);
    // The name is cleared and then set, so the dialog starts from exactly fileName. After a Cancel
    // the returned FileName is the preset name, and cancelError tells the caller whether Cancel
    // raises an error.
    cd.FileName.clear();
    cd.FileName = fileName;
    cd.Filter = filter;
    cd.FilterIndex = filterIndex;
    try {
      cd.ShowOpen();
    } catch (const VbError&) {
      // Cancel with the cancel-error setting on: reported by the setting below.
    }
    cancelError = cd.CancelError;
    return cd.FileName;
  }
  void Hide(std::string_view form) override {
    if (Form* f = ui::FindForm(std::string(form))) return f->Hide();
    TheDesignWindow().Hide(form);
  }
  void DoEvents() override {
    ui::PumpEvents();
    // Real events are pumped first. The design window's counter and hook then run even when real
    // forms exist.
    TheDesignWindow().DoEvents();  // its event hook lets tests act "during" a step
  }

 private:
  static Control* Find(std::string_view form, std::string_view name, int index) {
    Form* f = ui::FindForm(std::string(form));
    if (!f || !f->HasControl(name)) return nullptr;
    // The call must match the control: an index for array controls, none for plain ones. A plain
    // control asked with an index, or an array asked without one, gives nullptr.
    if (f->IsArray(name) != (index >= 0)) return nullptr;
    if (index >= 0 && !f->AnyArr(name).Exists(index)) return nullptr;
    return &f->ControlAt(name, index);
  }
};

}  // namespace

IifWindow& ProgramWindow() {
  // A single FormsWindow for the process; it keeps no state of its own, so one shared instance
  // serves every caller.
  static FormsWindow w;
  return w;
}

}  // namespace bp
