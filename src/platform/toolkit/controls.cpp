// Text box, label, check box, option button, command button, menu, image and
// up-down.
#include "platform/toolkit/controls.h"

#include <charconv>

#include "platform/toolkit/form.h"
#include "platform/toolkit/text_util.h"

namespace bp {

// ---- text box ----
void TextBox::SetText(std::string text) {
  // Setting the same text again raises no Change.
  if (text == text_) return;
  text_ = std::move(text);
  if (OnChange) OnChange();
}

bool TextBox::UserType(std::string text) {
  // A locked box refuses typing. The focus moves first, so the focused box's Validate can cancel
  // the typing before the text changes.
  if (!Reachable() || locked_) return false;
  if (!Parent().MoveFocus(*this)) return false;
  SetText(std::move(text));
  return true;
}

void TextBox::ResetToDesign() {
  Control::ResetToDesign();
  // The design text is written directly, so restoring it raises no Change.
  text_ = design_text_;
}
void TextBox::MarkDesign() {
  Control::MarkDesign();
  design_text_ = text_;
}

// ---- check box ----
void CheckBox::SetValue(int value) {
  // The range check comes before the equality check. Setting 3 raises error 380, and setting 1
  // when the value is already 1 raises no Click.
  if (value < vbUnchecked || value > vbGrayed)
    Fail(err::kInvalidPropertyValue, "Invalid property value " + std::to_string(value));
  if (value == value_) return;
  value_ = value;
  RaiseClick();
}

void CheckBox::SetSavedValue(std::string_view value) {
  // "abc" gives error 13 and "5" gives error 380 naming "5". Valid text goes through SetValue, so
  // a change raises Click.
  std::optional<long> n = toolkit_text::ParseWhole(value);
  if (!n) Fail(err::kTypeMismatch, "Type mismatch: check box value \"" + std::string(value) + "\"");
  if (*n < vbUnchecked || *n > vbGrayed)
    Fail(err::kInvalidPropertyValue, "Invalid property value " + std::string(value));
  SetValue(static_cast<int>(*n));
}

void CheckBox::ResetToDesign() {
  Control::ResetToDesign();
  value_ = design_value_;
}
void CheckBox::MarkDesign() {
  Control::MarkDesign();
  design_value_ = value_;
}

// ---- option button ----
std::vector<OptionButton*> OptionButton::Group() const {
  std::vector<OptionButton*> group;
  // Every option button of the window whose container is the same, this one included. Buttons
  // sitting directly on the window, with a nullptr container, form one group.
  for (Control* c : Parent().Controls())
    if (c->IsKind(ControlKind::OptionButton) && c->Container() == Container())
      group.push_back(static_cast<OptionButton*>(c));
  return group;
}

void OptionButton::SetValue(bool on) {
  if (on == value_) return;
  if (!on) {
    value_ = false;
    return;
  }
  for (OptionButton* other : Group())
    if (other != this) other->value_ = false;
  value_ = true;
  RaiseClick();
}

void OptionButton::SetSavedValue(std::string_view value) {
  std::optional<bool> b = toolkit_text::ParseBool(value);
  if (!b) Fail(err::kTypeMismatch, "Type mismatch: option button value \"" + std::string(value) + "\"");
  SetValue(*b);
}

// Clicking a button that is already selected does nothing more after the focus move, because
// SetValue returns early.
void OptionButton::DoUserClick() { SetValue(true); }

void OptionButton::ResetToDesign() {
  Control::ResetToDesign();
  value_ = design_value_;
}
void OptionButton::MarkDesign() {
  Control::MarkDesign();
  design_value_ = value_;
}

// ---- menu ----
void Menu::ResetToDesign() {
  Control::ResetToDesign();
  checked_ = design_checked_;
}
void Menu::MarkDesign() {
  Control::MarkDesign();
  design_checked_ = checked_;
}

// ---- up-down ----
void UpDown::SetValue(int value) {
  // Clamps before comparing. With Min 0 and Max 10, UserUp at 10 tries 11, is clamped back to 10
  // and raises no Change.
  if (value < min_) value = min_;
  if (value > max_) value = max_;
  if (value == value_) return;
  value_ = value;
  if (OnChange) OnChange();
}
void UpDown::ResetToDesign() {
  Control::ResetToDesign();
  // Written directly, so restoring the design value raises no Change.
  value_ = design_value_;
}
void UpDown::MarkDesign() {
  Control::MarkDesign();
  design_value_ = value_;
}

}  // namespace bp
