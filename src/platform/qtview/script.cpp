// A scripted person at the window, for end-to-end tests of the real program
// on a display: BRINDLEPOST_UI_SCRIPT names a file of steps, one per line,
// run in order through the real widgets once the main window shows:
//
//   tab <form> <tab control> <page>    click the page's tab
//   select <form> <list> <entry text>  click the entry of a list or file list
//                                      ("#n": its line n, counted from 0)
//   click <form> <control>             click a button, box or option
//   dblclick <form> <control>          double click a control (a label, a text box)
//   picker <Cancel|path> [png]         the next file or folder box: pick that
//                                      path, or cancel (saving a picture first)
//   resize <form> <width> <height>     resize a window (pixels), as a person does
//   menu <form> <menu>                 pick a menu entry
//   answer <Yes|No|Cancel|OK> [png]    press that button of the next message
//                                      box (saving a picture of it first)
//   rule <Yes|No|Cancel|OK> <text>     press that button of every box whose
//                                      text holds <text> (ahead of answers)
//   show <form>                        show a window of the model (loading it)
//   shot <form> <png>                  save a picture of a window
//   close <form>                       the window's close box
//   until <form> <control> <text>      wait (up to a minute) until the
//                                      control's caption holds <text>
//                                      ("name(n)": member n of an array)
//   settle <form>                      wait (up to a minute) until the
//                                      window's size holds still: the
//                                      display has answered every resize
//                                      asked of it and the window shows the
//                                      width its model gives
//   print <form> <control>             write what the control shows on the
//                                      screen to standard error, as
//                                      "ui print: <form> <control> = <text>"
//   watch <form> <control>             at every message box from now on,
//                                      write what the control shows then:
//                                      "ui watch: <box text> | <form>
//                                      <control> = <text>", and, while its
//                                      window is on screen, `report` it
//   report <form> [control]            print where a window (and the screen
//                                      it is on) or a control is drawn
//   hscroll <form> <list> <pixels>     scroll a list sideways
//
// A shown text is the widget's own: a label's or box's text, a list's lines
// joined by "|" with a "*" after each selected one; "(not on screen)" when
// its window is not shown.
//
// Each message box and file box shown, and each `report`, prints one line
// "ui report: ..." on standard output, for the test to read:
//   box <text, lines joined by " | ">
//   picker dir=<folder> name=<file name box> filter=<chosen filter>
//   window <form> x= y= w= h= screen=<w>x<h> hscroll= vscroll=
//     (hscroll, vscroll: how far the main part scrolls each way, 0: not)
//   control <form> <control> x= y= w= h= shown=0|1 fixed=0|1 text=<x>
//           whole=0|1 caption=<caption>
//     (x, y from the window's top left; text: where its text starts,
//     in window x, for a list its first line's, for a label its caption's;
//     whole: a text box's text or a one-line label's caption fits inside it)
//   stray name=<object name> class=<widget class> w= h=
//     (a widget shown as a window of its own that is none of the program's
//     windows, boxes or pop-ups: a control shown outside its window)
//
// Blank lines and lines starting with "#" are skipped. A step that cannot
// be done writes one line to standard error and the script stops.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <vector>

#include "platform/qtview/qtview.h"
#include "platform/qtview/script.h"
#include "platform/toolkit/control_ref.h"
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/windows_list.h"

