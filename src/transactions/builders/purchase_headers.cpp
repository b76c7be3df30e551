// Headers of the purchase blocks: bills (BILL, EXPENSE), vendor credits
// (BILL REFUND), item receipts (ITEMRECEIPT) and checks (CHECK, CHEQUE).
// Bill, vendor credit and item receipt write their fields from a table; the
// check has its own steps and reports nothing itself.
#include <span>

#include "iif/colids.h"
#include "iif/dates.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/purchase.h"
#include "transactions/builders/purchase_state.h"
#include "forms/forms.h"

namespace bp {

namespace {

using Obj = qbfc::ObjectPtr;
namespace col = gColIds;

// How a header field takes its TRNS column.
enum class Rule {
  kAsIs,      // the row's text through the TRNS-row setter
  kDueDate,   // trimmed; when not blank, normalised by FixDate and written
  kRefIfAny,  // only when present and not blank (the text gTxnRefNo keeps)
};

struct HeaderField {
  std::string_view member;
  bool fullName;  // a reference: the text goes to its FullName
  int id;
  Rule rule;
  bool mayBeAbsent;  // the add may lack the element (438 passed over too)
};

// The due date is written only when the row has one, so an add without the
// element is reached only by a row that carries a due date.
constexpr HeaderField kBillFields[] = {
    {"TxnDate", false, col::DATE, Rule::kAsIs, false},   {"VendorRef", true, col::NAME, Rule::kAsIs, false},
    {"DueDate", false, col::DUEDATE, Rule::kDueDate, false}, {"TermsRef", true, col::TERMS, Rule::kAsIs, false},
    {"Memo", false, col::MEMO, Rule::kAsIs, false},     {"RefNumber", false, col::DOCNUM, Rule::kRefIfAny, false},
};
constexpr HeaderField kVendorCreditFields[] = {
    {"TxnDate", false, col::DATE, Rule::kAsIs, false},
    {"VendorRef", true, col::NAME, Rule::kAsIs, false},
    {"Memo", false, col::MEMO, Rule::kAsIs, false},
    {"RefNumber", false, col::DOCNUM, Rule::kAsIs, false},
};
// The item receipt has no due date element: a row that carries DUEDATE
// loses only the due date, not the memo and reference after it.
constexpr HeaderField kItemReceiptFields[] = {
    {"TxnDate", false, col::DATE, Rule::kAsIs, false},
    {"VendorRef", true, col::NAME, Rule::kAsIs, false},
    {"DueDate", false, col::DUEDATE, Rule::kDueDate, true},
    {"Memo", false, col::MEMO, Rule::kAsIs, false},
    {"RefNumber", false, col::DOCNUM, Rule::kRefIfAny, false},
};

Obj Target(const Obj& add, const HeaderField& f) {
  return f.fullName ? Field(add, {f.member, "FullName"}) : Field(add, {f.member});
}

void WriteField(const Obj& add, const HeaderField& f) {
  switch (f.rule) {
    case Rule::kAsIs:
      QBSetValCommonTrns(Target(add, f), f.id);
      return;
    case Rule::kDueDate: {
      std::string due = TrnsText(f.id);
      if (due.empty()) return;
      std::string fixed;
      FixDate(fixed, due, TrnsDateForm(f.id));
      QBSetVal(Target(add, f), fixed);
      return;
    }
    case Rule::kRefIfAny:
      if (!gTxnRefNo.empty()) QBSetValCommonTrns(Target(add, f), f.id);
      return;
  }
}

// How one of the table-driven headers starts its add and reports a failure.
struct HeaderKind {
  const char* request;
  TxnAddHandle TxnAddRecord::*member;
  std::span<const HeaderField> fields;
  const char* label;  // "<label> Err=<number> <description>"
  bool withRec;       // CRITICAL with record; otherwise the log line is "CRITICAL" alone
  bool passNoMember;  // 438 is passed over at every step, not only 0x8004030B
};

bool BuildHeader(const HeaderKind& kind) {
  KeepTrnsRefNo();
  return Guarded(
      [&] {
        QBOpen();
        Obj add = BeginTxnAdd(kind.request, gTxnAdd.*kind.member, 0, true);
        for (const HeaderField& f : kind.fields) {
          if (f.mayBeAbsent || kind.passNoMember) Step({kErrNotSupported, kErrNoMember}, [&] { WriteField(add, f); });
          else Step({kErrNotSupported}, [&] { WriteField(add, f); });
        }
        return true;
      },
      [&](long number, const std::string& desc) {
        if (kind.withRec) {
          ReportErr(kind.label, number, desc, ErrReport{.WithRec = true});
        } else {
          gErrNumber = number;
          gErrDesc = desc;
          gMsg = std::string(kind.label) + " Err=" + std::to_string(number) + " " + desc;
          DoErrorsNoReturn(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
        }
        return false;
      });
}

}  // namespace

bool BillAddSubIIF() {
  return BuildHeader({"BillAddRq", &TxnAddRecord::Bill, kBillFields, "Bill Add Sub IIF", true, false});
}

bool VendorCreditAddSubIIF() {
  return BuildHeader(
      {"VendorCreditAddRq", &TxnAddRecord::VendorCredit, kVendorCreditFields, "VendorCredit Add Sub IIF", false,
       true});
}

bool ItemReceiptAddSubIIF() {
  return BuildHeader(
      {"ItemReceiptAddRq", &TxnAddRecord::ItemReceipt, kItemReceiptFields, "ItemReceipt Add Sub IIF", true, false});
}

void CheckAddSubIIF() {
  KeepTrnsRefNo();
  QBOpen();
  Obj add = BeginTxnAdd("CheckAddRq", gTxnAdd.Check, 0, false);
  QBSetValCommonTrns(Field(add, {"TxnDate"}), col::DATE);
  QBSetValCommonTrns(Field(add, {"AccountRef", "FullName"}), col::ACCNT);
  std::string payee = TrnsText(col::NAME);
  QBSetValFN(Field(add, {"PayeeEntityRef"}), payee);
  QBSetValCommonTrns(Field(add, {"RefNumber"}), col::DOCNUM);
  QBSetValCommonTrns(Field(add, {"Memo"}), col::MEMO);
  // A TOPRINT column decides alone, untrimmed: only "Y" in any case prints.
  bool found = false;
  const std::string toPrint = TrnsText(col::TOPRINT, false, &found);
  const bool print = found ? (toPrint == "Y" || toPrint == "y") : frmMain().Check("chkSetToPrint").Checked();
  Field(add, {"IsToBePrinted"})->SetValue(print);
}

}  // namespace bp
