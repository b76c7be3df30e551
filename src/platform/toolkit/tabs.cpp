// Tab control: pages with captions, visibility, enabled state and a bold caption.
#include "platform/toolkit/form.h"

namespace bp {

const TabControl::Page& TabControl::At(int index) const {
  // Every per-page accessor goes through here, so an index outside 0..Tabs()-1 reaches Fail with
  // both numbers in the message.
  if (index < 0 || index >= Tabs())
    Fail(err::kInvalidPropertyValue, "Invalid property value: tab " + std::to_string(index) + " of " +
                                         std::to_string(Tabs()));
  return pages_[index];
}

TabControl::Page& TabControl::At(int index) {
  // Reuses the const overload so the bounds check lives in one place.
  return const_cast<Page&>(static_cast<const TabControl*>(this)->At(index));
}

// The control's caption mirrors the current page's caption; an out-of-range tab_ gives an empty
// caption.
void TabControl::SyncCaption() { Control::SetCaption(tab_ < Tabs() ? pages_[tab_].caption : std::string()); }

void TabControl::SetTab(int index) {
  // Called only for its bounds check, before anything changes.
  At(index);
  // Selecting the current tab again raises no click and keeps previous_tab_.
  if (index == tab_) return;
  previous_tab_ = tab_;
  tab_ = index;
  SyncCaption();
  RaiseClick();
}

bool TabControl::UserSelectTab(int index) {
  // A user cannot pick a hidden or disabled page or use an unreachable control; false means
  // nothing changed.
  if (!Reachable() || !TabVisible(index) || !TabEnabled(index)) return false;
  // Focus must move to the control first; if the form refuses, the tab stays.
  if (!Parent().MoveFocus(*this)) return false;
  SetTab(index);
  return true;
}

void TabControl::SetTabs(int count) {
  if (count < 1) Fail(err::kInvalidPropertyValue, "Invalid property value: Tabs " + std::to_string(count));
  int old = Tabs();
  pages_.resize(count);
  // New pages are named by their zero-based index: growing from 2 to 4 pages adds "Tab 2" and "Tab
  // 3", and existing captions stay.
  for (int i = old; i < count; ++i) pages_[i].caption = "Tab " + std::to_string(i);
  // Shrinking below the current tab selects the last remaining page, without a click.
  if (tab_ >= count) tab_ = count - 1;
  SyncCaption();
}

const std::string& TabControl::TabCaption(int index) const { return At(index).caption; }

void TabControl::SetTabCaption(int index, std::string caption) {
  At(index).caption = std::move(caption);
  SyncCaption();
}

bool TabControl::TabVisible(int index) const { return At(index).visible; }
void TabControl::SetTabVisible(int index, bool on) { At(index).visible = on; }
bool TabControl::TabEnabled(int index) const { return At(index).enabled; }
void TabControl::SetTabEnabled(int index, bool on) { At(index).enabled = on; }

// Bold is kept per page; FontBold reads and writes the current page's flag.
bool TabControl::FontBold() const { return Tabs() > 0 && pages_[tab_].bold; }
void TabControl::SetFontBold(bool on) {
  if (Tabs() > 0) pages_[tab_].bold = on;
}
bool TabControl::TabBold(int index) const { return At(index).bold; }

void TabControl::ResetToDesign() {
  Control::ResetToDesign();
  pages_ = design_pages_;
  // previous_tab_ is reset to the design tab as well.
  tab_ = previous_tab_ = design_tab_;
  SyncCaption();
}
void TabControl::MarkDesign() {
  Control::MarkDesign();
  design_pages_ = pages_;
  design_tab_ = tab_;
}

}  // namespace bp