namespace bp::qtview {

namespace {

struct PendingAnswer {
  QMessageBox::StandardButton button = QMessageBox::NoButton;
  QString shot;
};
std::deque<PendingAnswer> gAnswers;
std::vector<std::pair<QString, QMessageBox::StandardButton>> gRules;
struct PendingPick {
  QString path;  // empty: Cancel
  QString shot;
};
std::deque<PendingPick> gPicks;
std::vector<std::pair<QString, QString>> gWatches;  // (form, control)

// A person's action runs from the event loop rather than inside the step,
// and the next step waits until it is done, unless the action opened a
// modal window of the program: the steps go on with that window.
int gActing = 0;
void Later(std::function<void()> action) {
  ++gActing;
  QTimer::singleShot(0, qApp, [action = std::move(action)] {
    action();
    --gActing;
  });
}
bool ActionHolds() {
  if (gActing == 0) return false;
  for (Form* f : LoadedForms())
    if (f->IsModal() && f->Visible()) return false;
  return true;
}

// A person's double click at the middle of a widget: press, release, the
// double click and its release.
void DoubleClick(QWidget* w) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) w = area->viewport();
  QPointF at = QRectF(w->rect()).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

QMessageBox::StandardButton ButtonNamed(const QString& name) {
  static const std::map<QString, QMessageBox::StandardButton> kButtons = {
      {"yes", QMessageBox::Yes}, {"no", QMessageBox::No}, {"cancel", QMessageBox::Cancel}, {"ok", QMessageBox::Ok}};
  auto it = kButtons.find(name.toLower());
  return it == kButtons.end() ? QMessageBox::NoButton : it->second;
}

// A loaded window; `show` may also name one that is not loaded yet.
Form* FormNamed(const QString& name, bool any = false) {
  for (Form* f : LoadedForms())
    if (QString::fromStdString(f->Name()).compare(name, Qt::CaseInsensitive) == 0) return f;
  return any ? FormOfName(name.toStdString()) : nullptr;
}

QWidget* ControlWidget(Form& form, const QString& name) {
  const std::string ref = name.toStdString();
  const auto [base, index] = SplitControlRef(ref);
  if (index == kBadControlIndex) return nullptr;
  return static_cast<QWidget*>(WidgetOf(form, std::string(base), index));
}

// What a control shows on the screen now (see the steps above).
QString ShownText(const QString& formName, const QString& control) {
  Form* form = FormNamed(formName);
  auto* window = form ? static_cast<QWidget*>(WindowOf(*form)) : nullptr;
  if (!window || !window->isVisible()) return "(not on screen)";
  QWidget* w = ControlWidget(*form, control);
  if (!w) return "(no such control)";
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
      lines << list->item(i)->text() + (list->item(i)->isSelected() ? "*" : "");
    return lines.join('|');
  }
  return "(no text)";
}

bool Fail(const QString& line, const char* why) {
  std::cerr << "ui script: " << line.toStdString() << ": " << why << "\n";
  return false;
}

// The wait of an `until` step: done once the control's caption holds the
// text; a step that names no loaded control fails at once.
constexpr int kUntilLimitMs = 60000;
enum class Wait { kDone, kNotYet, kFailed };
Wait Until(const QString& line, int waitedMs) {
  QStringList w = line.split(' ', Qt::SkipEmptyParts);
  // The control by its name, with its index for a member of an array.
  Form* form = FormNamed(w.value(1));
  const std::string ref = w.value(2).toStdString();
  const auto [base, index] = SplitControlRef(ref);
  if (!form || index == kBadControlIndex || !form->HasControl(base)) return Fail(line, "no such control"), Wait::kFailed;
  const Control* found = nullptr;
  try {
    found = &form->ControlAt(base, index);
  } catch (const std::exception&) {
    return Fail(line, "no such control"), Wait::kFailed;
  }
  const Control& c = *found;
  const std::string want = w.mid(3).join(' ').toStdString();
  if (c.Caption().find(want) != std::string::npos) return Wait::kDone;
  if (waitedMs >= kUntilLimitMs) {
    const std::string why = "not seen within a minute; it reads \"" + c.Caption() + "\"";
    return Fail(line, why.c_str()), Wait::kFailed;
  }
  return Wait::kNotYet;
}

// Resizes of top-level windows seen so far: the person's, the model's and
// the display's answers to them.
int gResizes = 0;
class ResizeCounter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() == QEvent::Resize && target->isWidgetType() && static_cast<QWidget*>(target)->isWindow())
      ++gResizes;
    return false;
  }
};

// The wait of a `settle` step: the model is shown (its width, and texts
// that widen their window may ask for resizes), then a round trip to the
// display delivers its answers to every resize asked so far (a narrower size
// answered after the model has widened the window again resizes it once
// more). Done once a whole round brought no resize.
Wait Settle(const QString& line, int waitedMs) {
  const QStringList w = line.split(' ', Qt::SkipEmptyParts);
  Form* form = FormNamed(w.value(1));
  if (!form || !WindowOf(*form)) return Fail(line, "no window shown"), Wait::kFailed;
  const int before = gResizes;
  SyncAll();
  QGuiApplication::sync();
  QApplication::processEvents();
  if (gResizes == before) return Wait::kDone;
  if (waitedMs >= kUntilLimitMs) return Fail(line, "the window's size still changes after a minute"), Wait::kFailed;
  return Wait::kNotYet;
}

