/*
 * Runs the host's connection and session calls over a company file. A state file records which
 * company file is open in the host. OpenConnection must come first; BeginSession needs the
 * connection, and ProcessRequest, CurrentCompanyFileName and QBXMLVersionsForSession need a begun
 * session. Each of these calls fails with kNoSession when it is called too early. BeginSession
 * checks the target file, its edition, its Online Edition ticket and its auto-login setting, and
 * only then keeps the Store. Session faults armed in a company file are consumed here as they
 * fire.
 */
#include "platform/qbhost/session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/error.h"
#include "platform/qbhost/edition.h"
#include "platform/qbhost/processor.h"

namespace bp::qbhost {
namespace {

// Throws the number together with the host's text for it.
[[noreturn]] void Raise(long number) { throw VbError(number, HostErrorText(number)); }

std::filesystem::path StateFile() {
  // Uses XDG_CONFIG_HOME when it is set and not empty, otherwise $HOME/.config, and "./.config"
  // when HOME is unset.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path base;
  if (config && *config) {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home ? home : ".") / ".config";
  }
  return base / "brindlepost" / "qbhost-open";
}

std::string Canonical(std::string_view path) {
  std::error_code ec;
  // Spellings of one path compare equal after this. A tail that does not exist is kept as written,
  // and any error returns the input unchanged.
  const std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::path(path), ec);
  return ec ? std::string(path) : p.string();
}

}  // namespace

std::string HostErrorText(long number) {
  static const std::map<long, std::string> texts = {
      {hresult::kLoginFailed, "Could not sign in to QuickBooks Online Edition: the connection was refused."},
      {hresult::kVersionUnknown, "The version of qbXML that was requested is not supported or is unknown."},
      {hresult::kParseError, "QuickBooks found an error when parsing the provided XML text stream."},
      {hresult::kNoSession, "A session with QuickBooks has not been started."},
      {hresult::kFileNotFound, "Could not find the QuickBooks company data file."},
      {hresult::kOtherCompanyOpen,
       "A QuickBooks company data file is already open and it is different from the one requested."},
      {hresult::kNotRunning,
       "If QuickBooks is not running, a call to the \"BeginSession\" method must include the name of the "
       "QuickBooks company data file."},
      {hresult::kNoCompanyOpen,
       "If the QuickBooks company data file is not open, a call to the \"BeginSession\" method must include the "
       "name of the data file."},
      {hresult::kAccessDenied,
       "This application has not accessed this QuickBooks company data file before. The QuickBooks administrator "
       "must grant an application permission to access a QuickBooks company data file for the first time."},
      {hresult::kOnlineLogin, "The connection ticket is not valid. Sign in to QuickBooks Online Edition again."},
      {hresult::kCountryRejected, "The country version of the application does not match this QuickBooks."},
      {Hr(0x80040414), "A modal dialog box is showing in the QuickBooks user interface."},
      {Hr(0x8004041A), "This application does not have permission to access this QuickBooks company data file."},
      {Hr(0x80040435), "The application needs to be re-authorized to access QuickBooks Online Edition."},
      {Hr(0x8004042F), "The QuickBooks Online Edition connector is not installed."},
  };
  auto it = texts.find(number);
  // An unlisted number gets the generic text.
  return it != texts.end() ? it->second : "QuickBooks returned an unexpected error.";
}

std::string OpenCompanyFile() {
  // A missing or unreadable state file reads as an empty line, meaning no company is open.
  std::ifstream in(StateFile());
  std::string line;
  std::getline(in, line);
  return line;
}

void SetOpenCompanyFile(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file = StateFile();
  // The folder and the file say which company file is open: owner only.
  const fs::path folder = file.parent_path();
  // Only a missing folder is created and set to owner only; an existing folder keeps its
  // permissions.
  if (!fs::exists(folder)) {
    fs::create_directories(folder.parent_path());
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
  }
  // The new contents go to a temporary file that is renamed over the state file, so a reader sees
  // either the old line or the new one.
  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    std::error_code ec;  // a file that could not be made is reported below
    fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    // An empty path writes a bare newline, which OpenCompanyFile reads back as no company open.
    out << (path.empty() ? std::string() : Canonical(path)) << "\n";
    if (!out) throw StoreError("cannot write " + tmp.string());
  }
  fs::rename(tmp, file);
}

HostSession::HostSession() = default;
HostSession::~HostSession() = default;

void HostSession::CheckFault(Store& store, std::string_view call) {
  // Only the first session fault aimed at this call or at "*" fires. Its remaining count is
  // lowered before the error is thrown.
  for (const Store::Fault& f : store.Faults()) {
    if (f.kind != "session" || (f.target != "*" && f.target != call)) continue;
    store.SetFaultRemaining(f.id, f.remaining - 1);
    throw VbError(f.code, HostErrorText(f.code));
  }
}

