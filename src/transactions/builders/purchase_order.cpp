// Purchase orders (PURCHORD blocks): the header from the saved TRNS row with
// its print and e-mail flags and both addresses, one line per SPL row.
#include "iif/colids.h"
#include "qb/lists/items.h"
#include "qb/lists/state.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "transactions/builders/builders.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/purchase.h"
#include "transactions/builders/purchase_state.h"
#include "forms/forms.h"
#include "vb/vb.h"

namespace bp {

namespace {

using Obj = qbfc::ObjectPtr;
namespace col = gColIds;

// Shown when the purchase-order header fails; it goes with a Yes/No/Cancel prompt, so Cancel is a
// third answer besides going on or ending.
const char* const kStopPrompt = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

// Only kErrNotSupported is passed over here; any other error raised inside f leaves the step and
// reaches the routine's Guarded handler, which stops the remaining fields.
template <class F>
void PoStep(F&& f) {
  Step({kErrNotSupported}, std::forward<F>(f));
}

// Writes one TRNS-row column to the element at path through the shared TRNS setter.
void Trns(const Obj& add, std::initializer_list<std::string_view> path, int id) {
  QBSetValCommonTrns(Field(add, path), id);
}

// TOPRINT trimmed and upper-cased decides when it holds something; a blank
// or missing column follows "Set to Print".
bool PrintFlag(bool setToPrint) {
  // Trimmed and upper-cased first, so " y " gives "Y" and prints; "N" or any other text gives
  // false, and a blank cell gives "" and falls back to setToPrint.
  const std::string v = str::Upper(TrnsText(col::TOPRINT));
  return v.empty() ? setToPrint : v == "Y";
}

// A ToSend column decides alone, untrimmed and case-sensitive.
bool EmailFlag() {
  bool found = false;
  // Read untrimmed, so a present "y" or " Y" gives false; only a missing column falls back to the
  // "Set to Email" checkbox.
  const std::string v = TrnsText(col::ToSend, false, &found);
  return found ? v == "Y" : frmMain().Check("chkSetToEmail").Checked();
}

}  // namespace

bool PurchaseOrderAddSubIIF() {
  // The checkbox is read once, before the add starts, and passed to PrintFlag for the blank-column
  // case.
  const bool setToPrint = frmMain().Check("chkSetToPrint").Checked();
  // Runs outside Guarded, so gTxnRefNo holds this block's DOCNUM even when QBOpen or the add
  // fails.
  KeepTrnsRefNo();
  return Guarded(
      [&] {
        QBOpen();
        // The add is kept in gTxnAdd.PurchaseOrder; PurchaseOrderLineAddSubIIF refuses lines while
        // that handle is not live.
        Obj add = BeginTxnAdd("PurchaseOrderAddRq", gTxnAdd.PurchaseOrder, 0, true);
        PoStep([&] { Trns(add, {"TxnDate"}, col::DATE); });
        PoStep([&] { Trns(add, {"VendorRef", "FullName"}, col::NAME); });
        PoStep([&] { Trns(add, {"Memo"}, col::MEMO); });
        PoStep([&] { Trns(add, {"ClassRef", "FullName"}, col::CLASS); });
        PoStep([&] { Trns(add, {"RefNumber"}, col::DOCNUM); });
        PoStep([&] {
          // FOB is written only when gQBOE is false.
          if (!gQBOE) Trns(add, {"FOB"}, col::FOB);
        });
        PoStep([&] { Field(add, {"IsToBePrinted"})->SetValue(PrintFlag(setToPrint)); });
        PoStep([&] { Field(add, {"IsToBeEmailed"})->SetValue(EmailFlag()); });
        PoStep([&] {
          TrnsShipAddr(Field(add, {"VendorAddress"}), col::ADDR1, col::ADDR2, col::ADDR3, col::ADDR4, col::ADDR5);
        });
        PoStep([&] { Trns(add, {"TermsRef", "FullName"}, col::TERMS); });
        PoStep([&] { Trns(add, {"ShipMethodRef", "FullName"}, col::SHIPVIA); });
        PoStep([&] {
          TrnsShipAddr(Field(add, {"ShipAddress"}), col::SADDR1, col::SADDR2, col::SADDR3, col::SADDR4, col::SADDR5);
        });
        return true;
      },
      [](long number, const std::string& desc) {
        gErrNumber = number;
        gErrDesc = desc;
        gMsg = "Purchase Order Add Sub IIF err=" + std::to_string(number) + " " + desc;
        // The End variant with YES/NO/CANCEL, matching kStopPrompt; the handler still returns
        // false whatever is answered.
        DoErrorsNoReturnEnd(gMsg, "ERROR\t" + gMsg, kStopPrompt, mb::YesNoCancel, ans::No);
        return false;
      });
}

bool PurchaseOrderLineAddSubIIF() {
  // The missing-header case is handled before Guarded, so anything NoHeaderForLine raises is not
  // caught by this routine's handler.
  if (!gTxnAdd.PurchaseOrder.Live()) return NoHeaderForLine("PurchaseOrder");
  return Guarded(
      [] {
        Obj line = Field(gTxnAdd.PurchaseOrder.Get(), {"ORPurchaseOrderLineAddList"})->Append()->Member(
            "PurchaseOrderLineAdd");
        // The new line is also kept in gTxnAdd.PurchaseOrderLine, replacing the previous row's
        // line.
        gTxnAdd.PurchaseOrderLine = line;
        // Called outside any PoStep, so a failure here skips every field of the line and goes to
        // the handler; n then gates the quantity.
        const int n = CheckRegItem(gSPLItem);
        PoStep([&] { QBSetVal(Field(line, {"ItemRef", "FullName"}), gSPLItem); });
        PoStep([&] { QBSetValCommonLine(Field(line, {"CustomerRef", "FullName"}), col::CUSTOMER); });
        // A job named on the line (NAME other than the vendor's) is its customer.
        PoStep([&] {
          // Runs after the CUSTOMER step, so a differing NAME wins: with TRNS NAME "V" and row
          // NAME "V:J", CustomerRef becomes "V:J" over CUSTOMER; a NAME equal to the vendor's
          // leaves CUSTOMER's value.
          const std::string name = RowText(col::NAME);
          if (!name.empty() && name != TrnsText(col::NAME))
            QBSetValCommonLine(Field(line, {"CustomerRef", "FullName"}), col::NAME);
        });
        PoStep([&] { QBSetValCommonLine(Field(line, {"Desc"}), col::MEMO); });
        PoStep([&] {
          // Quantity is written for any nonzero n, negative included; zero leaves it unset.
          if (n != 0) QBSetValCommonLine(Field(line, {"Quantity"}), col::QNTY);
        });
        PoStep([&] { QBSetValCommonLine(Field(line, {"ClassRef", "FullName"}), col::CLASS); });
        PoStep([&] { QBSetValCommonLine(Field(line, {"ServiceDate"}), col::ServiceDate); });
        PoStep([&] { QBSetValCommonLine(Field(line, {"Rate"}), col::PRICE, false, false, nullptr, nullptr, true); });
        PoStep([&] {
          QBSetValCommonLine(Field(line, {"Amount"}), col::AMOUNT, false, false, nullptr, nullptr, false, true);
        });
        return true;
      },
      [](long number, const std::string& desc) {
        gErrNumber = number;
        gErrDesc = desc;
        gMsg = "PurchaseOrder(2) Line Add Sub IIF err=" + std::to_string(number) + " " + desc + ", Rec#=" +
               std::to_string(gRecNo);
        FnDebug(gMsg);
        // Record-aware CRITICAL report, also written to the debug log just before.
        DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
        return false;
      });
}

}  // namespace bp
