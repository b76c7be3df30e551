// What the captions of the windows name, kept beside the controls.
#include "platform/toolkit/captions.h"

#include <algorithm>
#include <unordered_map>

#include "platform/toolkit/control_ref.h"

namespace bp {

namespace {

// Lives until the process ends: windows built in static destructors'
// reach still find it.
auto& gDescribes = *new std::unordered_map<const Control*, std::vector<std::string>>;

}  // namespace

bool IsFieldKind(ControlKind k) {
  static constexpr ControlKind kFields[] = {ControlKind::TextBox,    ControlKind::ComboBox, ControlKind::ListBox,
                                            ControlKind::DatePicker, ControlKind::UpDown,   ControlKind::FileListBox};
  return std::find(std::begin(kFields), std::end(kFields), k) != std::end(kFields);
}

void SetDescribes(const Control& caption, std::vector<std::string> names) {
  const Form& f = caption.Parent();
  for (const std::string& ref : names) {
    auto [name, index] = SplitControlRef(ref);
    bool there = f.HasControl(name) && (index == -1 || (f.IsArray(name) && f.AnyArr(name).Exists(index)));
    if (!there)
      throw VbError(err::kInvalidProcedureCall, "Window table: " + f.Name() + "." + caption.DisplayName() +
                                                    " names " + ref + ", which is not on the window");
  }
  gDescribes[&caption] = std::move(names);
}

const std::vector<std::string>& Describes(const Control& caption) {
  static const std::vector<std::string> kNone;
  auto it = gDescribes.find(&caption);
  return it == gDescribes.end() ? kNone : it->second;
}

std::vector<Control*> DescribedControls(const Control& caption) {
  const Form& f = caption.Parent();
  std::vector<Control*> out;
  for (const std::string& ref : Describes(caption)) {
    auto [name, index] = SplitControlRef(ref);
    if (index >= 0) {
      out.push_back(&f.ControlAt(name, index));
    } else if (f.IsArray(name)) {
      for (Control* m : f.AnyArr(name)) out.push_back(m);
    } else {
      out.push_back(&f.ControlNamed(name));
    }
  }
  // A label that holds a stored value (it has a settings key) is a field
  // itself, not the caption of the next one.
  if (!out.empty() || !caption.IsKind(ControlKind::Label) || !caption.Tag().empty()) return out;
  const std::vector<Control*>& all = f.Controls();
  auto at = std::find(all.begin(), all.end(), &caption);
  if (at != all.end() && at + 1 != all.end()) {
    Control* next = *(at + 1);
    if (IsFieldKind(next->Kind()) && next->Container() == caption.Container() &&
        next->ContainerTab() == caption.ContainerTab())
      out.push_back(next);
  }
  return out;
}

void ForgetDescribes(const Form& form) {
  for (const Control* c : form.Controls()) gDescribes.erase(c);
}

}  // namespace bp
