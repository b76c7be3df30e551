// The hidden web browser: navigation through the installed page fetcher
// (at once, or on a thread of its own), ready state, document body text.
#include <exception>

#include "platform/error.h"
#include "platform/toolkit/controls_ext.h"
#include "platform/toolkit/state.h"
#include "platform/toolkit/text_util.h"

namespace bp {

namespace ts = toolkit_state;

namespace {

// Runs the fetcher and turns anything it raises into a VbError with a
// number of web_err.
std::optional<std::string> RunFetch(const WebFetcher& fetch, const std::string& url) {
  // A VbError passes through unchanged; other standard exceptions become kBadResponse with their
  // message, and anything else propagates as it is.
  try {
    return fetch(url);
  } catch (const VbError&) {
    throw;
  } catch (const std::exception& e) {
    throw VbError(web_err::kBadResponse, e.what());
  }
}

}  // namespace

// Navigate reads these on each call, so a change affects only later navigations.
void SetWebFetcher(WebFetcher fetcher, bool background) {
  ts::gWebFetcher = std::move(fetcher);
  ts::gWebFetchInBackground = background;
}

WebBrowser::~WebBrowser() = default;

void WebBrowser::Navigate(const std::string& url) {
  // Sets aside any fetch still running, so its result never lands on the new page.
  Stop();
  url_ = url;
  body_.clear();
  has_document_ = false;
  failure_ = {};
  ready_state_ = READYSTATE_LOADING;
  // With no fetcher the browser stays loading.
  if (!ts::gWebFetcher) return;
  if (ts::gWebFetchInBackground) {
    // std::async copies the fetcher and the address, so the thread keeps its own fetcher even if
    // the global one is replaced; Poll picks up the result.
    pending_ = std::async(std::launch::async, RunFetch, ts::gWebFetcher, url);
    return;
  }
  // The foreground result, value or exception, goes into a ready future, so it is taken by the
  // same Arrive as a background one.
  std::promise<std::optional<std::string>> now;
  try {
    now.set_value(RunFetch(ts::gWebFetcher, url));
  } catch (...) {
    now.set_exception(std::current_exception());
  }
  std::future<std::optional<std::string>> done = now.get_future();
  // An exception that is not a VbError leaves Navigate from here.
  Arrive(done);
}

// Takes a finished fetch: the page, a failure, or (nullopt) nothing yet.
void WebBrowser::Arrive(std::future<std::optional<std::string>>& fetch) const {
  try {
    // get() consumes the future, so each fetch is taken once; a nullopt page leaves the state
    // loading until the next Navigate.
    std::optional<std::string> page = fetch.get();
    if (!page) return;
    body_ = HtmlBodyText(*page);
    has_document_ = true;
  } catch (const VbError& e) {
    // A failure leaves no document but still completes the load.
    failure_ = {e.Number(), e.Description()};
  }
  ready_state_ = READYSTATE_COMPLETE;
}

void WebBrowser::Poll() const {
  // Waits zero seconds: only a fetch that has already finished is taken, so the getters never
  // block.
  if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Arrive(pending_);
}

int WebBrowser::ReadyState() const {
  Poll();
  return ready_state_;
}

bool WebBrowser::HasDocument() const {
  Poll();
  return has_document_;
}

const WebFetchFailure& WebBrowser::FetchFailure() const {
  Poll();
  return failure_;
}

const std::string& WebBrowser::BodyText() const {
  // HasDocument polls first, so a body that has just arrived is found.
  if (!HasDocument()) Fail(91, "Object variable or With block variable not set: no document loaded");
  return body_;
}

void WebBrowser::Stop() {
  Poll();
  // The future of std::async waits for its task when destroyed; moving it into dropped_ keeps Stop
  // from waiting for this fetch now.
  if (pending_.valid()) dropped_ = std::move(pending_);
  // A stopped load counts as complete only if a document had already arrived; otherwise the
  // browser is back to uninitialized.
  if (ready_state_ == READYSTATE_LOADING) ready_state_ = has_document_ ? READYSTATE_COMPLETE : READYSTATE_UNINITIALIZED;
}

namespace {

// Plain scan for the first case-insensitive match at or after from; npos when none fits.
size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from = 0) {
  for (size_t i = from; i + needle.size() <= hay.size(); ++i)
    if (toolkit_text::EqualNoCase(hay.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

struct Entity {
  std::string_view name, text;
};
// Only these six are decoded; any other entity is copied as written.
constexpr Entity kEntities[] = {{"&amp;", "&"}, {"&lt;", "<"},   {"&gt;", ">"},
                                {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};

}  // namespace

std::string HtmlBodyText(std::string_view page) {
  // Without a body tag the whole page is read; an opening body tag with no closing bracket leaves
  // nothing.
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
        // A script or style element is skipped with its contents up to its closing tag; the find
        // below then skips that tag itself.
        if (toolkit_text::EqualNoCase(page.substr(i + 1, skip.size()), skip)) {
          size_t end = FindNoCase(page, "</" + std::string(skip), i);
          i = end == std::string_view::npos ? page.size() : end;
          break;
        }
      }
      size_t gt = page.find('>', i);
      i = gt == std::string_view::npos ? page.size() : gt + 1;
      // Each tag becomes one blank, so words split only by tags stay apart.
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
    // Line breaks and tabs become blanks: "<p>Hi&amp; there</p>\n" gives " Hi& there  " here, and
    // "Hi& there" after the pass below.
    text += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    ++i;
  }
  // Runs of blanks become one, as a browser renders them.
  std::string out;
  // Leading blanks are dropped because out is still empty when they come.
  for (char c : text)
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace bp
