/*
 * Fills the gCFDict tables from custom-field dictionary lines. DictIndex reads the INDEX field of
 * the current record and checks its range; each routine then stores that line's values at that
 * slot, first growing the tables to 31 entries.
 */
#include "iif/dict.h"

#include <string>

#include "iif/colids.h"
#include "iif/record.h"
#include "iif/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {
namespace {

// The dictionary entry of the line's INDEX, or -1 (reported) when the line
// names none. An empty INDEX is passed over without a message.
int DictIndex() {
  std::string text;
  GetFld(text, gColIds::INDEX);
  if (text.empty()) return -1;
  const char* problem = nullptr;
  int k = -1;
  if (!IsDecimalNumber(text)) {
    problem = "Non numeric index rec=";
  } else {
    // A half is rounded to even ("2.5" gives 2, "3.5" gives 4); the slot must be 0..30.
    double v = Round(CDbl(text), 0);  // halves to even
    if (v < 0 || v > 30) problem = "Index out of range rec=";
    else k = static_cast<int>(v);
  }
  if (problem) {
    gMsg = problem + std::to_string(gRecNo);
    // Only the out-of-range message gets the INDEX text appended.
    if (k < 0 && problem[0] == 'I') gMsg += " INDEX=" + text;
    DoErrorsNoReturn(gMsg, "ERROR\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    return -1;
  }
  return k;
}

std::string Owner(int id, const char* letter) {
  std::string v;
  GetFld(v, id);
  // "Y" becomes the list letter; any other value is kept as it is.
  return v == "Y" ? std::string(letter) : v;
}

}  // namespace

void DoIIFCustomFldsItems() {
  std::string inUse, label;
  GetFld(inUse, gColIds::INUSE);
  int k = DictIndex();
  if (k < 0) return;
  GetFld(label, gColIds::LABEL);
  if (gCFDict.ItemLabels.size() < 31) gCFDict.ItemLabels.resize(31);
  if (gCFDict.ItemInUse.size() < 31) gCFDict.ItemInUse.resize(31);
  gCFDict.ItemLabels[static_cast<size_t>(k)] = label;
  // Any INUSE value other than "N" counts as in use, an empty one too.
  gCFDict.ItemInUse[static_cast<size_t>(k)] = inUse != "N";
}

void DoIIFxxDICTCustomFldsOther() {
  int k = DictIndex();
  if (k < 0) return;
  // CUSTOMER "Y", VENDOR empty and EMPLOYEE "Y" give "CE".
  std::string owners = Trim(Owner(gColIds::CUSTOMER, "C") + Owner(gColIds::VENDOR, "V") + Owner(gColIds::EMPLOYEE, "E"));
  std::string label;
  GetFld(label, gColIds::LABEL);
  for (auto* v : {&gCFDict.NameLabels, &gCFDict.NameOwners})
    if (v->size() < 31) v->resize(31);
  if (gCFDict.NameInUse.size() < 31) gCFDict.NameInUse.resize(31);
  gCFDict.NameOwners[static_cast<size_t>(k)] = owners;
  gCFDict.NameLabels[static_cast<size_t>(k)] = label;
  // In use when any owner text is left after trimming.
  gCFDict.NameInUse[static_cast<size_t>(k)] = !owners.empty();
}

}  // namespace bp
