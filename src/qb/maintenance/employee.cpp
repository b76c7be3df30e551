// Employee add and modify from the current EMP record, and the
// make-inactive of an employee that cannot be deleted.
#include <array>
#include <vector>

#include "iif/colids.h"
#include "iif/record.h"
#include "iif/state.h"
#include "qb/maintenance/common.h"
#include "qb/session/sender.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

namespace {

// Request field (below the address block for Addr1..4) <- EMP heading.
struct EmpField {
  const char* block;  // "" or "EmployeeAddress"
  const char* field;
  int heading;
};
constexpr std::array<EmpField, 12> kEmpFields{{
    {"", "AccountNumber", gColIds::ACCNUM},
    {"", "Phone", gColIds::PHONE1},
    {"", "Fax", gColIds::FAXNUM},
    {"", "Mobile", gColIds::PHONE2},
    {"", "Email", gColIds::EMAIL},
    {"EmployeeAddress", "Addr1", gColIds::ADDR1},
    {"EmployeeAddress", "Addr2", gColIds::ADDR2},
    {"EmployeeAddress", "Addr3", gColIds::ADDR3},
    {"EmployeeAddress", "Addr4", gColIds::ADDR4},
    {"", "FirstName", gColIds::FIRSTNAME},
    {"", "MiddleName", gColIds::MIDINIT},
    {"", "LastName", gColIds::LASTNAME},
}};

std::string Field(int heading) {
  std::string v;
  GetFld(v, heading, false);
  return v;
}

// The employee's name into the request. The Online Edition keeps it as Name;
// the desktop names an employee by its first, middle and last name, so the
// name's words go there: first word, the words between, last word.
// With clearRest (a rename) the parts the name lacks are emptied, so no part
// of the old name stays.
void SetEmployeeName(const qbfc::ObjectPtr& rq, const std::string& name, bool clearRest) {
  if (name.empty()) return;
  if (gQBOE) {
    maint::Step([&] { QBSetVal(rq->Member("Name"), name); });
    return;
  }
  std::vector<std::string> words;
  for (std::size_t p = 0; p < name.size();) {
    const std::size_t b = name.find_first_not_of(' ', p);
    if (b == std::string::npos) break;
    const std::size_t e = name.find(' ', b);
    words.push_back(name.substr(b, e == std::string::npos ? std::string::npos : e - b));
    p = e == std::string::npos ? name.size() : e;
  }
  if (words.empty()) return;
  std::string middle;
  for (std::size_t i = 1; i + 1 < words.size(); ++i) middle += (middle.empty() ? "" : " ") + words[i];
  maint::Step([&] { QBSetVal(rq->Member("FirstName"), words.front()); });
  const std::string last = words.size() > 1 ? words.back() : "";
  maint::Step([&] { QBSetVal(rq->Member("MiddleName"), middle, clearRest); });
  maint::Step([&] { QBSetVal(rq->Member("LastName"), last, clearRest); });
}

// Sends gRqTxn (one employee request) without the sender's own report; a
// stale EditSequence of a modify is refreshed once.
bool SendEmployee(const std::string& tag, const qbfc::ObjectPtr& rq, bool modify) {
  bool ok = QBDoRequest(tag, gRqTxn, &gRsTxn, false, false, false);
  if (!ok && modify && gRsStatusCode == maint::kStaleEditSeq) {
    const std::string seq = maint::CurrentEditSeq("EmployeeQuery", rq->Member("ListID")->GetAsString());
    if (!seq.empty()) {
      rq->Member("EditSequence")->SetValue(seq);
      ok = QBDoRequest(tag, gRqTxn, &gRsTxn, false, false, false);
    }
  }
  return ok;
}

bool Failed(const std::string& what, const std::string& failedLine) {
  FnDebug(failedLine + "\r\n" + maint::XmlOf(gRqTxn) + "\r\n" + maint::XmlOf(gRsTxn));
  gRqTxn->ClearRequests();
  gMsg = what + Field(gColIds::NAME) + ")\r\n" + maint::StatusText();
  DoErrorsNoReturn(gMsg, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + gMsg, kPromptContinue, mb::YesNo, ans::No);
  return false;
}

qbfc::ObjectPtr NewEmployeeRequest(const char* request) {
  gRqTxn->ClearRequests();
  gRqTxn->Attributes().OnError = 0;
  return gRqTxn->Append(request);
}

}  // namespace

bool DoEmployeeAddModCommon(const qbfc::ObjectPtr& request) {
  FnDebug("qbFC Employee Add Mod Entered ");
  try {
    for (const EmpField& f : kEmpFields) {
      maint::Step([&] {
        qbfc::ObjectPtr owner = *f.block ? request->Member(f.block) : request;
        QBSetValFldsNdx(owner->Member(f.field), f.heading);
      });
    }
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    DoErrorsNoReturn("qb Fc Employee Add Mod Common", "ERROR\t" + std::to_string(gRecNo) + "\t\t" + gMsg,
                     kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
  FnDebug("qbFC Employee Add Mod Exit ");
  return true;
}

bool EmployeeAddSub() {
  gTrace = "quick books start Employee Mod qbFC rtn entered for ";
  FnDebug("Employee Add Entered ");
  if (!QBOpen()) return false;
  qbfc::ObjectPtr rq = NewEmployeeRequest("EmployeeAddRq");
  if (!DoEmployeeAddModCommon(rq)) return false;
  // Without name columns the employee is named by the record's NAME.
  if (gQBOE || (Field(gColIds::FIRSTNAME).empty() && Field(gColIds::MIDINIT).empty() &&
                Field(gColIds::LASTNAME).empty()))
    SetEmployeeName(rq, Field(gColIds::NAME), false);
  if (!SendEmployee("Employee Add Sub", rq, false)) return Failed("ERROR Could not add (", "Employeee Add Do Failed");
  gRqTxn->ClearRequests();
  gTrace = "quick books start Employee Mod qbFC rtn done ";
  FnDebug("EmployeeAdd Exit ");
  return true;
}

bool EmployeeModSub(const std::string& listID, const std::string& editSeq, const std::string& newName) {
  gTrace = "quick books start Employee Mod qbFC rtn entered for ";
  FnDebug("Employee Mod Entered " + listID + " " + editSeq);
  if (listID.empty() || editSeq.empty()) return false;
  if (!QBOpen()) return false;
  qbfc::ObjectPtr rq = NewEmployeeRequest("EmployeeModRq");
  rq->Member("ListID")->SetValue(listID);
  rq->Member("EditSequence")->SetValue(editSeq);
  if (!DoEmployeeAddModCommon(rq)) return false;
  SetEmployeeName(rq, newName, true);  // the new name wins over the record's name columns
  if (!SendEmployee("Employee Mod Sub", rq, true)) return Failed("ERROR Could not Mod (", "Employeee Mod Do Failed");
  gRqTxn->ClearRequests();
  gTrace = "quick books start Employee Mod qbFC rtn done ";
  FnDebug("EmployeeMod Exit ");
  return true;
}

bool EmployeeInactivate(const std::string& listID, const std::string& editSeq) {
  if (!QBOpen()) return false;
  qbfc::ObjectPtr rq = NewEmployeeRequest("EmployeeModRq");
  rq->Member("ListID")->SetValue(listID);
  rq->Member("EditSequence")->SetValue(editSeq);
  rq->Member("IsActive")->SetValue(false);
  return maint::SendModRetryingStale("Employee Mod Sub", gRqTxn, "EmployeeQuery");
}

}  // namespace bp
