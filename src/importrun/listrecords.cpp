// The list-record protocol: the option gate, the FUNCTION action (RENAME,
// DELETE, any other word = import only an entry that exists), the check
// against the predefined lists and the list's own import routine.
#include <vector>

#include "iif/colids.h"
#include "iif/headers.h"
#include "iif/record.h"
#include "iif/state.h"
#include "importrun/dispatch.h"
#include "importrun/mainwin.h"
#include "importrun/services.h"
#include "importrun/state.h"
#include "qb/session/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace bp {

namespace {

struct ListType {
  const char* type;
  const char* option;   // the type's own box (or chkDoAllLists)
  const char* noun;     // "Vendor", "Customer", ... in messages
  int deleteType;       // list-delete type; -1: the found item's kind
  bool verify;          // checked against the predefined lists
  bool canRename;       // accounts are never renamed
  bool idleOnFail;      // SetCtls idle when its import failed
};

const std::vector<ListType>& ListTypes() {
  static const std::vector<ListType> types = {
      {"INVITEM", "chkDoInvItems", "Item", -1, true, true, true},
      {"ACCNT", "chkDoAccnts", "Account", 0, false, false, true},
      {"CUST", "chkDoCusts", "Customer", 4, true, true, true},
      {"EMP", "chkDoEmployees", "Employee", 8, true, true, true},
      {"VEND", "chkDoVends", "Vendor", 34, true, true, false},
  };
  return types;
}

bool Selected(const ListType& t) { return MainChecked(t.option) || MainChecked("chkDoAllLists"); }

int Levels(const std::string& name) {
  if (name.empty()) return 0;
  int n = 1;
  for (char c : name)
    if (c == ':') ++n;
  return n;
}

void Report(const std::string& msg, const std::string& logLine, const std::string& severity = "ERROR") {
  (void)severity;
  gMsg = msg;
  DoErrorsNoReturn(msg, logLine, kPromptContinue, mb::YesNo, ans::No);
}

std::string NameField() {
  std::string name;
  GetFld(name, gColIds::NAME, false);
  return name;
}

// The "not found" message of each list.
void NotFound(const ListType& t, const std::string& name) {
  std::string msg = std::string(t.noun) + " " + name + " not found rec#=" + std::to_string(gRecNo);
  std::string log = std::string(t.type) == "INVITEM" ? "ERROR\t" + std::to_string(gRecNo) + "\t" + msg : "ERROR";
  Report(msg, log);
}

void LevelsDiffer(const ListType& t, const std::string& oldName, const std::string& newName) {
  const std::string n = std::to_string(gRecNo);
  const std::string type = t.type;
  if (type == "VEND") {
    std::string msg = "Names of different levels name=" + oldName + ", newame=" + newName + ", rec#=" + n;
    Report(msg, "ERROR\t\t" + msg);
  } else if (type == "INVITEM") {
    std::string msg = "Names of different levels Item=" + oldName + " newName=" + newName + ", rec# = " + n;
    Report(msg, "ERROR\t\t" + msg);
  } else {
    std::string msg = "Names of different levels " + oldName + " " + newName + ", rec#=" + n;
    Report(msg, "ERROR\t" + oldName + "\t" + msg);
  }
}

// Set by an action the user stopped with Cancel: the file ends there. The
// delete's own question ends the program at Cancel and never returns here;
// what remains is a Cancel inside the item or employee modification that
// makes a refused record inactive (its send's "Cancel to skip update" at a
// locked record, "Cancel to STOP Import" at a failed send).
bool gActionStopped = false;

// Step 3: the FUNCTION action. Returns true when the record is done (direct exit).
bool DoAction(const ListType& t) {
  if (gRecFunction.empty()) return false;
  const std::string name = NameField();
  ListEntry found;
  if (!Services().ListQuery || !Services().ListQuery(t.type, name, found)) {
    if (!Services().ListQuery) ReportUnhandled(t.type);
    else NotFound(t, name);
    return true;
  }
  gLastListID = found.ListID;
  gLastEditSeq = found.EditSeq;
  if (gRecFunction == "RENAME" && t.canRename) {
    std::string newName;
    GetFld(newName, gColIds::NewName, false);
    if (Levels(newName) == 0 || Levels(newName) != Levels(found.Name)) {
      LevelsDiffer(t, found.Name, newName);
      return true;
    }
    // The level check compares whole paths; the modify names only the entry
    // itself, so it gets the last segment of the new name.
    std::string last = newName.substr(newName.rfind(':') == std::string::npos ? 0 : newName.rfind(':') + 1);
    if (Services().ListRename) Services().ListRename(t.type, found, last);
    else ReportUnhandled(t.type);
    return true;
  }
  if (gRecFunction == "DELETE") {
    if (!Services().ListDelSub) {
      ReportUnhandled(t.type);
    } else if (!Services().ListDelSub(gLastListID, gLastEditSeq, t.deleteType) && gMsgAnswer == ans::Cancel) {
      gActionStopped = true;  // Cancel inside the make-inactive modification
    }
    return true;
  }
  return false;
}

// Item rows before the action: account lookup and the open item group.
bool ItemPrelude() {
  if (MainChecked("chkAccntLookup") && Services().SplitAccntNumName) {
    for (int id : {gColIds::ACCNT, gColIds::COGSACCNT, gColIds::ASSETACCNT}) {
      std::string value;
      GetFld(value, id, true);
      std::string full = Services().SplitAccntNumName(value);
      if (!full.empty()) SetIfThere(full, gHdrColMap, id, gRecFields);
    }
  }
  if (!Services().GroupItemOpen || !Services().GroupItemOpen()) return false;
  if (Services().DoGrpLine) Services().DoGrpLine();
  return true;
}

}  // namespace

