// The builder frame: starting the block's add, reaching request members by
// name, the report of a line without a header.
#include "transactions/builders/frame.h"

#include "qb/session/main_window.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

qbfc::ObjectPtr BeginTxnAdd(std::string_view request, TxnAddHandle& member, int onError, bool createSet) {
  // Whatever the previous block left is dropped before anything can fail, so
  // no line of this block reaches it.
  gTxnAdd = TxnAddRecord{};
  ++gBuilderBlock;
  if (!gRqTxn && createSet) gRqTxn = gQBSessionMgr->CreateMsgSetRequest(gCountry, 3, 0);
  if (!gRqTxn) qbfc::err::Raise(91, "Object variable or With block variable not set");
  gRqTxn->ClearRequests();
  gRqTxn->Attributes().OnError = onError;
  qbfc::ObjectPtr add = gRqTxn->Append(request);
  member.add = add;
  member.set = gRqTxn;
  member.block = gBuilderBlock;
  return add;
}

bool NoHeaderForLine(const std::string& kind) {
  gMsg = "No " + kind + " header for this line, the line is not added, rec#=" + std::to_string(gRecNo);
  FnDebug(gMsg);
  DoErrorsWithRec(gMsg, "ERROR", kPromptContinue, mb::YesNo, ans::No);
  return false;
}

qbfc::ObjectPtr Field(const qbfc::ObjectPtr& obj, std::initializer_list<std::string_view> path) {
  qbfc::ObjectPtr cur = obj;
  for (std::string_view name : path) {
    if (!cur) qbfc::err::Raise(91, "Object variable or With block variable not set");
    cur = cur->Member(name);
  }
  if (!cur) qbfc::err::Raise(91, "Object variable or With block variable not set");
  return cur;
}

std::string TypeName(const qbfc::ObjectPtr& add) { return Field(add, {"Type"})->GetAsString(); }

void BuilderStatus(const std::string& text) { SetMainStatus(text); }

}  // namespace bp
