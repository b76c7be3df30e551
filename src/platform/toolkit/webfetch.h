// The page fetcher of the hidden web browser on this platform: an HTTPS GET
// through libcurl. Only https addresses are fetched (redirects too), the
// server's certificate and host name are verified, and the fetch gives up
// after a time limit. Failures raise VbError with a number of web_err.
#pragma once

#include <string>

#include "platform/toolkit/controls_ext.h"

namespace bp {

struct WebFetchLimits {
  long timeout_seconds = 110;   // the whole fetch (below the update check's 120-second wait)
  long connect_seconds = 20;    // the connection alone
  long max_redirects = 5;
  std::size_t max_bytes = 65536;  // a version page is one line
};

// True when the address is one the fetcher may ask for (https, any case).
bool IsHttpsAddress(const std::string& url);

// A fetcher for SetWebFetcher.
WebFetcher CurlWebFetcher(WebFetchLimits limits = {});

}  // namespace bp
