/*
 * Runs the qbhost command line: RunConsole takes the command word in a[0] and the company file in
 * a[1], and hands the words to one command. Each command opens or creates its own Store and writes
 * one line, or a document, to `out`. Every failure is thrown and caught in RunConsole, which
 * writes it to `err` and returns kExitUsage. The one exception is a refused request in CmdDo,
 * which returns kExitRefused. A UsageError also prints the usage text; StoreError and other
 * exceptions print only their message.
 */
#include "platform/qbhost/console.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/error.h"
#include "platform/qbfc/xml.h"
#include "platform/qbhost/company.h"
#include "platform/qbhost/edition.h"
#include "platform/qbhost/kinds.h"
#include "platform/qbhost/processor.h"
#include "platform/qbhost/session.h"

namespace bp::qbhost {
namespace {

// Written to `err` after every UsageError, and after no other error.
constexpr std::string_view kUsage =
    "usage: qbhost new FILE [--edition US|CA|UK|AU|NZ|OE] [--company NAME]\n"
    "                  [--sales-tax on|off] [--file-mode single|multi] [--sample on|off]\n"
    "       qbhost set FILE sales-tax|file-mode|sample VALUE\n"
    "       qbhost open FILE\n"
    "       qbhost do FILE [REQUEST.xml]      (also: qbhost query)\n"
    "       qbhost dump FILE [OBJECT]\n"
    "       qbhost fault FILE lock REQUEST [COUNT]\n"
    "       qbhost fault FILE status REQUEST CODE [COUNT] [Error|Warn|Info]\n"
    "       qbhost fault FILE session CALL NUMBER [COUNT]\n"
    "       qbhost fault FILE full REQUEST [COUNT]\n"
    "       qbhost fault FILE edition US|CA|UK|AU|NZ|OE\n"
    "       qbhost fault FILE autologin on|off\n"
    "       qbhost fault FILE clear\n";

// Its own type lets RunConsole tell mistakes in the command words, which get the usage text, from
// failures of the store or the request.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Takes decimal, or hex after "0x"/"0X". Hex is read as an unsigned 32-bit value and then taken as
// signed, so "0xFFFFFFFF" gives -1. A leading '-', trailing bytes, or a bare "0x" (only two bytes,
// so it is read as decimal and stops at 'x') are refused.
long ParseLong(const std::string& text, std::string_view what) {
  long value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    first += 2;
    base = 16;
  }
  unsigned long long u = 0;
  auto [ptr, ec] = std::from_chars(first, last, u, base);
  if (ec != std::errc() || ptr != last) throw UsageError("not a number for " + std::string(what) + ": " + text);
  value = base == 16 ? static_cast<long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(u))) : static_cast<long>(u);
  return value;
}

// A COUNT that is left out counts as 1; one that is given must lie from 1 to 1000000.
int ParseCount(const std::vector<std::string>& a, std::size_t i) {
  if (i >= a.size()) return 1;
  const long n = ParseLong(a[i], "COUNT");
  if (n < 1 || n > 1000000) throw UsageError("COUNT must be between 1 and 1000000");
  return static_cast<int>(n);
}

// Applies a company switch, a bad option or value being a usage error.
void ApplyOption(Store& store, std::string_view option, std::string_view value) {
  // Turns SetCompanyOption's invalid_argument into a UsageError, so a bad switch also shows the
  // usage text.
  try {
    SetCompanyOption(store, option, value);
  } catch (const std::invalid_argument& e) {
    throw UsageError(e.what());
  }
}

