// The repair step of the submission: reads a failed response's text, finds
// the list reference the host could not resolve, takes the missing name out
// of it, and adds the record (where an option allows), asks the user to fix
// it by hand, or leaves the response to the generic retry prompt.
#include <algorithm>
#include <cctype>
#include <string>

#include "iif/record.h"
#include "importrun/mainwin.h"
#include "importrun/services.h"
#include "importrun/state.h"
#include "platform/error.h"
#include "platform/toolkit/app.h"
#include "qb/lists/common.h"
#include "qb/session/sender.h"
#include "qb/session/state.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/retryguard.h"
#include "runtime/state.h"
#include "transactions/capture/hooks.h"
#include "transactions/capture/submit.h"

namespace bp {

namespace {

constexpr const char* kBlank = "-name is blank-";
constexpr const char* kNotDefined = ")  not defined in QB. Enter YES after you Fix it.";
constexpr const char* kNotDefinedAdd = ")  not defined in QB. Enter YES to Fix / Add it.";
constexpr long kNameInUse = 3100;

std::string Rec() { return std::to_string(gRecNo); }
std::string RefNo() { return CaptureServices().TrnsRefNo ? CaptureServices().TrnsRefNo() : ""; }
std::string AddFailed() {
  return "Add Function did not work - Hit YES after it is fixed in " + gQBName +
         " or NO to contintue, CANCEL to abort Rec#=" + Rec();
}

std::string RemoveQuotes(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
  return s;
}
std::string OrBlank(const std::string& name) {
  std::string t = Trim(name);
  return t.empty() ? kBlank : t;
}

// gMsg from k characters after the 0-based position `at` of a fragment.
std::string From(size_t at, size_t k) { return at + k <= gMsg.size() ? gMsg.substr(at + k) : ""; }

// Item names: after "QuickBooks Item" (15 characters).
std::string NameI(size_t at) {
  std::string t = Trim(From(at, 15));
  size_t q = t.find('"', 1);
  if (q != std::string::npos) t = Trim(t.substr(1, q - 1));
  size_t pair = t.find("\" in the ");
  if (pair != std::string::npos) t = t.substr(0, pair);
  return OrBlank(RemoveQuotes(t));
}

// A quoted name k characters after the fragment.
std::string NameQ(size_t at, size_t k) {
  std::string t = Trim(From(at, k));
  size_t q = t.find('"', 1);
  if (q != std::string::npos) {
    t = Trim(t.substr(q + 1));
    size_t e = t.find('"', 1);
    if (e != std::string::npos) t = t.substr(0, e);
  }
  return OrBlank(RemoveQuotes(t));
}

// The vendor name between the first two double quotes after the fragment.
std::string NameV(size_t at) {
  size_t a = gMsg.find('"', at);
  if (a == std::string::npos) return "";
  size_t b = gMsg.find('"', a + 1);
  return b == std::string::npos ? "" : gMsg.substr(a + 1, b - a - 1);
}

void ToClipboard(const std::string& name) {
  if (gClipboardOff) return;
  try {
    Clipboard().Clear();
    Clipboard().SetText(name);
  } catch (const VbError& e) {
    if (e.Number() != 521) throw;
    gClipboardOff = true;
    gMsg += "\r\nClipBoard error - being disabled";
    std::string msg = gMsg;
    DoErrorsNoReturn(msg, "WARNING\t\t\t\t" + msg, kPromptContinue, mb::YesNo, ans::No);
  }
}

// Asks with log line L1 (name) or L2; the prompt "Yes to Fix". Yes sends
// the block again: asked again unchanged, it is logged once (a count).
void Ask(const std::string& name, bool l1, const std::string& prompt = kPromptFixSkip) {
  std::string msg = gMsg;
  std::string line = "ERROR\t" + Rec() + "\t\t" + msg + (l1 ? "\t" + name : "");
  AskRetry(msg, line, prompt, mb::YesNoCancel, ans::Nothing);
}

Outcome StopWith(const std::string& status) {
  SetCtls(true);
  SetStatus(status);
  return Outcome::Stop;
}

// The fix-by-hand question: Yes resends, Cancel stops, other skips.
Outcome FixByHand(Submission& s, const std::string& name) {
  ToClipboard(name);
  Ask(name, true);
  if (gMsgAnswer == ans::Yes) {
    ++s.retries;
    return Outcome::Retry;
  }
  if (gMsgAnswer == ans::Cancel) return StopWith("Operation Stopped (221)");
  return Outcome::Skip;
}

std::string FixText(const std::string& lead, const std::string& name, const char* ending) {
  return lead + name + ") in  transaction (" + RefNo() + ending + "\r\n" + gRsStatusMsg;
}

// An automatic add that the host answered "name in use" did not repair
// anything. Afterwards gRsStatusCode is the add's own (0 when it sent nothing).
bool Added(const std::function<bool(const std::string&)>& add, const std::string& name) {
  if (!add) return false;
  gRsStatusCode = 0;
  const bool ok = add(name);
  return ok && gRsStatusCode != kNameInUse;
}

// After an automatic add: the block is sent again.
Outcome Resend(Submission& s, const std::string& line) {
  WriteErr(line);
  ++s.retries;
  return Outcome::Retry;
}

// An add of the repair that a record lock kept out: the add has reported
// the lock (its question, and the one error of the change it kept out),
// which stands for the block's failure, so nothing more is asked. Cancel
// there stops the import; any other answer drops the block.
Outcome LockedOut() { return gMsgAnswer == ans::Cancel ? Outcome::Stop : Outcome::Skip; }

// The failed add's question; Yes continues the chain (returns Next as "go on").
Outcome AfterFailedAdd(const std::string& cancelStatus, bool& goOn) {
  goOn = false;
  if (gMsgAnswer == ans::Cancel) return Outcome::Stop;
  if (gRsStatusCode == kRecordLocked) return LockedOut();
  gMsg = AddFailed();
  Ask("", false);
  if (gMsgAnswer == ans::Yes) {
    goOn = true;
    return Outcome::Next;
  }
  if (gMsgAnswer == ans::Cancel) return StopWith(cancelStatus);
  return Outcome::Skip;
}

bool AddCustomersIfError() { return MainOption("OptAddCustomersIfError"); }

// The list maintenance adds what the status names; True when it added a
// record (not when the host answered that the name is in use). The failed
// response's status stays the one the messages quote; `locked` tells
// whether a record lock kept the add out.
bool LastResortAdded(bool* locked = nullptr) {
  if (!CaptureServices().FixInvalidRef) return false;
  const long code = gRsStatusCode;
  const std::string msg = gRsStatusMsg;
  gRsStatusCode = 0;  // the status of the add, when one is sent
  const bool added = CaptureServices().FixInvalidRef(msg, code);
  if (locked) *locked = !added && gRsStatusCode == kRecordLocked;
  gRsStatusCode = code;
  gRsStatusMsg = msg;
  return added;
}

size_t FindLower(const std::string& what) {
  std::string lower = gMsg;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(what);
}

}  // namespace

Outcome RepairInvalidRef(Submission& s) {
  const bool automatic = s.retries < kMaxRetries;  // automatic repairs are bounded
  // The failed response's status: an add or a look-up tried on the way
  // leaves its own status behind, which the generic message must not quote.
  const long failedCode = gRsStatusCode;
  const std::string failedMsg = gRsStatusMsg;
  size_t at;
  // 1. Item.
  if ((at = gMsg.find("QuickBooks Item")) != std::string::npos) {
    const std::string name = NameI(at);
    const bool missing = gRsStatusMsg.find("does not exist") != std::string::npos && gRsStatusCode == 3140;
    gMsg = "Item (" + name + ") in  transaction (" + RefNo() + (missing ? kNotDefined : ") is in error") + "\r\n" +
           gRsStatusMsg + "\r\nrec# " + std::to_string(gRecNo - 1);
    if (missing) ToClipboard(name);
    Ask(name, true);
    if (gMsgAnswer == ans::Yes) return ++s.retries, Outcome::Retry;
    if (gMsgAnswer == ans::Cancel) return StopWith("Operation Stopped (221)");
    return Outcome::Skip;
  }
  // 2. Customer message.
  if ((at = gMsg.find("QuickBooks Customer Message ")) != std::string::npos) {
    const std::string name = NameQ(at, 20);
    gMsg = "Customer message\r\n" + name + "\r\nin  transaction (" + RefNo() + kNotDefined + "\r\n" + gRsStatusMsg;
    ToClipboard(name);
    Ask(name, true);
    if (gMsgAnswer == ans::Cancel) return StopWith("Operation Stopped (221)");
    if (gMsgAnswer != ans::Yes) return Outcome::Skip;
    if (Added(CaptureServices().CustomerMsgAddSub, name)) {
      WriteErr("Customer Msg " + name + " added");
      return ++s.retries, Outcome::Retry;
    }
    gMsg = AddFailed();
    Ask("", false);
    if (gMsgAnswer == ans::Yes) return ++s.retries, Outcome::Retry;
    if (gMsgAnswer == ans::Cancel) return StopWith("Operation aborted (32123)");
    return Outcome::Skip;
  }
  bool goOn = false;
  // 3. Vendor, added at once with "Add Vendor if Error".
  if (automatic && MainChecked("chkAddVendorIfError") &&
      (at = gMsg.find("invalid reference to QuickBooks Vendor")) != std::string::npos) {
    const std::string name = NameV(at);
    if (!name.empty()) {
      if (Added(CaptureServices().VendorAddSubIIFTrns, name)) return Resend(s, "Vendor " + name + " added");
      Outcome o = AfterFailedAdd("Operation aborted (32123B)", goOn);
      if (!goOn) return o;
    }
  }
  // 4. Named entity of the Online Edition.
  size_t len = 32;
  at = FindLower("invalid reference to quickbooks ");
  if (at == std::string::npos) at = FindLower("invalid reference to namelist:"), len = 30;
  if (at != std::string::npos && gQBOE && automatic) {
    std::string t = Trim(From(at, len));
    size_t j = std::string::npos;
    std::string lower = t;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool customerMarker = false;
    if ((j = lower.find(" in entityref")) != std::string::npos) customerMarker = true;
    else if ((j = t.find("in CustomerRef")) != std::string::npos) customerMarker = true;
    else if ((j = t.find("in VendorRef")) == std::string::npos) j = t.find("in PayeeEntityRef");
    const bool vendorText = t.find("in VendorRef") != std::string::npos || t.find("in PayeeEntityRef") != std::string::npos;
    const std::string kind = customerMarker && !vendorText ? "Customer" : "Vendor";
    const std::string name = OrBlank(RemoveQuotes(j == std::string::npos ? t : Trim(t.substr(0, j))));
    if (kind == "Customer" && AddCustomersIfError()) {
      if (Added(CaptureServices().CustomerAddSubIIFTrns, name)) return Resend(s, "Customer " + name + " added");
      Outcome o = AfterFailedAdd("Operation aborted (32123)", goOn);
      if (!goOn) return o;
    } else if (kind == "Vendor" && MainChecked("chkAddVendorIfError")) {
      if (Added(CaptureServices().VendorAddSubIIFTrns, name)) return Resend(s, "Vendor " + name + " added");
      Outcome o = AfterFailedAdd("Operation aborted (32123B)", goOn);
      if (!goOn) return o;
    } else {
      gMsg = kind + " \r\n" + name + "\r\nin  transaction (" + RefNo() + ")  not defined in QB. Hit YES after you add it. \r\n" +
             gRsStatusMsg;
      ToClipboard(name);
      Ask(name, true);
      if (gMsgAnswer == ans::Yes) return Outcome::Retry;
      if (gMsgAnswer == ans::Cancel) return StopWith("Operation Stopped (221)");
      return Outcome::Skip;
    }
  }
  // 5. Customer outside the Online Edition.
  if (!gQBOE && (at = gMsg.find("QuickBooks Customer \"")) != std::string::npos) {
    const std::string name = NameQ(at, 17);
    if (AddCustomersIfError() && automatic) {
      if (Added(CaptureServices().CustomerAddSubIIFTrns, name)) return Resend(s, "Customer " + name + " added");
      if (gMsgAnswer == ans::Cancel) return Outcome::Stop;
      if (gRsStatusCode == kRecordLocked) return LockedOut();
      gMsg = "Add Customer (" + name + ") Function did not work - Hit YES after it is fixed in " + gQBName +
             " or NO to contintue, CANCEL to abort Rec#=" + Rec();
      Ask("", false);
      if (gMsgAnswer == ans::Cancel) return StopWith("Operation aborted (32123)");
      if (gMsgAnswer != ans::Yes) return Outcome::Skip;
    } else {
      gMsg = FixText("Customer (", name, kNotDefined);
      return FixByHand(s, name);
    }
  }
  // 6 and 7. Terms and sales rep: fixed by hand. Missing terms are first
  // added by the list maintenance, as the other missing lists are.
  if (automatic && gMsg.find("reference to QuickBooks Term") != std::string::npos && LastResortAdded())
    return ++s.retries, Outcome::Retry;
  // (terms or sales rep not added: the user is asked)
  for (auto [fragment, lead] : {std::pair{"reference to QuickBooks Term", "Terms ("},
                                std::pair{"invalid reference to QuickBooks Sales Rep", "SalesRep ("}}) {
    if ((at = gMsg.find(fragment)) == std::string::npos) continue;
    const std::string name = NameQ(at, 20);
    gMsg = FixText(lead, name, kNotDefined);
    return FixByHand(s, name);
  }
  // 8 and 9. Ship method and payment method: added with their options.
  struct Dyn {
    const char* fragment;
    const char* lead;
    const char* box;
    const char* added;
    const char* failed;
    bool payment;
  };
  for (const Dyn& d : {Dyn{"reference to QuickBooks Ship", "Ship Method (", "chkDynaAddShipMethod", "Ship Method ",
                           "Add Function for ShipMetod of (", false},
                       Dyn{"reference to QuickBooks Payment", "Payment Method (", "chkDynaAddPaymentMethod",
                           "Payment Method ", "Add Function for PaymentMetod of (", true}}) {
    if ((at = gMsg.find(d.fragment)) == std::string::npos) continue;
    const std::string name = NameQ(at, 20);
    gMsg = FixText(d.lead, name, kNotDefinedAdd);
    if (!MainChecked(d.box) || !automatic) {
      ToClipboard(name);
      Ask(name, true);
      if (gMsgAnswer == ans::Yes) return ++s.retries, Outcome::Retry;
      if (gMsgAnswer == ans::Cancel) StopWith("Operation Stopped (221)");
      return Outcome::Skip;
    }
    const auto& add = d.payment ? Services().PaymentMethodAddSubComHdr : Services().ShipMethodAddSub;
    // Once the list entry exists the block is sent again.
    if (Added(add, name)) return Resend(s, std::string(d.added) + name + " added");
    if (gRsStatusCode == kRecordLocked) return LockedOut();
    gMsg = std::string(d.failed) + name + ") did not work - Hit YES after it is fixed in " + gQBName +
           "manually or NO to contintue, CANCEL to abort ";
    Ask(name, true, "");
    if (gMsgAnswer == ans::Cancel) return StopWith("Operation aborted (32123)");
    return Outcome::Skip;
  }
  // 10. Last resort: the list maintenance adds what the status names.
  bool locked = false;
  if (automatic && LastResortAdded(&locked)) return ++s.retries, Outcome::Retry;
  if (locked) return LockedOut();
  if (!s.sendSet || static_cast<long>(s.sendSet->ToXMLString().size()) <= gEmptyRqLen) return Outcome::Next;
  gRsStatusCode = failedCode;
  gRsStatusMsg = failedMsg;
  const bool arAp = gRsStatusMsg.find("cannot be found") != std::string::npos && gRsStatusCode == 3120;
  gMsg = "Error from QB\r\n" + std::to_string(gRsStatusCode) + " " + gRsStatusMsg + ", rec#=" + Rec() + "\r\n\r\n" +
         (arAp ? "Check that the AR or AP accounts are the same" : "");
  // 11. Payment-method list of the IIF simulation.
  if (gRsStatusCode == 3140 && gRsStatusMsg.find("Invalid reference to PaymentMethodList") != std::string::npos &&
      MainChecked("chkQBIIFSimulation") && automatic) {
    size_t colon = gRsStatusMsg.find(':');
    size_t end = colon == std::string::npos ? colon : gRsStatusMsg.find(" in PaymentMethodRef", colon + 2);
    if (end == std::string::npos) return Outcome::Prompt;
    const std::string name = Trim(gRsStatusMsg.substr(colon + 2, end - colon - 2));
    ++s.retries;
    if (Added(Services().PaymentMethodAddSubComHdr, name)) return Outcome::Retry;
  }
  return Outcome::Prompt;
}

}  // namespace bp
