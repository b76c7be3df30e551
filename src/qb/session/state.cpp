/*
 * Defines the session globals with their starting values, and ResetSessionState puts each of them
 * back to those values, except gDownloadPage, which keeps its value. Several names are references
 * bound to another global, so a write through either name changes both, and the reset touches only
 * the target. Pointer globals are shared handles, and resetting them drops this module's
 * reference.
 */
#include "qb/session/state.h"

#include "runtime/state.h"

namespace bp {

bool gQBIsOpen = false;
int gQBConnType = 1;
bool gQBOE = false;
std::string gQBCountry;
std::string gQBFileToOpen;
std::string gQBFileName;
std::string gQBTlgFileName;
long gQBFileMode = -1;
// An alias, not a copy: gQBSingleUser reads and writes gQBFileMode.
long& gQBSingleUser = gQBFileMode;
int gQBXMLMaxVerMajor = 7;
int gQBXMLMaxVerMinor = 0;
long gHostQueryMajor = 0;
int gHostQueryMinor = 0;
std::string gQBXMLTopVer;
std::string gQBXMLMajor;
std::string gQBXMLMinor;
bool gSkipIncludeRet = false;
// Both names alias gSkipIncludeRet, so setting any of the three sets all of them.
bool& gNoIncludeRet = gSkipIncludeRet;
bool& gNoIncludeElements = gSkipIncludeRet;
std::array<int, 9> gItemTypeOrder{};
QBOpenOnceFlags gQBOpenOnce;
int gInstallerWaitSeconds = 30;
int gUnattendedOpenTries = 3;
int gUnattendedOpenPauseMs = 2000;
std::string gFileCompany;
std::string gFileCompanyInput;
bool gFileStopped = false;
std::string gDownloadPage = "https://www.morvil.com/downloads/";

qbfc::SessionManagerPtr gQBSessionMgr;
qbfc::RequestSetPtr gRqTxn, gRqAccounts, gRqNames, gRqTxnDel, gRqPayMeth, gRqEntity, gRqItems, gRqQuery,
    gRqListMod, gRqPayments, gRqVendQuery, gRqJournal, gRqCreditMemo, gRqReport, gTrnsSet;
qbfc::ResponseSetPtr gRsTxn, gRsNames, gRsTxnDel, gRsItems, gRsQuery, gRsListMod, gRsCreditMemo;
qbfc::HostRetPtr gHostRet;
// gQBHostRet is the same handle as gHostRet.
qbfc::HostRetPtr& gQBHostRet = gHostRet;
int gEmptyRqLen = 0;
long gEmptyRqLen32 = 0;
int gRqCounter = 0;
QBSessState gQBSessState;
std::vector<DataExtPendingMod> gDataExtModBatch;

qbfc::ResponsePtr gRs;
long gRsStatusCode = 0;
std::string gRsStatusMsg;
std::string gRsSeverity;
long gSetValRefusals = 0;

qbfc::RetPtr gInvoiceRet, gInvoiceLineRet, gSalesOrderRet, gSalesOrderLineRet, gEstimateRet, gEstimateLineRet,
    gPurchaseOrderRet, gPurchaseOrderLineRet, gTxnAddInvoice;
std::string gLineMarker;
std::string gPayHdrAdded;
std::string gLastTxnID;
std::string gLastEditSeq;
std::string gLastListID;

long gPaySalesTax = -33;
// gSalesTaxPref aliases gPaySalesTax, so both start at and reset to -33.
long& gSalesTaxPref = gPaySalesTax;
std::string gTaxableCode;
std::string gNonTaxableCode;
// The default-code names alias the taxable and non-taxable codes.
std::string& gDefTaxableCode = gTaxableCode;
std::string& gDefNonTaxableCode = gNonTaxableCode;
std::string gDefItemSalesTax;
std::array<bool, 2> gChargeTax{};
bool gInvQueryFieldUnsupported = false;
bool gLineCFSupported = false;
bool gPrefsBlockMissing = false;
bool gIsSampleCompany = false;

DataExtDefs gDataExtDefs;
DataExtLineDefs gDataExtLineDefs;

// Both tables start with one default element, and the reset reassigns size 1 rather than clearing,
// so index 0 exists after either.
std::vector<QBOECompany> gQBOECompTable(1);
std::vector<std::string> gQBOECompNames(1);
bool gQBOECompTableBuilt = false;
std::vector<QBOECompany> gQBOECompanies;
int gQBOECompNdx = 0;
std::string gQBOEConnTkt;
std::string gQBOEInstallationID;
std::string gQBOEActiveTkt;
std::string gQBOECurCompany;
int gQBOECurNdx = 0;
std::string gQBOEChosen;
std::string gCaptionBase;

// Built on each call, so a later change of gQBAppName is seen.
std::string QBOEAppKey() { return "Software\\Intuit\\QBOEQBXMLRP\\" + gQBAppName; }

// Each default written here must match the initializer above; a value changed in one place only
// would make a fresh run and a reset session start differently.
void ResetSessionState() {
  gQBIsOpen = false;
  gQBConnType = 1;
  gQBOE = false;
  gQBCountry.clear();
  gQBFileToOpen.clear();
  gQBFileName.clear();
  gQBTlgFileName.clear();
  gQBFileMode = -1;
  gQBXMLMaxVerMajor = 7;
  gQBXMLMaxVerMinor = 0;
  gHostQueryMajor = 0;
  gHostQueryMinor = 0;
  gQBXMLTopVer.clear();
  gQBXMLMajor.clear();
  gQBXMLMinor.clear();
  gSkipIncludeRet = false;
  // The array entries go back to zero and the once-flags back to their default-constructed state.
  gItemTypeOrder = {};
  gQBOpenOnce = {};
  gInstallerWaitSeconds = 30;
  gUnattendedOpenTries = 3;
  gUnattendedOpenPauseMs = 2000;
  gFileCompany.clear();
  gFileCompanyInput.clear();
  gFileStopped = false;
  // Drops this module's reference to the session manager; ending a session is not done here.
  gQBSessionMgr.reset();
  for (qbfc::RequestSetPtr* p : {&gRqTxn, &gRqAccounts, &gRqNames, &gRqTxnDel, &gRqPayMeth, &gRqEntity, &gRqItems,
                                 &gRqQuery, &gRqListMod, &gRqPayments, &gRqVendQuery, &gRqJournal, &gRqCreditMemo,
                                 &gRqReport, &gTrnsSet})
    p->reset();
  for (qbfc::ResponseSetPtr* p : {&gRsTxn, &gRsNames, &gRsTxnDel, &gRsItems, &gRsQuery, &gRsListMod, &gRsCreditMemo})
    p->reset();
  gHostRet.reset();
  gEmptyRqLen = 0;
  gEmptyRqLen32 = 0;
  gRqCounter = 0;
  gQBSessState = {};
  gDataExtModBatch.clear();
  gRs.reset();
  gRsStatusCode = 0;
  gRsStatusMsg.clear();
  gRsSeverity.clear();
  gSetValRefusals = 0;
  for (qbfc::RetPtr* p : {&gInvoiceRet, &gInvoiceLineRet, &gSalesOrderRet, &gSalesOrderLineRet, &gEstimateRet,
                          &gEstimateLineRet, &gPurchaseOrderRet, &gPurchaseOrderLineRet, &gTxnAddInvoice})
    p->reset();
  gLineMarker.clear();
  gPayHdrAdded.clear();
  gLastTxnID.clear();
  gLastEditSeq.clear();
  gLastListID.clear();
  gPaySalesTax = -33;
  gTaxableCode.clear();
  gNonTaxableCode.clear();
  gDefItemSalesTax.clear();
  gChargeTax = {};
  gInvQueryFieldUnsupported = false;
  gLineCFSupported = false;
  gPrefsBlockMissing = false;
  gIsSampleCompany = false;
  gDataExtDefs = {};
  gDataExtLineDefs = {};
  gQBOECompTable.assign(1, {});
  gQBOECompNames.assign(1, {});
  gQBOECompTableBuilt = false;
  gQBOECompanies.clear();
  gQBOECompNdx = 0;
  gQBOEConnTkt.clear();
  gQBOEInstallationID.clear();
  gQBOEActiveTkt.clear();
  gQBOECurCompany.clear();
  gQBOECurNdx = 0;
  gQBOEChosen.clear();
  gCaptionBase.clear();
}

}  // namespace bp
