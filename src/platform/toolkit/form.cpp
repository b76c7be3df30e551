// Windows: life cycle, size, focus and the name look-up of their controls.
#include "platform/toolkit/form.h"

#include <algorithm>

#include "platform/toolkit/state.h"
#include "platform/toolkit/text_util.h"

namespace bp {

namespace ts = toolkit_state;

size_t Form::NoCaseHash::operator()(std::string_view s) const {
  size_t h = 1469598103934665603ull;
  for (char c : s) h = (h ^ static_cast<unsigned char>(toolkit_text::Lower(c))) * 1099511628211ull;
  return h;
}

bool Form::NoCaseEq::operator()(std::string_view a, std::string_view b) const {
  return toolkit_text::EqualNoCase(a, b);
}

Form::Form(const FormSpec& spec)
    : name_(spec.name), caption_(spec.caption), design_caption_(spec.caption),
      width_(spec.width), height_(spec.height), design_width_(spec.width), design_height_(spec.height) {
  Build(spec);
}

Form::~Form() { std::erase(ts::gLoadedForms, this); }

// ---- life cycle ----
void Form::Load() {
  if (loaded_) return;
  loaded_ = true;
  ts::gLoadedForms.push_back(this);
  if (OnLoad) OnLoad();
}

void Form::Show(int style) {
  Load();
  bool was_visible = visible_;
  visible_ = true;
  if (!was_visible && OnResize) OnResize();
  if (OnActivate) OnActivate();
  if (style != vbModal) return;
  modal_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{modal_};
  if (ts::gModalRunner) ts::gModalRunner(*this);
}

void Form::Hide() { visible_ = false; }

bool Form::Unload(int mode) {
  if (!loaded_) return true;
  int cancel = 0;
  if (OnQueryUnload) OnQueryUnload(cancel, mode);
  if (cancel) return false;
  if (OnUnload) OnUnload(cancel);
  if (cancel) return false;
  loaded_ = visible_ = modal_ = false;
  active_ = nullptr;
  std::erase(ts::gLoadedForms, this);
  for (Control* c : order_) c->ResetToDesign();
  caption_ = design_caption_;
  width_ = design_width_;
  height_ = design_height_;
  window_state_ = vbNormal;
  return true;
}

void Form::Terminate() {
  if (OnTerminate) OnTerminate();
}

// ---- size ----
void Form::ResizeTo(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (OnResize) OnResize();
}

void Form::SetWidth(int twips) { ResizeTo(twips, height_); }
void Form::SetHeight(int twips) { ResizeTo(width_, twips); }

void Form::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  ResizeTo(width, height);
}

void Form::SetWindowState(int state) {
  if (state == window_state_) return;
  window_state_ = state;
  if (OnResize) OnResize();
}

// ---- focus ----
bool Form::MoveFocus(Control& target) {
  if (active_ == &target) return true;
  TextBox* box = active_ && active_->IsKind(ControlKind::TextBox) ? static_cast<TextBox*>(active_) : nullptr;
  if (box && target.CausesValidation() && box->OnValidate) {
    bool cancel = false;
    box->OnValidate(cancel);
    if (cancel) return false;
  }
  if (box && box->OnLostFocus) box->OnLostFocus();
  active_ = &target;
  if (target.IsKind(ControlKind::TextBox)) {
    auto& to = static_cast<TextBox&>(target);
    if (to.OnGotFocus) to.OnGotFocus();
  }
  return true;
}

// ---- look-up ----
void Form::Fail(long number, const std::string& what) const { throw VbError(number, what + " on " + name_); }

const Form::Entry& Form::Find(std::string_view name) const {
  auto it = by_name_.find(name);
  if (it == by_name_.end())
    Fail(err::kObjectDoesntSupport,
         "Object doesn't support this property or method: no control \"" + std::string(name) + "\"");
  return it->second;
}

bool Form::HasControl(std::string_view name) const { return by_name_.find(name) != by_name_.end(); }

bool Form::IsArray(std::string_view name) const { return Find(name).is_array; }

Control& Form::Single(std::string_view name) const {
  const Entry& e = Find(name);
  if (e.is_array) Fail(err::kObjectNotAnArray, "\"" + std::string(name) + "\" is a control array: give an index");
  return *e.members.front();
}

Control& Form::ControlNamed(std::string_view name) const { return Single(name); }

Control& Form::ControlAt(std::string_view name, int index) const {
  if (index < 0) return Single(name);
  const Entry& e = Find(name);
  if (!e.is_array) Fail(err::kObjectNotAnArray, "Object not an array: " + std::string(name));
  for (Control* c : e.members)
    if (c->Index() == index) return *c;
  Fail(err::kControlArrayElementMissing,
       "Control array element '" + std::to_string(index) + "' doesn't exist (" + std::string(name) + ")");
}

void Form::CheckKind(const Control& c, ControlKind kind) const {
  if (!c.IsKind(kind))
    Fail(err::kTypeMismatch, "Type mismatch: " + c.DisplayName() + " is a " + std::string(KindName(c.Kind())) +
                                 ", not a " + std::string(KindName(kind)));
}

ControlArray<Control> Form::AnyArr(std::string_view name) const {
  const Entry& e = Find(name);
  if (!e.is_array) Fail(err::kObjectNotAnArray, "Object not an array: " + std::string(name));
  return ControlArray<Control>(std::string(name), e.members);
}

// ---- modal runner and the loaded windows ----
void SetModalRunner(std::function<void(Form&)> runner) { ts::gModalRunner = std::move(runner); }

std::vector<Form*> LoadedForms() { return ts::gLoadedForms; }

}  // namespace bp