void Report(const QString& text) { std::cout << "ui report: " << text.toStdString() << std::endl; }

QString Place(QWidget* w, QWidget* window) {
  const QPoint at = w->mapTo(window, QPoint(0, 0));
  return QString("x=%1 y=%2 w=%3 h=%4").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height());
}

// Where the first character of a list's lines or of a label's caption is
// drawn, in window x.
int TextLeft(QWidget* w, QWidget* window) {
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    const int first = list->count() > 0 ? list->visualItemRect(list->item(0)).left() : 0;
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return list->viewport()->mapTo(window, QPoint(first + margin, 0)).x();
  }
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const int indent = label->indent() > 0 ? label->indent() : 0;
    return label->mapTo(window, QPoint(label->contentsRect().left() + indent, 0)).x();
  }
  return w->mapTo(window, QPoint(0, 0)).x();
}

// Every widget shown as a top-level window that is not a window of the
// model (a main window), a box (a dialog) or a pop-up (a menu, a drop-down's
// list, a tool tip) is reported the moment it shows.
class StrayWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* target, QEvent* e) override {
    if (e->type() != QEvent::Show || !target->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(target);
    if (!w->isWindow() || w->windowType() != Qt::Window || qobject_cast<QMainWindow*>(w)) return false;
    Report(QString("stray name=%1 class=%2 w=%3 h=%4")
               .arg(w->objectName().isEmpty() ? QString("(none)") : w->objectName(), w->metaObject()->className())
               .arg(w->width())
               .arg(w->height()));
    return false;
  }
};

bool ReportStep(const QString& line, Form& form, const QStringList& w) {
  auto* window = static_cast<QWidget*>(WindowOf(form));
  if (!window) return Fail(line, "no window shown");
  if (w.size() < 3) {
    QScreen* screen = window->screen();
    const QSize size = screen ? screen->size() : QSize();
    const QRect frame = window->frameGeometry();
    // How far the window's main part scrolls each way (0: it does not).
    int hscroll = 0, vscroll = 0;
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
      hscroll = std::max(hscroll, area->horizontalScrollBar()->maximum());
      vscroll = std::max(vscroll, area->verticalScrollBar()->maximum());
    }
    Report(QString("window %1 x=%2 y=%3 w=%4 h=%5 screen=%6x%7 hscroll=%8 vscroll=%9")
               .arg(w.value(1))
               .arg(frame.x())
               .arg(frame.y())
               .arg(window->width())
               .arg(window->height())
               .arg(size.width())
               .arg(size.height())
               .arg(hscroll)
               .arg(vscroll));
    return true;
  }
  // A control of the model, or a piece the view added for one (a heading
  // split over columns: "lbl(1)#0").
  QWidget* target = ControlWidget(form, w.value(2));
  QString caption;
  if (target) {
    const std::string ref = w.value(2).toStdString();
    const auto [base, index] = SplitControlRef(ref);
    caption = QString::fromStdString(form.ControlAt(base, index).Caption());
  } else if ((target = window->findChild<QWidget*>(w.value(2)))) {
    if (auto* label = qobject_cast<QLabel*>(target)) caption = label->text();
  }
  if (!target) return Fail(line, "no such control");
  // A text box's text shown whole, without scrolling inside the box (its
  // frame and margins take a few pixels).
  constexpr int kBoxMargins = 8;
  int whole = 1;
  if (auto* box = qobject_cast<QLineEdit*>(target))
    whole = box->fontMetrics().horizontalAdvance(box->text()) + kBoxMargins <= box->width() ? 1 : 0;
  // A one-line label's caption drawn whole inside the label.
  if (auto* label = qobject_cast<QLabel*>(target); label && !label->wordWrap())
    whole = label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width() ? 1 : 0;
  Report(QString("control %1 %2 %3 shown=%4 fixed=%5 text=%6 whole=%7 caption=%8")
             .arg(w.value(1), w.value(2), Place(target, window))
             .arg(target->isVisibleTo(window) ? 1 : 0)
             .arg(QFontInfo(target->font()).fixedPitch() ? 1 : 0)
             .arg(TextLeft(target, window))
             .arg(whole)
             .arg(caption));
  return true;
}