// a[1] is the file; options start at a[2]. The defaults are the US edition and "My Company".
int CmdNew(const std::vector<std::string>& a, std::ostream& out) {
  std::string edition = "US", company = "My Company";
  std::vector<std::pair<std::string, std::string>> options;
  for (std::size_t i = 2; i < a.size(); ++i) {
    if ((a[i] == "--edition" || a[i] == "--company") && i + 1 < a.size()) {
      (a[i] == "--edition" ? edition : company) = a[i + 1];
      ++i;
    } else if (a[i].starts_with("--") && i + 1 < a.size() && IsCompanyOption(a[i].substr(2))) {
      options.emplace_back(a[i].substr(2), a[i + 1]);
      ++i;
    } else {
      throw UsageError("unknown option " + a[i]);
    }
  }
  if (!FindEdition(edition)) throw UsageError("unknown edition " + edition + " (US, CA, UK, AU, NZ or OE)");
  // The switches are checked before the file exists, so a bad one leaves none behind.
  for (const auto& [option, value] : options) {
    if (!IsCompanyOption(option, value)) throw UsageError("bad value " + value + " for --" + option);
  }
  // The switches are set inside `finish`, so they are stored before the file takes its name and
  // are part of the whole file.
  CreateCompany(a[1], edition, company, [&](Store& store) {
    for (const auto& [option, value] : options) ApplyOption(store, option, value);
  });
  out << "created " << a[1] << " (" << edition << ", " << company << ")\n";
  return kExitOk;
}

int CmdDo(const std::vector<std::string>& a, std::istream& in, std::ostream& out, std::ostream& err) {
  if (a.size() > 3) throw UsageError("too many arguments");
  Store store = Store::Open(a[1]);
  std::ifstream file;
  if (a.size() == 3) {
    file.open(a[2], std::ios::binary);
    if (!file) throw StoreError("cannot read request file " + a[2]);
  }
  // Read no more than the parser takes (one byte over makes it refuse the
  // document), so a huge input cannot exhaust memory.
  std::istream& src = a.size() == 3 ? static_cast<std::istream&>(file) : in;
  // A document larger than max_bytes is cut to exactly one byte over the limit. The parser then
  // refuses it for size instead of a tail being dropped without notice.
  const std::size_t cap = qbfc::xml::Limits{}.max_bytes + 1;
  std::string request;
  char buf[65536];
  // A read can add up to 64 KiB past the cap, so the string is trimmed after the loop.
  while (request.size() < cap && src.read(buf, sizeof buf).gcount() > 0) {
    request.append(buf, static_cast<std::size_t>(src.gcount()));
  }
  if (request.size() > cap) request.resize(cap);
  try {
    out << ProcessRequestText(store, request);
  } catch (const VbError& e) {
    char hex[16];
    // The error number is printed as eight hex digits, masked to 32 bits so a negative number
    // prints in its 32-bit form.
    std::snprintf(hex, sizeof hex, "%08lX", static_cast<unsigned long>(e.Number()) & 0xFFFFFFFFul);
    err << "qbhost: error 0x" << hex << ": " << e.Description() << "\n";
    return kExitRefused;
  }
  return kExitOk;
}

// a[2] names the fault; each kind checks its own argument count and throws a UsageError otherwise.
int CmdFault(const std::vector<std::string>& a, std::ostream& out) {
  if (a.size() < 3) throw UsageError("fault needs a kind");
  Store store = Store::Open(a[1]);
  const std::string& kind = a[2];
  if (kind == "clear") {
    store.ClearFaults();
  } else if (kind == "edition" && a.size() == 4) {
    try {
      SetEdition(store, a[3]);
    } catch (const std::invalid_argument& e) {
      throw UsageError(e.what());
    }
  } else if (kind == "autologin" && a.size() == 4 && (a[3] == "on" || a[3] == "off")) {
    // Off: a session on this company, while another one is open in the
    // host, is refused as not authorised for unattended access.
    store.SetProfile("auto_login", a[3] == "on" ? "true" : "false");
  } else if (kind == "lock" && (a.size() == 4 || a.size() == 5)) {
    // A lock fault always uses the fixed number 3175; only REQUEST and COUNT come from the command
    // words.
    store.ArmFault("lock", a[3], 3175, ParseCount(a, 4));
  } else if (kind == "status" && a.size() >= 5 && a.size() <= 7) {
    // An optional last word chooses the severity the answer gives.
    std::vector<std::string> rest(a.begin(), a.end());
    std::string severity;
    // A severity word is taken only when at least one word follows CODE. For example, [fault, F,
    // status, R, 5, Warn] gives severity Warn, and with rest then at five words the COUNT is 1.
    if (rest.size() > 5 && (rest.back() == "Error" || rest.back() == "Warn" || rest.back() == "Info")) {
      severity = rest.back();
      rest.pop_back();
    }
    // After the severity word is removed, a seventh word is left only when the last word was not a
    // severity, so it is refused.
    if (rest.size() > 6) throw UsageError("bad fault arguments");
    store.ArmFault(kind, a[3], ParseLong(a[4], "CODE"), ParseCount(rest, 5), severity);
  } else if (kind == "full" && (a.size() == 4 || a.size() == 5)) {
    // A set holding REQUEST fails whole, as on a full disk.
    store.ArmFault(kind, a[3], 0, ParseCount(a, 4));
  } else if (kind == "session" && (a.size() == 5 || a.size() == 6)) {
    store.ArmFault(kind, a[3], ParseLong(a[4], "NUMBER"), ParseCount(a, 5));
  } else {
    throw UsageError("bad fault arguments");
  }
  out << "armed " << kind << " on " << a[1] << "\n";
  return kExitOk;
}

}  // namespace

