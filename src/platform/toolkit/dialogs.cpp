// Message boxes, input boxes and file boxes, and the three dialog providers.
#include "platform/toolkit/dialogs.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "platform/os/text.h"
#include "platform/toolkit/pump.h"
#include "platform/toolkit/state.h"
#include "platform/toolkit/text_util.h"

namespace bp {

namespace ts = toolkit_state;

namespace {

// The answers of each button set, left to right.
const std::vector<int> kButtonSets[] = {
    {vbOK}, {vbOK, vbCancel}, {vbAbort, vbRetry, vbIgnore}, {vbYes, vbNo, vbCancel}, {vbYes, vbNo}, {vbRetry, vbCancel},
};

// Pairs each answer with the button label the terminal provider prints; the first letter of a
// label is also what a typed reply is matched against.
struct AnswerName {
  int answer;
  std::string_view name;
};
constexpr AnswerName kAnswerNames[] = {{vbOK, "OK"},       {vbCancel, "Cancel"}, {vbAbort, "Abort"}, {vbRetry, "Retry"},
                                       {vbIgnore, "Ignore"}, {vbYes, "Yes"},       {vbNo, "No"}};

std::string_view NameOf(int answer) {
  for (const AnswerName& a : kAnswerNames)
    if (a.answer == answer) return a.name;
  // An answer with no entry in the table prints as "?".
  return "?";
}

// What Escape (or a closed terminal) answers.
int EscapeAnswer(const std::vector<int>& answers) {
  // The order sets the priority: Yes/No/Cancel and Retry/Cancel answer Cancel, Yes/No answers No,
  // Abort/Retry/Ignore answers Abort, and OK only answers OK. The leftmost answer is used only for
  // a set that holds none of these four.
  for (int a : {vbCancel, vbNo, vbAbort, vbOK})
    if (std::find(answers.begin(), answers.end(), a) != answers.end()) return a;
  return answers.front();
}

}  // namespace

// A button set outside 0..5 falls back to OK only, so a request built without
// MakeMessageBoxRequest still offers a button.
std::vector<int> MessageBoxRequest::Answers() const {
  return buttons >= 0 && buttons < 6 ? kButtonSets[buttons] : kButtonSets[0];
}

// Example: buttons = vbYesNo + vbQuestion + vbDefaultButton2 = 292 gives a button set of 292 & 7 =
// 4, an icon of 292 & 0x70 = 32, a default index of (292 >> 8) & 3 = 1, and so default_answer =
// vbNo.
MessageBoxRequest MakeMessageBoxRequest(std::string_view text, long buttons, std::string_view title) {
  MessageBoxRequest box;
  box.text = text;
  box.title = title.empty() ? ts::gApp.Title : std::string(title);
  box.flags = buttons;
  // The low three bits can also hold 6 or 7, which name no set; both become OK only.
  box.buttons = buttons & 7;
  if (box.buttons > vbRetryCancel) box.buttons = vbOKOnly;
  box.icon = buttons & 0x70;
  std::vector<int> answers = box.Answers();
  // The default index can be 0..3. An index past the last button, such as vbDefaultButton3 on a
  // Yes/No box, falls back to the first answer.
  size_t def = static_cast<size_t>((buttons >> 8) & 3);
  box.default_answer = def < answers.size() ? answers[def] : answers.front();
  return box;
}

// ---- provider choice ----
void SetUnshownMessageHook(std::function<void(const MessageBoxRequest&)> hook) {
  // This global hook is read only by NoDialogs::ShowMessage, and only when that provider has no
  // hook of its own.
  ts::gUnshownHook = std::move(hook);
}

void SetDialogProvider(std::shared_ptr<DialogProvider> provider) { ts::gDialogProvider = std::move(provider); }

DialogProvider& CurrentDialogProvider() {
  // The provider is chosen on first use and then kept. SetDialogProvider(nullptr) clears it, so
  // the next box chooses again.
  if (!ts::gDialogProvider) {
    // The terminal provider reads standard input and writes standard error, so both must be
    // terminals.
    if (::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO))
      ts::gDialogProvider = std::make_shared<TerminalDialogs>(std::cin, std::cerr);
    else
      ts::gDialogProvider = std::make_shared<NoDialogs>();
  }
  return *ts::gDialogProvider;
}

int MsgBox(std::string_view text, long buttons, std::string_view title) {
  RefreshScreen();
  MessageBoxResult r = CurrentDialogProvider().ShowMessage(MakeMessageBoxRequest(text, buttons, title));
  // Only MsgBox records this flag; a box shown directly through a provider leaves LastMsgBoxShown
  // unchanged.
  ts::gLastMsgBoxShown = r.shown;
  return r.answer;
}

bool LastMsgBoxShown() { return ts::gLastMsgBoxShown; }

std::string InputBox(std::string_view prompt, std::string_view title, std::string_view default_text) {
  InputBoxRequest box{std::string(prompt), title.empty() ? ts::gApp.Title : std::string(title),
                      std::string(default_text)};
  RefreshScreen();
  // A cancelled input (nullopt) becomes "", so the caller cannot tell Cancel from OK on an empty
  // text.
  return CurrentDialogProvider().ShowInput(box).value_or(std::string());
}

void Beep() { CurrentDialogProvider().Beep(); }

