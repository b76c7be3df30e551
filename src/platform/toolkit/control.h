// The base of every control of the headless window model: identity (name,
// array index, kind), the properties every control shares (Tag, Enabled,
// Visible, ToolTipText, Caption, place, font, colours), its container and
// its window, focus, the click events and the "saved value" the settings
// store writes and restores by Tag.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace bp {

class Form;

// Error numbers the toolkit raises (the original toolkit's numbers).
namespace err {
inline constexpr long kInvalidPropertyValue = 380;
inline constexpr long kInvalidPropertyArrayIndex = 381;
inline constexpr long kPropertyReadOnly = 383;
inline constexpr long kControlArrayElementMissing = 340;
inline constexpr long kObjectNotAnArray = 343;
inline constexpr long kDialogCancelled = 32755;  // open/save dialog Cancel with CancelError on
}  // namespace err

enum class ControlKind {
  TextBox,
  Label,
  CheckBox,
  OptionButton,
  ComboBox,
  ListBox,
  CommandButton,
  Frame,
  Menu,
  TabControl,
  FileListBox,
  CommonDialog,
  Timer,
  WebBrowser,
  Image,
  DatePicker,
  UpDown,
};

// "TextBox", "CheckBox", ... (the kind's name as error texts show it).
std::string_view KindName(ControlKind kind);

// Colours are RGB longs as the original toolkit stores them (red in the low byte).
inline constexpr long Rgb(int r, int g, int b) { return long(r) | (long(g) << 8) | (long(b) << 16); }

class Control {
 public:
  Control(Form& form, ControlKind kind, std::string name, int index);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // ---- identity ----
  ControlKind Kind() const { return kind_; }
  bool IsKind(ControlKind kind) const { return kind_ == kind; }  // TypeOf ... Is ...
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // -1 when the control is not in a control array
  bool InArray() const { return index_ >= 0; }
  // "chkIgnoreColumn(3)" or "chkDoInvoices": the name error texts use.
  std::string DisplayName() const;
  Form& Parent() const { return *form_; }

  // ---- shared properties ----
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool on) { enabled_ = on; }
  bool Visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  const std::string& ToolTipText() const { return tool_tip_; }
  void SetToolTipText(std::string text) { tool_tip_ = std::move(text); }
  // Caption of labels, check boxes, option buttons, buttons, frames, menus
  // and the tab control (its current tab); other kinds keep it unused.
  const std::string& Caption() const { return caption_; }
  virtual void SetCaption(std::string caption) { caption_ = std::move(caption); }

  // Place in twips (inside its container).
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { left_ = v; }
  void SetTop(int v) { top_ = v; }
  void SetWidth(int v) { width_ = v; }
  void SetHeight(int v) { height_ = v; }
  void Move(int left, int top, int width, int height);

  // Font and colours.
  const std::string& FontName() const { return font_name_; }
  void SetFontName(std::string name) { font_name_ = std::move(name); }
  double FontSize() const { return font_size_; }
  void SetFontSize(double size) { font_size_ = size; }
  virtual bool FontBold() const { return font_bold_; }
  virtual void SetFontBold(bool on) { font_bold_ = on; }
  long ForeColor() const { return fore_color_; }
  void SetForeColor(long rgb) { fore_color_ = rgb; }
  long BackColor() const { return back_color_; }
  void SetBackColor(long rgb) { back_color_ = rgb; }

  // ---- container ----
  // The frame, tab control or parent menu the control sits in; nullptr when
  // it sits on the window itself.
  Control* Container() const { return container_; }
  // The tab page the control sits on (through its frames), -1 when none.
  int ContainerTab() const;
  void SetContainer(Control* container, int tab) { container_ = container; tab_ = tab; }

  // ---- focus and validation ----
  // Whether moving the focus to this control first runs the Validate event
  // of the control that has the focus (on for every control by default).
  bool CausesValidation() const { return causes_validation_; }
  void SetCausesValidation(bool on) { causes_validation_ = on; }
  // Whether the control and every frame around it are enabled and visible.
  bool ShownAndEnabled() const;
  // Whether a user can reach the control: ShownAndEnabled, and the tab page
  // it sits on (if any) is shown and enabled. User actions need it.
  bool Reachable() const;
  // Moves the focus here. Error 5 when the control (or a frame around it) is
  // disabled or hidden.
  // Returns False when the Validate handler of the focused box cancelled
  // the move (the focus stays where it was).
  bool SetFocus();
  bool HasFocus() const;
  // Kinds that can hold the focus (labels, frames, menus, timers... cannot).
  virtual bool CanFocus() const { return false; }

  // Redraws the control at once (the headless model only counts the calls).
  void Refresh();
  int RefreshCount() const { return refresh_count_; }

  // ---- events ----
  // Click and double-click, where the kind has them. Handlers of array
  // members read Index() of the control (see ControlArray::SetOnClick).
  std::function<void()> OnClick;
  std::function<void()> OnDblClick;
  // Raises Click as the toolkit does after a change of value (no focus move).
  void RaiseClick() {
    if (OnClick) OnClick();
  }
  void RaiseDblClick() {
    if (OnDblClick) OnDblClick();
  }
  // A click by the user: nothing when the control is not Reachable();
  // moves the focus to the control first when it can take it (running the
  // Validate of the focused box; a cancelled validation swallows the click);
  // then does what the kind does on a click (check box toggles, option
  // button selects, others raise Click). Returns True when the click acted.
  bool UserClick();
  bool UserDblClick();

  // ---- settings store ----
  // The value the settings store writes for this control: check box "0"/"1"/"2",
  // option button "True"/"False", text box and combo box their text, label its
  // caption, date picker its date text; other kinds their default property.
  virtual std::string SavedValue() const { return caption_; }
  // True for the kinds whose saved value can be restored (check box, option
  // button, text box, combo box, label, date picker).
  virtual bool CanRestore() const { return false; }
  // Restores a saved value (raising Click/Change as a code change does).
  // Error 438 for kinds that cannot be restored; 13/380/383 for a value the
  // control refuses.
  virtual void SetSavedValue(std::string_view value);

  // Puts the control back to the values of its design (used when its window
  // is unloaded, so that the next load starts from the design again).
  virtual void ResetToDesign();
  // Takes the current values as the design values (the form builder calls it
  // once the table's values are applied).
  virtual void MarkDesign();

 protected:
  // What a user click does after the focus moved (default: raise Click).
  virtual void DoUserClick() { RaiseClick(); }
  // A VbError numbered `number` whose text names this control.
  [[noreturn]] void Fail(long number, std::string_view what) const;

 private:
  struct Shared {
    std::string tag, tool_tip, caption, font_name;
    bool enabled = true, visible = true, font_bold = false;
    int left = 0, top = 0, width = 0, height = 0;
    double font_size = 8.25;
    long fore_color = 0, back_color = 0xFFFFFF;
  };
  Shared Snapshot() const;
  void Apply(const Shared& s);

  Form* form_;
  ControlKind kind_;
  std::string name_;
  int index_;
  std::string tag_, tool_tip_, caption_, font_name_ = "MS Sans Serif";
  bool enabled_ = true, visible_ = true, font_bold_ = false, causes_validation_ = true;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  double font_size_ = 8.25;
  long fore_color_ = 0, back_color_ = 0xFFFFFF;
  Control* container_ = nullptr;
  int tab_ = -1;
  int refresh_count_ = 0;
  Shared design_;
};

}  // namespace bp
