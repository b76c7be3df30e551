// QuickBooks list maintenance: adds, modifications, deletions and
// make-inactive of list records, and the automatic addition of a reference
// the host reports missing. Every routine reports its own failures (the
// answer is left in gMsgAnswer) and returns True to go on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qb/lists/state.h"

namespace bp {

// A flag that may be left blank: nullopt leaves the field as the host has it.
using OptFlag = std::optional<bool>;

// ---- automatic addition of a reported missing reference --------------------------
// Reads the failure message of a response (status 3140 on the desktop, the
// Online Edition's "Invalid reference to" form) and adds the missing account,
// terms, vendor, class or customer message. True when a record was added and
// the failed request is worth sending again. request may be null.
bool FixInvalidRef(const qbfc::ObjectPtr& request, const std::string& statusMsg, long statusCode);

// ---- accounts ---------------------------------------------------------------------
// Host account type codes.
namespace accttype {
inline constexpr int AccountsPayable = 0, AccountsReceivable = 1, Bank = 2, CostOfGoodsSold = 3, CreditCard = 4,
                     Equity = 5, Expense = 6, FixedAsset = 7, Income = 8, LongTermLiability = 9, NonPosting = 10,
                     OtherAsset = 11, OtherCurrentAsset = 12, OtherCurrentLiability = 13, OtherExpense = 14,
                     OtherIncome = 15;
}
// The type code of an IIF account type keyword; the default for an empty
// keyword, and (after a WARNING) for an unknown one.
int GetQBAccntType(const std::string& keyword, int defaultType);
// Adds an account by full name ("Utilities:Electric"), missing parents first.
// True when the host added it or answered that the name is in use.
bool AccountAddSub(const std::string& fullName, int accountType, const std::string& accountNumber = "",
                   const std::string& desc = "", const std::string& bankNumber = "",
                   const std::string& openBalance = "", const std::string& spare1 = "",
                   const std::string& typeKeyword = "", const std::string& spare2 = "");

// ---- single-name list adds --------------------------------------------------------
bool VendorAddSub(const std::string& name);
// True when the ship method is known already or was added.
bool ShipMethodAddSub(const std::string& name);
// ":" in the name becomes "-". names receives the name in its last element
// and grows by one; records receives the host's record.
bool CustomerMsgAddSub(const std::string& name, std::vector<std::string>* names = nullptr,
                       RecColl* records = nullptr);
bool PaymentMethodAddSubComHdr(const std::string& name, bool unused = false);
bool StandTermsAddSub(const std::string& name, const std::string& dueDays, const std::string& discountDays = "",
                      const std::string& discountPct = "", qbfc::ObjectPtr* terms = nullptr,
                      std::string* listID = nullptr);

// ---- customer and vendor modification, list deletion -------------------------------
// A blank name or flag leaves that field unchanged. A stale EditSequence is
// refreshed from the host and the modification sent once more.
bool CustomerModSub(const std::string& listID, const std::string& editSeq, const std::string& name,
                    OptFlag active = std::nullopt);
bool VendorModSub(const std::string& listID, const std::string& editSeq, const std::string& name,
                  OptFlag active = std::nullopt);

// List delete codes (values of the host SDK's list delete type).
namespace deltype {
inline constexpr int Account = 0, Customer = 4, Employee = 8, ItemDiscount = 9, ItemFixedAsset = 10,
                     ItemGroup = 11, ItemInventory = 12, ItemInventoryAssembly = 13, ItemNonInventory = 14,
                     ItemOtherCharge = 15, ItemPayment = 16, ItemSalesTax = 17, ItemSalesTaxGroup = 18,
                     ItemService = 19, ItemSubtotal = 20, Vendor = 34;
inline constexpr int FromItem = -1;  // take the code of the item found last (gItemORRet)
}  // namespace deltype
// The list name the host knows a delete code by ("Vendor"), "" for none.
std::string ListDelTypeName(int deleteCode);
// The delete code of an item type code, -1 for none.
int ItemDelCode(int itemTypeCode);
// Deletes a list record; when transactions use it and "Make Inactive if
// can't delete" is checked, makes it inactive instead. True when deleted or
// made inactive. Never ends the program.
bool ListDelSub(const std::string& listID, const std::string& editSeq, int deleteCode = deltype::FromItem);

// ---- items ----------------------------------------------------------------------
// Clears the set, sets it to stop on error and appends the modify ("M") or
// add request of the kind the type word names. Returns the item type code,
// -3 when the word names no kind, -2 after an unexpected error.
int GetItemOrirFromString(const std::string& typeWord, const qbfc::RequestSetPtr& set, qbfc::ObjectPtr* request,
                          const std::string& mode);
// Appends the modify request of an item type code (or delete code) to gRqTxn.
bool AppendItemModRqByType(qbfc::ObjectPtr& request, int typeCode);
void AppendItemModRqByDelType(qbfc::ObjectPtr& request, int deleteCode);
// Fills ListID, EditSequence, Name / ParentRef (from a full name) and IsActive.
bool ItemCommonModSub(const std::string& listID, const std::string& editSeq, const qbfc::ObjectPtr& request,
                      const std::string& name, OptFlag active);
// Renames (or changes the active flag of) an item of the given type code.
bool ItemModSub(const std::string& listID, const std::string& editSeq, int typeCode, const std::string& newName,
                OptFlag active = std::nullopt);

// ---- employees (the current EMP record) ------------------------------------------------
bool EmployeeAddSub();
bool EmployeeModSub(const std::string& listID, const std::string& editSeq, const std::string& newName);
bool DoEmployeeAddModCommon(const qbfc::ObjectPtr& request);
// Makes an employee inactive (the make-inactive of a delete).
bool EmployeeInactivate(const std::string& listID, const std::string& editSeq);

// ---- classes -------------------------------------------------------------------------
// Adds or modifies the class of the current CLASS record.
bool ClassAddSubIIF(std::string& message);
bool ClassAddSubIIF();
// Adds a class by path, missing parents first.
bool ClassAddSub(const std::string& path);
bool ClassModSubIIF(const std::string& listID, const std::string& editSeq, std::string& message);
// active: blank leaves IsActive alone; first letter Y, A or 1 = active.
bool ClassModSub(const std::string& listID, const std::string& editSeq, const std::string& name,
                 const std::string& parent, const std::string& active, std::string& message);

// ---- credit card expiry --------------------------------------------------------------
// Month and year (two digits each) of an expiry text; "" when blank,
// unreadable or expired (gMsg then says why).
std::string FixCCDate(std::string& month, std::string& year, const std::string& text);

// Binds the list services of the import run and the list hooks.
void ConnectMaintenance();

}  // namespace bp
