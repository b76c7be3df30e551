// The frame every transaction builder shares: how a header builder starts
// the block's one add on gRqTxn, how a line builder reaches the add of the
// current block (and reports a line that has none), how a step passes over
// the host errors for an element the object or version lacks, and reaching
// request members by name.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/qbfc/qbfc.h"
#include "transactions/builders/state.h"

namespace bp {

// Host error numbers the builders pass over: an element the session's qbXML
// version lacks, and a member the object does not have.
inline constexpr long kErrNotSupported = err::kElementNotSupported;  // 0x8004030B
inline constexpr long kErrNoMember = err::kObjectDoesntSupport;      // 438

// Frame steps of a header builder after the session open: creates gRqTxn for
// the country gCountry and qbXML 3.0 when it does not exist and createSet is
// set, empties it, sets its OnError attribute, drops every pending add of
// the previous block (gTxnAdd) and advances the block serial, appends the
// request (by its element name, "InvoiceAddRq") and keeps it in `member`.
// Returns the add. Failures of the host objects reach the caller's handler.
qbfc::ObjectPtr BeginTxnAdd(std::string_view request, TxnAddHandle& member, int onError, bool createSet);

// Reports a line that has no add of its block to go to (no header was built
// for it, or the block's add was already sent or replaced): an ERROR with
// record naming the kind ("Invoice") and the record number. False always,
// for the line builder to return.
bool NoHeaderForLine(const std::string& kind);

// Runs one step of a builder; an error whose number is in passOver is passed
// over (the builder goes on with its next step), any other error reaches the
// builder's handler. Returns false when an error was passed over.
template <class F>
bool Step(std::initializer_list<long> passOver, F&& step) {
  try {
    step();
    return true;
  } catch (const VbError& e) {
    for (long n : passOver)
      if (e.Number() == n) return false;
    throw;
  }
}
// The usual pair: 0x8004030B and 438.
template <class F>
bool Step(F&& step) {
  return Step({kErrNotSupported, kErrNoMember}, std::forward<F>(step));
}

// The member at the end of a path of member names ("CustomerRef",
// "FullName"); the host's errors reach the caller.
qbfc::ObjectPtr Field(const qbfc::ObjectPtr& obj, std::initializer_list<std::string_view> path);
// The element name of a request object ("InvoiceAdd"), read as the builders
// read it: its "Type" as text.
std::string TypeName(const qbfc::ObjectPtr& add);

// The status line of the main window (the cancel codes of the builders).
void BuilderStatus(const std::string& text);

}  // namespace bp
