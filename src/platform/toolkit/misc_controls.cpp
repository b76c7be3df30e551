// Open/save dialog, timer and hidden web browser.
#include <algorithm>

#include "platform/toolkit/controls_ext.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/pump.h"
#include "platform/toolkit/state.h"
#include "platform/toolkit/text_util.h"

namespace bp {

namespace ts = toolkit_state;

// ---- open/save dialog ----
std::vector<std::pair<std::string, std::string>> CommonDialog::FilterPairs() const {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= Filter.size() && !Filter.empty()) {
    size_t bar = Filter.find('|', start);
    if (bar == std::string::npos) bar = Filter.size();
    parts.push_back(Filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<std::pair<std::string, std::string>> pairs;
  for (size_t i = 0; i < parts.size(); i += 2)
    pairs.emplace_back(parts[i], i + 1 < parts.size() ? parts[i + 1] : std::string());
  return pairs;
}

void CommonDialog::ShowOpen() { Show(false); }
void CommonDialog::ShowSave() { Show(true); }

void CommonDialog::Show(bool save) {
  FileDialogRequest req{save, DialogTitle, Filter, FileName, InitDir, DefaultExt, FilterIndex, Flags};
  std::optional<FileDialogResult> got = CurrentDialogProvider().ShowFile(req);
  if (!got) {
    if (CancelError) throw VbError(err::kDialogCancelled, "Cancel was selected.");
    return;
  }
  FileName = got->file_name;
  size_t slash = FileName.rfind('/');
  FileTitle = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
  FilterIndex = got->filter_index;
}

void CommonDialog::ResetToDesign() {
  Control::ResetToDesign();
  Filter.clear();
  FilterIndex = 1;
  FileName.clear();
  FileTitle.clear();
  InitDir.clear();
  DialogTitle.clear();
  DefaultExt.clear();
  CancelError = false;
  Flags = 0;
}
void CommonDialog::MarkDesign() { Control::MarkDesign(); }

// ---- timer ----
Timer::Timer(Form& form, std::string name, int index)
    : Control(form, ControlKind::Timer, std::move(name), index) {
  ts::gTimers.push_back(this);
  UpdateActive();
}

Timer::~Timer() {
  if (counted_) --ts::gActiveTimers;
  std::erase(ts::gTimers, this);
}

void Timer::UpdateActive() {
  bool active = Enabled() && interval_ > 0;
  if (active == counted_) return;
  counted_ = active;
  ts::gActiveTimers += active ? 1 : -1;
}

void Timer::Restart() { due_at_ = NowMs() + interval_; }

void Timer::SetInterval(int ms) {
  if (ms < 0) Fail(err::kInvalidPropertyValue, "Invalid property value: Interval " + std::to_string(ms));
  interval_ = ms;
  Restart();
  UpdateActive();
}

void Timer::SetEnabled(bool on) {
  Control::SetEnabled(on);
  if (on) Restart();
  UpdateActive();
}

void Timer::Fire(std::int64_t now) {
  due_at_ = now + interval_;
  if (!OnTimer) return;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{firing_};
  firing_ = true;
  OnTimer();
}

void Timer::ResetToDesign() {
  Control::ResetToDesign();
  interval_ = design_interval_;
  Restart();
  UpdateActive();
}
void Timer::MarkDesign() {
  Control::MarkDesign();
  design_interval_ = interval_;
  Restart();
  UpdateActive();
}

// ---- web browser ----
void SetWebFetcher(WebFetcher fetcher) { ts::gWebFetcher = std::move(fetcher); }

void WebBrowser::Navigate(const std::string& url) {
  url_ = url;
  body_.clear();
  has_document_ = false;
  ready_state_ = READYSTATE_LOADING;
  if (!ts::gWebFetcher) return;
  std::optional<std::string> page = ts::gWebFetcher(url);
  if (!page) return;
  body_ = HtmlBodyText(*page);
  has_document_ = true;
  ready_state_ = READYSTATE_COMPLETE;
}

const std::string& WebBrowser::BodyText() const {
  if (!has_document_) Fail(91, "Object variable or With block variable not set: no document loaded");
  return body_;
}

void WebBrowser::Stop() {
  if (ready_state_ == READYSTATE_LOADING) ready_state_ = has_document_ ? READYSTATE_COMPLETE : READYSTATE_UNINITIALIZED;
}

namespace {

size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from = 0) {
  for (size_t i = from; i + needle.size() <= hay.size(); ++i)
    if (toolkit_text::EqualNoCase(hay.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

struct Entity {
  std::string_view name, text;
};
constexpr Entity kEntities[] = {{"&amp;", "&"}, {"&lt;", "<"},   {"&gt;", ">"},
                                {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};

}  // namespace

std::string HtmlBodyText(std::string_view page) {
  size_t body = FindNoCase(page, "<body");
  if (body != std::string_view::npos) {
    size_t open_end = page.find('>', body);
    page = open_end == std::string_view::npos ? std::string_view() : page.substr(open_end + 1);
    size_t close = FindNoCase(page, "</body");
    if (close != std::string_view::npos) page = page.substr(0, close);
  }
  std::string text;
  for (size_t i = 0; i < page.size();) {
    char c = page[i];
    if (c == '<') {
      for (std::string_view skip : {std::string_view("script"), std::string_view("style")}) {
        if (toolkit_text::EqualNoCase(page.substr(i + 1, skip.size()), skip)) {
          size_t end = FindNoCase(page, "</" + std::string(skip), i);
          i = end == std::string_view::npos ? page.size() : end;
          break;
        }
      }
      size_t gt = page.find('>', i);
      i = gt == std::string_view::npos ? page.size() : gt + 1;
      text += ' ';
      continue;
    }
    if (c == '&') {
      const Entity* hit = nullptr;
      for (const Entity& e : kEntities)
        if (toolkit_text::EqualNoCase(page.substr(i, e.name.size()), e.name)) hit = &e;
      if (hit) {
        text += hit->text;
        i += hit->name.size();
        continue;
      }
    }
    text += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    ++i;
  }
  // Runs of blanks become one, as a browser renders them.
  std::string out;
  for (char c : text)
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace bp
