// The control kinds of the headless window model: text box, label, check
// box, option button, combo box, list box, command button, frame, menu entry,
// image, date picker and up-down. The tab control, file list box, open-file
// dialog, timer and web browser are in controls_ext.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/control.h"

namespace bp {

// Check box values.
inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, int index) : Control(form, ControlKind::TextBox, std::move(name), index) {}
  const std::string& Text() const { return text_; }
  // Sets the text; raises Change when it differs from the old text.
  void SetText(std::string text);
  bool Locked() const { return locked_; }
  void SetLocked(bool on) { locked_ = on; }
  // The user typing into the box: takes the focus (with validation), then sets the text.
  bool UserType(std::string text);

  std::function<void()> OnChange;
  // Runs when the focus is about to leave the box for a control that causes
  // validation; setting the flag keeps the focus in the box.
  std::function<void(bool& cancel)> OnValidate;
  std::function<void()> OnGotFocus;
  std::function<void()> OnLostFocus;

  bool CanFocus() const override { return true; }
  std::string SavedValue() const override { return text_; }
  bool CanRestore() const override { return true; }
  void SetSavedValue(std::string_view value) override { SetText(std::string(value)); }
  void ResetToDesign() override;
  void MarkDesign() override;

 private:
  std::string text_, design_text_;
  bool locked_ = false;
};

class Label : public Control {
 public:
  Label(Form& form, std::string name, int index) : Control(form, ControlKind::Label, std::move(name), index) {}
  bool CanRestore() const override { return true; }
  void SetSavedValue(std::string_view value) override { SetCaption(std::string(value)); }
};

class CheckBox : public Control {
 public:
  CheckBox(Form& form, std::string name, int index) : Control(form, ControlKind::CheckBox, std::move(name), index) {}
  int Value() const { return value_; }
  bool Checked() const { return value_ == vbChecked; }
  // 0, 1 or 2 (error 380 otherwise); raises Click at once when the value changes.
  void SetValue(int value);

  bool CanFocus() const override { return true; }
  std::string SavedValue() const override { return std::to_string(value_); }
  bool CanRestore() const override { return true; }
  void SetSavedValue(std::string_view value) override;
  void ResetToDesign() override;
  void MarkDesign() override;

 protected:
  void DoUserClick() override { SetValue(value_ == vbUnchecked ? vbChecked : vbUnchecked); }

 private:
  int value_ = 0, design_value_ = 0;
};

class OptionButton : public Control {
 public:
  OptionButton(Form& form, std::string name, int index)
      : Control(form, ControlKind::OptionButton, std::move(name), index) {}
  bool Value() const { return value_; }
  // True selects this button and clears the other buttons of its group (the
  // option buttons with the same container); Click is raised at once when
  // the button becomes selected. False just clears it, without an event.
  void SetValue(bool on);
  // The option buttons of this button's group, this one included, in table order.
  std::vector<OptionButton*> Group() const;

  bool CanFocus() const override { return true; }
  std::string SavedValue() const override { return value_ ? "True" : "False"; }
  bool CanRestore() const override { return true; }
  // "True"/"False" (any case) or a number (non-zero is True); error 13 otherwise.
  void SetSavedValue(std::string_view value) override;
  void ResetToDesign() override;
  void MarkDesign() override;

 protected:
  void DoUserClick() override;

 private:
  bool value_ = false, design_value_ = false;
};

// Combo box styles.
inline constexpr int vbComboDropdown = 0;      // editable text with a list
inline constexpr int vbComboSimple = 1;
inline constexpr int vbComboDropdownList = 2;  // text only from the list

// The list part shared by combo boxes and list boxes.
class ListPart {
 public:
  void AddItem(std::string item, int index = -1);  // at the end, or before `index`
  void RemoveItem(int index);
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int index) const;  // error 381 outside 0..ListCount-1
  void SetList(int index, std::string item);
  long ItemData(int index) const;
  void SetItemData(int index, long data);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool on) { sorted_ = on; }
  // First entry equal to `text` ignoring ASCII case, -1 when none.
  int FindItem(std::string_view text) const;
  const std::vector<std::string>& Items() const { return items_; }

 protected:
  explicit ListPart(const Control& owner) : owner_(owner) {}
  ~ListPart() = default;  // owned and deleted as the control it is part of
  void ClearItems();
  void CheckIndex(int index) const;
  // Entries inserted/removed before `index` shift the selection.
  virtual void OnItemInserted(int index) = 0;
  virtual void OnItemRemoved(int index) = 0;

  std::vector<std::string> items_;
  std::vector<long> data_;
  bool sorted_ = false;

 private:
  const Control& owner_;
};

