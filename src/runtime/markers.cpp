/*
 * Hides testing-only controls: SetPVEnables finds the named window, then disables and hides each
 * control whose upper-cased tool tip contains the upper-cased marker, and reports a failure as an
 * INFO message.
 */
#include "runtime/markers.h"

#include "platform/toolkit/toolkit.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"

namespace bp {

bool SetPVEnables(const std::string& window, const std::string& marker) {
  FnDebug("Set PV Enables " + window);
  try {
    Form* form = ui::FindForm(window);
    if (!form) throw VbError(err::kObjectDoesntSupport, "No window named " + window);
    // An empty marker would match every tool tip, so nothing is hidden.
    if (marker.empty()) return true;
    std::string upperMarker = str::Upper(marker);
    for (Control* c : form->Controls()) {
      if (str::Upper(c->ToolTipText()).find(upperMarker) == std::string::npos) continue;
      c->SetEnabled(false);
      c->SetVisible(false);
    }
    return true;
  } catch (const VbError& e) {
    ReportErr("Set PV Enables", e, {.Severity = "INFO"});
    return false;
  }
}

}  // namespace bp
