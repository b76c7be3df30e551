// The larger controls of the headless window model: the tab control, the
// file list box, the open/save dialog, the timer and the hidden web browser.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/toolkit/controls.h"

namespace bp {

// Tab control (SSTab style). Pages are numbered from 0. Controls placed on a
// page name the tab control as their container and the page as their tab.
class TabControl : public Control {
 public:
  TabControl(Form& form, std::string name, int index)
      : Control(form, ControlKind::TabControl, std::move(name), index), pages_(1, Page{"Tab 0"}) {}
  int Tab() const { return tab_; }
  // Makes page i current (error 380 outside 0..Tabs-1); raises Click when
  // the page changes, with PreviousTab() holding the page left.
  void SetTab(int index);
  int PreviousTab() const { return previous_tab_; }
  int Tabs() const { return static_cast<int>(pages_.size()); }
  void SetTabs(int count);
  const std::string& TabCaption(int index) const;
  void SetTabCaption(int index, std::string caption);
  bool TabVisible(int index) const;
  void SetTabVisible(int index, bool on);
  bool TabEnabled(int index) const;
  void SetTabEnabled(int index, bool on);
  // The caption font's boldness applies to the current page's caption, so
  // that pages can be made to stand out one by one; TabBold reads any page.
  bool FontBold() const override;
  void SetFontBold(bool on) override;
  bool TabBold(int index) const;
  // Caption is the current page's caption.
  void SetCaption(std::string caption) override { SetTabCaption(tab_, std::move(caption)); }
  bool UserSelectTab(int index);

  bool CanFocus() const override { return true; }
  std::string SavedValue() const override { return std::to_string(tab_); }
  void ResetToDesign() override;
  void MarkDesign() override;

 private:
  struct Page {
    std::string caption;
    bool visible = true, enabled = true, bold = false;
  };
  const Page& At(int index) const;
  Page& At(int index);
  void SyncCaption();
  std::vector<Page> pages_, design_pages_;
  int tab_ = 0, previous_tab_ = 0, design_tab_ = 0;
};

// File list box: the files of a folder matching a pattern (several patterns
// separated by ";", matched without regard to case), sorted by name.
class FileListBox : public Control {
 public:
  FileListBox(Form& form, std::string name, int index)
      : Control(form, ControlKind::FileListBox, std::move(name), index) {}
  const std::string& Path() const { return path_; }
  // Sets the folder and re-reads the list; raises PathChange. A folder that
  // does not exist raises error 76 and leaves the list as it was; an empty
  // folder gives an empty list.
  void SetPath(std::string folder);
  const std::string& Pattern() const { return pattern_; }
  // Sets the pattern and re-reads the list; raises PatternChange.
  void SetPattern(std::string pattern);
  // Re-reads the folder (a folder that cannot be read gives an empty list);
  // the files selected that are still listed stay selected.
  void Refresh();
  int ListCount() const { return static_cast<int>(files_.size()); }
  const std::string& List(int index) const;  // file name without folder; error 381 outside the list
  int ListIndex() const { return selection_.Index(); }
  void SetListIndex(int index);  // raises Click when it changes
  bool Selected(int index) const;
  // Setting the selected state raises Click (when the state changes); without
  // multiple selection it also makes the entry the current one.
  void SetSelected(int index, bool on);
  int MultiSelect() const { return selection_.MultiSelect(); }
  void SetMultiSelect(int mode) { selection_.SetMultiSelect(mode); }
  // The current entry's name ("" when none). Setting a name that holds a
  // folder or a wildcard sets Path/Pattern; a plain name selects that entry.
  std::string FileName() const;
  void SetFileName(std::string name);
  bool UserClickItem(int index);

  std::function<void()> OnPathChange;
  std::function<void()> OnPatternChange;

  bool CanFocus() const override { return true; }
  std::string SavedValue() const override { return FileName(); }
  void ResetToDesign() override;
  void MarkDesign() override;

 private:
  // The folder's files of the pattern, none selected.
  void Reread();
  std::string path_, pattern_ = "*.*", design_pattern_ = "*.*";
  std::vector<std::string> files_;
  LineSelection selection_;
};

// Open/save file dialog (common dialog). ShowOpen/ShowSave hand the request
// to the dialog provider.
class CommonDialog : public Control {
 public:
  CommonDialog(Form& form, std::string name, int index)
      : Control(form, ControlKind::CommonDialog, std::move(name), index) {}
  // "Text files (*.txt)|*.txt|All files|*.*": description/pattern pairs.
  std::string Filter;
  int FilterIndex = 1;  // counted from 1
  std::string FileName;
  std::string FileTitle;  // name part of the chosen file
  std::string InitDir;
  std::string DialogTitle;
  std::string DefaultExt;
  bool CancelError = false;
  long Flags = 0;
  // Shows the Open box. On a choice, FileName/FileTitle/FilterIndex take it.
  // On Cancel FileName stays unchanged, and with CancelError on error 32755
  // is raised.
  void ShowOpen();
  void ShowSave();
  // (description, pattern) pairs of Filter.
  std::vector<std::pair<std::string, std::string>> FilterPairs() const;
  void ResetToDesign() override;
  void MarkDesign() override;