class ComboBox : public Control, public ListPart {
 public:
  ComboBox(Form& form, std::string name, int index)
      : Control(form, ControlKind::ComboBox, std::move(name), index), ListPart(static_cast<Control&>(*this)) {}
  int Style() const { return style_; }
  void SetStyle(int style) { style_ = style; }
  void Clear();  // entries and text
  const std::string& Text() const { return text_; }
  // Drop-down list: selects the entry equal to the text (ignoring case), ""
  // clears the selection, any other text raises error 383. Editable styles
  // take any text (selecting an equal entry) and raise Change on a change.
  void SetText(std::string text);
  int ListIndex() const { return list_index_; }
  // -1 clears the selection; otherwise selects entry i and takes its text.
  // Raises Click when the selection changes.
  void SetListIndex(int index);
  bool UserSelect(int index);  // the user picking entry i (focus, validation, Click)

  std::function<void()> OnChange;

  bool CanFocus() const override { return true; }
  std::string SavedValue() const override { return text_; }
  bool CanRestore() const override { return true; }
  void SetSavedValue(std::string_view value) override { SetText(std::string(value)); }
  void ResetToDesign() override;
  void MarkDesign() override;

 protected:
  void OnItemInserted(int index) override;
  void OnItemRemoved(int index) override;

 private:
  int style_ = vbComboDropdown;
  std::string text_, design_text_;
  int list_index_ = -1;
  std::vector<std::string> design_items_;
};

// List box multiple selection.
inline constexpr int vbMultiSelectNone = 0;
inline constexpr int vbMultiSelectSimple = 1;
inline constexpr int vbMultiSelectExtended = 2;

// The current line and the selected state of every line of a list box or a
// file list box, with the selection rules both follow. Callers check the
// line number and raise Click when a call reports a change.
class LineSelection {
 public:
  int Index() const { return index_; }
  int MultiSelect() const { return multi_select_; }
  void SetMultiSelect(int mode) { multi_select_ = mode; }
  bool Selected(int line) const { return selected_[line]; }
  int Count() const;
  // `lines` unselected lines and no current one.
  void Reset(size_t lines);
  // Makes line i current (-1: none); without multiple selection only that
  // line stays selected. False when it already was current.
  bool SetIndex(int line);
  // False when the line already had that state. Without multiple selection
  // the other lines are deselected and the line becomes current (or none).
  bool SetSelected(int line, bool on);
  // The user clicking line i: simple multiple selection toggles it, other
  // modes select only it; it becomes current.
  void Click(int line);
  // A line inserted/removed before `line` shifts the current one.
  void Inserted(int line);
  void Removed(int line);

 private:
  int index_ = -1;
  int multi_select_ = vbMultiSelectNone;
  std::vector<bool> selected_;
};

class ListBox : public Control, public ListPart {
 public:
  ListBox(Form& form, std::string name, int index)
      : Control(form, ControlKind::ListBox, std::move(name), index), ListPart(static_cast<Control&>(*this)) {}
  void Clear();
  int ListIndex() const { return selection_.Index(); }
  // Selects line i (-1: none); raises Click when it changes.
  void SetListIndex(int index);
  // Selected state of line i. With single selection, selecting a line
  // deselects the others. Setting it raises Click when it changes.
  bool Selected(int index) const;
  void SetSelected(int index, bool on);
  int SelCount() const;
  int MultiSelect() const { return selection_.MultiSelect(); }
  void SetMultiSelect(int mode) { selection_.SetMultiSelect(mode); }
  // Text of the selected line ("" when none).
  std::string Text() const;
  // The user clicking / double-clicking line i.
  bool UserClickItem(int index);
  bool UserDblClickItem(int index);

  bool CanFocus() const override { return true; }
  std::string SavedValue() const override { return Text(); }
  void ResetToDesign() override;
  void MarkDesign() override;