void HostSession::OpenConnection(std::string_view app_name, bool online, std::string_view ticket) {
  (void)app_name;
  // A fault armed in the company open in the host also reaches the connection.
  const std::string open = OpenCompanyFile();
  // (A file the host must not open is reported when the session begins.)
  if (!open.empty() && std::filesystem::is_regular_file(open) && SharedFileProblem(open).empty()) {
    // The store is opened only to fire a fault and is closed when this block ends. The connection
    // succeeds even when no company is open.
    Store store = Store::Open(open);
    CheckFault(store, "OpenConnection");
  }
  connected_ = true;
  online_ = online;
  ticket_ = std::string(ticket);
}

void HostSession::BeginSession(std::string_view file) {
  if (!connected_) Raise(hresult::kNoSession);
  const std::string open = OpenCompanyFile();
  std::string target = file.empty() ? open : Canonical(file);
  // With no name given, the outcomes are: nothing open gives kNoCompanyOpen, and an open file that
  // is not a regular file gives kNotRunning. A named file that is missing gives kFileNotFound.
  if (target.empty()) Raise(hresult::kNoCompanyOpen);
  // A named file different from the open one is refused; when nothing is open, any file may be
  // named.
  if (!open.empty() && !file.empty() && Canonical(open) != target) Raise(hresult::kOtherCompanyOpen);
  if (!std::filesystem::is_regular_file(target)) Raise(file.empty() ? hresult::kNotRunning : hresult::kFileNotFound);
  // A file the host must not open is refused with the reason.
  if (const std::string problem = SharedFileProblem(target); !problem.empty()) {
    throw VbError(hresult::kFileNotFound, "Could not open the QuickBooks company data file: " + problem + ".");
  }
  // `store_` and `file_` are set only at the end, so any throw from here on leaves the session as
  // it was and closes this store.
  auto store = std::make_unique<Store>(Store::Open(target));
  CheckFault(*store, "BeginSession");
  const EditionInfo* ed = FindEdition(store->Profile("edition"));
  if (!ed) throw StoreError("company file has no valid edition: " + target);
  // An online connection to a desktop file gives kOnlineLogin, and a desktop connection to an
  // online file gives kCountryRejected.
  if (ed->online != online_) Raise(online_ ? hresult::kOnlineLogin : hresult::kCountryRejected);
  if (ed->online) {
    // Without a ticket the user signs in and the company's ticket is issued.
    std::string company_ticket = store->Profile("ticket");
    if (company_ticket.empty()) {
      // The first online sign-in issues the company's ticket and stores it, even when the call
      // then fails on a wrong ticket.
      company_ticket = "TGT-" + std::to_string(store->NextCounter("ticket")) + "-" + store->Profile("stamp");
      store->SetProfile("ticket", company_ticket);
    }
    // A connection that presented no ticket takes the company's ticket, and Ticket() then returns
    // it.
    if (ticket_.empty()) ticket_ = company_ticket;
    if (ticket_ != company_ticket) Raise(hresult::kOnlineLogin);
  }
  // A company that is not open in the host is opened unattended, which
  // needs the automatic login the administrator allowed.
  if (!ed->online && target != open && store->Profile("auto_login") == "false") Raise(hresult::kAccessDenied);
  file_ = target;
  store_ = std::move(store);
}

std::string HostSession::ProcessRequest(std::string_view request) {
  if (!store_) Raise(hresult::kNoSession);
  try {
    // The session fault of the call is checked inside the set's transaction.
    return ProcessRequestText(*store_, request, "DoRequests");
  } catch (const StoreError& e) {
    // A company file that cannot be read or written fails the call.
    throw VbError(hresult::kFileNotFound, e.what());
  }
}

std::string HostSession::CurrentCompanyFileName() const {
  if (!store_) Raise(hresult::kNoSession);
  return file_;
}

std::vector<std::string> HostSession::QBXMLVersionsForSession() const {
  if (!store_) Raise(hresult::kNoSession);
  // An edition the program does not know gives an empty list.
  const EditionInfo* ed = FindEdition(store_->Profile("edition"));
  std::vector<std::string> out;
  if (ed) {
    for (std::string_view v : ed->versions) out.emplace_back(v);
  }
  return out;
}

void HostSession::EndSession() {
  // The connection stays open, so BeginSession can be called again.
  store_.reset();
  file_.clear();
}

void HostSession::CloseConnection() {
  EndSession();
  connected_ = false;
}

}  // namespace bp::qbhost
