// What the record services read and write of the windows (frmMain,
// frmInternal, frmListMappings): check boxes, texts, the count of a control
// array, captions, the open-file dialog and the event pump. By default the
// controls of the loaded windows answer (ProgramWindow); where a window or
// control does not exist, a DesignWindow answers with the design values and
// keeps what is set on it (tests use it directly).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace bp {

class IifWindow {
 public:
  virtual ~IifWindow() = default;
  // A check box is checked (index -1: not a member of a control array).
  virtual bool Checked(std::string_view form, std::string_view name, int index = -1) = 0;
  // Text of a text box or combo box.
  virtual std::string Text(std::string_view form, std::string_view name, int index = -1) = 0;
  // Number of members of a control array.
  virtual int Count(std::string_view form, std::string_view name) = 0;
  virtual void SetText(std::string_view form, std::string_view name, const std::string& text, int index = -1) = 0;
  virtual std::string Caption(std::string_view form, std::string_view name) = 0;
  virtual void SetCaption(std::string_view form, std::string_view name, const std::string& caption) = 0;
  // Redraws a control (the main window's file list after a browse).
  virtual void Refresh(std::string_view form, std::string_view name) = 0;
  // The main window's open-file dialog: sets its file name, filter and
  // filter index, shows it and returns the file name it then holds;
  // cancelError receives its raise-an-error-on-Cancel setting.
  virtual std::string ShowOpen(const std::string& fileName, const std::string& filter, int filterIndex,
                               bool& cancelError) = 0;
  virtual void Hide(std::string_view form) = 0;
  // Lets the window handle its pending events (Stop button, timer).
  virtual void DoEvents() = 0;
};

// The design values of the controls read here, changeable by tests.
class DesignWindow : public IifWindow {
 public:
  DesignWindow();
  bool Checked(std::string_view form, std::string_view name, int index = -1) override;
  std::string Text(std::string_view form, std::string_view name, int index = -1) override;
  int Count(std::string_view form, std::string_view name) override;
  std::string Caption(std::string_view form, std::string_view name) override;
  void SetCaption(std::string_view form, std::string_view name, const std::string& caption) override;
  void Refresh(std::string_view form, std::string_view name) override;
  std::string ShowOpen(const std::string& fileName, const std::string& filter, int filterIndex,
                       bool& cancelError) override;
  void DoEvents() override;
  void SetText(std::string_view form, std::string_view name, const std::string& text, int index = -1) override;
  void Hide(std::string_view form) override;

  void SetChecked(std::string_view form, std::string_view name, bool on, int index = -1);
  // What the open dialog answers (tests): the chosen name ("" keeps the
  // preset name, as a Cancel does) and its cancel-error setting.
  std::string dialogAnswer;
  bool dialogCancelError = false;
  // What the last ShowOpen was given, and how often things happened.
  std::string dialogFileName, dialogFilter;
  int dialogFilterIndex = 0;
  int refreshes = 0;
  int events = 0;
  int hidden = 0;
  // Called by DoEvents (tests press Stop or edit a box "during" a step).
  void (*onEvents)(DesignWindow&) = nullptr;

 private:
  // The key of a control ("form.name" or "form.name(index)"), made in a
  // buffer kept between calls: looking a control up allocates nothing.
  const std::string& Key(std::string_view form, std::string_view name, int index);
  // The value of a control, nullptr when none was set (design or tests).
  const std::string* Find(std::string_view form, std::string_view name, int index);
  std::string key_;
  // By key; hashed, so a look-up of a control never set (most rows of a
  // control array) compares no text.
  std::unordered_map<std::string, std::string> values_;
  // Some member of a control array was given a value: until then a member
  // has none, and its look-up needs no key.
  bool anyMember_ = false;
};

// The window in use: the connected one, else ProgramWindow().
IifWindow& Window();
// The controls of the program's loaded windows, found by name through the
// runtime's window seam (design values where a window or control is missing).
IifWindow& ProgramWindow();
// Connects another window (nullptr: back to ProgramWindow).
void SetIifWindow(IifWindow* window);
// The process's design window (tests adjust it; reset by ResetIifState).
DesignWindow& TheDesignWindow();

}  // namespace bp