RowExit DoListRecord(const std::string& typeWord) {
  const ListType* t = nullptr;
  for (const ListType& row : ListTypes())
    if (typeWord == row.type) t = &row;
  if (!t) return RowExit::Common;

  // The option gate applies before any action: a clear box imports, renames
  // and deletes nothing of its list.
  if (!Selected(*t)) {
    ++gFileTally.NotSelected[t->type];
    return RowExit::Common;
  }
  ++gFileTally.Taken;
  GetDynaNdxAR();
  if (gHdrColMap.size() <= static_cast<size_t>(gColIds::NAME) || gHdrColMap[gColIds::NAME] < 0) {
    std::string msg = std::string(t->noun) + " record has no NAME column, not imported rec#=" + std::to_string(gRecNo);
    Report(msg, "ERROR\t" + std::to_string(gRecNo) + "\t\t" + msg);
    return RowExit::Common;
  }
  bool groupLine = std::string(t->type) == "INVITEM" && ItemPrelude();
  gActionStopped = false;
  if (!groupLine && DoAction(*t)) return gActionStopped ? RowExit::Abandon : RowExit::Direct;

  if (t->verify && frmMainMethods().VerifyAllListsInLists.Bound()) {
    if (!frmMainMethods().VerifyAllListsInLists(std::string(t->type))) {
      const std::string n = std::to_string(gRecNo);
      std::string msg = std::string(t->type) == "INVITEM"
                            ? "Predefined entries were not defined rec=" + n + " Item=" + NameField() + "\r\n" + gMsg
                            : "Predefined entries were not defined rec=" + n + " " + NameField() + "\r\n" + gMsg;
      Report(msg, "WARNING\t\t" + msg, "WARNING");
      return RowExit::Common;
    }
  }

  bool ok;
  if (std::string(t->type) == "INVITEM" && frmMainMethods().DoInvItem.Bound()) {
    ok = frmMainMethods().DoInvItem();
  } else if (std::string(t->type) != "INVITEM" && Services().ListImport) {
    ok = Services().ListImport(t->type);
  } else {
    return ReportUnhandled(t->type);
  }
  if (ok) return RowExit::Common;
  if (t->idleOnFail) SetCtls(true);
  // Only Cancel abandons the file; a Yes to the import's own report goes on.
  if (gMsgAnswer == ans::Cancel) return RowExit::Abandon;
  return RowExit::Common;
}

}  // namespace bp
