// Windows: life cycle, size, focus and the name look-up of their controls.
#include "platform/toolkit/form.h"

#include <cstdint>
#include <cstring>

#include "platform/os/wordhash.h"
#include "platform/toolkit/captions.h"
#include "platform/toolkit/pump.h"
#include "platform/toolkit/state.h"
#include "platform/toolkit/text_util.h"
#include "platform/toolkit/windows_list.h"

namespace bp {

namespace ts = toolkit_state;

namespace {

// ASCII lower case, as toolkit_text::Lower, kept inline: it runs per
// character of every look-up.
inline unsigned char LowerAscii(char c) {
  const auto u = static_cast<unsigned char>(c);
  // The unsigned subtraction wraps bytes below 'A' to large values, so one compare tests 'A'..'Z':
  // 'a' (97) gives 32, which is not below 26.
  return static_cast<unsigned char>(static_cast<unsigned>(u - 'A') < 26u ? u + ('a' - 'A') : u);
}

// Control names hash alike in either letter case.
inline size_t HashName(std::string_view s) { return static_cast<size_t>(os::WordHash(s, 0x2020202020202020ull)); }

// Equal bytes; names of eight to sixteen characters are compared as two
// overlapping words.
inline bool SameBytes(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  // The caller has already made the sizes equal. For n = 10, the two words cover bytes 0-7 and
  // 2-9, overlapping rather than reading past the end.
  if (n < 8 || n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
  std::uint64_t a1, a2, b1, b2;
  std::memcpy(&a1, a.data(), 8);
  std::memcpy(&b1, b.data(), 8);
  std::memcpy(&a2, a.data() + n - 8, 8);
  std::memcpy(&b2, b.data() + n - 8, 8);
  return ((a1 ^ b1) | (a2 ^ b2)) == 0;
}

// Equal ignoring ASCII case; a name is mostly asked for as it was declared.
inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // An exact byte match skips the case-folding loop.
  if (SameBytes(a, b)) return true;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

}  // namespace

// Hash and equality ignore ASCII case, the same rules the slot table in Lookup uses.
size_t Form::NoCaseHash::operator()(std::string_view s) const { return HashName(s); }

bool Form::NoCaseEq::operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }

void Form::Refresh() {
  ++refresh_count_;
  RefreshScreen(this, nullptr);
}

void Form::IndexNames() {
  // The size is a power of two, at least 8 and at least twice the number of names. For example, 5
  // names give 16 slots. At most half the slots are filled, so each probe reaches an empty slot.
  size_t size = 8;
  while (size < 2 * by_name_.size()) size *= 2;
  slots_.assign(size, Slot{});
  for (const auto& item : by_name_) {
    const size_t h = HashName(item.first);
    size_t i = h & (size - 1);
    while (slots_[i].item) i = (i + 1) & (size - 1);
    // Slots point into by_name_ entries, so the table must be rebuilt whenever by_name_ changes.
    slots_[i] = Slot{h, &item};
  }
}

const Form::Entry* Form::Lookup(std::string_view name) const {
  if (slots_.empty()) {  // while the table is read (see Build)
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : &it->second;
  }
  const size_t h = HashName(name);
  const size_t mask = slots_.size() - 1;
  // Probing is linear with wrap-around and stops at the first empty slot. The stored hash is
  // compared first, so SameName runs only on equal hashes.
  for (size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.item) return nullptr;
    if (slot.hash == h && SameName(slot.item->first, name)) return &slot.item->second;
  }
}

namespace {
// Every window object alive, in building order (never freed: windows are
// destroyed among the static destructors too).
auto& gAllForms = *new std::vector<Form*>;
}  // namespace

Form::Form(const FormSpec& spec)
    : name_(spec.name), caption_(spec.caption), design_caption_(spec.caption),
      width_(spec.width), height_(spec.height), design_width_(spec.width), design_height_(spec.height) {
  Build(spec);
  gAllForms.push_back(this);
}

// The search is linear over every window built, loaded or not, and the first case-insensitive
// match is returned.
Form* FormOfName(std::string_view name) {
  for (Form* f : gAllForms)
    if (toolkit_text::EqualNoCase(f->Name(), name)) return f;
  return nullptr;
}

Form::~Form() {
  std::erase(ts::gLoadedForms, this);
  std::erase(gAllForms, this);
  ForgetDescribes(*this);
}

// ---- life cycle ----
void Form::Load() {
  // Loading is idempotent, so OnLoad runs once per load, not once per Show.
  if (loaded_) return;
  loaded_ = true;
  ts::gLoadedForms.push_back(this);
  if (OnLoad) OnLoad();
}

void Form::Show(int style) {
  Load();
  bool was_visible = visible_;
  visible_ = true;
  // OnResize fires only when the window becomes visible; OnActivate fires on every Show.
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
  // Either OnQueryUnload or OnUnload can cancel, and a cancel leaves the window loaded and
  // unchanged.
  if (OnQueryUnload) OnQueryUnload(cancel, mode);
  if (cancel) return false;
  if (OnUnload) OnUnload(cancel);
  if (cancel) return false;
  loaded_ = visible_ = modal_ = false;
  active_ = nullptr;
  std::erase(ts::gLoadedForms, this);
  // Controls, caption, size and window state return to their design values; left_ and top_ are
  // kept.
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
  // Setting the current size again raises no OnResize.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (OnResize) OnResize();
}

void Form::SetWidth(int twips) { ResizeTo(twips, height_); }
void Form::SetHeight(int twips) { ResizeTo(width_, twips); }

void Form::Move(int left, int top, int width, int height) {
  // The position changes without any event; only a change of size raises OnResize.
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
  // Validation and the focus events concern only text boxes: focus moving between other controls
  // raises nothing.
  TextBox* box = active_ && active_->IsKind(ControlKind::TextBox) ? static_cast<TextBox*>(active_) : nullptr;
  // OnValidate runs only when the target has CausesValidation set, and a cancel keeps the focus
  // where it was.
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
  const Entry* e = Lookup(name);
  if (!e)
    Fail(err::kObjectDoesntSupport,
         "Object doesn't support this property or method: no control \"" + std::string(name) + "\"");
  return *e;
}

bool Form::HasControl(std::string_view name) const { return Lookup(name) != nullptr; }

bool Form::IsArray(std::string_view name) const { return Find(name).is_array; }

Control& Form::Single(std::string_view name) const {
  const Entry& e = Find(name);
  if (e.is_array) Fail(err::kObjectNotAnArray, "\"" + std::string(name) + "\" is a control array: give an index");
  return *e.members.front();
}

Control& Form::ControlNamed(std::string_view name) const { return Single(name); }

Control& Form::ControlAt(std::string_view name, int index) const {
  // A negative index means the name is used without an index and must not be an array.
  if (index < 0) return Single(name);
  const Entry& e = Find(name);
  if (!e.is_array) Fail(err::kObjectNotAnArray, "Object not an array: " + std::string(name));
  for (Control* c : e.members)
    if (c->Index() == index) return *c;
  // Fail always throws, so control never leaves the end of this function.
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

// A copy is returned, so callers may load or unload windows while iterating over it.
std::vector<Form*> LoadedForms() { return ts::gLoadedForms; }

}  // namespace bp
