// Automatic addition of a reference the host reports missing: reads the
// failure message, adds the account, terms, vendor, class or customer
// message it names, and tells the caller to send the request again.
#include "qb/lists/accounts.h"
#include "qb/lists/state.h"
#include "qb/maintenance/common.h"
#include "qb/session/main_window.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string TrimBlanks(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool Begins(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

struct Reported {
  std::string kind, name, element;
};

// Desktop: 'There is an invalid reference to QuickBooks <Kind> "<name>" in ...'.
bool ReadDesktop(const std::string& msg, Reported& out) {
  static const std::string kPhrase = "There is an invalid reference to QuickBooks ";
  const std::size_t at = msg.find(kPhrase);
  if (at == std::string::npos) return false;
  const std::size_t p = at + kPhrase.size();
  const std::size_t q1 = msg.find('"', p);
  if (q1 == std::string::npos) return false;
  const std::size_t q2 = msg.find('"', q1 + 1);
  if (q2 != std::string::npos) out.name = TrimBlanks(msg.substr(q1 + 1, q2 - q1 - 1));
  out.kind = Lower(TrimBlanks(msg.substr(p, q1 - p)));
  return true;
}

// Online Edition: 'Invalid reference to <list>: <name> in <element>'.
bool ReadOnline(const std::string& msg, Reported& out) {
  const std::size_t lastIn = msg.rfind(" in ");
  if (lastIn != std::string::npos && lastIn > 0) out.element = TrimBlanks(msg.substr(lastIn + 4));
  static const std::string kPhrase = "Invalid reference to ";
  const std::size_t at = msg.find(kPhrase);
  if (at == std::string::npos) return false;
  const std::size_t p = at + kPhrase.size();
  const std::size_t colon = msg.find(':', p);
  if (colon == std::string::npos) return false;
  const std::size_t in = msg.find(" in ", colon + 1);
  if (in == std::string::npos) return false;
  out.name = TrimBlanks(msg.substr(colon + 1, in - colon - 1));
  out.kind = Lower(msg.substr(p, colon - p));
  if (out.element.empty()) out.element = TrimBlanks(msg.substr(in + 4));
  return true;
}

std::string TermsDueDays(const std::string& name) {
  const std::string t = TrimBlanks(name);
  const std::size_t blank = t.rfind(' ');
  if (blank == std::string::npos) return gQBOE ? "30" : "";
  const std::string word = t.substr(blank + 1);
  return IsNumeric(word) ? word : "0";
}

// An add the host answered "name in use" (3100) created nothing: the name
// it was given already stands for a record, so the reference that failed is
// written some other way and sending the request again fails again.
bool AddedAnew(bool added) { return added && gRsStatusCode != 3100; }

}  // namespace

bool FixInvalidRef(const qbfc::ObjectPtr& request, const std::string& statusMsg, long statusCode) {
  if (!maint::MainBox("chkQBIIFSimulation")) return false;
  try {
    std::string rqType;
    if (request) maint::Step([&] { rqType = Lower(request->Member("Type")->GetAsString()); });
    Reported r;
    if (!gQBOE) {
      if (statusCode != 3140 || !ReadDesktop(statusMsg, r)) return false;
    } else if (!ReadOnline(statusMsg, r)) {
      return false;
    }
    if (r.kind.empty() || r.name.empty()) return false;
    FnDebug("Fix Invalid Ref kind=" + r.kind + " name=" + r.name + " element=" + r.element);
    if (Begins(r.kind, "account") && !Begins(rqType, "account")) {
      // A reference holding an account number is no new account: the number
      // names one the company holds, or one it lacks under its real name.
      if (HoldsAccntSeparator(r.name) || (!gSplitAccntNum.empty() && r.name == gSplitAccntNum)) {
        FnDebug("Fix Invalid Ref: an account number is not added as an account: " + r.name);
        return false;
      }
      const int type = r.element == "OverrideItemAccountRef" ? accttype::Income : accttype::Bank;
      return AddedAnew(AccountAddSub(r.name, type));
    }
    if (Begins(r.kind, "term") && !Begins(rqType, "term"))
      return AddedAnew(StandTermsAddSub(r.name, TermsDueDays(r.name)));
    if (Begins(r.kind, "vendor") && !Begins(rqType, "vendor")) return AddedAnew(VendorAddSub(r.name));
    if ((Begins(r.kind, "class") || Begins(r.kind, "klass")) && !Begins(rqType, "class"))
      return AddedAnew(ClassAddSub(r.name));
    // The desktop host names the list "Customer Message".
    if (Begins(r.kind, "customermsg") || Begins(r.kind, "customer message"))
      return AddedAnew(CustomerMsgAddSub(r.name));
    return false;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Error occurred attempting to add an item\r\nAdd Lists Functions Err=" + std::to_string(e.Number()) + " " +
           e.Description() + " " + gTrace;
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

}  // namespace bp
