// The builders' globals and their reset points.
#include "transactions/builders/state.h"

#include "qb/session/state.h"

namespace bp {

TxnAddRecord gTxnAdd;
BuilderHooks gBuilderHooks;
long gBuilderBlock = 0;
std::string gTxnRefNo;
// Both names refer to one string, so writing either changes the other.
std::string& gTrnsRefNo = gTxnRefNo;
std::string gLineDesc;
double gCurAmount = 0;
double gTaxableSubtotal = 0;
double gFileTaxAmt = 0;
std::array<double, 2> gQBOETaxTotal{};
std::array<double, 2>& gTaxLineTotal = gQBOETaxTotal;
std::string gCustTaxItem;
int16_t gCityLineId = 0;
std::string gParsedCity;
std::string gParsedState;
std::string gParsedPostalCode;
int16_t& gCityIn = gCityLineId;
std::string& gParsedZip = gParsedPostalCode;

// All five conditions must hold. For example, a handle taken at block 3 is stale once
// gBuilderBlock reaches 4, and so is one whose set is no longer gRqTxn or is empty.
bool TxnAddHandle::Live() const {
  return add && set && set == gRqTxn && block == gBuilderBlock && set->RequestCount() > 0;
}

// The pending adds and the block serial are untouched here; only the block's tax values, line
// description and customer tax item are reset.
void StartBuilderBlock() {
  gFileTaxAmt = 0;
  gQBOETaxTotal = {};
  gTaxableSubtotal = 0;
  gLineDesc.clear();
  gCustTaxItem.clear();
}

// Dropping gTxnAdd and advancing the serial makes every handle taken before it fail Live().
void EndBuilderBlock() {
  gTxnAdd = TxnAddRecord{};
  ++gBuilderBlock;
  gTaxableSubtotal = 0;
}

// The serial goes back to 0, but gBuilderHooks keeps whatever the customer import bound.
void ResetBuildersState() {
  gTxnAdd = TxnAddRecord{};
  gBuilderBlock = 0;
  gTxnRefNo.clear();
  gLineDesc.clear();
  gCurAmount = 0;
  gTaxableSubtotal = 0;
  gFileTaxAmt = 0;
  gQBOETaxTotal = {};
  gCustTaxItem.clear();
  gCityLineId = 0;
  gParsedCity.clear();
  gParsedState.clear();
  gParsedPostalCode.clear();
}

}  // namespace bp
