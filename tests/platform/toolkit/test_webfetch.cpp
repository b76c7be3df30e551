// The hidden web browser's fetch: failures kept by the browser, pages that
// arrive in the background, and the libcurl fetcher's refusals. No test
// leaves this machine: the addresses are 127.0.0.1.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "platform/toolkit/webfetch.h"
#include "fixture.h"

namespace bp::test {
namespace {

// Built once as a function-local static, so every test gets the same spec; the form's only control
// is a hidden browser.
const FormSpec& BrowserSpec() {
  static const FormSpec form{.name = "frmProductUpdate",
                             .caption = "Product Update",
                             .controls = {{.name = "WB", .kind = ControlKind::WebBrowser, .visible = false}}};
  return form;
}

using WebFetchTest = ToolkitTest;

// The fetcher throws a certificate failure, yet Navigate must not let it escape: it finishes at
// READYSTATE_COMPLETE, has no document, and keeps the error number for FetchFailure.
TEST_F(WebFetchTest, AFailedFetchCompletesWithoutADocument) {
  Form frm(BrowserSpec());
  WebBrowser& wb = frm.Browser("WB");
  SetWebFetcher([](const std::string&) -> std::optional<std::string> {
    throw VbError(web_err::kSecureFailure, "The server's certificate was refused");
  });
  wb.Navigate("https://updates.example/");
  EXPECT_EQ(wb.ReadyState(), READYSTATE_COMPLETE);
  EXPECT_FALSE(wb.HasDocument());
  EXPECT_EQ(wb.FetchFailure().number, web_err::kSecureFailure);
  // The next navigation forgets the failure.
  SetWebFetcher([](const std::string&) -> std::optional<std::string> { return "1.0"; });
  wb.Navigate("https://updates.example/");
  EXPECT_EQ(wb.FetchFailure().number, 0);
  EXPECT_EQ(wb.BodyText(), "1.0");
}

// Passing true makes the fetch run in the background. The fetcher blocks on the shared_future
// until the test calls set_value, so the LOADING state can be seen before any page exists. If the
// fetch ran on the calling thread, Navigate would never return.
TEST_F(WebFetchTest, ABackgroundPageArrivesWhenTheFetchEnds) {
  Form frm(BrowserSpec());
  WebBrowser& wb = frm.Browser("WB");
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  SetWebFetcher(
      [released](const std::string& url) -> std::optional<std::string> {
        released.wait();
        // A "bad" address fails only after the release, so one fetcher serves both the page and
        // the timeout. On the second navigation the future is already ready and does not block.
        if (url.find("bad") != std::string::npos) throw VbError(web_err::kTimedOut, "The server did not answer in time");
        return "<body>3.3|Later</body>";
      },
      true);
  wb.Navigate("https://updates.example/ok");
  EXPECT_EQ(wb.ReadyState(), READYSTATE_LOADING);  // the caller goes on while the page loads
  release.set_value();
  while (wb.ReadyState() == READYSTATE_LOADING) std::this_thread::yield();
  // The body tags are gone: "<body>3.3|Later</body>" reads back as "3.3|Later".
  EXPECT_EQ(wb.BodyText(), "3.3|Later");
  wb.Navigate("https://updates.example/bad");
  while (wb.ReadyState() == READYSTATE_LOADING) std::this_thread::yield();
  EXPECT_FALSE(wb.HasDocument());
  EXPECT_EQ(wb.FetchFailure().number, web_err::kTimedOut);
}

// A listening socket on 127.0.0.1; `Serve` answers one connection with text
// that is not TLS.
class LocalPort {
 public:
  // The zeroed sockaddr asks for port 0, so the kernel picks a free port. getsockname then reads
  // back the one chosen, with a backlog of 4 waiting connections.
  LocalPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(listen(fd_, 4), 0);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  // Joins any serving thread before closing the listening socket that thread accepts on.
  ~LocalPort() {
    if (server_.joinable()) server_.join();
    Close();
  }
  int Port() const { return port_; }
  // Setting fd_ to -1 makes a second Close, including the destructor's, do nothing. Tests call it
  // early to leave a port nobody listens on.
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  // True when someone has connected and not been accepted yet.
  bool Knocked() const {
    // A zero timeout makes poll a check that never waits. A pending connection on a listening
    // socket reports POLLIN, so a result of 1 means a client reached the port.
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
  }
  void Serve() {
    // The thread copies the descriptor and answers exactly one connection. It sends plain HTTP
    // text, so a client expecting a TLS handshake gets bytes it cannot use. sizeof reply - 1
    // leaves out the terminating NUL.
    server_ = std::thread([fd = fd_] {
      const int c = accept(fd, nullptr, nullptr);
      if (c < 0) return;
      const char reply[] = "HTTP/1.0 200 OK\r\n\r\n9.9\r\n";
      (void)!write(c, reply, sizeof reply - 1);
      close(c);
    });
  }

 private:
  int fd_ = -1, port_ = 0;
  std::thread server_;
};

// Builds a loopback address of the given scheme and port with a fixed path and query, so only the
// scheme differs between cases.
std::string At(const char* scheme, int port) { return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + "/VerCtl/GetVerCtl.php?fn=Brindlepost"; }

// Every scheme but https, including upper-case HTTP, must be refused with kSchemeRefused. Knocked
// then shows that no connection ever reached the port. IsHttpsAddress ignores case in the scheme
// and rejects an https prefix with nothing after it.
TEST(CurlWebFetcher, RefusesPlainHttpBeforeConnecting) {
  LocalPort port;
  const WebFetcher fetch = CurlWebFetcher();
  for (const char* scheme : {"http", "ftp", "HTTP"}) {
    const std::string text = ExpectVbError(web_err::kSchemeRefused, [&] { fetch(At(scheme, port.Port())); });
    EXPECT_NE(text.find("Only https addresses are fetched"), std::string::npos) << text;
  }
  EXPECT_FALSE(port.Knocked());
  EXPECT_TRUE(IsHttpsAddress("HTTPS://updates.example/"));
  EXPECT_FALSE(IsHttpsAddress("https://"));
}

// The first port is bound, read and closed inside the block, so the fetch finds nothing listening
// and gets kCannotConnect. The second port answers plain text where TLS is expected and gets
// kSecureFailure.
TEST(CurlWebFetcher, ReportsAClosedPortAndAServerWithoutTls) {
  const WebFetcher fetch = CurlWebFetcher({.timeout_seconds = 60, .connect_seconds = 30});
  int closed = 0;
  {
    LocalPort port;
    closed = port.Port();
    port.Close();
  }
  const std::string text = ExpectVbError(web_err::kCannotConnect, [&] { fetch(At("https", closed)); });
  EXPECT_NE(text.find("The server could not be reached (https://127.0.0.1:"), std::string::npos) << text;

  LocalPort plain;
  plain.Serve();
  ExpectVbError(web_err::kSecureFailure, [&] { fetch(At("https", plain.Port())); });
}

}  // namespace
}  // namespace bp::test
