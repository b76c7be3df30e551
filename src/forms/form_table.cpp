// Row builders of the declaration tables.
#include "forms/form_table.h"

namespace bp::forms {

namespace {

// The tag is copied from the name before the name is moved into the row, so a keyed row's settings
// key equals its name; moving first would leave the key empty. Unkeyed rows keep an empty tag.
ControlDecl Row(std::string name, ControlKind kind, std::string caption, std::string value, bool keyed) {
  ControlDecl c;
  c.kind = kind;
  c.caption = std::move(caption);
  c.value = std::move(value);
  if (keyed) c.tag = name;
  c.name = std::move(name);
  return c;
}

}  // namespace

ControlDecl Chk(std::string name, std::string caption, bool on) {
  return Row(std::move(name), ControlKind::CheckBox, std::move(caption), on ? "1" : "0", true);
}
// Option buttons store "True"/"False" as design value, unlike check boxes, which store "1"/"0".
ControlDecl Opt(std::string name, std::string caption, bool selected) {
  return Row(std::move(name), ControlKind::OptionButton, std::move(caption), selected ? "True" : "False", true);
}
ControlDecl Txt(std::string name, std::string text) {
  return Row(std::move(name), ControlKind::TextBox, "", std::move(text), true);
}
ControlDecl Cbo(std::string name, std::string text) {
  return Row(std::move(name), ControlKind::ComboBox, "", std::move(text), true);
}
// The same as Cbo except for the dropdown-list style.
ControlDecl Drop(std::string name, std::string text) {
  ControlDecl c = Row(std::move(name), ControlKind::ComboBox, "", std::move(text), true);
  c.style = vbComboDropdownList;
  return c;
}
ControlDecl Lbl(std::string name, std::string caption) {
  return Row(std::move(name), ControlKind::Label, std::move(caption), "", false);
}
ControlDecl Cmd(std::string name, std::string caption) {
  return Row(std::move(name), ControlKind::CommandButton, std::move(caption), "", false);
}
ControlDecl Fra(std::string name, std::string caption) {
  return Row(std::move(name), ControlKind::Frame, std::move(caption), "", false);
}
// The parent menu goes into the container field; a top-level menu passes "".
ControlDecl Mnu(std::string name, std::string caption, std::string parent) {
  return Row(std::move(name), ControlKind::Menu, std::move(caption), "", false).In(std::move(parent));
}
// Keyed like a text box, but starts with an empty design value.
ControlDecl Dtp(std::string name) { return Row(std::move(name), ControlKind::DatePicker, "", "", true); }
ControlDecl Fil(std::string name, std::string pattern) {
  return Row(std::move(name), ControlKind::FileListBox, "", std::move(pattern), false);
}
ControlDecl Tmr(std::string name, int intervalMs) {
  ControlDecl c = Row(std::move(name), ControlKind::Timer, "", "", false);
  c.interval = intervalMs;
  return c;
}
ControlDecl Dlg(std::string name) { return Row(std::move(name), ControlKind::CommonDialog, "", "", false); }
ControlDecl TabCtl(std::string name) { return Row(std::move(name), ControlKind::TabControl, "", "", false); }

// Each member is a fresh copy of row with only its index replaced, so any index already on row is
// ignored. For example, count 3 appends indices 0, 1 and 2, and a count of zero or less appends
// nothing.
void AddArray(std::vector<ControlDecl>& out, const ControlDecl& row, int count) {
  for (int i = 0; i < count; ++i) {
    ControlDecl c = row;
    out.push_back(std::move(c.Idx(i)));
  }
}

std::string Member(const std::string& name, int index) {
  return name + "(" + std::to_string(index) + ")";
}

}  // namespace bp::forms
