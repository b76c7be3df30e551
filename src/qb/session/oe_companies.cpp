/*
 * Handles the Online Edition companies: the start-up choice of which stored ticket to use, storing
 * the open company's ticket under its name, and switching companies. Tickets live in user registry
 * values under QBOEAppKey(), and SwapQBOERegEntries moves a company's entries into or out of the
 * active entries. Each switch therefore closes the session before the swap and reopens it
 * afterwards. The company box lists the table's names after an empty first entry, and gMsgAnswer
 * carries the user's answers between these steps and back to the caller.
 */
#include "qb/session/oe_companies.h"

#include "platform/registry/registry.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/form.h"
#include "qb/session/main_window.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "qb/session/ticket_text.h"
#include "qb/session/tickets.h"
#include "runtime/state.h"

namespace bp {

namespace {

void DeleteActiveEntries() {
  // Only the active, unnamed entries are removed; entries stored under a company name stay.
  reg::DeleteValue(reg::Hive::kUser, QBOEAppKey(), "ConnTkt");
  reg::DeleteValue(reg::Hive::kUser, QBOEAppKey(), "InstallationID");
}

void CaptionWithCompany() {
  // Without a base caption the caption is left as it is.
  if (!gCaptionBase.empty()) SetMainCaption(gCaptionBase + " for " + gCompanyName);
}

void SelectFirstEqual(ComboBox* box, const std::string& name) {
  if (!box) return;
  for (int i = 0; i < box->ListCount(); ++i)
    if (box->List(i) == name) {
      box->SetListIndex(i);
      return;
    }
}

bool SelectCompanyBody() {
  gMsgAnswer = 0;
  gQBAppName = "BrindleposteOE";
  gQBOEActiveTkt = ReadUserValueText(QBOEAppKey(), "ConnTkt");
  int n = 0;
  if (!LoadQBOECompanies("ConnTkt", QBOEAppKey(), n)) return false;

  gQBOECurCompany = gCompanyName;
  if (!gQBOEActiveTkt.empty()) {
    // Set only when an active ticket exists. It stays -332 when the trimmed active ticket matches
    // no stored row.
    gQBOECurNdx = -332;
    const std::string active = TrimQBOEConnTkt(gQBOEActiveTkt);
    for (std::size_t i = 0; i < gQBOECompTable.size(); ++i) {
      if (TrimQBOEConnTkt(gQBOECompTable[i].Ticket) == active) {
        gQBOECurNdx = static_cast<int>(i);
        gQBOECurCompany = gQBOECompTable[i].Name;
        break;
      }
    }
  }

  ComboBox* box = CompanyBox();
  if (box) {
    box->Clear();
    box->AddItem("");
    for (const QBOECompany& row : gQBOECompTable)
      if (!row.Name.empty()) box->AddItem(row.Name);
    // The box is offset by one for its empty first entry. For example, table row 2 is list index
    // 3, selected only when that index exists.
    if (gQBOECurNdx > -1 && gQBOECurNdx + 1 <= box->ListCount() - 1) box->SetListIndex(gQBOECurNdx + 1);
  }

  // With fewer than two companies no picker is shown and the result is false; with exactly one,
  // its name fills the box.
  if (n >= 2) {
    if (!gQBOECurCompany.empty()) {
      gMsg = "Current company is " + gQBOECurCompany + "\r\ncontinue with this company?";
      // Yes keeps the current company and Cancel stops; any other answer, or an empty current
      // name, goes on to the picker.
      gMsgAnswer = MyMsgBox(gMsg, mb::YesNoCancel);
      if (gMsgAnswer == ans::Yes) return true;
      if (gMsgAnswer == ans::Cancel) return false;
    }
  } else {
    if (n == 1 && box) box->SetText(gQBOECompTable[0].Name);
    return false;
  }

  FrmQBCompanyWhich_Logical_Form_Load();
  Screen().MousePointer = vbDefault;
  FrmQBCompanyWhich().Show(vbModal);

  // With nothing chosen, the answer from the earlier box decides what is shown and whether the
  // session is reopened.
  if (gQBOEChosen.empty()) {
    if (gMsgAnswer == ans::Cancel) {
      QBClose();
      return false;
    }
    if (gMsgAnswer == ans::Yes) {
      SetMainStatus("No Company Selected - Last opened company will be used ");
    } else if (gMsgAnswer == 3) {
      QBClose();
      SetMainStatus("Different Company to be opened ");
    }
    if (!QBOpen()) return false;
    // The box is pointed at whichever company the reopened session reports.
    SelectFirstEqual(CompanyBox(), gCompanyName);
    return false;
  }

  Screen().MousePointer = vbHourglass;
  bool known = false;
  // A chosen name that is not in the table ends with false, and the session stays open.
  for (const QBOECompany& row : gQBOECompTable) known = known || row.Name == gQBOEChosen;
  if (!known) return false;

  QBClose();
  // The swap happens between QBClose and QBOpen, so the next open starts from the chosen company's
  // entries.
  SwapQBOERegEntries("", gQBOEChosen, true);
  if (ComboBox* b = CompanyBox()) {
    if (b->FindItem(gQBOEChosen) < 0) b->AddItem(gQBOEChosen);
    b->SetText(gQBOEChosen);
  }
  QBOpen();
  // A reopened company that differs from the choice is reported and marked with gMsgAnswer -9000.
  if (gCompanyName != gQBOEChosen) {
    gMsg = "Different Company Name opened=" + gCompanyName + " expected= " + gQBOEChosen;
    DoErrorsNoReturn(gMsg, "ERROR\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
    gMsgAnswer = -9000;
    return false;
  }
  QBInit();
  CaptionWithCompany();
  return true;
}

}  // namespace

bool QBOESelectCompany() {
  return Guarded(SelectCompanyBody, [](long n, const std::string& d) {
    ReportSessionErr(n, d, "Fill QBOE Comp Reg Err=" + std::to_string(n) + " " + d + " " + gTrace, "ERROR");
    return false;
  });
}

bool QBOEAddCompany() {
  return Guarded(
      [] {
        // With no session open, the active entries are deleted before opening. The company that
        // opens is then stored under its own name.
        if (!gQBIsOpen) {
          DeleteActiveEntries();
          if (!QBOpen()) return true;
          SwapQBOERegEntries(gCompanyName, "", true);
          QBInit();
          CaptionWithCompany();
          return true;
        }
        // Nothing is stored until the company table has been built.
        if (!gQBOECompTableBuilt) return true;
        bool found = false;
        for (const QBOECompany& row : gQBOECompTable) found = found || row.Name == gCompanyName;
        bool openDifferent = false;
        if (found) {
          gMsgAnswer = MyMsgBox("Company has already been added " + gCompanyName + "\r\n\r\nAdd a different company?",
                                mb::YesNo);
          if (gMsgAnswer != ans::Yes) return false;
          QBClose();
          SetMainCaption(gCaptionBase);
          openDifferent = true;
        } else {
          gMsgAnswer = MyMsgBox("Add company " + gCompanyName + "?\r\n\r\nClick NO to open a different Company",
                                mb::YesNoCancel);
          if (gMsgAnswer == ans::Cancel) return false;
          // Any answer other than Yes opens a different company before storing.
          openDifferent = gMsgAnswer != ans::Yes;
        }
        if (openDifferent) {
          QBClose();
          DeleteActiveEntries();
          QBOpen();
          QBInit();
        }
        // After a reopen, gCompanyName names the newly opened company, and that is the one stored.
        SwapQBOERegEntries(gCompanyName, "", true);
        return true;
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "QBOE Add Company Err=" + std::to_string(n) + " " + d + " " + gTrace, "ERROR");
        return false;
      });
}

bool DoQBOEChangeCompany(const std::string& company) {
  return Guarded(
      [&] {
        QBClose();
        SwapQBOERegEntries("", company, true);
        return true;
      },
      [](long n, const std::string& d) {
        ReportSessionErr(n, d, "Do QBOE Change Company Err=" + std::to_string(n) + " " + d, "CRITICAL");
        return false;
      });
}

}  // namespace bp
