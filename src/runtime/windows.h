// Behaviour of the two settings windows the runtime owns: the company-folder
// window frmQBFiles and the internal-options window frmInternal.
#pragma once

namespace bp {

// Connects the event handlers of frmQBFiles and frmInternal (once per build
// of the windows: at start-up, and again after the windows are rebuilt).
void BindRuntimeWindows();

// frmQBFiles.Logical_load: first tab, testing controls hidden, company-name
// labels back to their normal colour.
void QBFilesLogicalLoad();

// frmInternal.Logical_Form_Load: nothing to prepare.
bool InternalLogicalFormLoad();

}  // namespace bp
