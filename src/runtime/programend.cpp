#include "runtime/programend.h"

#include "platform/os/os.h"
#include "platform/toolkit/toolkit.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/hooks.h"
#include "runtime/secrets.h"
#include "runtime/state.h"
#include "runtime/strutil.h"
#include "runtime/uiseam.h"

namespace bp {
namespace {

bool gClosing = false;  // CloseEnd is under way (a window's unload may call it again)

// Runs a step whose failures are ignored; only the program-end signal passes.
template <class F>
void Ignoring(F&& step) {
  try {
    step();
  } catch (const ProgramEnd&) {
    throw;
  } catch (...) {
  }
}

}  // namespace

int ExitStatusNow() {
  if (gExitStatus >= 0) return gExitStatus;
  return gRunCounts[0] > 0 || gExitErrors > 0 || gExitNothingImported > 0 ? 1 : 0;
}

void CloseEnd() {
  if (gClosing) throw ProgramEnd{ExitStatusNow()};  // the outer call finishes the work
  gClosing = true;
  Ignoring([] { FnDebug("CloseEnd Entered "); });
  std::vector<Form*> forms;
  Ignoring([&] { forms = LoadedForms(); });
  for (Form* f : forms) {
    // The main window's unload handling calls CloseEnd again; that inner call
    // only signals the end, and the unloading goes on here.
    try {
      f->Unload(vbFormCode);
    } catch (...) {
    }
  }
  try {
    CloseAll();
  } catch (...) {
  }
  CloseErrLog();
  ResetDebugLog();
  gClosing = false;
  throw ProgramEnd{ExitStatusNow()};
}

bool CloseEndOrDefer(bool importRunning) {
  if (!importRunning || gClosing) CloseEnd();
  if (!gEndRequested) FnDebug("CloseEnd asked for during an import: it ends before the next record");
  gEndRequested = true;
  return true;
}

void EndIfRequested() {
  if (!gEndRequested) return;
  if (gExitStatus < 0) gExitStatus = kExitCutShort;
  CloseEnd();
}

void CloseAll() {
  Ignoring([] {
    FnDebug("Close All Entered ");
    if (Hooks().QBClose) Hooks().QBClose();
  });
}

void RestartMe() {
  // The running executable itself, by its own path; never a copy elsewhere.
  std::string command = os::ExePath();
  FnDebug("Restart Me " + command);
  Shell(std::vector<std::string>{command}, vbMinimizedFocus);
  CloseEnd();
}

void SetSplash(const std::string& text, const std::string& label) {
  if (gSplashClosed) return;
  try {
    Control* target = nullptr;
    if (label.empty()) {
      target = &ui::LoadedForm("frmSplash").ControlNamed("lblMsg");
    } else {
      auto dot = label.find('.');
      std::string form = dot == std::string::npos ? "frmSplash" : label.substr(0, dot);
      std::string ctl = dot == std::string::npos ? label : label.substr(dot + 1);
      target = &ui::LoadedForm(form).ControlNamed(ctl);
    }
    target->SetCaption(text + " " + gCompanyName);
    target->Refresh();
  } catch (const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Set Splash ErrX=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg);
  }
}

bool LogAllCtls(const std::string& window) {
  FnDebug("Log All Ctls Entered ", 5, false, true, false);
  int failures = 0;
  auto fail = [&](const VbError& e) {
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    FnDebug("Log All Ctls Err=" + std::to_string(e.Number()) + " " + e.Description());
    return ++failures >= 10;
  };
  std::vector<Form*> forms;
  if (window.empty()) {
    forms = LoadedForms();
  } else if (Form* f = ui::FindForm(window)) {
    forms.push_back(f);
  }
  for (Form* f : forms) {
    FnDebug("[" + f->Name() + "]", 5, true, false, false);
    for (Control* c : f->Controls()) {
      try {
        if (c->Tag().empty()) continue;
        std::string key = c->InArray() ? c->Tag() + "(" + std::to_string(c->Index()) + ")"
                                       : c->Tag();
        FnDebug(key + "=" + str::LogValue(MaskIfSecret(c->Tag(), c->SavedValue())), 5, true, false, false);
      } catch (const VbError& e) {
        if (fail(e)) return false;
      }
    }
    FnDebug("[]", 5, true, false, false);
  }
  FnDebug("Log All Ctls Exit  ", 5, false, false, true);
  return true;
}

}  // namespace bp
