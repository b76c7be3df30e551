/*
 * Implements the helpers the name imports share. Entry counts nesting in gNamesDepth, so recursive
 * parent adds share one stop flag, gNamesStop. Ask, AskWithRec and CancelAnswered set that flag on
 * Cancel, and Entry::Done turns it into the routine's False. Requests go one per send: NewRequest
 * empties the set before appending, and SendSet takes the first status into the last-response
 * globals.
 */
#include "listimport/names/common.h"

#include "iif/record.h"
#include "listimport/names/state.h"
#include "qb/lists/common.h"
#include "qb/lists/state.h"
#include "qb/maintenance/maintenance.h"
#include "qb/session/main_window.h"
#include "qb/session/sender_rules.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "forms/forms.h"

namespace bp::names {

Entry::Entry() {
  // Only the outermost entry resets the flags, so a Cancel inside a nested parent add still stops
  // the outer routine.
  if (gNamesDepth++ == 0) {
    gNamesStop = false;
    gMsgAnswer = ans::None;
  }
}

Entry::~Entry() { --gNamesDepth; }

bool Entry::Done(bool result) {
  if (gNamesStop) {
    gMsgAnswer = ans::Cancel;
    return false;
  }
  // A Cancel left without the stop flag is turned into OK, so it is not read as this record's
  // Cancel.
  if (gMsgAnswer == ans::Cancel) gMsgAnswer = ans::OK;
  return result;
}

bool CancelAnswered() {
  if (gMsgAnswer == ans::Cancel) gNamesStop = true;
  return gNamesStop;
}

// "A:B:C" gives leaf "C" and parent "A:B"; "A:" gives leaf "" and parent "A"; ":C" gives leaf "C"
// and parent "".
NameParts SplitName(const std::string& fullName) {
  const std::size_t at = fullName.rfind(':');
  if (at == std::string::npos) return {fullName, ""};
  return {fullName.substr(at + 1), fullName.substr(0, at)};
}

bool HasColumn(const ColMap& map, const Record& row, int id) {
  // A negative map entry means the heading is absent; a column at or past the row's end also
  // counts as missing.
  if (id < 0 || static_cast<std::size_t>(id) >= map.size()) return false;
  const int col = map[static_cast<std::size_t>(id)];
  return col >= 0 && static_cast<std::size_t>(col) < row.size();
}

std::string Field(const ColMap& map, const Record& row, int id, bool* present, bool trim) {
  const bool has = HasColumn(map, row, id);
  if (present) *present = has;
  if (!has) return "";
  const std::string& v = row[static_cast<std::size_t>(map[static_cast<std::size_t>(id)])];
  return trim ? Trim(v) : v;
}

std::string StatusText(const std::string& suffix) {
  return "Status: Code = " + std::to_string(gRsStatusCode) + ", Message = " + gRsStatusMsg + ", Severity = " +
         gRsSeverity + suffix + "\r\n";
}

qbfc::ObjectPtr NewRequest(const qbfc::RequestSetPtr& set, const char* request) {
  // Any request appended earlier to the set is dropped here.
  set->ClearRequests();
  set->Attributes().OnError = 0;
  return set->Append(request);
}

qbfc::ResponseSetPtr SendSet(const qbfc::RequestSetPtr& set) {
  qbfc::ResponseSetPtr rs = SendThroughManager(set);
  TakeFirstStatus(rs);
  return rs;
}

qbfc::ObjectPtr FirstRecord(const qbfc::ResponseSetPtr& rs) {
  if (!rs || !rs->ResponseList() || rs->ResponseList()->Count() == 0) return nullptr;
  return rs->ResponseList()->GetAt(0)->Detail();
}

// For example, 0 and 1 are accepted, and so is 530; 2 is not.
bool NameAddOk(long code) { return code <= 1 || code == 530; }

void LogExchange(const std::string& status, const qbfc::ResponseSetPtr& rs, const qbfc::RequestSetPtr& set) {
  FnDebug(MaskSecrets(status));
  // The response and request XML are written only while debug logging is on.
  if (DebugOn()) {
    FnDebug("ResponseXML " + LogXml(rs));
    FnDebug("RequestXML " + LogXml(set));
  }
}

long Ask(const std::string& message, const std::string& logLine, const std::string& prompt, int buttons,
         const std::string& cancelCode) {
  gMsg = MaskSecrets(message);
  // ans::No is passed to the message routine as a default answer.
  DoErrorsNoReturn(gMsg, MaskSecrets(logLine), prompt, buttons, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    gNamesStop = true;
    if (!cancelCode.empty()) Status(cancelCode);
  }
  return gMsgAnswer;
}

long AskWithRec(const std::string& message, const std::string& severity, const std::string& prompt, int buttons,
                const std::string& cancelCode) {
  gMsg = MaskSecrets(message);
  DoCheckErrorsWithRec(gMsg, severity, prompt, buttons, ans::No);
  if (gMsgAnswer == ans::Cancel) {
    gNamesStop = true;
    if (!cancelCode.empty()) Status(cancelCode);
  }
  return gMsgAnswer;
}

bool BadName(const std::string& noun, const std::string& name) {
  std::string shown = name;
  bool bad = false;
  for (char& c : shown) {
    // Bytes are compared as unsigned, so characters at 0x80 and above pass. In the name shown,
    // each control character becomes a space; the name itself is left as it is.
    if (static_cast<unsigned char>(c) < 0x20) {
      c = ' ';
      bad = true;
    }
  }
  if (!bad) return false;
  const std::string n = std::to_string(gRecNo);
  const std::string msg = noun + " name holds a TAB or control character, not imported rec#=" + n + " name=" + shown;
  Ask(msg, "ERROR\t" + n + "\t" + shown + "\t" + msg, kPromptStopImport, mb::YesNoCancel);
  return true;
}

void Step(const std::function<void()>& step) { SkipStep(step); }

bool IsModRequest(const qbfc::ObjectPtr& request) {
  const std::string kind = request->Member("Type")->GetAsString();
  // A kind ending in "Add" is an add; any other kind, including an empty one, counts as a modify.
  return !(kind.size() >= 3 && kind.compare(kind.size() - 3, 3, "Add") == 0);
}

bool MainBox(const char* name, bool designValue) {
  Form& f = frmMain();
  // designValue is used when the window has no such control.
  return f.HasControl(name) ? f.Check(name).Checked() : designValue;
}

bool MainOptionSelected(const char* name, bool designValue) {
  Form& f = frmMain();
  return f.HasControl(name) ? f.Option(name).Value() : designValue;
}

std::string SettingsText(const char* name) {
  Form& f = frmSettings();
  return f.HasControl(name) ? f.Combo(name).Text() : "";
}

void Status(const std::string& text) { SetMainStatus(text); }

bool Online() { return gQBOE; }

bool RepairMissingRef(const std::string& statusMsg, long statusCode) {
  return FixInvalidRef(nullptr, statusMsg, statusCode);
}

void RecordCustomer(const qbfc::ObjectPtr& ret) {
  gTrace = "Customer Collection";
  // The current record is set even when ret is null; only a non-null record joins the collection.
  gCustomers.Ret = ret;
  try {
    if (ret) gCustomers.Coll.push_back(ret);
  } catch (const std::exception& e) {
    FnDebug(std::string("Customer not kept in the customer collection: ") + e.what());
  }
  gTrace = "After Customer Collection";
}

}  // namespace bp::names
