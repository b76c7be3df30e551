// Seams through which the runtime calls routines owned by subsystems built
// on top of it (the session, the invoice cache, the heading table, the main
// window). Each owner connects its hook when its library is linked into the
// program (see ConnectHooks in src/app); an unconnected hook does nothing.
#pragma once

#include <functional>
#include <string>

namespace bp {

class Form;

struct RuntimeHooks {
  // FormByName: the settings window of that name (loaded or not), nullptr
  // when there is none. Connected to the window declarations.
  std::function<Form*(const std::string&)> FormByName;
  // QBClose: closes the QuickBooks session (CloseAll).
  std::function<void()> QBClose;
  // QBOpen(companyName, companyFile) -> opened; used by the company-folder window.
  std::function<bool(const std::string&, const std::string&)> QBOpen;
  // CheckInvoiceBounds(reset, size, increment, count, exact): sizes the invoice cache.
  std::function<void(bool, int, int, int, bool)> CheckInvoiceBounds;
  // CacheTransInit: the invoice-cache folder, created when missing.
  std::function<void()> CacheTransInit;
  // InitHeadingIds: gives every IIF heading its fixed id and sizes the column maps.
  std::function<void()> InitHeadingIds;
  // Import-state tables of other subsystems emptied at start-up (bill cache,
  // pending vendor credits, section maps).
  std::function<void()> InitImportTables;
  // ShowMainForm: shows frmMain; its start-up sequence runs before it returns.
  std::function<void()> ShowMainForm;
  // DoBrowse(startFolder, fileName, chosenPath out, filter, filterIndex) -> a file was
  // chosen; the file browse of the text and file utilities.
  std::function<bool(const std::string&, const std::string&, std::string&, const std::string&,
                     int)>
      DoBrowse;
  // Full name of the open company file (empty until one is open).
  std::function<std::string()> QBFileName;
  // The name and reference number of the transaction block being captured.
  std::function<std::string()> TrnsHdrName;
  std::function<std::string()> TrnsHdrDocNum;
};

// The hooks in use (all empty at program start).
RuntimeHooks& Hooks();

}  // namespace bp
