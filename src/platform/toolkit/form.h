// Windows of the headless model and the table they are built from.
//
// A window is declared once as a FormSpec: its name, caption, size and one
// ControlSpec row per control (array members have one row each, with their
// index). The Form built from it owns the controls; code reaches them by
// name, typed:
//
//   static const FormSpec kSpec{
//       .name = "frmDemo", .caption = "Demo", .width = 4800, .height = 3600,
//       .controls = {
//           {.name = "fraStop", .kind = ControlKind::Frame, .caption = "Stop On Error Level"},
//           {.name = "optStopOnAll", .kind = ControlKind::OptionButton, .caption = "All",
//            .tag = "optStopOnAll", .value = "True", .container = "fraStop"},
//           {.name = "chkIgnoreColumn", .kind = ControlKind::CheckBox, .caption = "Check1",
//            .tag = "chkIgnoreColumn", .index = 0},
//       }};
//   Form frm(kSpec);
//   frm.Option("optStopOnAll").Value();   frm.CheckArr("chkIgnoreColumn")[0].SetValue(1);
//
// Unknown names raise error 438 naming the window and the control; a name of
// another kind raises error 13; a single-control accessor on an array (or the
// reverse) raises error 343.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/toolkit/controls_ext.h"

namespace bp {

// One control of a window design. Fields are given with designated
// initialisers, in this order; all but name and kind may be left out.
struct ControlSpec {
  std::string_view name;
  ControlKind kind = ControlKind::Label;
  // Caption of labels, check boxes, option buttons, buttons, frames and menus.
  std::string_view caption = {};
  // Settings key; empty: the control is not saved.
  std::string_view tag = {};
  // Index in its control array, -1 for a single control.
  int index = -1;
  // Design value in the saved-value form: check box "0"/"1"/"2", option
  // button "True"/"False", text of a text box or combo box, file list box
  // pattern, date picker date text, up-down number, image picture file,
  // tab control page shown first ("0" when empty).
  std::string_view value = {};
  std::string_view tool_tip = {};
  // The frame ("fraStop", or "fraBase(3)" for an array member), tab control
  // or parent menu the control sits in; empty for the window itself.
  std::string_view container = {};
  // Tab page when the container is a tab control, -1 otherwise.
  int tab = -1;
  bool visible = true;
  bool enabled = true;
  // Combo box style (vbComboDropdown, vbComboDropdownList), list/file list
  // box multiple selection, command button style (1 graphical).
  int style = 0;
  // Combo/list box entries; tab control page captions.
  std::vector<std::string_view> items = {};
  // Tab pages hidden at design.
  std::vector<int> hidden_tabs = {};
  // Place in twips (left, top, width, height); 0 where not given.
  int left = 0, top = 0, width = 0, height = 0;
  // Font (empty name / 0 size: the toolkit's default) and colours (-1: default).
  std::string_view font_name = {};
  double font_size = 0;
  bool font_bold = false;
  long fore_color = -1, back_color = -1;
  // Timer interval in milliseconds; up-down Max.
  int interval = 0;
  // Command button: the default (Enter) and cancel (Esc) button; menu: checked.
  bool is_default = false;
  bool is_cancel = false;
  bool checked = false;
  // Combo/list box sorted; image stretched.
  bool sorted = false;
  bool stretch = false;
  // Menu shortcut ("Ctrl+A").
  std::string_view shortcut = {};
  // False: taking the focus runs no Validate of the focused box (a quit button).
  bool causes_validation = true;
};

struct FormSpec {
  std::string_view name;
  std::string_view caption = {};
  int width = 0, height = 0;
  std::vector<ControlSpec> controls = {};
};

// Query-unload modes.
inline constexpr int vbFormControlMenu = 0;  // the user closed the window
inline constexpr int vbFormCode = 1;         // Unload from code
inline constexpr int vbAppWindows = 2;       // Windows is ending
inline constexpr int vbAppTaskManager = 3;   // the task manager closes the program
inline constexpr int vbFormMDIForm = 4;      // the parent window closes
inline constexpr int vbFormOwner = 5;        // the owner window closes

// Show styles and window states.
inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;
inline constexpr int vbNormal = 0;
inline constexpr int vbMinimized = 1;
inline constexpr int vbMaximized = 2;

// The members of one control array, walked in index order.
template <class T>
class ControlArray {
 public:
  ControlArray(std::string name, std::vector<T*> members) : name_(std::move(name)), members_(std::move(members)) {}
  // Member by index; error 340 when there is none.
  T& operator[](int index) const {
    for (T* m : members_)
      if (m->Index() == index) return *m;
    throw VbError(err::kControlArrayElementMissing,
                  "Control array element '" + std::to_string(index) + "' doesn't exist (" + name_ + ")");
  }
  bool Exists(int index) const {
    for (T* m : members_)
      if (m->Index() == index) return true;
    return false;
  }
  int Count() const { return static_cast<int>(members_.size()); }
  int LBound() const { return members_.empty() ? 0 : members_.front()->Index(); }
  int UBound() const { return members_.empty() ? -1 : members_.back()->Index(); }
  const std::string& Name() const { return name_; }
  auto begin() const { return members_.begin(); }  // yields T*
  auto end() const { return members_.end(); }
  // One Click handler for every member, given the member's index.
  void SetOnClick(const std::function<void(int)>& handler) const {
    for (T* m : members_) m->OnClick = [handler, i = m->Index()] { handler(i); };
  }

