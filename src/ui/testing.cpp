// The main window's two testing buttons (hidden and disabled at start-up):
// the customer query probe and the special credit-apply run.
#include "platform/toolkit/toolkit.h"
#include "qb/lists/names.h"
#include "qb/lists/state.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "ui/commands.h"
#include "forms/forms.h"

namespace bp {

// Reads every customer into the customer collection (no card data asked for).
void cmdTest_Click() {
  CustomerQueryArgs a;
  a.iterate = true;
  a.chunkSize = 500;
  a.coll = &gCustomers.Coll;
  CustomerQuerySub(a);
}

// The special apply run asks for its dates through the dialog provider; the
// run itself is not part of this build, which says so and changes nothing.
void cmdSpecial_Click() {
  gMsgAnswer = MyMsgBox("Special Dates 01/01/2007 to 12/31/2008", mb::YesNo);
  if (gMsgAnswer == ans::No) return;
  MyMsgBox("The special credit-apply run is not available in this build; nothing was changed.");
}

void BindTestingCommands() {
  frmMain().Button("cmdTest").OnClick = cmdTest_Click;
  frmMain().Button("cmdSpecial").OnClick = cmdSpecial_Click;
}

}  // namespace bp
