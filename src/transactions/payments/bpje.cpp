// The journal entry of a bill payment: what no bill takes is booked at once
// between the pay-from account and the payables account, on a request set of
// its own (the block's bill payment and the queued list adds stay as they
// are), and taken back when the block's payment is not sent.
#include <string>

#include "iif/colids.h"
#include "iif/dates.h"
#include "iif/values.h"
#include "qb/lists/common.h"
#include "qb/lists/state.h"
#include "qb/session/sender.h"
#include "qb/session/sender_rules.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/purchase_state.h"
#include "transactions/payments/billpay.h"
#include "transactions/payments/billpay_state.h"
#include "vb/vb.h"

namespace bp {

namespace {

using Obj = qbfc::ObjectPtr;

qbfc::RequestSetPtr gRqBillPmtJE;  // the entry's own request set
qbfc::RequestSetPtr gRqBillPmtJEDel;

qbfc::RequestSetPtr OwnSet(qbfc::RequestSetPtr& set) {
  QBOpen();
  if (!gRqTxn) throw VbError(err::kObjectDoesntSupport, "The session is not open");
  if (!set || set->QBXMLMajor() != gRqTxn->QBXMLMajor() || set->QBXMLMinor() != gRqTxn->QBXMLMinor() ||
      set->Country() != gRqTxn->Country())
    set = NewSetLike(gRqTxn);
  set->ClearRequests();
  set->Attributes().OnError = 0;
  return set;
}

// One debit (amount 0 or more) or credit line.
void AppendLine(const Obj& entry, double amount, const std::string& account, const std::string& memo,
                const std::string& name, const std::string& cls) {
  Obj line = Field(Field(entry, {"ORJournalLineList"})->Append(), {amount >= 0 ? "JournalDebitLine" : "JournalCreditLine"});
  QBSetVal(Field(line, {"AccountRef", "FullName"}), account);
  QBSetVal(Field(line, {"Amount"}), Format(amount >= 0 ? amount : -amount, "0.00"));
  Step([&] { QBSetVal(Field(line, {"Memo"}), memo); });
  std::string entity = name;
  Step([&] { QBSetValFN(Field(line, {"EntityRef"}), entity); });
  std::string c = cls;
  Step([&] { QBSetValFN(Field(line, {"ClassRef"}), c); });
}

// The entry's two lines: a debit (the row's name) and the balancing credit
// (the payee), the other way round for a negative amount. A line that cannot
// be written is reported as the line's own failure.
bool AddLines(const Obj& entry, double value, const std::string& account1, const std::string& account2,
              const std::string& memo, const std::string& name, const std::string& lineName, const std::string& cls) {
  try {
    AppendLine(entry, value, account1, memo, value >= 0 ? lineName : name, cls);
    AppendLine(entry, -value, account2, memo, value >= 0 ? name : lineName, cls);
    return true;
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Journal Entry Line Add Sub err=" + std::to_string(e.Number()) + " " + e.Description() + "\r\n" + gTrace;
    DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

// The TxnID of the entry the response set added ("" when none).
std::string AddedTxnID(const qbfc::ResponseSetPtr& rs) {
  if (!rs || !rs->ResponseList() || rs->ResponseList()->Count() == 0) return "";
  const qbfc::ResponsePtr r = rs->ResponseList()->GetAt(0);
  if (ResponseFailed(r->StatusSeverity())) return "";
  const qbfc::RetPtr ret = r->Detail();
  std::string id;
  if (ret) GetQBValue(ret->Member("TxnID"), id);
  return id;
}

}  // namespace

bool BillPmtJEAddSub(const std::string& name, const std::string& refNo, const std::string& amount,
                     const std::string& account1, const std::string& account2, const std::string& date,
                     const std::string& memo, const std::string& cls, std::string& txnID, DateForm dateForm) {
  std::string text = amount;
  const double value = Round(FixAmtVal(text), 2);
  if (ToCents(value) == 0) return true;  // nothing to book
  // A line on a receivables or payables account needs a name: the row's,
  // else the payee.
  std::string rowName = RowText(gColIds::NAME);
  const std::string lineName = rowName.empty() ? name : rowName;
  try {
    qbfc::RequestSetPtr set = OwnSet(gRqBillPmtJE);
    Obj entry = set->AppendJournalEntryAddRq();
    Step([&] {
      std::string d = date, fixed;
      FixDate(fixed, d, dateForm);
      QBSetVal(Field(entry, {"TxnDate"}), fixed.empty() ? date : fixed);
    });
    Step([&] { QBSetVal(Field(entry, {"RefNumber"}), refNo); });
    Step([&] { QBSetVal(Field(entry, {"Memo"}), memo); });  // only some editions keep a header memo
    if (!AddLines(entry, value, account1, account2, memo, name, lineName, cls)) return false;
    qbfc::ResponseSetPtr rs;
    if (!QBDoRequest("JE ADD", set, &rs, false, true, true)) return false;
    txnID = AddedTxnID(rs);
    if (txnID.empty()) return false;
    gBillPmtJEs.push_back(txnID);
    return true;
  } catch (const VbError& e) {
    ReportErr("Jounral Entry Add Sub IIF", e, ErrReport{.WithRec = true, .Join = " err="});
    return false;
  }
}

bool BillPmtJEDelete(const std::string& txnID) {
  long status = -1;
  std::string message;
  try {
    qbfc::RequestSetPtr set = OwnSet(gRqBillPmtJEDel);
    Obj del = set->AppendTxnDelRq();
    del->Member("TxnDelType")->SetValue(qbfc::Value("JournalEntry"));
    del->Member("TxnID")->SetValue(qbfc::Value(txnID));
    FnDebug("Bill Pmt JE Del RequestXML " + set->ToXMLString());
    qbfc::ResponseSetPtr rs = SendThroughManager(set);
    if (rs && rs->ResponseList() && rs->ResponseList()->Count() > 0) {
      status = rs->ResponseList()->GetAt(0)->StatusCode();
      message = rs->ResponseList()->GetAt(0)->StatusMessage();
    }
  } catch (const VbError& e) {
    message = std::to_string(e.Number()) + " " + e.Description();
  }
  if (status == 0) return true;
  gMsg = "Journal entry " + txnID + " booked for the bill payment could not be deleted: " + message;
  DoErrorsNoReturn(gMsg, "WARNING\t" + std::to_string(gRecNo) + "\t" + txnID + "\t" + gMsg, kPromptContinue,
                   mb::YesNo, ans::No);
  return false;
}

}  // namespace bp
