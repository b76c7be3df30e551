// Building a window's controls from its table.
#include <algorithm>

#include "platform/toolkit/control_ref.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/text_util.h"

namespace bp {

namespace {

// Builds the concrete control class for a kind, passing the form, the name and the array index (-1
// for a single control). A kind missing from the switch falls through to the error after it.
std::unique_ptr<Control> MakeControl(Form& f, ControlKind kind, std::string name, int index) {
  switch (kind) {
    case ControlKind::TextBox: return std::make_unique<TextBox>(f, std::move(name), index);
    case ControlKind::Label: return std::make_unique<Label>(f, std::move(name), index);
    case ControlKind::CheckBox: return std::make_unique<CheckBox>(f, std::move(name), index);
    case ControlKind::OptionButton: return std::make_unique<OptionButton>(f, std::move(name), index);
    case ControlKind::ComboBox: return std::make_unique<ComboBox>(f, std::move(name), index);
    case ControlKind::ListBox: return std::make_unique<ListBox>(f, std::move(name), index);
    case ControlKind::CommandButton: return std::make_unique<CommandButton>(f, std::move(name), index);
    case ControlKind::Frame: return std::make_unique<Frame>(f, std::move(name), index);
    case ControlKind::Menu: return std::make_unique<Menu>(f, std::move(name), index);
    case ControlKind::TabControl: return std::make_unique<TabControl>(f, std::move(name), index);
    case ControlKind::FileListBox: return std::make_unique<FileListBox>(f, std::move(name), index);
    case ControlKind::CommonDialog: return std::make_unique<CommonDialog>(f, std::move(name), index);
    case ControlKind::Timer: return std::make_unique<Timer>(f, std::move(name), index);
    case ControlKind::WebBrowser: return std::make_unique<WebBrowser>(f, std::move(name), index);
    case ControlKind::Image: return std::make_unique<Image>(f, std::move(name), index);
    case ControlKind::DatePicker: return std::make_unique<DatePicker>(f, std::move(name), index);
    case ControlKind::UpDown: return std::make_unique<UpDown>(f, std::move(name), index);
  }
  throw VbError(err::kInvalidProcedureCall, "unknown control kind");
}

// Only frames, tab controls and menus may be named as a row's container. Build rejects a row whose
// container is of any other kind.
bool IsContainerKind(ControlKind k) {
  return k == ControlKind::Frame || k == ControlKind::TabControl || k == ControlKind::Menu;
}

// Applies the kind-specific fields of a row.
void ApplyKindFields(Control& c, const ControlSpec& s) {
  // The design value is copied once because the setters take std::string. Kinds not listed below
  // ignore it. An empty value leaves check boxes, option buttons and date pickers at their own
  // default.
  std::string value(s.value);
  switch (c.Kind()) {
    case ControlKind::TextBox:
      static_cast<TextBox&>(c).SetText(value);
      break;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::DatePicker:
      if (!value.empty()) c.SetSavedValue(value);
      break;
    // Style and sorting are set before the items go in, so a sorted combo places each one in
    // order. The text is set last so that it can match an item; a drop-down list raises when the
    // text is not in the list.
    case ControlKind::ComboBox: {
      auto& cb = static_cast<ComboBox&>(c);
      cb.SetStyle(s.style);
      cb.SetSorted(s.sorted);
      for (std::string_view item : s.items) cb.AddItem(std::string(item));
      cb.SetText(value);
      break;
    }
    case ControlKind::ListBox: {
      auto& lb = static_cast<ListBox&>(c);
      // For list boxes the style field carries the MultiSelect setting.
      lb.SetMultiSelect(s.style);
      lb.SetSorted(s.sorted);
      for (std::string_view item : s.items) lb.AddItem(std::string(item));
      break;
    }
    case ControlKind::CommandButton: {
      auto& b = static_cast<CommandButton&>(c);
      b.SetStyle(s.style);
      b.SetDefault(s.is_default);
      b.SetCancel(s.is_cancel);
      break;
    }
    case ControlKind::Menu: {
      auto& m = static_cast<Menu&>(c);
      m.SetChecked(s.checked);
      m.SetShortcut(std::string(s.shortcut));
      break;
    }
    case ControlKind::TabControl: {
      auto& t = static_cast<TabControl&>(c);
      // There is always at least one page, even when items is empty. Captions are applied by
      // position, and hidden pages are applied after the pages exist. For example, items {"A","B"}
      // with hidden_tabs {1} gives two pages, with page 1 hidden.
      t.SetTabs(std::max<int>(1, static_cast<int>(s.items.size())));
      for (size_t i = 0; i < s.items.size(); ++i) t.SetTabCaption(static_cast<int>(i), std::string(s.items[i]));
      for (int hidden : s.hidden_tabs) t.SetTabVisible(hidden, false);
      // The first page shown must be a whole number. A value such as "x" raises a type mismatch,
      // which Build then re-raises with the row's name.
      if (!value.empty()) {
        std::optional<long> n = toolkit_text::ParseWhole(value);
        if (!n) throw VbError(err::kTypeMismatch, "Type mismatch: tab \"" + value + "\"");
        t.SetTab(static_cast<int>(*n));
      }
      break;
    }
    case ControlKind::FileListBox: {
      auto& fl = static_cast<FileListBox&>(c);
      fl.SetMultiSelect(s.style);
      if (!value.empty()) fl.SetPattern(value);
      break;
    }
    case ControlKind::Timer:
      static_cast<Timer&>(c).SetInterval(s.interval);
      break;
    case ControlKind::Image: {
      auto& im = static_cast<Image&>(c);
      im.SetPicture(value);
      im.SetStretch(s.stretch);
      break;
    }
    case ControlKind::UpDown: {
      auto& ud = static_cast<UpDown&>(c);
      // The interval field carries Max here: interval 10 with value "3" gives range 0..10 and
      // value 3. The range is applied only when interval is positive, and before the value.
      if (s.interval > 0) ud.SetRange(0, s.interval);
      if (!value.empty()) {
        std::optional<long> n = toolkit_text::ParseWhole(value);
        if (!n) throw VbError(err::kTypeMismatch, "Type mismatch: up-down value \"" + value + "\"");
        ud.SetValue(static_cast<int>(*n));
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Works in two passes so that a row can name a container declared later in the table. Pass 1
// creates every control, and pass 2 resolves containers.
void Form::Build(const FormSpec& spec) {
  // Pass 1: create every control and index it by name.
  for (const ControlSpec& s : spec.controls) {
    // This label is used only in error messages, for example "chkIgnoreColumn(0)" for an array
    // member or "fraStop" for a single control.
    std::string row = std::string(s.name) + (s.index >= 0 ? "(" + std::to_string(s.index) + ")" : "");
    auto [it, fresh] = by_name_.try_emplace(std::string(s.name));
    Entry& e = it->second;
    // A repeated name is accepted only when the first row made it an array and the new row also
    // has an index. A single control after a single control, or a mix of single and array rows,
    // fails.
    if (!fresh && (!e.is_array || s.index < 0))
      Fail(err::kInvalidProcedureCall, "Window table: control " + row + " is declared twice");
    // The first row of a name decides whether it is an array.
    if (fresh) e.is_array = s.index >= 0;
    // The same index twice within one array is a duplicate.
    for (Control* m : e.members)
      if (m->Index() == s.index) Fail(err::kInvalidProcedureCall, "Window table: control " + row + " is declared twice");
    owned_.push_back(MakeControl(*this, s.kind, std::string(s.name), s.index));
    Control* c = owned_.back().get();
    // Every member of an array must have the same kind as its first member.
    if (!e.members.empty() && !e.members.front()->IsKind(s.kind))
      Fail(err::kInvalidProcedureCall, "Window table: members of " + std::string(s.name) + " differ in kind");
    // upper_bound keeps the members sorted by index whatever the table order is, which
    // ControlArray's LBound and UBound rely on. For example, rows 2, 0, 1 are stored as 0, 1, 2.
    e.members.insert(std::upper_bound(e.members.begin(), e.members.end(), c,
                                      [](Control* a, Control* b) { return a->Index() < b->Index(); }),
                     c);
    // order_ stays in table order, so order_[i] in pass 2 is the control built from
    // spec.controls[i].
    order_.push_back(c);
  }
  // The name index is built only now, because by_name_ does not change after pass 1.
  IndexNames();
  // Pass 2: containers, shared properties and design values.
  for (size_t i = 0; i < spec.controls.size(); ++i) {
    const ControlSpec& s = spec.controls[i];
    Control& c = *order_[i];
    try {
      if (!s.container.empty()) {
        // Splits a reference such as "fraBase(3)" into a name and an index. kBadControlIndex marks
        // text that is not a control reference.
        auto [cname, cindex] = SplitControlRef(s.container);
        if (cindex == kBadControlIndex)
          throw VbError(err::kInvalidProcedureCall, std::string(s.container) + " is not a control");
        // ControlAt raises for an unknown name or index. The catch below re-raises that error as a
        // table error for this row.
        Control* box = &ControlAt(cname, cindex);
        if (!IsContainerKind(box->Kind()))
          throw VbError(err::kInvalidProcedureCall, std::string(s.container) + " cannot hold controls");
        c.SetContainer(box, s.tab);
      } else if (s.tab >= 0) {
        throw VbError(err::kInvalidProcedureCall, "a tab page without a tab control");
      }
      // Tab controls get their page captions from items in ApplyKindFields, not from caption.
      if (!c.IsKind(ControlKind::TabControl)) c.SetCaption(std::string(s.caption));  // pages come from items
      c.SetTag(std::string(s.tag));
      c.SetToolTipText(std::string(s.tool_tip));
      c.SetVisible(s.visible);
      c.SetCausesValidation(s.causes_validation);
      c.Move(s.left, s.top, s.width, s.height);
      if (!s.font_name.empty()) c.SetFontName(std::string(s.font_name));
      if (s.font_size > 0) c.SetFontSize(s.font_size);
      if (s.fore_color >= 0) c.SetForeColor(s.fore_color);
      if (s.back_color >= 0) c.SetBackColor(s.back_color);
      // Runs before ApplyKindFields sets this button's value, so the check finds only buttons
      // selected by earlier rows of the same group.
      if (c.IsKind(ControlKind::OptionButton) && toolkit_text::ParseBool(s.value).value_or(false)) {
        // Two selected buttons in one group would depend on the table's order.
        for (OptionButton* o : static_cast<OptionButton&>(c).Group())
          if (o->Value())
            throw VbError(err::kInvalidProcedureCall, "selected, and so is " + o->DisplayName());
      }
      ApplyKindFields(c, s);
      if (s.font_bold) c.SetFontBold(true);
      c.SetEnabled(s.enabled);
    } catch (const VbError& e) {
      // Any error raised while applying a row becomes one table error that names the control and
      // keeps the original description.
      Fail(err::kInvalidProcedureCall, "Window table: control " + c.DisplayName() + ": " + e.Description());
    }
  }
  // Snapshots every control's design state only after all rows are applied. ResetToDesign later
  // returns each control to this state.
  for (Control* c : order_) c->MarkDesign();
}

}  // namespace bp
