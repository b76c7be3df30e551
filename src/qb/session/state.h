// State of the QuickBooks connection: the one session, its version and
// request sets, the company values read at open, the last response status,
// the data-extension tables and the Online Edition company tables. One
// instance each, as the rest of the program expects; ResetSessionState()
// puts every value back to its program-start value (tests).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "qb/session/qbfc_types.h"

namespace bp {

// ---- session --------------------------------------------------------------
extern bool gQBIsOpen;                 // connection and session open, request sets exist
extern int gQBConnType;                // connection type given to OpenConnection2: 1 desktop, 4 Online Edition
extern bool gQBOE;                     // the session is QuickBooks Online Edition
extern std::string gQBCountry;         // country code given to QuickBooks ("US", "CA", "UK", "AU", "NZ", "SN")
extern std::string gQBFileToOpen;      // the company file the open asked for ("" = the one QuickBooks has open)
extern std::string gQBFileName;        // the company file QuickBooks reports as open
extern std::string gQBTlgFileName;     // its transaction log (same name, extension ".TLG")
extern long gQBFileMode;               // file mode of the host record; -1 before every connection
extern long& gQBSingleUser;            // the same file mode, under the name the list imports use
extern int gQBXMLMaxVerMajor;          // first number of the SDK version query (7 until the first query)
extern int gQBXMLMaxVerMinor;          // second number (0 until the first query)
extern long gHostQueryMajor;           // third number: major version of the host-query set
extern int gHostQueryMinor;            // fourth number: its minor version for AU, NZ and SN
extern std::string gQBXMLTopVer;       // highest qbXML version found; kept for the whole run
extern std::string gQBXMLMajor;        // version the request sets are created with (major)
extern std::string gQBXMLMinor;        // ... and minor
extern bool gSkipIncludeRet;           // Online Edition: queries ask for no restricted element list
extern bool& gNoIncludeRet;            // the same flag under the names the list queries use
extern bool& gNoIncludeElements;
extern std::array<int, 9> gItemTypeOrder;  // item type codes a transaction line accepts, in trial order

// Once-per-run flags of the open: never reset during a run.
struct QBOpenOnceFlags {
  bool CountrySwitched = false;   // the country was switched after a rejection
  bool QBFCOffered = false;       // the SDK installer was offered
  bool ConnectorOffered = false;  // the Online Edition connector installer was offered
};
extern QBOpenOnceFlags gQBOpenOnce;

// Waiting time after an installer was offered (seconds); tests shorten it.
extern int gInstallerWaitSeconds;
// An unattended run with no company open in the host tries the open this
// many times, pausing between tries (milliseconds; tests shorten it), and then
// ends.
extern int gUnattendedOpenTries;
extern int gUnattendedOpenPauseMs;
// The company file the input file being imported goes into (desktop), and
// that input file's name: noted by the import when the file has its session,
// emptied when the file ends. A session that reopens while the file is read
// opens this company file again.
extern std::string gFileCompany;
extern std::string gFileCompanyInput;
// Set when the host had another company open at such a reopen: the file
// stops, and nothing more of it is sent. Cleared at the start of each file.
extern bool gFileStopped;
// The maker's download page; the installer's file name is appended.
extern std::string gDownloadPage;

// ---- request sets and responses --------------------------------------------
extern qbfc::SessionManagerPtr gQBSessionMgr;  // the one session manager, kept for the whole run
extern qbfc::RequestSetPtr gRqTxn;         // transaction adds and the open's own queries; the sender's default
extern qbfc::RequestSetPtr gRqAccounts;    // account query
extern qbfc::RequestSetPtr gRqNames;       // customer, vendor, class requests; transaction custom fields
extern qbfc::RequestSetPtr gRqTxnDel;      // transaction deletes
extern qbfc::RequestSetPtr gRqPayMeth;     // payment-method query
extern qbfc::RequestSetPtr gRqEntity;      // entity query
extern qbfc::RequestSetPtr gRqItems;       // item and other list adds
extern qbfc::RequestSetPtr gRqQuery;       // transaction and simple list queries
extern qbfc::RequestSetPtr gRqListMod;     // list modifications and deletes, display requests
extern qbfc::RequestSetPtr gRqPayments;    // customer and bill payments
extern qbfc::RequestSetPtr gRqVendQuery;   // vendor query and add
extern qbfc::RequestSetPtr gRqJournal;     // journal entry query
extern qbfc::RequestSetPtr gRqCreditMemo;  // terms-discount credit memo
extern qbfc::RequestSetPtr gRqReport;      // report query
extern qbfc::RequestSetPtr gTrnsSet;       // the set the block submission sends (gRqTxn after an open)
extern qbfc::ResponseSetPtr gRsTxn, gRsNames, gRsTxnDel, gRsItems, gRsQuery, gRsListMod, gRsCreditMemo;
extern qbfc::HostRetPtr gHostRet;          // host record of the last desktop open
extern qbfc::HostRetPtr& gQBHostRet;       // the same record under the name the about box uses
extern int gEmptyRqLen;                    // request-text length of the empty gRqTxn plus 10
extern long gEmptyRqLen32;                 // 32-bit copy taken for the block submission
extern int gRqCounter;                     // shared request counter of single-request senders (0..199)

// Batch marks of the transaction custom-field writes.
struct QBSessState {
  long DataExtAddMark = 0;  // length of gRqNames' text when the current add batch began
  long DataExtModMark = 0;  // ... when the current modify batch began
};
extern QBSessState gQBSessState;

// One custom-field modification queued in the current batch of gRqNames.
struct DataExtPendingMod {
  std::string Name, Value, TxnID, LineID, Owner;
  int Type = 0;
  bool AddOnFail = false;
};
extern std::vector<DataExtPendingMod> gDataExtModBatch;  // the batch's modifications, resent alone when it fails

// ---- last response status ---------------------------------------------------
extern qbfc::ResponsePtr gRs;        // the response examined last
extern long gRsStatusCode;           // its status code
extern std::string gRsStatusMsg;     // its status message
extern std::string gRsSeverity;      // its severity word as QuickBooks gives it

// Values a setter refused with an ERROR (the field was left unset), counted
// over the run by the setters; a caller compares it before and after its
// own setters to learn that a request lacks a value it was given.
extern long gSetValRefusals;

// ---- last transaction records (kept by the sender) -------------------------
extern qbfc::RetPtr gInvoiceRet, gInvoiceLineRet;
extern qbfc::RetPtr gSalesOrderRet, gSalesOrderLineRet;
extern qbfc::RetPtr gEstimateRet, gEstimateLineRet;
extern qbfc::RetPtr gPurchaseOrderRet, gPurchaseOrderLineRet;
extern qbfc::RetPtr gTxnAddInvoice;  // the invoice add left by the line custom-field test
extern std::string gLineMarker;      // "L" once a line builder appended a line
extern std::string gPayHdrAdded;     // payment header marker of the payments
extern std::string gLastTxnID;       // TxnID of the transaction just added
extern std::string gLastEditSeq;     // EditSequence of the last transaction read or added
extern std::string gLastListID;      // ListID of the last list record

// ---- company values read at open -------------------------------------------
extern long gPaySalesTax;            // PaySalesTax, or -33/-22/-11 markers, 111 Canada without preferences
extern long& gSalesTaxPref;          // the same value under the name the runtime services use
extern std::string gTaxableCode;     // default taxable sales-tax code
extern std::string gNonTaxableCode;  // default non-taxable sales-tax code
extern std::string& gDefTaxableCode;
extern std::string& gDefNonTaxableCode;
extern std::string gDefItemSalesTax; // default item sales tax (Canada: default customer tax code)
extern std::array<bool, 2> gChargeTax;  // ChargeTax1 and ChargeTax2 of the Canadian preferences
extern bool gInvQueryFieldUnsupported;  // the invoice query lacks its iteration field in this version
extern bool gLineCFSupported;        // line custom fields are written after the add, line by line
extern bool gPrefsBlockMissing;      // reading the sales-tax block of the preferences failed with 8004030B
extern bool gIsSampleCompany;        // the open company is a sample company

// ---- custom-field definitions ------------------------------------------------
struct DataExtDefs {
  std::vector<std::string> Names;       // definition names
  std::vector<std::string> Values;      // current record's value per definition (list imports write it)
  std::vector<std::string> AssignedTo;  // assigned kinds joined ("CustomerVendor")
  std::vector<bool> IsAssigned;         // assigned to at least one kind
  int Count = 0;                        // entries 0..Count-1 are valid
};
struct DataExtLineDefs {
  std::vector<std::string> CustNames;
  std::vector<bool> CustAssigned;
  int CustCount = 0;
  std::vector<std::string> ItemNames;
  std::vector<bool> ItemAssigned;
  int ItemCount = 0;
};
extern DataExtDefs gDataExtDefs;
extern DataExtLineDefs gDataExtLineDefs;

// ---- Online Edition ---------------------------------------------------------
// One stored company: name, ticket text, installation id.
struct QBOECompany {
  std::string Name;
  std::string Ticket;
  std::string InstallationID;
};
extern std::vector<QBOECompany> gQBOECompTable;  // companies with a stored ticket, registry order; one empty row when none
extern std::vector<std::string> gQBOECompNames;  // the same names in the same order (the picker's list)
extern bool gQBOECompTableBuilt;                  // LoadQBOECompanies has run
extern std::vector<QBOECompany> gQBOECompanies;  // main-window table filled from cboCompanyCurr
extern int gQBOECompNdx;                          // row of the current company in gQBOECompanies
extern std::string gQBOEConnTkt;         // machine-wide "ConnTkt" (never logged)
extern std::string gQBOEInstallationID;  // machine-wide "InstallationID" (never logged)
extern std::string gQBOEActiveTkt;       // active "ConnTkt" read by QBOESelectCompany
extern std::string gQBOECurCompany;      // company owning the active ticket
extern int gQBOECurNdx;                  // its row in gQBOECompTable; -332 when none owns a non-empty ticket
extern std::string gQBOEChosen;          // company chosen in the picker; empty when none
extern std::string gCaptionBase;         // main window caption without the company

// The key under which the connector keeps the values of gQBAppName.
std::string QBOEAppKey();

void ResetSessionState();

}  // namespace bp
