// The view drawn from the model: every visible control gets its widget, a
// person's action reaches the model and its handler, and what code sets on
// the model shows in the widget.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/toolkit/toolkit.h"
#include "forms/forms.h"

namespace bp::qtview::test {
namespace {

// A single window with one control of each kind the tests touch. Page 0 of the tab control holds a
// frame with two options and a label, plus a check box. Page 1 holds the fields. The window itself
// has a hidden check box, a button and a File menu with one entry. It is built once and returned
// by reference, so every Form in these tests is made from the same spec.
const FormSpec& DemoSpec() {
  static const FormSpec spec{
      .name = "frmDemo",
      .caption = "Demo",
      .controls = {
          {.name = "tabs", .kind = ControlKind::TabControl, .items = {"First", "Second"}},
          {.name = "fraStop", .kind = ControlKind::Frame, .caption = "Stop On", .container = "tabs", .tab = 0},
          {.name = "optAll", .kind = ControlKind::OptionButton, .caption = "All", .value = "True",
           .container = "fraStop"},
          {.name = "optNone", .kind = ControlKind::OptionButton, .caption = "None", .container = "fraStop"},
          {.name = "lblStop", .kind = ControlKind::Label, .caption = "Pick one", .container = "fraStop"},
          {.name = "chkDo", .kind = ControlKind::CheckBox, .caption = "Do it", .container = "tabs", .tab = 0},
          {.name = "lblName", .kind = ControlKind::Label, .caption = "Name", .container = "tabs", .tab = 1},
          {.name = "txtName", .kind = ControlKind::TextBox, .value = "abc", .container = "tabs", .tab = 1},
          {.name = "txtNotes", .kind = ControlKind::TextBox, .container = "tabs", .tab = 1, .height = 900},
          {.name = "cboKind", .kind = ControlKind::ComboBox, .value = "B", .container = "tabs", .tab = 1,
           .style = vbComboDropdownList, .items = {"A", "B", "C"}},
          {.name = "lstPick", .kind = ControlKind::ListBox, .container = "tabs", .tab = 1, .items = {"x", "y"}},
          {.name = "spnCount", .kind = ControlKind::UpDown, .value = "5", .container = "tabs", .tab = 1,
           .interval = 10},
          {.name = "chkHidden", .kind = ControlKind::CheckBox, .caption = "Testing", .visible = false},
          {.name = "cmdGo", .kind = ControlKind::CommandButton, .caption = "Go"},
          {.name = "mnuFile", .kind = ControlKind::Menu, .caption = "&File"},
          {.name = "mnuQuit", .kind = ControlKind::Menu, .caption = "Quit", .container = "mnuFile"},
      }};
  return spec;
}

class QtViewTest : public ::testing::Test {
 protected:
  // The order matters: Qt is started, the form is loaded and shown in the model, EnsureView builds
  // its widgets, and SyncAll copies the model into them. Each test therefore starts with widgets
  // that match the spec.
  void SetUp() override {
    StartOffscreen();
    form_ = std::make_unique<Form>(DemoSpec());
    form_->Load();
    form_->Show();
    EnsureView(*form_);
    SyncAll();
  }
  // The loops below call TearDown and then SetUp to get a fresh window for each case, and gtest
  // calls TearDown once more at the end. The sync runs after Unload and before reset, while the
  // Form still exists.
  void TearDown() override {
    form_->Unload();
    SyncAll();
    form_.reset();
  }
  std::unique_ptr<Form> form_;
};

// A person's double click: press, release, then the double click and its release.
void DoubleClick(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
  QTest::mouseDClick(w, Qt::LeftButton);
  QTest::mouseRelease(w, Qt::LeftButton);
}

// Click and double click both logged, under the control's name.
void LogClicks(Control& c, std::vector<std::string>& log) {
  // Both the log and the control are captured by reference, so the log must outlive every event
  // the form can still raise. The loop's log lives until the next TearDown.
  c.OnClick = [&log, &c] { log.push_back(c.Name() + " click"); };
  c.OnDblClick = [&log, &c] { log.push_back(c.Name() + " double"); };
}

// A person's action, the model's value it must leave, and the handler it must run.
struct Interaction {
  // Label given to SCOPED_TRACE.
  const char* what;
  // Acts through the widgets only, as a person would.
  std::function<void(Form&)> act;
  // Checks the model's state once the action is done.
  std::function<bool(Form&)> model_after;
  // Installs the handlers that append to the log. It runs before act, or the handler would miss
  // the event.
  std::function<void(Form&, std::vector<std::string>&)> hook;
  // Typing "Zed" raises three Change events, one per key. The label's double click raises two
  // entries: Click and DblClick.
  size_t events = 1;  // handler runs (typing raises Change per key)
};

TEST_F(QtViewTest, PersonsActionsSetTheModelAndRunItsHandlers) {
  const std::vector<Interaction> cases = {
      {"tick a box", [](Form& f) { Widget<QCheckBox>(f, "chkDo")->click(); },
       [](Form& f) { return f.Check("chkDo").Value() == 1; },
       [](Form& f, auto& log) { f.Check("chkDo").OnClick = [&log] { log.push_back("chkDo"); }; }},
      {"pick an option", [](Form& f) { Widget<QRadioButton>(f, "optNone")->click(); },
       [](Form& f) { return f.Option("optNone").Value() && !f.Option("optAll").Value(); },
       [](Form& f, auto& log) { f.Option("optNone").OnClick = [&log] { log.push_back("optNone"); }; }},
      {"type in a text box",
       [](Form& f) {
         // The model is switched to page 1 and synced, so that the second page's widgets are shown
         // before the action reaches them.
         f.Tab("tabs").SetTab(1);
         SyncAll();
         auto* box = Widget<QLineEdit>(f, "txtName");
         // Selecting all makes the typed keys replace "abc". Without it the model would hold
         // "abcZed" and the check would fail.
         box->selectAll();
         QTest::keyClicks(box, "Zed");
       },
       [](Form& f) { return f.Text("txtName").Text() == "Zed"; },
       [](Form& f, auto& log) { f.Text("txtName").OnChange = [&log] { log.push_back("txtName"); }; }, 3},
      {"choose a drop-down item",
       [](Form& f) {
         f.Tab("tabs").SetTab(1);
         SyncAll();
         // Index 2 of {"A", "B", "C"} is "C". The model's Text must follow, and OnClick must run
         // once.
         emit Widget<QComboBox>(f, "cboKind")->activated(2);
       },
       [](Form& f) { return f.Combo("cboKind").Text() == "C"; },
       [](Form& f, auto& log) { f.Combo("cboKind").OnClick = [&log] { log.push_back("cboKind"); }; }},
      {"switch a tab", [](Form& f) { emit Widget<QTabWidget>(f, "tabs")->tabBarClicked(1); },
       [](Form& f) { return f.Tab("tabs").Tab() == 1; },
       [](Form& f, auto& log) { f.Tab("tabs").OnClick = [&log] { log.push_back("tabs"); }; }},
      {"click a button", [](Form& f) { Widget<QPushButton>(f, "cmdGo")->click(); }, [](Form&) { return true; },
       [](Form& f, auto& log) { f.Button("cmdGo").OnClick = [&log] { log.push_back("cmdGo"); }; }},
      {"pick a list line",
       [](Form& f) {
         f.Tab("tabs").SetTab(1);
         SyncAll();
         auto* list = Widget<QListWidget>(f, "lstPick");
         // Row 1 is "y", so the model's ListIndex must become 1.
         emit list->itemClicked(list->item(1));
       },
       [](Form& f) { return f.List("lstPick").ListIndex() == 1; },
       [](Form& f, auto& log) { f.List("lstPick").OnClick = [&log] { log.push_back("lstPick"); }; }},
      // Labels, frames and a text box's double click: a double click is one
      // Click and one DblClick, as on the original toolkit.
      {"click a label",
       [](Form& f) {
         f.Tab("tabs").SetTab(1);
         SyncAll();
         QTest::mouseClick(Widget<QWidget>(f, "lblName"), Qt::LeftButton);
       },
       [](Form&) { return true; }, [](Form& f, auto& log) { LogClicks(f.Lbl("lblName"), log); }},
      {"double click a label",
       [](Form& f) {
         f.Tab("tabs").SetTab(1);
         SyncAll();
         DoubleClick(Widget<QWidget>(f, "lblName"));
       },
       [](Form&) { return true; }, [](Form& f, auto& log) { LogClicks(f.Lbl("lblName"), log); }, 2},
      {"double click a text box",
       [](Form& f) {
         f.Tab("tabs").SetTab(1);
         SyncAll();
         // Only OnDblClick is hooked here, so exactly one entry is expected. The double click must
         // also make txtName the model's ActiveControl.
         DoubleClick(Widget<QWidget>(f, "txtName"));
       },
       [](Form& f) { return f.ActiveControl() == &f.Text("txtName"); },
       [](Form& f, auto& log) { f.Text("txtName").OnDblClick = [&log] { log.push_back("txtName double"); }; }},
      {"double click a multi-line text box",
       [](Form& f) {
         f.Tab("tabs").SetTab(1);
         SyncAll();
         // A QPlainTextEdit receives its mouse events on its viewport, so the double click is sent
         // there and not to the edit itself.
         DoubleClick(Widget<QPlainTextEdit>(f, "txtNotes")->viewport());
       },
       [](Form&) { return true; },
       [](Form& f, auto& log) { f.Text("txtNotes").OnDblClick = [&log] { log.push_back("txtNotes double"); }; }},
      {"click a frame", [](Form& f) { QTest::mouseClick(Widget<QWidget>(f, "fraStop"), Qt::LeftButton); },
       [](Form&) { return true; }, [](Form& f, auto& log) { LogClicks(f.Fra("fraStop"), log); }},
      {"click a label inside a frame that has the click",
       [](Form& f) { QTest::mouseClick(Widget<QWidget>(f, "lblStop"), Qt::LeftButton); },
       [](Form&) { return true; }, [](Form& f, auto& log) { LogClicks(f.Fra("fraStop"), log); }},
  };
  // The last case hooks only the frame. Its single expected entry shows that a click on the label
  // inside the frame is handed to the frame's handler.
  for (const Interaction& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    std::vector<std::string> log;
    c.hook(*form_, log);
    c.act(*form_);
    EXPECT_TRUE(c.model_after(*form_));
    EXPECT_EQ(log.size(), c.events);
  }
}

// Menu entries become QActions named after their control, so they are found with findChild. The
// disabled state set in the model only shows on the action after SyncAll.
TEST_F(QtViewTest, MenuEntryRunsItsHandler) {
  int clicks = 0;
  form_->Mnu("mnuQuit").OnClick = [&] { ++clicks; };
  auto* window = static_cast<QMainWindow*>(WindowOf(*form_));
  QAction* quit = window->findChild<QAction*>("mnuQuit");
  ASSERT_NE(quit, nullptr);
  quit->trigger();
  EXPECT_EQ(clicks, 1);
  form_->Mnu("mnuQuit").SetEnabled(false);
  SyncAll();
  EXPECT_FALSE(quit->isEnabled());
}

struct ModelChange {
  const char* what;
  std::function<void(Form&)> change;
  // Reads the widget back and returns true when the change is visible there.
  std::function<bool(Form&)> shows;
};

// Each change is made on the model only. One SyncAll follows, and then the widget is inspected.
TEST_F(QtViewTest, ModelChangesShowInTheWidgets) {
  const std::vector<ModelChange> cases = {
      {"caption", [](Form& f) { f.Button("cmdGo").SetCaption("Run"); },
       [](Form& f) { return Widget<QPushButton>(f, "cmdGo")->text() == "Run"; }},
      {"enabled", [](Form& f) { f.Check("chkDo").SetEnabled(false); },
       [](Form& f) { return !Widget<QCheckBox>(f, "chkDo")->isEnabled(); }},
      {"visible", [](Form& f) { f.Button("cmdGo").SetVisible(false); },
       [](Form& f) { return Widget<QPushButton>(f, "cmdGo")->isHidden(); }},
      {"value", [](Form& f) { f.Check("chkDo").SetValue(1); },
       [](Form& f) { return Widget<QCheckBox>(f, "chkDo")->isChecked(); }},
      {"list items",
       [](Form& f) {
         f.Combo("cboKind").Clear();
         f.Combo("cboKind").AddItem("Only");
       },
       [](Form& f) {
         auto* w = Widget<QComboBox>(f, "cboKind");
         // After Clear and AddItem the combo must hold exactly one item, so the widget's list is
         // replaced, not appended to.
         return w->count() == 1 && w->itemText(0) == "Only";
       }},
      {"colour", [](Form& f) { f.Check("chkDo").SetForeColor(Rgb(255, 0, 0)); },
       [](Form& f) { return Widget<QCheckBox>(f, "chkDo")->styleSheet().contains("#ff0000"); }},
      {"text", [](Form& f) { f.Text("txtName").SetText("set by code"); },
       [](Form& f) { return Widget<QLineEdit>(f, "txtName")->text() == "set by code"; }},
      {"tab page", [](Form& f) { f.Tab("tabs").SetTabVisible(1, false); },
       [](Form& f) { return !Widget<QTabWidget>(f, "tabs")->isTabVisible(1); }},
      {"window caption", [](Form& f) { f.SetCaption("Demo - Company"); },
       [](Form& f) { return static_cast<QWidget*>(WindowOf(f))->windowTitle() == "Demo - Company"; }},
  };
  for (const ModelChange& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.change(*form_);
    SyncAll();
    EXPECT_TRUE(c.shows(*form_));
  }
}

// The wheel over a drop-down or spin box that has not the focus changes
// nothing (scrolling a page never changes a setting under the pointer); with
// the focus it steps the value as usual.
TEST_F(QtViewTest, WheelChangesOnlyTheFocusedField) {
  // The reader returns the value as a string, so the combo's text and the spin box's number
  // compare the same way.
  struct Case {
    const char* control;
    std::function<std::string(Form&)> value;
  };
  const std::vector<Case> cases = {
      {"cboKind", [](Form& f) { return f.Combo("cboKind").Text(); }},
      {"spnCount", [](Form& f) { return std::to_string(f.Spin("spnCount").Value()); }},
  };
  auto wheel = [](QWidget* w) {
    // A vertical delta of -120 is one downward notch, sent at (5,5) inside the widget. sendEvent
    // delivers it at once, without a turn of the loop.
    QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    TearDown();
    SetUp();
    form_->Tab("tabs").SetTab(1);
    SyncAll();
    auto* window = static_cast<QWidget*>(WindowOf(*form_));
    // The window is shown and made active, because focus only moves within the active window, even
    // offscreen.
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    std::vector<std::string> log;
    form_->ControlNamed(c.control).OnClick = [&log] { log.push_back("click"); };
    auto* field = Widget<QWidget>(*form_, c.control);
    auto* other = Widget<QWidget>(*form_, "txtName");
    // Focus is moved to txtName first, so the field under the wheel is known to be unfocused. The
    // ASSERT stops the case if that failed.
    other->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(field->hasFocus());
    const std::string before = c.value(*form_);
    wheel(field);
    SyncAll();
    // Without focus, the wheel must leave the model's value as it was and must not run OnClick.
    EXPECT_EQ(c.value(*form_), before);
    EXPECT_TRUE(log.empty());
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());
    wheel(field);
    SyncAll();
    // With focus, the value must change. The direction of the step is not checked.
    EXPECT_NE(c.value(*form_), before);
  }
}

// A person resizing a window with a designed width resizes the model (its
// Resize handler runs with the new width in twips); a width the handler
// sets back shows on the screen.
TEST(QtViewResize, ThePersonsResizeReachesTheModelAndItsAnswerShows) {
  StartOffscreen();
  // The width and height are in twips. The list box is the only control.
  static const FormSpec spec{.name = "frmWide", .caption = "Wide", .width = 6000, .height = 3000,
                             .controls = {{.name = "lstLines", .kind = ControlKind::ListBox}}};
  Form form(spec);
  std::vector<int> widths;
  // The handler records every width it sees. It sets the width back to 6000 when the width is
  // narrower, and that SetWidth raises Resize a second time.
  form.OnResize = [&] {
    widths.push_back(form.Width());
    if (form.Width() < 6000) form.SetWidth(6000);  // never narrower than designed
  };
  form.Load();
  form.Show();
  SyncAll();
  auto* window = static_cast<QWidget*>(WindowOf(form));
  QCoreApplication::processEvents();
  const int opened = window->width();
  // The widths recorded while the window opened are dropped, so only the two resizes below count.
  widths.clear();
  window->resize(opened + 40, window->height());
  QCoreApplication::processEvents();
  // At 15 twips per pixel, a window 40 px wider gives 6000 + 600 = 6600.
  EXPECT_EQ(form.Width(), 6000 + 40 * 15);
  window->resize(opened - 30, window->height());
  // The wait lets the loop deliver the resize, the handler's answer and the resize back. A single
  // processEvents might not cover all three.
  QTest::qWait(50);
  EXPECT_EQ(form.Width(), 6000);
  EXPECT_EQ(window->width(), opened) << "the narrower window snaps back";
  // The narrower step reports 6000 - 450 = 5550. The handler answers with 6000, which is logged by
  // the second Resize.
  EXPECT_EQ(widths, (std::vector<int>{6000 + 40 * 15, 6000 - 30 * 15, 6000}));
  form.Unload();
  SyncAll();
}

// A handler that raises an error goes to the guard the program installs
// (its central failure routine); the window goes on working.
TEST_F(QtViewTest, HandlerErrorsReachTheGuard) {
  std::vector<std::string> seen;
  // The guard wraps every handler call. It catches VbError and records its number, so the error
  // stops inside the guard and does not escape the click.
  SetHandlerGuard([&](const std::function<void()>& handler) {
    try {
      handler();
    } catch (const VbError& e) {
      seen.push_back(std::to_string(e.Number()));
    }
  });
  form_->Button("cmdGo").OnClick = [] { throw VbError(438, "Object doesn't support this property or method"); };
  Widget<QPushButton>(*form_, "cmdGo")->click();
  // The check box is clicked after the failing button, to show that events still reach the model
  // after an error.
  Widget<QCheckBox>(*form_, "chkDo")->click();
  // The guard is removed before the checks, so a failing EXPECT cannot leave it installed for
  // later tests.
  SetHandlerGuard(nullptr);
  EXPECT_EQ(seen, std::vector<std::string>{"438"});
  EXPECT_EQ(form_->Check("chkDo").Value(), 1);
}

TEST_F(QtViewTest, HiddenControlsStayHiddenAndLabelsSitBesideTheirFields) {
  EXPECT_TRUE(Widget<QCheckBox>(*form_, "chkHidden")->isHidden());
  auto* label = Widget<QLabel>(*form_, "lblName");
  // The label's buddy is the text box declared after it on the same page.
  EXPECT_EQ(label->buddy(), Widget<QLineEdit>(*form_, "txtName"));
}

// Every window of the program is drawn with each control its declaration
// shows: a widget per control (menus as actions), hidden where the model
// hides it.
TEST(QtViewWindows, EveryWindowRendersEveryControl) {
  StartOffscreen();
  std::vector<Form*> forms = SettingsForms();
  for (Form* f : forms) {
    SCOPED_TRACE(f->Name());
    f->Load();
    // The forms are loaded but not shown. EnsureView builds the widgets all the same, so every
    // settings window can be checked without opening it on screen.
    auto* window = static_cast<QWidget*>(EnsureView(*f));
    SyncAll();
    ASSERT_NE(window, nullptr);
    for (Control* c : f->Controls()) {
      // These kinds get no widget: menus become actions, and the other three are skipped here.
      static const ControlKind kNoWidget[] = {ControlKind::Menu, ControlKind::CommonDialog, ControlKind::Timer,
                                              ControlKind::WebBrowser};
      if (std::find(std::begin(kNoWidget), std::end(kNoWidget), c->Kind()) != std::end(kNoWidget)) continue;
      auto* w = static_cast<QWidget*>(WidgetOf(*f, c->Name(), c->Index()));
      ASSERT_NE(w, nullptr) << c->DisplayName();
      // isHidden reflects only an explicit hide, so it matches the control's own Visible value
      // whatever its parent does.
      EXPECT_EQ(w->isHidden(), !c->Visible()) << c->DisplayName();
      // WA_ForceDisabled is set only by disabling the widget itself, not by a disabled parent. The
      // check therefore compares the control's own Enabled value.
      EXPECT_EQ(!w->testAttribute(Qt::WA_ForceDisabled), c->Enabled()) << c->DisplayName();
    }
    // Each form is unloaded before the next one is built, and a single SyncAll at the end brings
    // the view up to date.
    f->Unload();
  }
  SyncAll();
}

}  // namespace
}  // namespace bp::qtview::test