 protected:
  void OnItemInserted(int index) override;
  void OnItemRemoved(int index) override;

 private:
  LineSelection selection_;
  std::vector<std::string> design_items_;
};

class CommandButton : public Control {
 public:
  CommandButton(Form& form, std::string name, int index)
      : Control(form, ControlKind::CommandButton, std::move(name), index) {}
  bool Default() const { return default_; }
  void SetDefault(bool on) { default_ = on; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }
  int Style() const { return style_; }  // 0 standard, 1 graphical
  void SetStyle(int style) { style_ = style; }
  // Setting Value to True clicks the button from code.
  void SetValue(bool on) {
    if (on) RaiseClick();
  }
  bool CanFocus() const override { return true; }
  std::string SavedValue() const override { return "False"; }

 private:
  bool default_ = false, cancel_ = false;
  int style_ = 0;
};

class Frame : public Control {
 public:
  Frame(Form& form, std::string name, int index) : Control(form, ControlKind::Frame, std::move(name), index) {}
};

// A menu entry; its container is the parent menu (nullptr for a top menu).
class Menu : public Control {
 public:
  Menu(Form& form, std::string name, int index) : Control(form, ControlKind::Menu, std::move(name), index) {}
  bool Checked() const { return checked_; }
  void SetChecked(bool on) { checked_ = on; }
  const std::string& Shortcut() const { return shortcut_; }  // e.g. "Ctrl+A"
  void SetShortcut(std::string keys) { shortcut_ = std::move(keys); }
  void ResetToDesign() override;
  void MarkDesign() override;

 private:
  bool checked_ = false, design_checked_ = false;
  std::string shortcut_;
};

// Picture box / image: the picture file and whether it is stretched.
class Image : public Control {
 public:
  Image(Form& form, std::string name, int index) : Control(form, ControlKind::Image, std::move(name), index) {}
  const std::string& Picture() const { return picture_; }
  void SetPicture(std::string file) { picture_ = std::move(file); }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool on) { stretch_ = on; }
  std::string SavedValue() const override { return picture_; }

 private:
  std::string picture_;
  bool stretch_ = false;
};

// Date picker. Its value is a date serial (days since 1899-12-30, time as the
// fraction); its text form uses the converters below, which the runtime
// replaces at start-up with the regional short-date form (M/d/yyyy until then).
class DatePicker : public Control {
 public:
  DatePicker(Form& form, std::string name, int index)
      : Control(form, ControlKind::DatePicker, std::move(name), index) {}
  double Value() const { return value_; }
  void SetValue(double serial);  // raises Change when it differs
  std::string ValueText() const;
  std::function<void()> OnChange;

  bool CanFocus() const override { return true; }
  std::string SavedValue() const override { return ValueText(); }
  bool CanRestore() const override { return true; }
  // A text the converter cannot read raises error 13 naming the control.
  void SetSavedValue(std::string_view value) override;
  void ResetToDesign() override;
  void MarkDesign() override;

 private:
  double value_ = 0, design_value_ = 0;
};

// Date text conversions of date pickers (see DatePicker).
struct DateTextConverters {
  std::function<std::string(double serial)> format;
  std::function<bool(std::string_view text, double& serial)> parse;  // False: not a date
};
void SetDateTextConverters(DateTextConverters converters);

// Up-down (spin) control.
class UpDown : public Control {
 public:
  UpDown(Form& form, std::string name, int index) : Control(form, ControlKind::UpDown, std::move(name), index) {}
  int Value() const { return value_; }
  void SetValue(int value);  // clamped to Min..Max; raises Change when it changes
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max) { min_ = min; max_ = max; }
  int Increment() const { return increment_; }
  void SetIncrement(int step) { increment_ = step; }
  void UserUp() { SetValue(value_ + increment_); }
  void UserDown() { SetValue(value_ - increment_); }
  std::function<void()> OnChange;
  std::string SavedValue() const override { return std::to_string(value_); }
  void ResetToDesign() override;
  void MarkDesign() override;

 private:
  int value_ = 0, design_value_ = 0, min_ = 0, max_ = 10, increment_ = 1;
};

}  // namespace bp
