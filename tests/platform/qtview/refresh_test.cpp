// A refresh of the model reaches the widgets at once, with no turn of the
// loop in between, and a message box first brings every window up to date.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "fixture.h"
#include "platform/toolkit/toolkit.h"

namespace bp::qtview::test {
namespace {

const FormSpec& StatusSpec() {
  static const FormSpec spec{.name = "frmStatus",
                             .caption = "Status",
                             .controls = {
                                 {.name = "lblMsg", .kind = ControlKind::Label, .caption = "Ready"},
                                 {.name = "txtFolder", .kind = ControlKind::TextBox, .value = "in"},
                             }};
  return spec;
}

class QtRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    StartOffscreen();
    InstallIntoToolkit();
    form_ = std::make_unique<Form>(StatusSpec());
    form_->Load();
    form_->Show();
    SyncAll();
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    form_->Unload();
    SyncAll();
    form_.reset();
    SetScreenRefresh(nullptr);
    SetExternalPump(nullptr);
    SetModalRunner(nullptr);
    SetDialogProvider(nullptr);
  }
  std::string Shown(const char* control) const {
    QWidget* w = static_cast<QWidget*>(WidgetOf(*form_, control));
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
    return "(none)";
  }
  std::unique_ptr<Form> form_;
};

TEST_F(QtRefresh, ChangesShowAtTheRefreshOrTheBox) {
  struct Case {
    const char* what;
    std::function<void(Form&)> act;  // sets "Saving" and "out", then refreshes or asks
    std::string label, text;         // what the widgets show right after
  };
  const Case cases[] = {
      {"no refresh: the loop's next turn shows it",
       [](Form& f) {
         f.Lbl("lblMsg").SetCaption("Saving");
         f.Text("txtFolder").SetText("out");
       },
       "Ready", "in"},
      {"the label's refresh shows the label",
       [](Form& f) {
         f.Text("txtFolder").SetText("out");
         f.Lbl("lblMsg").SetCaption("Saving");
         f.Lbl("lblMsg").Refresh();
       },
       "Saving", "in"},
      {"the window's refresh shows the window",
       [](Form& f) {
         f.Lbl("lblMsg").SetCaption("Saving");
         f.Text("txtFolder").SetText("out");
         f.Refresh();
       },
       "Saving", "out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.act(*form_);
    EXPECT_EQ(Shown("lblMsg"), c.label);
    EXPECT_EQ(Shown("txtFolder"), c.text);
  }
  // A box: what was set before it shows while it is up.
  std::string duringBox;
  SetMessageBoxHook([&](void* p, const MessageBoxRequest&) {
    duringBox = Shown("lblMsg") + "/" + Shown("txtFolder");
    static_cast<QMessageBox*>(p)->button(QMessageBox::Ok)->click();
  });
  form_->Lbl("lblMsg").SetCaption("Saving");
  form_->Text("txtFolder").SetText("out");
  MsgBox("Saved", vbOKOnly);
  EXPECT_EQ(duringBox, "Saving/out");
}

// A label's text set after its window opened shows whole: the label widens
// and the window grows with it; a window the screen (1280 wide) cannot hold
// stays inside it and scrolls instead.
TEST_F(QtRefresh, LaterTextShowsWholeAndTheWindowGrowsOrScrolls) {
  struct Case {
    const char* what;
    int length;    // characters of the new text
    bool scrolls;  // the window's main part scrolls afterwards
  };
  const Case cases[] = {
      {"a longer text than it opened with", 60, false},
      {"a text wider than the screen", 400, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    auto* window = static_cast<QWidget*>(WindowOf(*form_));
    auto* label = Widget<QLabel>(*form_, "lblMsg");
    ASSERT_NE(label, nullptr);
    const std::string text = std::string(c.length - 10, 'w') + " /folder/";
    form_->Lbl("lblMsg").SetCaption(text);
    SyncAll();
    const int need = std::min(label->fontMetrics().horizontalAdvance(QString::fromStdString(text)), 1200);
    EXPECT_GE(label->width(), need);
    EXPECT_LE(window->width(), 1280);
    EXPECT_EQ(!window->findChildren<QScrollArea*>().isEmpty(), c.scrolls);
    if (!c.scrolls) {
      EXPECT_GE(window->width(), label->mapTo(window, QPoint(label->width(), 0)).x());
    }
  }
}

}  // namespace
}  // namespace bp::qtview::test