std::string BrowseForFolder(std::string_view title, std::string_view start_dir) {
  RefreshScreen();
  return CurrentDialogProvider().ShowFolder(std::string(title), std::string(start_dir)).value_or("");
}

// ---- scripted ----
void ScriptedDialogs::QueueFile(std::string file_name, int filter_index) {
  // A filter index of 0 is stored as given; ShowFile replaces it with the request's index.
  files_.push_back(FileDialogResult{std::move(file_name), filter_index});
}

// Only the record is cleared; queued answers, inputs and files stay pending.
void ScriptedDialogs::ClearRecord() {
  messages_.clear();
  input_log_.clear();
  file_log_.clear();
  beeps_ = 0;
}

MessageBoxResult ScriptedDialogs::ShowMessage(const MessageBoxRequest& box) {
  // The record starts as unscripted with the default button's answer, and a queued answer replaces
  // it below.
  Shown shown{box.title, box.text, box.buttons, box.icon, box.flags, box.default_answer, false};
  if (!answers_.empty()) {
    shown.answer = answers_.front();
    answers_.pop_front();
    shown.scripted = true;
    std::vector<int> offered = box.Answers();
    // The queued answer has already been popped, and the box is not recorded when this throws.
    if (std::find(offered.begin(), offered.end(), shown.answer) == offered.end())
      throw std::logic_error("scripted answer " + std::to_string(shown.answer) +
                             " is not a button of the box \"" + box.text + "\"");
  }
  messages_.push_back(shown);
  // The box always counts as shown here, even when the default button answered.
  return {shown.answer, true};
}

std::optional<std::string> ScriptedDialogs::ShowInput(const InputBoxRequest& box) {
  input_log_.push_back(box);
  // An empty queue answers OK on the default text; a queued nullopt answers as Cancel.
  if (inputs_.empty()) return box.default_text;
  std::optional<std::string> answer = std::move(inputs_.front());
  inputs_.pop_front();
  return answer;
}

std::optional<FileDialogResult> ScriptedDialogs::ShowFile(const FileDialogRequest& box) {
  std::optional<FileDialogResult> answer;
  if (!files_.empty()) {
    answer = std::move(files_.front());
    files_.pop_front();
    // The check on answer skips a queued cancel, which is an empty optional.
    if (answer && answer->filter_index == 0) answer->filter_index = box.filter_index;
  }
  // The box is logged as cancelled both for an empty queue and for a queued cancel.
  file_log_.push_back(ShownFile{box, !answer});
  return answer;
}

// ---- terminal ----
MessageBoxResult TerminalDialogs::ShowMessage(const MessageBoxRequest& box) {
  std::vector<int> answers = box.Answers();
  out_ << "\n--- " << text::TerminalText(box.title) << " ---\n" << text::TerminalText(box.text) << "\n";
  // The prompt repeats until a reply matches a button, Enter is pressed or input ends.
  for (;;) {
    for (int a : answers) out_ << "[" << NameOf(a) << "] ";
    out_ << "(Enter: " << NameOf(box.default_answer) << ") > " << std::flush;
    std::string line;
    // A closed input answers as Escape, but nobody saw the box.
    if (!std::getline(in_, line)) return {EscapeAnswer(answers), false};
    std::string_view word = toolkit_text::Trim(line);
    if (word.empty()) return {box.default_answer, true};
    // Only the first character of the trimmed reply counts, in either case: "yes", "Y" and "yikes"
    // all answer Yes. A letter that starts no offered button prints the prompt again.
    for (int a : answers)
      if (toolkit_text::Lower(NameOf(a).front()) == toolkit_text::Lower(word.front())) return {a, true};
  }
}

std::optional<std::string> TerminalDialogs::ShowInput(const InputBoxRequest& box) {
  out_ << "\n--- " << text::TerminalText(box.title) << " ---\n" << text::TerminalText(box.prompt) << "\n["
       << text::TerminalText(box.default_text) << "] > " << std::flush;
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  // An empty line keeps the default text; any other line is returned as typed, without trimming.
  return line.empty() ? box.default_text : line;
}

std::optional<FileDialogResult> TerminalDialogs::ShowFile(const FileDialogRequest& box) {
  // Without a title, the heading names the kind of box instead.
  out_ << "\n--- " << (box.title.empty() ? (box.save ? "Save As" : "Open") : text::TerminalText(box.title)) << " ---\n";
  if (!box.filter.empty()) out_ << "Files: " << text::TerminalText(box.filter) << "\n";
  if (!box.init_dir.empty()) out_ << "Folder: " << text::TerminalText(box.init_dir) << "\n";
  out_ << "File name (empty: Cancel) > " << std::flush;
  std::string line;
  // The end of input and a blank line both cancel. The trimmed name keeps the request's filter
  // index.
  if (!std::getline(in_, line) || toolkit_text::Trim(line).empty()) return std::nullopt;
  return FileDialogResult{std::string(toolkit_text::Trim(line)), box.filter_index};
}

void TerminalDialogs::Beep() { out_ << '\a' << std::flush; }

// ---- none ----
MessageBoxResult NoDialogs::ShowMessage(const MessageBoxRequest& box) {
  // The provider's own hook comes first; the global one is used only when there is none.
  if (on_unshown_) on_unshown_(box);
  else if (ts::gUnshownHook) ts::gUnshownHook(box);
  // The answer is vbOK whatever buttons the box offers.
  return {vbOK, false};
}

}  // namespace bp