// Runs one step; False stops the script.
bool Step(const QString& line) {
  QStringList w = line.split(' ', Qt::SkipEmptyParts);
  const QString verb = w.value(0).toLower();
  if (verb == "picker") {
    bool cancel = w.value(1).compare("cancel", Qt::CaseInsensitive) == 0;
    gPicks.push_back({cancel ? QString() : w.value(1), w.value(2)});
    return true;
  }
  if (verb == "watch") {
    gWatches.emplace_back(w.value(1), w.value(2));
    return true;
  }
  if (verb == "answer" || verb == "rule") {
    QMessageBox::StandardButton button = ButtonNamed(w.value(1));
    if (button == QMessageBox::NoButton) return Fail(line, "unknown button");
    if (verb == "rule")
      gRules.emplace_back(w.mid(2).join(' '), button);
    else
      gAnswers.push_back({button, w.value(2)});
    return true;
  }
  Form* form = FormNamed(w.value(1), verb == "show");
  if (!form) return Fail(line, "no such window loaded");
  if (verb == "show") {
    form->Show();
    SyncAll();
    return true;
  }
  if (verb == "print") {
    SyncAll();
    std::cerr << "ui print: " << (w.value(1) + " " + w.value(2) + " = " + ShownText(w.value(1), w.value(2))).toStdString()
              << std::endl;
    return true;
  }
  if (verb == "shot") {
    SyncAll();
    QApplication::processEvents();
    return Screenshot(*form, w.value(2).toStdString()) || Fail(line, "picture not saved");
  }
  if (verb == "report") {
    SyncAll();
    QApplication::processEvents();
    return ReportStep(line, *form, w);
  }
  if (verb == "resize") {
    auto* window = static_cast<QWidget*>(WindowOf(*form));
    if (!window) return Fail(line, "no window shown");
    window->resize(w.value(2).toInt(), w.value(3).toInt());
    return true;
  }
  if (verb == "close") {
    auto* window = static_cast<QWidget*>(WindowOf(*form));
    return (window && window->close(), true);
  }
  if (verb == "menu") {
    auto* window = static_cast<QWidget*>(WindowOf(*form));
    QAction* a = window ? window->findChild<QAction*>(w.value(2)) : nullptr;
    if (!a) return Fail(line, "no such menu entry");
    Later([a] { a->trigger(); });
    return true;
  }
  QWidget* target = ControlWidget(*form, w.value(2));
  if (!target) return Fail(line, "no such control");
  if (verb == "click") {
    auto* button = qobject_cast<QAbstractButton*>(target);
    if (!button) return Fail(line, "not a button");
    Later([button] { button->click(); });
    return true;
  }
  if (verb == "dblclick") {
    Later([target] { DoubleClick(target); });
    return true;
  }
  if (verb == "hscroll") {
    auto* list = qobject_cast<QAbstractScrollArea*>(target);
    if (!list) return Fail(line, "not a list");
    list->horizontalScrollBar()->setValue(w.value(3).toInt());
    return true;
  }
  if (verb == "tab") {
    auto* tabs = qobject_cast<QTabWidget*>(target);
    if (!tabs) return Fail(line, "not a tab control");
    emit tabs->tabBarClicked(w.value(3).toInt());
    return true;
  }
  if (verb == "select") {
    auto* list = qobject_cast<QListWidget*>(target);
    QString entry = w.mid(3).join(' ');
    QList<QListWidgetItem*> found = list ? list->findItems(entry, Qt::MatchFixedString) : QList<QListWidgetItem*>{};
    // "#n": the list's line n (from 0), whatever it reads.
    bool numbered = false;
    const int row = entry.startsWith('#') ? entry.mid(1).toInt(&numbered) : -1;
    if (list && numbered && row >= 0 && row < list->count()) found = {list->item(row)};
    if (found.isEmpty()) return Fail(line, "no such entry");
    emit list->itemClicked(found.front());
    return true;
  }
  return Fail(line, "unknown step");
}

}  // namespace

