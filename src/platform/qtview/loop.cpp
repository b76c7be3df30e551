// Qt's start, the views of the loaded windows, and the loop that runs the
// model's pump (posted events, timers) beside Qt's own events.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>

#include <csetjmp>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>

#include "platform/qtview/qtview.h"
#include "platform/qtview/script.h"
#include "platform/qtview/view.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/pump.h"

namespace bp::qtview {

namespace {

constexpr int kTickMs = 20;      // the model's pump and the sync, while idle
constexpr int kYieldEveryMs = 30;  // Qt events during a long handler

// Qt and the views live until the process ends: tearing them down among
// the static destructors would run after Qt's own globals are gone.
QApplication* gApp = nullptr;
HandlerGuard gGuard;
auto& gViews = *new std::map<const Form*, std::unique_ptr<FormView>>;
int gExitStatus = 0;
bool gInTick = false;
bool gBusyCursor = false;
bool gRunning = false;

bool IsLoaded(const Form* form) {
  for (Form* f : LoadedForms())
    if (f == form) return true;
  return false;
}

// Hourglass while the model (the screen or a window) shows one.
void SyncCursor() {
  bool busy = Screen().MousePointer == vbHourglass;
  for (Form* f : LoadedForms()) busy = busy || f->MousePointer() == vbHourglass;
  if (busy == gBusyCursor) return;
  gBusyCursor = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

// The views of one window brought in line with its model: its view is made
// when the window is shown and has none yet.
void SyncForm(Form& form) {
  auto it = gViews.find(&form);
  if (it == gViews.end() && !form.Visible()) return;
  auto* window = static_cast<QWidget*>(EnsureView(form));
  gViews[&form]->Sync();
  if (window->isVisible() != form.Visible()) window->setVisible(form.Visible());
}

// A refresh of the model reaches the screen now: the window (or the one
// control) refreshed, or every window before a box. The widgets changed are
// painted at once; nothing else of Qt's queue runs (no click, no timer).
void RefreshNow(const Form* form, const Control* control) {
  if (!form) {
    SyncAll();
  } else {
    Form* loaded = nullptr;
    for (Form* f : LoadedForms())
      if (f == form) loaded = f;
    if (!loaded) return;
    auto it = gViews.find(loaded);
    if (!control || it == gViews.end() || !it->second->SyncControl(control)) SyncForm(*loaded);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Qt's start ends the process (abort) when its platform cannot start, such
// as a display that went away since it was tried. While Qt starts, its fatal
// message returns here instead, and its other messages give the reason.
sigjmp_buf gStartFailed;
QString gStartWhy;
QtMessageHandler gOtherHandler = nullptr;

void StartMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  const QString line = text.trimmed().section('\n', 0, 0);
  // The last complaint before the fatal one says what failed.
  if (!line.isEmpty() && (type != QtFatalMsg || gStartWhy.isEmpty())) gStartWhy = line;
  if (type == QtFatalMsg) siglongjmp(gStartFailed, 1);
}

}  // namespace

void SetHandlerGuard(HandlerGuard guard) { gGuard = std::move(guard); }

void Guarded(const std::function<void()>& handler) {
  if (gGuard) {
    gGuard(handler);
  } else {
    try {
      handler();
    } catch (const std::exception& e) {
      std::cerr << "window handler failed: " << e.what() << "\n";
    }
  }
}

bool Start(std::string& why) {
  if (gApp) return true;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  bool any = (platform && *platform) || (x && *x) || (wayland && *wayland);
  if (!any) {
    why = "no display is set";
    return false;
  }
  static int argc = 1;
  static char name[] = "brindlepost";
  static char* argv[] = {name, nullptr};
  gStartWhy.clear();
  gOtherHandler = qInstallMessageHandler(StartMessage);
  if (sigsetjmp(gStartFailed, 1) != 0) {
    // What Qt built before it gave up is left as it is: Qt is not used again.
    qInstallMessageHandler(gOtherHandler);
    why = gStartWhy.isEmpty() ? "the display cannot be reached" : gStartWhy.toStdString();
    return false;
  }
  auto* app = new QApplication(argc, argv);
  qInstallMessageHandler(gOtherHandler);
  gApp = app;
  QApplication::setQuitOnLastWindowClosed(false);
  return true;
}

bool Started() { return gApp != nullptr; }

void* EnsureView(Form& form) {
  auto& view = gViews[&form];
  if (!view) view = std::make_unique<FormView>(form);
  return view->Window();
}

void SyncAll() {
  for (Form* f : LoadedForms()) SyncForm(*f);
  // Windows unloaded by the model: their views go (they are rebuilt from
  // the design at the next load).
  for (auto it = gViews.begin(); it != gViews.end();) {
    if (!IsLoaded(it->first)) {
      it = gViews.erase(it);
    } else {
      ++it;
    }
  }
  SyncCursor();
}

void ProcessEvents() {
  if (gApp) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool MainLoopRunning() { return gRunning; }

void InstallIntoToolkit() {
  SetDialogProvider(MakeDialogs());
  SetScreenRefresh(RefreshNow);
  StartScriptFromEnvironment();
  // A modal window: a loop of its own until the model hides or unloads it.
  SetModalRunner([](Form& form) {
    auto* window = static_cast<QWidget*>(EnsureView(form));
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      SyncAll();
      if (!IsLoaded(&form) || !form.Visible()) loop.quit();
    });
    check.start(kTickMs);
    SyncAll();
    loop.exec();
    if (gViews.count(&form)) static_cast<QWidget*>(WindowOf(form))->setWindowModality(Qt::NonModal);
  });
  // While a handler runs (an import, also one the model's timer started in
  // the tick), every DoEvents lets Qt paint and take clicks (Stop, the close
  // box), at a pace that keeps the per-line cost of the log small. The tick
  // is not entered again meanwhile: it skips itself while gInTick is set.
  SetExternalPump([] {
    static QElapsedTimer since;
    static bool inside = false;
    if (inside) return;
    if (since.isValid() && since.elapsed() < kYieldEveryMs) return;
    inside = true;
    since.restart();
    SyncAll();
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    inside = false;
  });
}

int Run(Form& main) {
  gExitStatus = 0;
  EnsureView(main);
  SyncAll();
  static_cast<QWidget*>(WindowOf(main))->show();
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [] {
    if (gInTick) return;
    gInTick = true;
    Guarded([] { DoEvents(); });
    SyncAll();
    gInTick = false;
  });
  tick.start(kTickMs);
  gRunning = true;
  int status = QApplication::exec();
  gRunning = false;
  return status != 0 ? status : gExitStatus;
}

void Quit(int status) {
  gExitStatus = status;
  QApplication::exit(status);
}

void* WindowOf(const Form& form) {
  auto it = gViews.find(&form);
  return it == gViews.end() ? nullptr : it->second->Window();
}

void* WidgetOf(const Form& form, const std::string& control, int index) {
  auto it = gViews.find(&form);
  if (it == gViews.end() || !form.HasControl(control)) return nullptr;
  return it->second->WidgetFor(&form.ControlAt(control, index));
}

bool Screenshot(const Form& form, const std::string& png_path) {
  auto* window = static_cast<QWidget*>(WindowOf(form));
  if (!window) return false;
  return window->grab().save(QString::fromStdString(png_path), "PNG");
}

void DropViews() { gViews.clear(); }

}  // namespace bp::qtview
