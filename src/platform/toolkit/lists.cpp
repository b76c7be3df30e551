// Combo boxes and list boxes, and the list part they share.
#include <algorithm>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/text_util.h"

namespace bp {

using toolkit_text::EqualNoCase;
using toolkit_text::LessNoCase;

// ---- list part ----
void ListPart::CheckIndex(int index) const {
  // Valid indexes run from 0 to ListCount()-1. The message names the window, the control and the
  // number of entries.
  if (index < 0 || index >= ListCount())
    throw VbError(err::kInvalidPropertyArrayIndex,
                  "Invalid property array index " + std::to_string(index) + " (" + owner_.Parent().Name() + "." +
                      owner_.DisplayName() + ", " + std::to_string(ListCount()) + " entries)");
}

// A sorted list ignores index and inserts after any equal items, comparing case-insensitively:
// adding "B" to {"a","c"} lands at 1. An unsorted list appends for a negative index or an index
// equal to ListCount, and raises for an index beyond it.
void ListPart::AddItem(std::string item, int index) {
  int at;
  if (sorted_) {
    auto pos = std::upper_bound(items_.begin(), items_.end(), item,
                                [](const std::string& a, const std::string& b) { return LessNoCase(a, b); });
    at = static_cast<int>(pos - items_.begin());
  } else if (index < 0) {
    at = ListCount();
  } else {
    if (index > ListCount()) CheckIndex(index);
    at = index;
  }
  items_.insert(items_.begin() + at, std::move(item));
  // data_ stays parallel to items_, and each new entry's data starts at 0.
  data_.insert(data_.begin() + at, 0);
  // Lets the subclass shift its selection to follow the insertion.
  OnItemInserted(at);
}

void ListPart::RemoveItem(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  data_.erase(data_.begin() + index);
  OnItemRemoved(index);
}

const std::string& ListPart::List(int index) const {
  CheckIndex(index);
  return items_[index];
}

void ListPart::SetList(int index, std::string item) {
  CheckIndex(index);
  // Replaces the text in place, with no re-sorting and no selection change.
  items_[index] = std::move(item);
}

long ListPart::ItemData(int index) const {
  CheckIndex(index);
  return data_[index];
}

void ListPart::SetItemData(int index, long data) {
  CheckIndex(index);
  data_[index] = data;
}

// Returns the first case-insensitive match, or -1 when there is none.
int ListPart::FindItem(std::string_view text) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (EqualNoCase(items_[i], text)) return static_cast<int>(i);
  return -1;
}

// Leaves the selection alone; each Clear resets it itself.
void ListPart::ClearItems() {
  items_.clear();
  data_.clear();
}

// ---- combo box ----
void ComboBox::Clear() {
  ClearItems();
  list_index_ = -1;
  text_.clear();
}

// A drop-down list accepts only an item's text, matched case-insensitively, and empty text clears
// the selection. Other styles take any text, and ListIndex follows the matching item or becomes
// -1. Change fires only when the text differs exactly, and Click fires only when the text lands on
// a different item.
void ComboBox::SetText(std::string text) {
  if (style_ == vbComboDropdownList) {
    if (text.empty()) {
      SetListIndex(-1);
      return;
    }
    int i = FindItem(text);
    if (i < 0) Fail(err::kPropertyReadOnly, "'Text' property is read-only: \"" + text + "\" is not in the list");
    SetListIndex(i);
    return;
  }
  int i = FindItem(text);
  bool changed = text != text_;
  int old = list_index_;
  text_ = std::move(text);
  list_index_ = i;
  if (changed && OnChange) OnChange();
  if (i != old && i >= 0) RaiseClick();
}

// Setting the current index again returns without a Click. The text always becomes the chosen
// item's text, or empty for -1.
void ComboBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount())
    Fail(err::kInvalidPropertyValue, "Invalid property value: ListIndex " + std::to_string(index));
  if (index == list_index_) return;
  list_index_ = index;
  text_ = index >= 0 ? items_[index] : std::string();
  RaiseClick();
}

// Returns false with nothing changed when the box cannot be reached or a Validate cancels the
// focus move.
bool ComboBox::UserSelect(int index) {
  if (!Reachable()) return false;
  if (!Parent().MoveFocus(*this)) return false;
  SetListIndex(index);
  return true;
}

// An insertion at or before the selection shifts it down: with item 2 selected, inserting at 1
// makes it 3.
void ComboBox::OnItemInserted(int index) {
  if (list_index_ >= index) ++list_index_;
}

