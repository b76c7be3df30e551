// Message boxes, input boxes, the open/save box and Beep, all handed to one
// dialog provider:
//   - ScriptedDialogs (tests): answers from queues; every box is recorded;
//   - TerminalDialogs (a person at a TTY): prints the box, reads the answer;
//   - NoDialogs (no TTY, no window): nothing is shown, a message box answers
//     1 and counts as not shown, and a hook receives its text (the runtime
//     writes it to standard error and the error log).
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bp {

// Button sets (the low bits of the buttons argument).
inline constexpr long vbOKOnly = 0;
inline constexpr long vbOKCancel = 1;
inline constexpr long vbAbortRetryIgnore = 2;
inline constexpr long vbYesNoCancel = 3;
inline constexpr long vbYesNo = 4;
inline constexpr long vbRetryCancel = 5;
// Icons.
inline constexpr long vbCritical = 16;
inline constexpr long vbQuestion = 32;
inline constexpr long vbExclamation = 48;
inline constexpr long vbInformation = 64;
// Default button.
inline constexpr long vbDefaultButton1 = 0;
inline constexpr long vbDefaultButton2 = 256;
inline constexpr long vbDefaultButton3 = 512;
inline constexpr long vbSystemModal = 4096;
// Answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// A message box as the provider receives it.
struct MessageBoxRequest {
  std::string text;
  std::string title;    // already defaulted to the application title
  long flags = 0;       // the whole buttons argument
  long buttons = 0;     // the button set (flags & 7)
  long icon = 0;        // vbCritical, vbQuestion, vbExclamation, vbInformation or 0
  int default_answer = vbOK;  // the answer of the default button
  // The answers the box offers, left to right (vbYes, vbNo, vbCancel ...).
  std::vector<int> Answers() const;
};
struct MessageBoxResult {
  int answer = vbOK;
  bool shown = true;  // False: nobody saw the box (the none provider)
};

struct InputBoxRequest {
  std::string prompt, title, default_text;
};

struct FileDialogRequest {
  bool save = false;
  std::string title, filter, file_name, init_dir, default_ext;
  int filter_index = 1;
  long flags = 0;
};
struct FileDialogResult {
  std::string file_name;
  int filter_index = 1;
};

class DialogProvider {
 public:
  virtual ~DialogProvider() = default;
  virtual MessageBoxResult ShowMessage(const MessageBoxRequest& box) = 0;
  // nullopt: the user cancelled.
  virtual std::optional<std::string> ShowInput(const InputBoxRequest& box) = 0;
  virtual std::optional<FileDialogResult> ShowFile(const FileDialogRequest& box) = 0;
  // A folder picker starting in `start_dir`; nullopt: cancelled (providers
  // without one cancel).
  virtual std::optional<std::string> ShowFolder(const std::string& title, const std::string& start_dir) {
    (void)title;
    (void)start_dir;
    return std::nullopt;
  }
  virtual void Beep() {}
};

// Installs the provider every box goes to (nullptr: back to the automatic
// choice: terminal when standard input and error are terminals, else none).
void SetDialogProvider(std::shared_ptr<DialogProvider> provider);
DialogProvider& CurrentDialogProvider();

// Shows a message box. An empty title means the application title (App().Title).
int MsgBox(std::string_view text, long buttons = vbOKOnly, std::string_view title = {});
// Whether the last message box was seen by someone (False with the none provider).
bool LastMsgBoxShown();
// Shows an input box; "" on Cancel.
std::string InputBox(std::string_view prompt, std::string_view title = {}, std::string_view default_text = {});
void Beep();
// Asks the provider for a folder; "" when cancelled.
std::string BrowseForFolder(std::string_view title, std::string_view start_dir);

// ---- the scripted provider (tests) ----
class ScriptedDialogs : public DialogProvider {
 public:
  struct Shown {
    std::string title, text;
    long buttons = 0, icon = 0, flags = 0;
    int answer = 0;
    bool scripted = true;  // False: the queue was empty and the default button answered
  };
  struct ShownFile {
    FileDialogRequest request;
    bool cancelled = false;
  };

  // Queued answers, used first in first out. With a queue empty, a message
  // box answers its default button (recorded with scripted = false), an input
  // box answers OK on its default text, and a file box counts as cancelled.
  // A queued message answer the box does not offer throws std::logic_error
  // (a fault of the test script, not of the program).
  void QueueAnswer(int answer) { answers_.push_back(answer); }
  void QueueInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
  void QueueFile(std::string file_name, int filter_index = 0);  // 0: keep the request's index
  void QueueFileCancel() { files_.push_back(std::nullopt); }

  const std::vector<Shown>& Messages() const { return messages_; }
  const std::vector<InputBoxRequest>& Inputs() const { return input_log_; }
  const std::vector<ShownFile>& Files() const { return file_log_; }
  int Beeps() const { return beeps_; }
  size_t PendingAnswers() const { return answers_.size(); }
  void ClearRecord();

  MessageBoxResult ShowMessage(const MessageBoxRequest& box) override;
  std::optional<std::string> ShowInput(const InputBoxRequest& box) override;
  std::optional<FileDialogResult> ShowFile(const FileDialogRequest& box) override;
  void Beep() override { ++beeps_; }

 private:
  std::deque<int> answers_;
  std::deque<std::optional<std::string>> inputs_;
  std::deque<std::optional<FileDialogResult>> files_;
  std::vector<Shown> messages_;
  std::vector<InputBoxRequest> input_log_;
  std::vector<ShownFile> file_log_;
  int beeps_ = 0;
};

// ---- the terminal provider ----
// Prints each box to `out` and reads the answer from `in`: the first letter
// of a button ("y", "n", "c", "o", "a", "r", "i"), or Enter for the default
// button. At the end of input the box answers as Escape would: Cancel when
// offered, else OK, Abort or No.
class TerminalDialogs : public DialogProvider {
 public:
  TerminalDialogs(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
  MessageBoxResult ShowMessage(const MessageBoxRequest& box) override;
  std::optional<std::string> ShowInput(const InputBoxRequest& box) override;
  std::optional<FileDialogResult> ShowFile(const FileDialogRequest& box) override;
  void Beep() override;

 private:
  std::istream& in_;
  std::ostream& out_;
};

// ---- the none provider ----
// Nothing is shown: a message box answers vbOK and counts as not shown; an
// input box and a file box count as cancelled. `on_unshown` receives every
// message box (the runtime sends its text to standard error and the error
// log); without one, the hook of SetUnshownMessageHook does.
class NoDialogs : public DialogProvider {
 public:
  explicit NoDialogs(std::function<void(const MessageBoxRequest&)> on_unshown = {})
      : on_unshown_(std::move(on_unshown)) {}
  void SetOnUnshown(std::function<void(const MessageBoxRequest&)> hook) { on_unshown_ = std::move(hook); }
  MessageBoxResult ShowMessage(const MessageBoxRequest& box) override;
  std::optional<std::string> ShowInput(const InputBoxRequest&) override { return std::nullopt; }
  std::optional<FileDialogResult> ShowFile(const FileDialogRequest&) override { return std::nullopt; }

 private:
  std::function<void(const MessageBoxRequest&)> on_unshown_;
};

// The hook of every none provider that has none of its own (also the one
// chosen automatically when there is no terminal).
void SetUnshownMessageHook(std::function<void(const MessageBoxRequest&)> hook);

// The request a MsgBox call builds (title defaulted, flags split).
MessageBoxRequest MakeMessageBoxRequest(std::string_view text, long buttons, std::string_view title);

}  // namespace bp
