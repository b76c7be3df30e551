// Entry points of the purchase and other builders not written yet.
#include "transactions/builders/ccard.h"
#include "transactions/builders/cleared.h"
#include "transactions/builders/deposit.h"
#include "transactions/builders/journal.h"
#include "transactions/builders/purchase.h"
#include "transactions/builders/timeact.h"

namespace bp {

// Each header builder here returns false without reporting anything or setting gMsgAnswer;
// CheckAddSubIIF does nothing and raises nothing.
bool BillAddSubIIF() { return false; }
bool VendorCreditAddSubIIF() { return false; }
bool ItemReceiptAddSubIIF() { return false; }
void CheckAddSubIIF() {}
bool PurchaseOrderAddSubIIF() { return false; }
// Each line builder and DoCommonPurchaseLineAdd returns false without reading the row or checking
// any add handle.
bool BillLineAddSubIIF() { return false; }
bool VendorCreditLineAddSubIIF() { return false; }
bool ItemReceiptLineAddSubIIF() { return false; }
bool CheckLineAddSubIIF() { return false; }
bool PurchaseOrderLineAddSubIIF() { return false; }
bool DoCommonPurchaseLineAdd(const qbfc::ObjectPtr&) { return false; }
// Journal, deposit, card-charge and cleared-status entry points likewise return false and build
// nothing.
bool JournalEntryAddSubIIF() { return false; }
bool JournalEntryLineAddSubIIF() { return false; }
bool DepositAddSubIIF() { return false; }
bool DepositLineAddSubIIF() { return false; }
bool CreditCardAddSubIIF() { return false; }
bool CreditCardLineAddSubIIF() { return false; }
bool ClearedStatusModSubComHdr(const std::string&, const std::string&, int) { return false; }
// DoTimeAct and TimeTrackingAddSub return false and never set gTimeActAccepted, so it keeps
// whatever value it had.
bool DoTimeAct() { return false; }
bool TimeTrackingAddSub(const std::string&, const std::string&, const DurationParts&, const std::string&,
                        const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&) {
  return false;
}
// A value-initialised DurationParts; BillableStatusOf gives -1 and DurationText "" for any input.
DurationParts SplitDuration(const std::string&) { return {}; }
int BillableStatusOf(const std::string&, bool, const std::string&) { return -1; }
std::string DurationText(const DurationParts&) { return ""; }

}  // namespace bp
