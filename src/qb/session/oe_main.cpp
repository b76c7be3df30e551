// The main window's Online Edition company methods and commands.
#include "platform/os/text.h"
#include "platform/toolkit/form.h"
#include "qb/session/main_window.h"
#include "qb/session/oe_companies.h"
#include "qb/session/report.h"
#include "qb/session/state.h"
#include "qb/session/tickets.h"
#include "runtime/state.h"

namespace bp {

bool DoMultiCompanySetup() {
  return Guarded(
      [] {
        gMsgAnswer = 0;
        // Only the Online Edition has a company choice; otherwise the result is false.
        if (gQBOE) return QBOESelectCompany();
        return false;
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "Do Multi Company Setup Err=" + std::to_string(n) + " " + d + " " + gTrace, "ERROR");
        return false;
      });
}

bool QBInit() { return true; }

bool FillQBOECompReg(std::string& currentTicket) {
  return Guarded(
      [&] {
        currentTicket.clear();
        ComboBox* box = CompanyBox();
        const int entries = box ? box->ListCount() : 0;
        // The table has one row more than the box has entries, and the extra last row stays empty.
        gQBOECompanies.assign(static_cast<std::size_t>(entries) + 1, {});
        for (int i = 0; i < entries; ++i) {
          QBOECompany& row = gQBOECompanies[static_cast<std::size_t>(i)];
          row.Name = box->List(i);
          row.Ticket = ReadUserValueText(QBOEAppKey(), "ConnTkt" + row.Name);
          row.InstallationID = ReadUserValueText(QBOEAppKey(), "InstallationID" + row.Name);
          // The row whose name equals the box text supplies the ticket and gQBOECompNdx. When no
          // row matches, gQBOECompNdx keeps its earlier value and the ticket stays empty.
          if (row.Name == box->Text()) {
            currentTicket = row.Ticket;
            gQBOECompNdx = i;
          }
        }
        return true;
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "Fill QBOE Comp Reg Err=" + std::to_string(n) + " " + d + " " + gTrace, "ERROR");
        return false;
      });
}

int GetCurrentQBOECompNdx(const std::string& company, const std::string& ticket) {
  // The company name is used whenever it is given, and the ticket only when it is empty. Both
  // rows' names and tickets are compared in upper case, so "acme" finds a row named "ACME". The
  // result is -333 when both inputs are empty and -222 when no row matches.
  std::string key = text::ToUpper(company.empty() ? ticket : company);
  if (key.empty()) return -333;
  for (std::size_t i = 0; i < gQBOECompanies.size(); ++i) {
    const QBOECompany& r = gQBOECompanies[i];
    if ((!r.Name.empty() && text::ToUpper(r.Name) == key) || (!r.Ticket.empty() && text::ToUpper(r.Ticket) == key))
      return static_cast<int>(i);
  }
  return -222;
}

void cmdDeleteCompany_Click() {
  ComboBox* box = CompanyBox();
  if (!box || box->ListCount() == 0 || box->Text().empty()) return;  // only the empty first entry
  const std::string company = box->Text();
  gMsgAnswer = MyMsgBox("Are your sure you want to remove " + company +
                            " from the company list? It doesn't delete your QB data.",
                        mb::YesNo);
  if (gMsgAnswer != ans::Yes) return;
  DeleteThisQBOERegEntry(gQBAppName, "ConnTkt" + company);
  DeleteThisQBOERegEntry(gQBAppName, "InstallationID" + company);
  // The item is removed only when ListIndex points at one; typed text that matches no item leaves
  // the list unchanged.
  if (box->ListIndex() >= 0) box->RemoveItem(box->ListIndex());
}

void mnuQBOERegDelete_Click() {
  // The name defaults, and on the Online Edition it is made to end in "OE": "Brindleposte" becomes
  // "BrindleposteOE", while a name already ending in "OE" stays the same.
  if (gQBAppName.empty()) gQBAppName = "Brindleposte";
  if (gQBOE && (gQBAppName.size() < 2 || gQBAppName.compare(gQBAppName.size() - 2, 2, "OE") != 0))
    gQBAppName += "OE";
  gMsgAnswer = MyMsgBox("Are you sure you want to delete ALL the QBOE registry entries?", mb::YesNoCancel);
  if (gMsgAnswer == ans::Yes) {
    DeleteQBOERegEntries(gQBAppName);
    return;
  }
  // Any answer but Yes to deleting all entries leads here, and only the active ConnTkt value is
  // removed.
  gMsgAnswer = MyMsgBox("Do you just want to delete the current QBOE registry entry?", mb::YesNo);
  if (gMsgAnswer == ans::Yes) DeleteThisQBOERegEntry(gQBAppName, "ConnTkt");
}

}  // namespace bp
