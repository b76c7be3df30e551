// HTTPS page fetch through libcurl for the hidden web browser.
#include <curl/curl.h>

#include <mutex>

#include "platform/error.h"
#include "platform/toolkit/text_util.h"
#include "platform/toolkit/webfetch.h"

namespace bp {
namespace {

// One row of the table below: a libcurl result, its web_err number and its message.
struct Failure {
  CURLcode code;
  long number;
  const char* text;
};
// libcurl's results and what the browser reports for them; any other
// result is a bad response.
constexpr Failure kFailures[] = {
    {CURLE_OPERATION_TIMEDOUT, web_err::kTimedOut, "The server did not answer in time"},
    {CURLE_UNSUPPORTED_PROTOCOL, web_err::kSchemeRefused, "Only https addresses are fetched"},
    {CURLE_COULDNT_RESOLVE_HOST, web_err::kNameNotResolved, "The server name could not be resolved"},
    {CURLE_COULDNT_CONNECT, web_err::kCannotConnect, "The server could not be reached"},
    {CURLE_PEER_FAILED_VERIFICATION, web_err::kSecureFailure, "The server's certificate was refused"},
    {CURLE_SSL_CONNECT_ERROR, web_err::kSecureFailure, "The secure connection failed"},
    {CURLE_SSL_CERTPROBLEM, web_err::kSecureFailure, "The server's certificate was refused"},
    {CURLE_SSL_CACERT_BADFILE, web_err::kSecureFailure, "The trusted certificates could not be read"},
    {CURLE_TOO_MANY_REDIRECTS, web_err::kBadResponse, "Too many redirects"},
    {CURLE_HTTP_RETURNED_ERROR, web_err::kBadResponse, "The server answered with an error"},
    {CURLE_WRITE_ERROR, web_err::kBadResponse, "The page is too large"},
};

// Where Collect appends the page, with the size limit it must keep.
struct Sink {
  std::string page;
  std::size_t max_bytes;
};

// libcurl's write callback; it may be called many times for one page.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  Sink& sink = *static_cast<Sink*>(user);
  const size_t n = size * count;
  // The limit is on the whole page so far: with a limit of 65536 and 65000 bytes collected, a
  // 1000-byte chunk is refused, while a page of exactly max_bytes fits.
  if (sink.page.size() + n > sink.max_bytes) return 0;  // libcurl then fails with CURLE_WRITE_ERROR
  sink.page.append(data, n);
  return n;
}

[[noreturn]] void Refuse(CURLcode code, const std::string& url, const char* detail) {
  long number = web_err::kBadResponse;
  std::string text = "The page could not be fetched";
  for (const Failure& f : kFailures)
    if (f.code == code) {
      number = f.number;
      text = f.text;
    }
  // The message names the address and, when libcurl filled its error buffer, adds its detail.
  text += " (" + url + ")";
  if (detail && *detail) text += std::string(": ") + detail;
  throw VbError(number, text);
}

class Easy {
 public:
  // Owns one easy handle; copying is deleted so the handle is cleaned up exactly once.
  Easy() : h_(curl_easy_init()) {
    if (!h_) throw VbError(web_err::kBadResponse, "The page fetcher could not be started");
  }
  ~Easy() { curl_easy_cleanup(h_); }
  Easy(const Easy&) = delete;
  Easy& operator=(const Easy&) = delete;
  template <typename T>
  void Set(CURLoption option, T value) {
    // Any option libcurl rejects ends the fetch with kBadResponse.
    if (curl_easy_setopt(h_, option, value) != CURLE_OK)
      throw VbError(web_err::kBadResponse, "The page fetcher refused an option");
  }
  CURL* get() const { return h_; }

 private:
  CURL* h_;
};

std::optional<std::string> Fetch(const WebFetchLimits& limits, const std::string& url) {
  // Other schemes are refused before libcurl is started, under the same number as libcurl's own
  // protocol refusal.
  if (!IsHttpsAddress(url)) Refuse(CURLE_UNSUPPORTED_PROTOCOL, url, "");
  Easy easy;
  Sink sink{{}, limits.max_bytes};
  // libcurl writes its error text here; this buffer and sink must live until perform returns,
  // which they do as locals of this call.
  char detail[CURL_ERROR_SIZE] = {};
  easy.Set(CURLOPT_URL, url.c_str());
  easy.Set(CURLOPT_PROTOCOLS_STR, "https");
  // Redirects are held to https too, so a redirect cannot move the fetch to another scheme.
  easy.Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  easy.Set(CURLOPT_FOLLOWLOCATION, 1L);
  easy.Set(CURLOPT_MAXREDIRS, limits.max_redirects);
  easy.Set(CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 makes libcurl check that the certificate names the host.
  easy.Set(CURLOPT_SSL_VERIFYHOST, 2L);
  easy.Set(CURLOPT_TIMEOUT, limits.timeout_seconds);
  easy.Set(CURLOPT_CONNECTTIMEOUT, limits.connect_seconds);
  easy.Set(CURLOPT_NOSIGNAL, 1L);  // the fetch may run on a thread of its own
  // An HTTP status of 400 or more becomes CURLE_HTTP_RETURNED_ERROR instead of a page.
  easy.Set(CURLOPT_FAILONERROR, 1L);
  easy.Set(CURLOPT_USERAGENT, "Brindlepost");
  easy.Set(CURLOPT_ERRORBUFFER, detail);
  easy.Set(CURLOPT_WRITEFUNCTION, Collect);
  easy.Set(CURLOPT_WRITEDATA, &sink);
  const CURLcode code = curl_easy_perform(easy.get());
  if (code != CURLE_OK) Refuse(code, url, detail);
  // On success the result is always a page, possibly empty; this fetcher never returns nullopt.
  return sink.page;
}

}  // namespace

bool IsHttpsAddress(const std::string& url) {
  return url.size() > 8 && toolkit_text::EqualNoCase(std::string_view(url).substr(0, 8), "https://");
}

WebFetcher CurlWebFetcher(WebFetchLimits limits) {
  // libcurl's global set-up is not thread-safe: do it once, here, before any
  // fetch can run on a thread of its own.
  static std::once_flag once;
  // call_once keeps this to a single set-up however many fetchers are made.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  // The fetcher holds its own copy of the limits.
  return [limits](const std::string& url) { return Fetch(limits, url); };
}

}  // namespace bp
