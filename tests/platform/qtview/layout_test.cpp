// Every window of the program as a person sees it on a 1280x800 screen: each
// caption beside or above what its table row names, the window whole on the
// screen without scrolling, and a picture of each window in the build folder.
#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "forms/forms.h"
#include "platform/toolkit/captions.h"
#include "platform/toolkit/toolkit.h"

namespace bp::qtview::test {
namespace {

std::vector<Form*> EveryWindow() {
  std::vector<Form*> forms = SettingsForms();
  for (Form* f : {&frmImportResults(), &frmSplash(), &frmAbout(), &frmProductUpdate()}) forms.push_back(f);
  return forms;
}

// What the start-up writes into the windows whose labels are filled at load
// (the layout is made for the texts they show).
void FillLoadTexts() {
  Form& s = frmSplash();
  s.Lbl("lblProductName").SetCaption("Brindlepost");
  s.Lbl("lblPlatform").SetCaption("Windows 2003, XP, VISTA, 2008, Windows 7");
  s.Lbl("lblVersion").SetCaption("Build 3.2.13 ");
  s.Lbl("lblCompany").SetCaption("Morvil Software");
  s.Lbl("lblCopyRight").SetCaption("Copyright (c) Morvil Software. All rights reserved.");
  s.Lbl("lblWorkingFolder").SetCaption("/home/someone/.local/share/Morvil/Brindlepost/");
  s.SetCaption("Brindlepost Bld3.2.13 ");
  Form& a = frmAbout();
  a.Lbl("lblTitle").SetCaption("Brindlepost");
  a.Lbl("lblVersion").SetCaption("Build 3.2.13");
  a.Lbl("lblDescription").SetCaption("Imports iif file using qbFC/XML");
  a.Lbl("lblCompany").SetCaption("Morvil Software");
  a.Lbl("lblQBCompName").SetCaption("Acme Supply");
  a.Lbl("lblQBFileName").SetCaption("/home/someone/companies/acme-supply.qbw");
  a.Lbl("lblQBWSize").SetCaption("1,024K");
  a.Lbl("lblWorkingFolder").SetCaption("/home/someone/.local/share/Morvil/Brindlepost/");
  a.Lbl("lblExeFolder").SetCaption("/opt/brindlepost/bin");
}

QRect RectIn(QWidget* w, QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

bool Beside(const QRect& l, const QRect& f) {
  int middle = l.center().y();
  return l.right() <= f.left() && middle >= f.top() - 2 && middle <= f.bottom() + 2;
}
bool Above(const QRect& l, const QRect& f) {
  return l.bottom() <= f.top() && l.left() <= f.right() && f.left() <= l.right();
}
// Next to it: beside with little room between, or right above it.
bool Close(const QRect& l, const QRect& f) {
  return (Beside(l, f) && f.left() - l.right() < 240) || (Above(l, f) && f.top() - l.bottom() < 40);
}

// The window as shown on each of its tab pages in turn (`check` is given
// the page, -1 for a window without tabs).
template <class Check>
void OnEveryPage(QWidget* window, Check check) {
  std::vector<QTabWidget*> tabs;
  for (QTabWidget* t : window->findChildren<QTabWidget*>()) tabs.push_back(t);
  if (tabs.empty()) {
    QCoreApplication::processEvents();
    check(-1);
    return;
  }
  for (QTabWidget* t : tabs) {
    for (int page = 0; page < t->count(); ++page) {
      if (!t->isTabVisible(page)) continue;
      t->setCurrentIndex(page);
      QCoreApplication::processEvents();
      check(page);
    }
  }
}

class WindowLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    StartOffscreen();
    DropViews();
    ResetForms();
    FillLoadTexts();
  }
  void TearDown() override {
    for (Form* f : EveryWindow()) f->Unload();
    SyncAll();
    DropViews();
  }
  // Loads and shows a window's view on the screen.
  QWidget* Open(Form& f) {
    f.Load();
    f.Show();
    SyncAll();
    auto* window = static_cast<QWidget*>(WindowOf(f));
    QCoreApplication::processEvents();
    return window;
  }
};

// Every label (and frame caption) that names a control stands beside it or
// above it, close to it, on whatever page they show; the captions the
// complaint named are among those checked.
TEST_F(WindowLayout, EveryCaptionStandsBesideOrAboveWhatItNames) {
  std::set<std::string> checked;
  for (Form* f : EveryWindow()) {
    SCOPED_TRACE(f->Name());
    QWidget* window = Open(*f);
    ASSERT_NE(window, nullptr);
    OnEveryPage(window, [&](int) {
      for (Control* caption : f->Controls()) {
        if (!caption->IsKind(ControlKind::Label) && !caption->IsKind(ControlKind::Frame)) continue;
        std::vector<Control*> named = DescribedControls(*caption);
        auto* l = static_cast<QWidget*>(WidgetOf(*f, caption->Name(), caption->Index()));
        if (named.empty() || !l || !l->isVisible() || caption->IsKind(ControlKind::Frame)) continue;
        bool near = false;
        int shown = 0;
        for (Control* target : named) {
          auto* w = static_cast<QWidget*>(WidgetOf(*f, target->Name(), target->Index()));
          if (!w || !w->isVisible()) continue;
          ++shown;
          QRect lr = RectIn(l, window), fr = RectIn(w, window);
          EXPECT_TRUE(Beside(lr, fr) || Above(lr, fr))
              << caption->DisplayName() << " " << lr.x() << "," << lr.y() << " " << lr.width() << "x" << lr.height()
              << " vs " << target->DisplayName() << " " << fr.x() << "," << fr.y() << " " << fr.width() << "x"
              << fr.height();
          near = near || Close(lr, fr);
        }
        if (shown == 0) continue;
        EXPECT_TRUE(near) << caption->DisplayName() << " stands away from " << named.front()->DisplayName();
        checked.insert(f->Name() + "." + caption->DisplayName());
      }
    });
  }
  const char* const kComplained[] = {
      "frmMain.lbl(0)",  "frmMain.lbl(1)",  "frmMain.lbl(2)",  "frmMain.lbl(3)",  "frmMain.lblCompanyCurrent(1)",
      "frmMain.lblInputType(1)", "frmMain.lbl(23)", "frmSettings.lbl(4)", "frmSettings.lbl(5)",
      "frmSettings.lbl(6)", "frmSettings.lbl(8)", "frmSettings.lbl(9)", "frmSettingsBase.lbl(54)",
      "frmSettingsBase.lbl(55)", "frmSettingsBase.lbl(56)", "frmQBFiles.lbl(3)", "frmAbout.lbl(3)",
  };
  for (const char* name : kComplained) EXPECT_TRUE(checked.count(name)) << name << " was never checked";
}

// A heading that lists its columns shows each word over its own column: the
// Column Headings rows line up under "Heading", "Type" and "Active", the
// account mapping rows under the four parts of their frame's caption.
TEST_F(WindowLayout, HeadingWordsStandOverTheirColumns) {
  struct Case {
    Form& (*form)();
    const char* heading;  // object name of the heading's pieces
    std::vector<const char*> columns;
  };
  const std::vector<Case> cases = {
      {frmMain, "lbl(23)", {"cboIgnoreColumn", "cboIgnoreColumnType", "chkIgnoreColumn"}},
      {frmListMappings, "fraAccnts", {"txtRepListAccnt", "cboRepAccnt", "txtRepListAccntType", "cboRepAccntType"}},
      {frmQBFiles, "lbl(3)", {"txtQBCode", "txtQBPatternCode"}},
      // "Company File / Name": one heading over the file column, one over the name column.
      {frmQBFiles, "lbl(1)", {"lblQBFile", "lblQBCompanyName"}},
  };
  for (const Case& c : cases) {
    Form& f = c.form();
    SCOPED_TRACE(f.Name());
    QWidget* window = Open(f);
    OnEveryPage(window, [&](int) {
      for (size_t k = 0; k < c.columns.size(); ++k) {
        auto* piece = window->findChild<QLabel*>(QString(c.heading) + "#" + QString::number(k));
        ASSERT_NE(piece, nullptr) << c.heading << " piece " << k;
        if (!piece->isVisible()) return;
        for (int row = 0; row < 7; ++row) {
          auto* cell = static_cast<QWidget*>(WidgetOf(f, c.columns[k], row));
          ASSERT_NE(cell, nullptr);
          QRect p = RectIn(piece, window), r = RectIn(cell, window);
          EXPECT_TRUE(Above(p, r)) << c.columns[k] << "(" << row << ") is not under " << piece->text().toStdString();
          // Under this heading, not under the next column's one.
          EXPECT_LT(std::abs(p.left() - r.left()), r.width()) << c.columns[k] << "(" << row << ")";
        }
      }
    });
  }
}

// Each window opens at its content's size, whole inside the screen's
// available area, with nothing to scroll; the splash and about box too.
TEST_F(WindowLayout, EveryWindowFitsTheScreenAtItsContentsSize) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_EQ(screen.size(), QSize(1280, 800));
  const std::filesystem::path shots = std::filesystem::path(BP_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  for (Form* f : EveryWindow()) {
    SCOPED_TRACE(f->Name());
    auto* window = static_cast<QMainWindow*>(Open(*f));
    QSize wanted = window->sizeHint();
    EXPECT_LE(wanted.width(), screen.width() - 8) << wanted.height();
    EXPECT_LE(wanted.height(), screen.height() - 40) << wanted.width();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height() << " wanted " << wanted.width() << "x" << wanted.height();
    EXPECT_EQ(window->findChildren<QScrollArea*>().size(), 0);
    EXPECT_GE(window->width(), window->minimumSizeHint().width());
    EXPECT_GE(window->height(), window->minimumSizeHint().height());
    // Every control the model shows lies inside the window (nothing cut off).
    OnEveryPage(window, [&](int page) {
      const std::string name = "window-" + f->Name() + (page < 0 ? "" : "-tab" + std::to_string(page)) + ".png";
      EXPECT_TRUE(Screenshot(*f, (shots / name).string()));
      for (Control* c : f->Controls()) {
        auto* w = static_cast<QWidget*>(WidgetOf(*f, c->Name(), c->Index()));
        if (!w || !w->isVisible()) continue;
        EXPECT_TRUE(window->rect().contains(RectIn(w, window))) << c->DisplayName();
      }
    });
  }
}

}  // namespace
}  // namespace bp::qtview::test