void StartScriptFromEnvironment() {
  const char* path = std::getenv("BRINDLEPOST_UI_SCRIPT");
  if (!path || !*path) return;
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::cerr << "ui script: cannot read " << path << "\n";
    return;
  }
  auto steps = std::make_shared<std::deque<QString>>();
  QTextStream in(&file);
  while (!in.atEnd()) {
    QString line = in.readLine().trimmed();
    if (!line.isEmpty() && !line.startsWith('#')) steps->push_back(line);
  }
  // The next message box takes the first queued answer.
  SetMessageBoxHook([](void* p, const MessageBoxRequest& request) {
    auto* box = static_cast<QMessageBox*>(p);
    for (const auto& [form, control] : gWatches) {
      std::cerr << "ui watch: " << QString::fromStdString(request.text).simplified().toStdString() << " | "
                << (form + " " + control + " = " + ShownText(form, control)).toStdString() << std::endl;
      Form* shown = FormNamed(form);
      auto* window = shown ? static_cast<QWidget*>(WindowOf(*shown)) : nullptr;
      if (window && window->isVisible()) ReportStep("watch", *shown, {"report", form, control});
    }
    Report("box " + QString::fromStdString(request.text).replace("\r\n", " | ").replace('\n', " | "));
    for (const auto& [text, button] : gRules) {
      if (QString::fromStdString(request.text).contains(text) && box->button(button)) {
        box->button(button)->click();
        return;
      }
    }
    if (gAnswers.empty()) return;
    PendingAnswer a = gAnswers.front();
    gAnswers.pop_front();
    if (!a.shot.isEmpty()) box->grab().save(a.shot, "PNG");
    if (QAbstractButton* b = box->button(a.button)) b->click();
  });
  // The next file or folder box takes the first queued pick.
  SetPickerHook([](void* p) {
    auto* box = static_cast<QFileDialog*>(p);
    auto* name = box->findChild<QLineEdit*>("fileNameEdit");
    Report(QString("picker dir=%1 name=%2 filter=%3")
               .arg(box->directory().absolutePath(), name ? name->text() : QString(), box->selectedNameFilter()));
    if (gPicks.empty()) return;
    PendingPick pick = gPicks.front();
    gPicks.pop_front();
    if (!pick.shot.isEmpty()) box->grab().save(pick.shot, "PNG");
    if (pick.path.isEmpty()) {
      box->reject();
    } else {
      box->selectFile(pick.path);
      static_cast<QDialog*>(box)->accept();  // the dialog's own accept, through its base
    }
  });
  // Leading answers and rules are taken at once (a box may come up during
  // start-up); the other steps wait until the main window's loop runs.
  auto early = [](const QString& step) {
    return step.startsWith("answer", Qt::CaseInsensitive) || step.startsWith("rule", Qt::CaseInsensitive) ||
           step.startsWith("picker", Qt::CaseInsensitive) || step.startsWith("watch", Qt::CaseInsensitive);
  };
  while (!steps->empty() && early(steps->front())) {
    Step(steps->front());
    steps->pop_front();
  }
  qApp->installEventFilter(new ResizeCounter(qApp));
  qApp->installEventFilter(new StrayWatch(qApp));
  auto* timer = new QTimer(qApp);
  constexpr int kTickMs = 150;
  auto waited = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [steps, timer, early, waited] {
    if (steps->empty()) {
      timer->stop();
      return;
    }
    if (!early(steps->front()) && (!MainLoopRunning() || ActionHolds())) return;
    const bool until = steps->front().startsWith("until ", Qt::CaseInsensitive);
    if (until || steps->front().startsWith("settle ", Qt::CaseInsensitive)) {
      const Wait w = until ? Until(steps->front(), *waited) : Settle(steps->front(), *waited);
      if (w == Wait::kNotYet) {
        *waited += kTickMs;
        return;
      }
      *waited = 0;
      if (w == Wait::kFailed) steps->clear();
      else steps->pop_front();
      return;
    }
    QString line = steps->front();
    steps->pop_front();
    if (!Step(line)) steps->clear();
  });
  timer->start(kTickMs);
}

}  // namespace bp::qtview