 private:
  void Show(bool save);
};

// Timer: raises Timer every Interval milliseconds while enabled. Ticks are
// delivered by the event pump (DoEvents) when due by the toolkit's clock.
class Timer : public Control {
 public:
  Timer(Form& form, std::string name, int index);
  ~Timer() override;
  int Interval() const { return interval_; }
  // Milliseconds (0 stops the ticks); restarts the count.
  void SetInterval(int ms);
  // Enabling restarts the count from now.
  void SetEnabled(bool on) override;
  std::function<void()> OnTimer;
  std::string SavedValue() const override { return Enabled() ? "True" : "False"; }
  void ResetToDesign() override;
  void MarkDesign() override;

  // Used by the event pump.
  std::int64_t DueAt() const { return due_at_; }
  bool Firing() const { return firing_; }
  void Fire(std::int64_t now);

 private:
  void Restart();
  void UpdateActive();
  int interval_ = 0, design_interval_ = 0;
  std::int64_t due_at_ = 0;
  bool firing_ = false;
  bool counted_ = false;  // counted in the pump's number of active timers
};

// Web browser ready states.
inline constexpr int READYSTATE_UNINITIALIZED = 0;
inline constexpr int READYSTATE_LOADING = 1;
inline constexpr int READYSTATE_INTERACTIVE = 3;
inline constexpr int READYSTATE_COMPLETE = 4;

// What fetching an address gave: nullopt means the page never arrives (the
// browser stays loading); otherwise the page's markup or text. A fetch that
// fails raises VbError with one of the numbers of web_err; the browser then
// completes without a document and keeps the failure.
using WebFetcher = std::function<std::optional<std::string>(const std::string& url)>;

// Why a fetch failed (the numbers the original browser's network layer used).
namespace web_err {
inline constexpr long kTimedOut = 12002;       // no answer within the time limit
inline constexpr long kSchemeRefused = 12006;  // not an https address: never fetched
inline constexpr long kNameNotResolved = 12007;
inline constexpr long kCannotConnect = 12029;
inline constexpr long kBadResponse = 12152;    // an HTTP error status, a page too large
inline constexpr long kSecureFailure = 12175;  // certificate or TLS handshake refused
}  // namespace web_err

// Installs the fetcher every web browser uses (tests fill in pages; without
// one, nothing ever arrives). With `background` each navigation runs the
// fetcher on a thread of its own, so the window's events go on while the
// page loads and the ready state tells when it has arrived.
void SetWebFetcher(WebFetcher fetcher, bool background = false);

// A failed navigation: number 0 when the last one did not fail.
struct WebFetchFailure {
  long number = 0;
  std::string description;
};

// Hidden web browser: navigates, reports its ready state, and gives the body
// text of the loaded document (markup removed).
class WebBrowser : public Control {
 public:
  WebBrowser(Form& form, std::string name, int index)
      : Control(form, ControlKind::WebBrowser, std::move(name), index) {}
  ~WebBrowser() override;  // waits for a page still loading in the background
  void Navigate(const std::string& url);
  int ReadyState() const;
  bool Busy() const { return ReadyState() == READYSTATE_LOADING; }
  bool HasDocument() const;
  // The document body's text; error 91 when there is no document.
  const std::string& BodyText() const;
  // Why the last navigation ended without a document.
  const WebFetchFailure& FetchFailure() const;
  const std::string& LocationURL() const { return url_; }
  // Stops waiting: a page still loading is dropped when it arrives.
  void Stop();
  std::string SavedValue() const override { return url_; }

 private:
  void Poll() const;
  void Arrive(std::future<std::optional<std::string>>& fetch) const;

  std::string url_;
  mutable std::string body_;
  mutable int ready_state_ = READYSTATE_UNINITIALIZED;
  mutable bool has_document_ = false;
  mutable WebFetchFailure failure_;
  mutable std::future<std::optional<std::string>> pending_;  // a background fetch under way
  std::future<std::optional<std::string>> dropped_;          // one given up by Stop
};

// The text of a page's body with markup removed and the common entities
// decoded (what a browser shows of a one-line text page).
std::string HtmlBodyText(std::string_view page);

}  // namespace bp
