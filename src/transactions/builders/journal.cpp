// General journal entries (GENERAL JOURNAL blocks): the header writes the
// date and reference number and makes the TRNS row the first line; every
// line is a debit (amount 0 or more) or a credit (below 0, sent positive).
#include "iif/colids.h"
#include "iif/dates.h"
#include "iif/values.h"
#include "qb/lists/state.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/journal.h"
#include "transactions/builders/purchase_state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

using Obj = qbfc::ObjectPtr;
namespace col = gColIds;

const char* const kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

template <class F>
void JeStep(F&& f) {
  Step({kErrNotSupported}, std::forward<F>(f));
}

bool InNames(const std::vector<std::string>& names, int count, const std::string& account) {
  for (int i = 0; i < count && i < static_cast<int>(names.size()); ++i)
    if (str::Upper(names[static_cast<std::size_t>(i)]) == account) return true;
  return false;
}

// A line on a receivables or payables account without a name takes the
// default customer or vendor of the settings window, with an INFO message.
void DefaultLineName(const std::string& account, std::string& name) {
  if (account.empty() || !name.empty()) return;
  const std::string customer = frmSettings().Text("txtCustomerIfNeeded").Text();
  const std::string vendor = frmSettings().Text("txtVendorIfNeeded").Text();
  if (customer.empty() || vendor.empty()) return;
  std::string msg;
  if (InNames(gAccounts.ARNames, gAccounts.ARCount, account)) {
    name = customer;
    msg = "JE AR name missing using " + account;
  } else if (InNames(gAccounts.APNames, gAccounts.APCount, account)) {
    name = vendor;
    msg = "JE AP name missing using " + account;
  } else {
    return;
  }
  std::string fields;
  for (std::size_t i = 0; i < gRecFields.size(); ++i) fields += (i ? "\t" : "") + gRecFields[i];
  gMsg = msg;
  DoErrorsNoReturn(gMsg, "INFO\t" + std::to_string(gRecNo) + "\t" + msg + "\r\n" + fields, kPromptContinue,
                   mb::YesNo, ans::No);
}

// The class of a line: the main window's class when forced or when the row
// has none, else the row's.
std::string LineClass() {
  const std::string fileClass = RowText(col::CLASS);
  const std::string defClass = frmMain().Combo("cboClassTrns").Text();
  if (defClass.empty()) return fileClass;
  if (frmMain().Check("chkClassForced").Checked() || fileClass.empty()) return defClass;
  return fileClass;
}

}  // namespace

bool JournalEntryAddSubIIF() {
  KeepTrnsRefNo();
  return Guarded(
      [] {
        QBOpen();
        Obj add = BeginTxnAdd("JournalEntryAddRq", gTxnAdd.JournalEntry, 0, false);
        JeStep([&] {
          std::string date = TrnsText(col::DATE);
          std::string fixed;
          FixDate(fixed, date, TrnsDateForm(col::DATE));
          if (!fixed.empty()) QBSetVal(Field(add, {"TxnDate"}), fixed);
        });
        JeStep([&] { QBSetValCommonTrns(Field(add, {"RefNumber"}), col::DOCNUM); });
        JournalEntryLineAddSubIIF();  // the TRNS row is the entry's first line
        return true;
      },
      [](long number, const std::string& desc) {
        gErrNumber = number;
        gErrDesc = desc;
        gMsg = "An internal error has prevented this JOURNAL from being created row=" + std::to_string(gRowNo) +
               " Jounral Entry Add Sub IIF err=" + std::to_string(number) + " " + desc;
        DoErrorsNoReturnEnd(gMsg, "CRITICAL\t" + gMsg, kStopPrompt, mb::YesNoCancel, ans::No);
        return false;
      });
}

bool JournalEntryLineAddSubIIF() {
  return Guarded(
      [] {
        const std::string account = str::Upper(RowText(col::ACCNT));
        std::string name = RowText(col::NAME);
        DefaultLineName(account, name);
        if (!gTxnAdd.JournalEntry.Live())
          qbfc::err::Raise(91, "Object variable or With block variable not set (no journal entry in this block)");
        Obj entry = Field(gTxnAdd.JournalEntry.Get(), {"ORJournalLineList"})->Append();
        gTxnAdd.JournalLineEntry = entry;
        std::string amountText = RowText(col::AMOUNT);
        // Rounded to cents by the rule the TRNS row's amount was rounded by
        // (half to even, the same for a debit and a credit), so an entry
        // that balances in the file balances as sent.
        const double amount = Round(FixAmtVal(amountText), 2);
        const bool debit = amount >= 0;
        Obj line = Field(entry, {debit ? "JournalDebitLine" : "JournalCreditLine"});
        JeStep([&] {
          if (debit) QBSetValCommonLine(Field(line, {"AccountRef", "FullName"}), col::ACCNT);
          else QBSetVal(Field(line, {"AccountRef", "FullName"}), account);
        });
        JeStep([&] { QBSetVal(Field(line, {"Amount"}), Format(debit ? amount : -amount, "0.00")); });
        JeStep([&] { QBSetValCommonLine(Field(line, {"Memo"}), col::MEMO); });
        JeStep([&] { QBSetValFN(Field(line, {"EntityRef"}), name); });
        JeStep([&] {
          std::string cls = LineClass();
          QBSetValFN(Field(line, {"ClassRef"}), cls);
        });
        return true;
      },
      [](long number, const std::string& desc) {
        gErrNumber = number;
        gErrDesc = desc;
        gMsg = "Journal Entry Line Add Sub IIF err=" + std::to_string(number) + " " + desc + "\r\n" + gTrace;
        DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
        return false;
      });
}

}  // namespace bp