// Removing the selected item clears the selection. Only a drop-down list also clears its text;
// other styles keep what was typed.
void ComboBox::OnItemRemoved(int index) {
  if (list_index_ == index) {
    list_index_ = -1;
    if (style_ == vbComboDropdownList) text_.clear();
  } else if (list_index_ > index) {
    --list_index_;
  }
}

// Item data is zeroed, and the list index is found again from the design text.
void ComboBox::ResetToDesign() {
  Control::ResetToDesign();
  items_ = design_items_;
  data_.assign(items_.size(), 0);
  text_ = design_text_;
  list_index_ = FindItem(text_);
}
void ComboBox::MarkDesign() {
  Control::MarkDesign();
  design_items_ = items_;
  design_text_ = text_;
}

// ---- line selection ----
int LineSelection::Count() const { return static_cast<int>(std::count(selected_.begin(), selected_.end(), true)); }

void LineSelection::Reset(size_t lines) {
  selected_.assign(lines, false);
  index_ = -1;
}

// Returns whether the index changed, so the caller raises Click only then. In single-select mode,
// moving to -1 clears every line; in multi-select modes the other lines keep their state.
bool LineSelection::SetIndex(int line) {
  if (line == index_) return false;
  if (multi_select_ == vbMultiSelectNone) std::fill(selected_.begin(), selected_.end(), false);
  index_ = line;
  if (line >= 0) selected_[line] = true;
  return true;
}

// In single-select mode, turning a line on makes it the index and turning it off sets the index to
// -1. In multi-select modes the index follows the line last touched.
bool LineSelection::SetSelected(int line, bool on) {
  if (selected_[line] == on) return false;
  if (multi_select_ == vbMultiSelectNone) {
    std::fill(selected_.begin(), selected_.end(), false);
    index_ = on ? line : -1;
  } else {
    index_ = line;
  }
  selected_[line] = on;
  return true;
}

// Simple mode toggles the clicked line. The other modes replace the whole selection with that
// line.
void LineSelection::Click(int line) {
  if (multi_select_ == vbMultiSelectSimple) {
    selected_[line] = !selected_[line];
  } else {
    std::fill(selected_.begin(), selected_.end(), false);
    selected_[line] = true;
  }
  index_ = line;
}

// selected_ stays parallel to the items, and a new line starts unselected.
void LineSelection::Inserted(int line) {
  selected_.insert(selected_.begin() + line, false);
  if (index_ >= line) ++index_;
}

void LineSelection::Removed(int line) {
  selected_.erase(selected_.begin() + line);
  if (index_ == line) index_ = -1;
  else if (index_ > line) --index_;
}

// ---- list box ----
void ListBox::Clear() {
  ClearItems();
  selection_.Reset(0);
}

void ListBox::SetListIndex(int index) {
  if (index < -1 || index >= ListCount())
    Fail(err::kInvalidPropertyValue, "Invalid property value: ListIndex " + std::to_string(index));
  if (selection_.SetIndex(index)) RaiseClick();
}

bool ListBox::Selected(int index) const {
  CheckIndex(index);
  return selection_.Selected(index);
}

void ListBox::SetSelected(int index, bool on) {
  CheckIndex(index);
  if (selection_.SetSelected(index, on)) RaiseClick();
}

int ListBox::SelCount() const { return selection_.Count(); }

// Returns the text of the item at ListIndex, or empty when nothing is selected.
std::string ListBox::Text() const { return selection_.Index() >= 0 ? items_[selection_.Index()] : std::string(); }

// The index is checked before reachability, so a bad index raises even on an unreachable box.
// Click is raised even when the selection did not change.
bool ListBox::UserClickItem(int index) {
  CheckIndex(index);
  if (!Reachable()) return false;
  if (!Parent().MoveFocus(*this)) return false;
  selection_.Click(index);
  RaiseClick();
  return true;
}

// DblClick follows only a click that succeeded.
bool ListBox::UserDblClickItem(int index) {
  if (!UserClickItem(index)) return false;
  RaiseDblClick();
  return true;
}

void ListBox::OnItemInserted(int index) { selection_.Inserted(index); }

void ListBox::OnItemRemoved(int index) { selection_.Removed(index); }

// Restoring the design items also clears the selection and zeroes the item data.
void ListBox::ResetToDesign() {
  Control::ResetToDesign();
  items_ = design_items_;
  data_.assign(items_.size(), 0);
  selection_.Reset(items_.size());
}
void ListBox::MarkDesign() {
  Control::MarkDesign();
  design_items_ = items_;
}

}  // namespace bp