// The map groups the records by answer name, and `order` keeps the answers in the order they first
// appear, since the map alone would sort them. Records whose type starts with '#' are left out.
// All item kinds share ItemQueryRs, and both kinds of terms share TermsQueryRs.
std::string DumpCompany(Store& store, std::string_view kind) {
  RecordFilter f;
  if (!kind.empty()) f.types = {std::string(kind)};
  std::string out = "<?xml version=\"1.0\" ?>\n<QBXML>\n<QBXMLMsgsRs>\n";
  // Records are grouped by the query answer that would carry them.
  std::vector<std::string> order;
  std::map<std::string, std::string> groups;
  for (const Record& r : store.Select(f)) {
    if (r.type.starts_with("#")) continue;
    std::string rs = IsItemKind(r.type) ? "ItemQueryRs"
                     : (r.type == "StandardTerms" || r.type == "DateDrivenTerms") ? "TermsQueryRs"
                                                                                   : r.type + "QueryRs";
    if (!groups.count(rs)) order.push_back(rs);
    groups[rs] += r.ret + "\n";
  }
  for (const std::string& rs : order) {
    out += "<" + rs + " statusCode=\"0\" statusSeverity=\"Info\" statusMessage=\"Status OK\">\n" + groups[rs] + "</" +
           rs + ">\n";
  }
  out += "</QBXMLMsgsRs>\n</QBXML>\n";
  return out;
}

int RunConsole(const std::vector<std::string>& a, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    if (a.size() < 2) throw UsageError("missing command or FILE");
    const std::string& cmd = a[0];
    if (cmd == "new") return CmdNew(a, out);
    if (cmd == "open") {
      if (a.size() != 2) throw UsageError("open takes one FILE");
      // Opening the store first means a file that cannot be opened throws before it is recorded as
      // the open company.
      Store::Open(a[1]);
      SetOpenCompanyFile(a[1]);
      out << "opened " << a[1] << "\n";
      return kExitOk;
    }
    if (cmd == "do" || cmd == "query") return CmdDo(a, in, out, err);
    if (cmd == "dump") {
      if (a.size() > 3) throw UsageError("too many arguments");
      const std::string kind = a.size() == 3 ? a[2] : std::string();
      // An unknown object name is refused before the file is opened; DataExtDef is accepted even
      // though FindKind does not know it.
      if (!kind.empty() && !FindKind(kind) && kind != "DataExtDef") throw UsageError("unknown object " + kind);
      Store store = Store::Open(a[1]);
      out << DumpCompany(store, kind);
      return kExitOk;
    }
    if (cmd == "fault") return CmdFault(a, out);
    if (cmd == "set") {
      if (a.size() != 4) throw UsageError("set takes FILE OPTION VALUE");
      Store store = Store::Open(a[1]);
      ApplyOption(store, a[2], a[3]);
      out << "set " << a[2] << " " << a[3] << " on " << a[1] << "\n";
      return kExitOk;
    }
    throw UsageError("unknown command " + cmd);
  } catch (const UsageError& e) {
    err << "qbhost: " << e.what() << "\n" << kUsage;
  } catch (const StoreError& e) {
    err << "qbhost: " << e.what() << "\n";
  } catch (const std::exception& e) {
    err << "qbhost: " << e.what() << "\n";
  }
  // Reached only after one of the handlers above has written the error.
  return kExitUsage;
}

}  // namespace bp::qbhost
