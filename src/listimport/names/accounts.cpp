// The account import of ACCNT rows: parent levels first, one account add,
// and the replace of an account whose name is in use.
#include <array>

#include "iif/colids.h"
#include "iif/values.h"
#include "iif/record.h"
#include "listimport/names/common.h"
#include "listimport/names/names.h"
#include "listimport/names/state.h"
#include "platform/qbfc/errors.h"
#include "qb/lists/accounts.h"
#include "qb/lists/common.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/results_methods.h"

namespace bp {

namespace {

const std::string kStop = kPromptStopImport;

// IIF account type keywords in the order of the host's account types.
constexpr std::array<const char*, 16> kAccountTypes = {
    "AP",  "AR",     "BANK",       "COGS",   "CCARD",   "EQUITY", "EXP",   "FIXASSET",
    "INC", "LTLIAB", "NONPOSTING", "OASSET", "OCASSET", "OCLIAB", "EXEXP", "EXINC"};
// Index of "BANK" in kAccountTypes; the type an unknown keyword falls back to when the user
// answers Yes or No.
constexpr int kBank = 2;

// Gives the keyword's position in kAccountTypes, which is the host's type number: "EXP" gives 6,
// "INC" gives 8. The match is exact and case-sensitive, so "bank" gives -1.
int AccountTypeOf(const std::string& keyword) {
  for (std::size_t i = 0; i < kAccountTypes.size(); ++i)
    if (keyword == kAccountTypes[i]) return static_cast<int>(i);
  return -1;
}

// Reads gRecNo and the last response's status through StatusText, so call it only after a send has
// taken its status.
std::string AccountMsg(const std::string& name) {
  return "Account=" + name + ", record # = " + std::to_string(gRecNo) + "\r\n" + names::StatusText();
}

// The Online Edition's lost connection ("QBXMLRoot: unexpected"): the
// session is closed and opened again before the request is sent once more.
bool Reconnectable(const VbError& e) {
  // All three tests must hold, so outside the Online Edition every error reaches the caller at
  // once.
  return gQBOE && e.Number() == qbfc::err::kOnlineConnectionLost &&
         e.Description().find("QBXMLRoot: unexpected") != std::string::npos;
}

// build() fills the request; False (a field could not be set, or Cancel)
// keeps it from being sent and gives built False.
qbfc::ResponseSetPtr SendReconnecting(const std::function<bool()>& build, bool& built) {
  // Builds and sends the set, trying again only on the Online Edition's lost connection. After a
  // reconnect the whole request is built again, because NewRequest clears the set. On send number
  // kNamesMaxSends, or when the session cannot be opened again, the connection error itself is
  // rethrown.
  for (int send = 1;; ++send) {
    built = build();
    if (!built) return nullptr;
    try {
      return names::SendSet(gRqItems);
    } catch (const VbError& e) {
      if (!Reconnectable(e) || send >= kNamesMaxSends) throw;
      FnDebug("Account request sent again after the connection was lost, send " + std::to_string(send + 1));
      QBClose();
      if (!QBOpen()) throw;
    }
  }
}

// A refused add or modify: counted as not modified, logged, asked.
void ReportRefused(const std::string& msg, const std::string& severity, const qbfc::ResponseSetPtr& rs,
                   const std::string& cancelCode) {
  ++gRunCounts[5];
  names::LogExchange(msg, rs, gRqItems);
  // The cancelCode reaches the status line only when the user answers Cancel, which also sets the
  // stop flag.
  names::Ask(msg, severity + "\t\t" + msg, kStop, mb::YesNoCancel, cancelCode);
}

struct Levels {
  std::string own, parent;
};
// "Assets:Bank:Checking" gives own "Checking" and parent "Assets:Bank". Only the own level after
// the last ":" is trimmed; a name without ":" is kept whole and untrimmed, with no parent.
Levels LevelsOf(const std::string& fullName) {
  const names::NameParts p = names::SplitName(fullName);
  if (p.parent.empty()) return {fullName, ""};
  return {Trim(p.leaf), p.parent};
}

void SetNameAndParent(const qbfc::ObjectPtr& rq, const Levels& lv) {
  QBSetVal(rq->Member("Name"), lv.own);
  // A top-level account gets no ParentRef at all.
  if (!lv.parent.empty()) QBSetVal(rq->Member("ParentRef")->FullName(), lv.parent);
}

// kNotFound sends the caller back to its generic refusal report; kModRefused means the modify
// already reported its own refusal.
enum class Replace { kReplaced, kModRefused, kNotFound };

// Replaces the account whose name is in use, found by its full name (the own
// level alone may name an account under another parent).
Replace ReplaceAccount(const ColMap& map, const Record& row, const std::string& fullName, const std::string& type,
                       const std::string& num) {
  // AccountQuerySub leaves the found record in gAccounts.Cur; a false result or no record there
  // means there is nothing to replace.
  if (!AccountQuerySub(fullName) || !gAccounts.Cur) return Replace::kNotFound;
  const std::string listID = TextAt(gAccounts.Cur, {"ListID"});
  const std::string editSeq = TextAt(gAccounts.Cur, {"EditSequence"});
  // A modify cannot be built without both the ListID and the EditSequence.
  if (listID.empty() || editSeq.empty()) return Replace::kNotFound;
  return AccountModSubIIF(listID, editSeq, map, fullName, type, num, row) ? Replace::kReplaced : Replace::kModRefused;
}

}  // namespace

// Fills the fields an add and a modify share. It returns False when the user answers Cancel or
// when an error escapes a step; then the caller does not send the request.
bool DoAccountCommonIIF(const qbfc::ObjectPtr& request, const ColMap& map, const std::string& accntType,
                        const std::string& accntNum, const Record& row) {
  try {
    int type = AccountTypeOf(accntType);
    // An unknown keyword asks the user. Cancel stops the import; Yes or No goes on with BANK.
    if (type < 0) {
      const std::string msg = "Unknown Accnt Type " + accntType + " using BANK Rec=" + std::to_string(gRowNo);
      names::Ask(msg, "WARNING\t\t" + msg, kStop, mb::YesNoCancel);
      if (gMsgAnswer == ans::Cancel) return false;
      type = kBank;
    }
    // The Online Edition never gets IsActive. Only "Y" or "y" hides the account; any other
    // non-blank HIDDEN value makes it active.
    if (!gQBOE) {
      const std::string hidden = names::Field(map, row, gColIds::HIDDEN);
      if (!hidden.empty()) names::Step([&] { request->Member("IsActive")->SetValue(!(hidden == "Y" || hidden == "y")); });
    }
    // Only an add sets the type, so a replace never changes an existing account's type.
    if (!names::IsModRequest(request)) request->Member("AccountType")->SetValue(type);
    // A number passed by the caller wins. Without one, ACCNUM is read untrimmed.
    const std::string number = accntNum.empty() ? names::Field(map, row, gColIds::ACCNUM, nullptr, false) : accntNum;
    names::Step([&] { QBSetVal(request->Member("AccountNumber"), number); });
    if (names::HasColumn(map, row, gColIds::BANKNUM))
      names::Step([&] { QBSetValFlds(request->Member("BankNumber"), map[gColIds::BANKNUM], false, &row); });
    if (names::HasColumn(map, row, gColIds::DESC))
      names::Step([&] { QBSetValFlds(request->Member("Desc"), map[gColIds::DESC], false, &row); });
    // Opening balances are written for people ("9,600.25", "(35.00)"): the
    // amount clean-up gives the number the host reads.
    std::string balance = names::Field(map, row, gColIds::OBAMOUNT);
    // A spreadsheet's quotes around a formatted amount are no part of it.
    if (balance.size() >= 2 && balance.front() == '"' && balance.back() == '"')
      balance = Trim(balance.substr(1, balance.size() - 2));
    if (!balance.empty()) {
      bool numeric = false;
      // Only a value FixAmtVal finds numeric is written. For example, "\"(35.00)\"" first loses
      // its quotes and is then checked as "(35.00)".
      FixAmtVal(balance, &numeric);
      if (numeric) {
        names::Step([&] { QBSetVal(request->Member("OpenBalance"), FixAmt(balance)); });
      } else {
        const std::string rec = std::to_string(gRecNo);
        const std::string msg = "Account " + gListName + ": opening balance OBAMOUNT " + balance +
                                " is not a number, the account is imported without it, rec#=" + rec;
        names::Ask(msg, "WARNING\t" + rec + "\t" + gListName + "\t" + msg, kStop, mb::YesNoCancel);
        if (gMsgAnswer == ans::Cancel) return false;
      }
    }
    // A Cancel answered in any earlier step gives False here and sets the stop flag.
    return !names::CancelAnswered();
  } catch (const VbError& e) {
    gMsg = "Do Account Common iif err=" + std::to_string(e.Number()) + " " + e.Description();
    names::Ask(gMsg, "CRITICAL\t" + gMsg, kStop, mb::YesNoCancel);
    return false;
  }
}

// Adds one account, adding any missing parent levels first through recursion. For "A:B:C" with
// neither parent on file, "A" is added first, then "A:B", then "A:B:C".
bool AccountAddSubIIF(const ColMap& map, const std::string& name, const std::string& accntType,
                      const std::string& accntNum, const Record& row) {
  names::Entry entry;
  gRoutineLabel = "account add sub iif";
  FnDebug("account add sub iif " + name);
  // A recursive call passes the parent path as the name; only the outermost call reads NAME.
  const std::string fullName = name.empty() ? names::Field(map, row, gColIds::NAME) : name;
  try {
    if (!QBOpen()) return entry.Done(false);
    gListName = fullName;
    if (fullName.empty()) {
      const std::string msg = "Account record has no NAME, not imported rec#=" + std::to_string(gRecNo);
      names::Ask(msg, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + msg, kStop, mb::YesNoCancel, "Operation Aborted (AASI23)");
      return entry.Done(false);
    }
    if (names::BadName("Account", fullName)) return entry.Done(false);
    const Levels lv = LevelsOf(fullName);
    // The parent's result is not checked: a failed parent add still lets the child be tried,
    // unless the user asked to stop. The parent gets the same type and no account number.
    if (!lv.parent.empty() && names::MainBox("chkAddParents", true) && !AccountQuerySub(lv.parent)) {
      AccountAddSubIIF(map, lv.parent, accntType, "", row);
      if (gNamesStop) return entry.Done(false);
    }
    // The recursion overwrote gListName, so it is set again to this level for the messages that
    // follow.
    gListName = lv.own;
    // A field that could not be set keeps the account from being sent.
    bool built = false;
    qbfc::ResponseSetPtr rs = SendReconnecting(
        [&] {
          qbfc::ObjectPtr rq = names::NewRequest(gRqItems, "AccountAddRq")->Member("AccountAdd");
          SetNameAndParent(rq, lv);
          return !names::CancelAnswered() && DoAccountCommonIIF(rq, map, accntType, accntNum, row);
        },
        built);
    if (!built) return entry.Done(false);
    gRsItems = rs;
    // With no first response to read, the add counts as done, with no result row.
    if (!gRs) return entry.Done(true);
    const std::string msg = AccountMsg(fullName);
    // 0 and 530 are success: the returned record joins gAccounts.Coll and gets an "Account Added"
    // result row.
    if (gRsStatusCode == 0 || gRsStatusCode == 530) {
      if (qbfc::ObjectPtr ret = names::FirstRecord(rs)) {
        gAccounts.Coll.push_back(ret);
        ReportResult(frmImportResultsMethods().DoViewAddOther, "OK", TextAt(ret, {"FullName"}), "", "", "",
                     "Account Added", "LISTID=\t" + TextAt(ret, {"ListID"}));
      }
      return entry.Done(true);
    }
    // These checks run in order. The first Online message (note its double space) is only logged;
    // the second is reported as INFO; "already in use." tries a replace. Anything else ends in the
    // WARNING below.
    if (gRsStatusCode == 3100 || gRsStatusCode == 3180) {
      if (gQBOE && gRsStatusMsg.find("Another account is already using this  name") != std::string::npos &&
          gRsStatusCode == 3100) {
        ++gRunCounts[5];
        FnDebug(msg);
        WriteErr("WARNING\t" + std::to_string(gRecNo) + "\t" + fullName + "\t" + msg);
        return entry.Done(false);
      }
      if (gQBOE && gRsStatusMsg.find("already using this name.") != std::string::npos) {
        ReportRefused("QBOE does not support changing of accounts \r\n\r\n" + msg, "INFO", rs, "Operation Aborted (AASI20)");
        return entry.Done(false);
      }
      if (gRsStatusMsg.find("already in use.") != std::string::npos) {
        const Replace r = ReplaceAccount(map, row, fullName, accntType, accntNum);
        // A replace that found the account gives the modify's result. Only kNotFound falls through
        // to the WARNING.
        if (r != Replace::kNotFound) return entry.Done(r == Replace::kReplaced);
      }
      ReportRefused(msg, "WARNING", rs, "Operation Aborted (AASI20)");
      return entry.Done(false);
    }
    ReportRefused(msg, "ERROR", rs, "Operation Aborted (AASI23)");
    return entry.Done(false);
  } catch (const VbError& e) {
    gMsg = "Account add sub iif err=" + std::to_string(e.Number()) + " " + e.Description();
    // The question here has no Cancel button, so a failed add alone never sets the stop flag.
    names::Ask(gMsg, "CRITICAL\t" + gMsg, kPromptContinue, mb::YesNo);
    return entry.Done(false);
  }
}

// Replaces an existing account's name, parent and shared fields, identified by listID and editSeq.
// Its AccountType is never sent.
bool AccountModSubIIF(const std::string& listID, const std::string& editSeq, const ColMap& map,
                      const std::string& name, const std::string& accntType, const std::string& accntNum,
                      const Record& row) {
  names::Entry entry;
  gRoutineLabel = "account Mod sub iif";
  FnDebug("account Mod sub iif " + name);
  const std::string fullName = name.empty() ? names::Field(map, row, gColIds::NAME) : name;
  try {
    if (!QBOpen()) return entry.Done(false);
    const Levels lv = LevelsOf(fullName);
    gListName = lv.own;
    bool built = false;
    qbfc::ResponseSetPtr rs = SendReconnecting(
        [&] {
          qbfc::ObjectPtr rq = names::NewRequest(gRqItems, "AccountModRq")->Member("AccountMod");
          rq->Member("ListID")->SetValue(listID);
          rq->Member("EditSequence")->SetValue(editSeq);
          SetNameAndParent(rq, lv);
          return !names::CancelAnswered() && DoAccountCommonIIF(rq, map, accntType, accntNum, row);
        },
        built);
    if (!built) return entry.Done(false);
    gRsItems = rs;
    bool ok = true;
    // Every response is examined, not just the first. Each one's status goes into the globals, so
    // AccountMsg describes that response.
    for (int i = 0; rs && i < rs->ResponseList()->Count(); ++i) {
      qbfc::ResponsePtr r = rs->ResponseList()->GetAt(i);
      gRs = r;
      gRsStatusCode = r->StatusCode();
      gRsStatusMsg = r->StatusMessage();
      gRsSeverity = r->StatusSeverity();
      const std::string msg = AccountMsg(fullName);
      if (gRsStatusCode == 0 || gRsStatusCode == 530) {
        if (qbfc::ObjectPtr ret = r->Detail()) gAccounts.Coll.push_back(ret);
        continue;
      }
      // One refusal makes the result False, but the later responses are still reported.
      ok = false;
      if (gRsStatusCode == 3100 && gQBOE && gRsStatusMsg.find("already using this name.") != std::string::npos)
        ReportRefused("QBOE does not support changing of accounts \r\n\r\n" + msg, "INFO", rs, "Operation Aborted (AASI20)");
      else if (gRsStatusCode == 3100)
        ReportRefused(msg, "WARNING", rs, "Operation Aborted (AASI20)");
      else if (gRsStatusCode == 3180)
        ReportRefused(msg, "WARNING", rs, "Operation Aborted (AASI21)");
      else
        ReportRefused(msg, "ERROR", rs, "Operation Aborted (AASI23)");
      // A Cancel answered in ReportRefused stops the reporting of the remaining responses.
      if (gNamesStop) break;
    }
    return entry.Done(ok);
  } catch (const VbError& e) {
    gMsg = "Account Mod sub iif err=" + std::to_string(e.Number()) + " " + e.Description();
    names::Ask(gMsg, "CRITICAL\t" + gMsg, kPromptContinue, mb::YesNo);
    return entry.Done(false);
  }
}

}  // namespace bp