 private:
  std::string name_;
  std::vector<T*> members_;  // sorted by index
};

class Form {
 public:
  // Builds the window and its controls from the table. A bad table (a
  // duplicate name/index, an unknown container, a design value the control
  // refuses) raises error 5 naming the window and the row.
  explicit Form(const FormSpec& spec);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }

  // ---- life cycle ----
  // Loads the window without showing it: raises Load the first time (until
  // the next Unload). Unlike the original toolkit, touching a control does
  // not load its window: call Load (or Show) first.
  void Load();
  bool IsLoaded() const { return loaded_; }
  // Loads when needed and shows the window. A modal show runs the modal
  // runner (see SetModalRunner) and returns when it returns.
  void Show(int style = vbModeless);
  void Hide();
  bool Visible() const { return visible_; }
  bool IsModal() const { return modal_; }
  // Unloads the window: raises QueryUnload (mode as given) and Unload, either
  // of which may cancel. Returns False when cancelled (the window stays).
  // An unloaded window is hidden and its controls return to their design.
  bool Unload(int mode = vbFormCode);
  // The user's close box: an Unload with mode 0.
  bool UserClose() { return Unload(vbFormControlMenu); }
  // Raises Terminate (the window object is released).
  void Terminate();

  // ---- properties ----
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  // Setting the width or height raises Resize (when it changes).
  void SetWidth(int twips);
  void SetHeight(int twips);
  void Move(int left, int top, int width, int height);
  int WindowState() const { return window_state_; }
  void SetWindowState(int state);  // raises Resize
  int DesignWidth() const { return design_width_; }
  int DesignHeight() const { return design_height_; }
  // Redraws the window at once (the headless model only counts the calls).
  void Refresh();
  int RefreshCount() const { return refresh_count_; }
  int MousePointer() const { return mouse_pointer_; }
  void SetMousePointer(int pointer) { mouse_pointer_ = pointer; }

  // ---- events ----
  std::function<void()> OnLoad;
  std::function<void()> OnResize;
  std::function<void()> OnActivate;
  std::function<void(int& cancel, int unload_mode)> OnQueryUnload;
  std::function<void(int& cancel)> OnUnload;
  std::function<void()> OnTerminate;

  // ---- controls ----
  // Every control, in table order.
  const std::vector<Control*>& Controls() const { return order_; }
  bool HasControl(std::string_view name) const;
  // A single control by name, any kind (error 438 / 343).
  Control& ControlNamed(std::string_view name) const;
  // A control by name and index (-1 for a single control).
  Control& ControlAt(std::string_view name, int index) const;

  TextBox& Text(std::string_view name) const { return Typed<TextBox>(name, ControlKind::TextBox); }
  Label& Lbl(std::string_view name) const { return Typed<Label>(name, ControlKind::Label); }
  CheckBox& Check(std::string_view name) const { return Typed<CheckBox>(name, ControlKind::CheckBox); }
  OptionButton& Option(std::string_view name) const { return Typed<OptionButton>(name, ControlKind::OptionButton); }
  ComboBox& Combo(std::string_view name) const { return Typed<ComboBox>(name, ControlKind::ComboBox); }
  ListBox& List(std::string_view name) const { return Typed<ListBox>(name, ControlKind::ListBox); }
  CommandButton& Button(std::string_view name) const { return Typed<CommandButton>(name, ControlKind::CommandButton); }
  Frame& Fra(std::string_view name) const { return Typed<Frame>(name, ControlKind::Frame); }
  bp::Menu& Mnu(std::string_view name) const { return Typed<bp::Menu>(name, ControlKind::Menu); }
  TabControl& Tab(std::string_view name) const { return Typed<TabControl>(name, ControlKind::TabControl); }
  FileListBox& FileList(std::string_view name) const { return Typed<FileListBox>(name, ControlKind::FileListBox); }
  CommonDialog& Dialog(std::string_view name) const { return Typed<CommonDialog>(name, ControlKind::CommonDialog); }
  bp::Timer& Tmr(std::string_view name) const { return Typed<bp::Timer>(name, ControlKind::Timer); }
  WebBrowser& Browser(std::string_view name) const { return Typed<WebBrowser>(name, ControlKind::WebBrowser); }
  bp::Image& Img(std::string_view name) const { return Typed<bp::Image>(name, ControlKind::Image); }
  DatePicker& Date(std::string_view name) const { return Typed<DatePicker>(name, ControlKind::DatePicker); }
  UpDown& Spin(std::string_view name) const { return Typed<UpDown>(name, ControlKind::UpDown); }

