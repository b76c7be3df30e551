// Routines not written yet: each refuses.
#include "qb/maintenance/maintenance.h"

namespace bp {

// False tells the caller nothing was added, so the failed request is not sent again.
bool FixInvalidRef(const qbfc::ObjectPtr&, const std::string&, long) { return false; }
// Handing back defaultType makes every keyword read as an empty one would, without a WARNING.
int GetQBAccntType(const std::string&, int defaultType) { return defaultType; }
bool AccountAddSub(const std::string&, int, const std::string&, const std::string&, const std::string&,
                   const std::string&, const std::string&, const std::string&, const std::string&) {
  return false;
}
// Each add and modify here answers false, which callers take as a failure; no request is built or
// sent and no global changes.
bool VendorAddSub(const std::string&) { return false; }
bool ShipMethodAddSub(const std::string&) { return false; }
bool CustomerMsgAddSub(const std::string&, std::vector<std::string>*, RecColl*) { return false; }
bool PaymentMethodAddSubComHdr(const std::string&, bool) { return false; }
bool StandTermsAddSub(const std::string&, const std::string&, const std::string&, const std::string&,
                      qbfc::ObjectPtr*, std::string*) {
  return false;
}
bool CustomerModSub(const std::string&, const std::string&, const std::string&, OptFlag) { return false; }
bool VendorModSub(const std::string&, const std::string&, const std::string&, OptFlag) { return false; }
// "" and -1 are the header's "none" values for a delete list name and a delete code.
std::string ListDelTypeName(int) { return ""; }
int ItemDelCode(int) { return -1; }
bool ListDelSub(const std::string&, const std::string&, int) { return false; }
// -3 is the "names no kind" answer; the set and request are left as passed, not cleared.
int GetItemOrirFromString(const std::string&, const qbfc::RequestSetPtr&, qbfc::ObjectPtr*, const std::string&) {
  return -3;
}
bool AppendItemModRqByType(qbfc::ObjectPtr&, int) { return false; }
// Leaves the request untouched.
void AppendItemModRqByDelType(qbfc::ObjectPtr&, int) {}
bool ItemCommonModSub(const std::string&, const std::string&, const qbfc::ObjectPtr&, const std::string&, OptFlag) {
  return false;
}
bool ItemModSub(const std::string&, const std::string&, int, const std::string&, OptFlag) { return false; }
bool EmployeeAddSub() { return false; }
bool EmployeeModSub(const std::string&, const std::string&, const std::string&) { return false; }
bool DoEmployeeAddModCommon(const qbfc::ObjectPtr&) { return false; }
bool EmployeeInactivate(const std::string&, const std::string&) { return false; }
bool ClassAddSubIIF(std::string&) { return false; }
bool ClassAddSubIIF() { return false; }
bool ClassAddSub(const std::string&) { return false; }
bool ClassModSubIIF(const std::string&, const std::string&, std::string&) { return false; }
bool ClassModSub(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                 std::string&) {
  return false;
}
// "" is the answer for blank, unreadable or expired text, yet month, year and gMsg are left as
// they were.
std::string FixCCDate(std::string&, std::string&, const std::string&) { return ""; }

}  // namespace bp
