// The shared part of every control: identity, focus, user clicks, design values.
#include "platform/toolkit/control.h"

#include <optional>

#include "platform/toolkit/form.h"
#include "platform/toolkit/control_ref.h"
#include "platform/toolkit/controls_ext.h"
#include "platform/toolkit/pump.h"
#include "platform/toolkit/text_util.h"

namespace bp {

namespace {
// One name per ControlKind, in the enum's order, because KindName indexes this array by the kind's
// numeric value.
constexpr std::string_view kKindNames[] = {
    "TextBox", "Label",       "CheckBox",     "OptionButton", "ComboBox",   "ListBox",
    "CommandButton", "Frame", "Menu",         "SSTab",        "FileListBox", "CommonDialog",
    "Timer",   "WebBrowser",  "Image",        "DTPicker",     "UpDown",
};
// Fails the build when the name count no longer matches the number of kinds, so an added kind
// cannot index past the end.
static_assert(std::size(kKindNames) == static_cast<size_t>(ControlKind::UpDown) + 1);
}  // namespace

std::string_view KindName(ControlKind kind) { return kKindNames[static_cast<size_t>(kind)]; }

Control::Control(Form& form, ControlKind kind, std::string name, int index)
    : form_(&form), kind_(kind), name_(std::move(name)), index_(index) {}

// An empty ref has no '(', so it returns before back() is read. For "chk(3)", open is 3 and the
// inner part is substr(4, 6 - 3 - 2), that is "3", giving {"chk", 3}. For "chk(x)" the parse fails
// and the index is kBadControlIndex.
ControlRef SplitControlRef(std::string_view ref) {
  const std::size_t open = ref.find('(');
  if (open == std::string_view::npos || ref.back() != ')') return {ref, -1};
  const std::optional<long> n = toolkit_text::ParseWhole(ref.substr(open + 1, ref.size() - open - 2));
  return {ref.substr(0, open), n ? static_cast<int>(*n) : kBadControlIndex};
}

std::string Control::DisplayName() const {
  return index_ >= 0 ? name_ + "(" + std::to_string(index_) + ")" : name_;
}

void Control::Refresh() {
  ++refresh_count_;
  RefreshScreen(form_, this);
}

void Control::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

// Walks outward through the containers and returns the first page number found, so a control
// inside a frame on a page reports the frame's page.
int Control::ContainerTab() const {
  for (const Control* c = this; c; c = c->container_)
    if (c->tab_ >= 0) return c->tab_;
  return -1;
}

bool Control::ShownAndEnabled() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_ || !c->visible_) return false;
  return true;
}

bool Control::Reachable() const {
  if (!ShownAndEnabled()) return false;
  // The page of a tab control the control sits on must be shown and enabled.
  for (const Control* c = this; c && c->container_; c = c->container_) {
    if (c->tab_ < 0 || !c->container_->IsKind(ControlKind::TabControl)) continue;
    const auto* tabs = static_cast<const TabControl*>(c->container_);
    if (c->tab_ >= tabs->Tabs() || !tabs->TabVisible(c->tab_) || !tabs->TabEnabled(c->tab_)) return false;
  }
  return true;
}

bool Control::SetFocus() {
  // Fail throws, so a hidden or disabled control never reaches MoveFocus.
  if (!ShownAndEnabled())
    Fail(err::kInvalidProcedureCall, "Invalid procedure call or argument: cannot move the focus to a "
                                     "disabled or hidden control");
  return form_->MoveFocus(*this);
}

bool Control::HasFocus() const { return form_->ActiveControl() == this; }

bool Control::UserClick() {
  if (!Reachable()) return false;
  // Only kinds that can take the focus move it. A Validate handler that cancels the move makes
  // this return false before the kind's click runs.
  if (CanFocus() && !form_->MoveFocus(*this)) return false;
  DoUserClick();
  return true;
}

bool Control::UserDblClick() {
  if (!Reachable()) return false;
  if (CanFocus() && !form_->MoveFocus(*this)) return false;
  // Raises DblClick only; the kind's single-click action (toggle, select) is not run.
  RaiseDblClick();
  return true;
}

// Base behaviour for kinds whose CanRestore is false; restorable kinds override it.
void Control::SetSavedValue(std::string_view) {
  Fail(err::kObjectDoesntSupport, "Object doesn't support this property or method: the " +
                                      std::string(KindName(kind_)) + " keeps no restorable value");
}

void Control::Fail(long number, std::string_view what) const {
  // The message ends with the window and control names, for example "
  // (frmMain.chkIgnoreColumn(3))".
  throw VbError(number, std::string(what) + " (" + form_->Name() + "." + DisplayName() + ")");
}

// Holds only the shared design values. Container, page, CausesValidation, name and refresh count
// are neither saved nor restored.
Control::Shared Control::Snapshot() const {
  return Shared{tag_, tool_tip_, caption_, font_name_, enabled_, visible_, font_bold_,
                left_, top_, width_, height_, font_size_, fore_color_, back_color_};
}

void Control::Apply(const Shared& s) {
  tag_ = s.tag;
  tool_tip_ = s.tool_tip;
  caption_ = s.caption;
  font_name_ = s.font_name;
  enabled_ = s.enabled;
  visible_ = s.visible;
  font_bold_ = s.font_bold;
  left_ = s.left;
  top_ = s.top;
  width_ = s.width;
  height_ = s.height;
  font_size_ = s.font_size;
  fore_color_ = s.fore_color;
  back_color_ = s.back_color;
}

// Kinds with values of their own call this first and then restore their own fields.
void Control::ResetToDesign() { Apply(design_); }
void Control::MarkDesign() { design_ = Snapshot(); }

}  // namespace bp