  ControlArray<TextBox> TextArr(std::string_view name) const { return Arr<TextBox>(name, ControlKind::TextBox); }
  ControlArray<Label> LblArr(std::string_view name) const { return Arr<Label>(name, ControlKind::Label); }
  ControlArray<CheckBox> CheckArr(std::string_view name) const { return Arr<CheckBox>(name, ControlKind::CheckBox); }
  ControlArray<OptionButton> OptionArr(std::string_view name) const {
    return Arr<OptionButton>(name, ControlKind::OptionButton);
  }
  ControlArray<ComboBox> ComboArr(std::string_view name) const { return Arr<ComboBox>(name, ControlKind::ComboBox); }
  ControlArray<ListBox> ListArr(std::string_view name) const { return Arr<ListBox>(name, ControlKind::ListBox); }
  ControlArray<CommandButton> ButtonArr(std::string_view name) const {
    return Arr<CommandButton>(name, ControlKind::CommandButton);
  }
  ControlArray<Frame> FraArr(std::string_view name) const { return Arr<Frame>(name, ControlKind::Frame); }
  ControlArray<bp::Menu> MnuArr(std::string_view name) const { return Arr<bp::Menu>(name, ControlKind::Menu); }
  ControlArray<bp::Image> ImgArr(std::string_view name) const { return Arr<bp::Image>(name, ControlKind::Image); }
  ControlArray<DatePicker> DateArr(std::string_view name) const { return Arr<DatePicker>(name, ControlKind::DatePicker); }
  // Members of any kind (error 343 for a single control).
  ControlArray<Control> AnyArr(std::string_view name) const;
  bool IsArray(std::string_view name) const;

  // ---- focus ----
  Control* ActiveControl() const { return active_; }
  // Moves the focus (see Control::SetFocus); False when a Validate cancelled.
  bool MoveFocus(Control& target);

 private:
  struct Entry {
    std::vector<Control*> members;  // a single control, or array members sorted by index
    bool is_array = false;
  };
  struct NoCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const;
  };
  struct NoCaseEq {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };

  // The name index: open addressing over by_name_'s entries, a power of two
  // in size and at most half full, so a look-up is one hash of the name and
  // usually one compare. Options are read by name many times per record;
  // the node-based map cost a division per probe and an out-of-line call per
  // character. Built once the controls exist (by_name_ is not changed after).
  struct Slot {
    size_t hash = 0;
    const std::pair<const std::string, Entry>* item = nullptr;  // nullptr: free
  };
  void IndexNames();
  const Entry* Lookup(std::string_view name) const;
  const Entry& Find(std::string_view name) const;
  [[noreturn]] void Fail(long number, const std::string& what) const;
  Control& Single(std::string_view name) const;
  void CheckKind(const Control& c, ControlKind kind) const;
  template <class T>
  T& Typed(std::string_view name, ControlKind kind) const {
    Control& c = Single(name);
    CheckKind(c, kind);
    return static_cast<T&>(c);
  }
  template <class T>
  ControlArray<T> Arr(std::string_view name, ControlKind kind) const {
    const Entry& e = Find(name);
    if (!e.is_array) Fail(err::kObjectNotAnArray, "Object not an array: " + std::string(name));
    std::vector<T*> out;
    out.reserve(e.members.size());
    for (Control* c : e.members) {
      CheckKind(*c, kind);
      out.push_back(static_cast<T*>(c));
    }
    return ControlArray<T>(std::string(name), std::move(out));
  }
  void Build(const FormSpec& spec);
  void ResizeTo(int width, int height);

  std::string name_, caption_, design_caption_;
  int width_ = 0, height_ = 0, left_ = 0, top_ = 0, design_width_ = 0, design_height_ = 0;
  int window_state_ = vbNormal, mouse_pointer_ = 0, refresh_count_ = 0;
  bool loaded_ = false, visible_ = false, modal_ = false;
  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<Control*> order_;
  std::unordered_map<std::string, Entry, NoCaseHash, NoCaseEq> by_name_;
  std::vector<Slot> slots_;
  Control* active_ = nullptr;
};

// Runs a modal window until it is hidden or unloaded. The default returns at
// once (a headless run has nobody to answer); tests and a real front end
// install their own.
void SetModalRunner(std::function<void(Form&)> runner);

// The loaded windows, in load order (the original toolkit's Forms collection).
std::vector<Form*> LoadedForms();

}  // namespace bp
