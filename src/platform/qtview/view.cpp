// Builds a window's widgets from the model's controls and keeps them in step.
//
// Layout (layout.cpp): the model's places are twips of another screen, so
// each container (the window, a frame, a tab page) lays its controls out in
// declaration order: a caption beside or above the field its table row
// names, arrays as grid columns under their headings, and as many columns
// side by side as keep a page within the screen. The window opens at its
// content's size, inside the screen's available area.
#include "platform/qtview/view.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

#include "platform/qtview/layout.h"
#include "platform/qtview/qtview.h"
#include "platform/qtview/widgets.h"

namespace bp::qtview {

namespace {

// Height of one column of a page or frame, and of the window's own
// controls: a tab page of the main window stays within a 1280x800 screen.
constexpr int kColumnBudget = 580;
constexpr int kWindowBudget = 660;
// Room the window manager's frame takes around a window.
constexpr int kFrameWidth = 8, kFrameHeight = 40;
constexpr int kTwipsPerPixel = 15;
// Room a text box takes around its text (frame and margins).
constexpr int kTextBoxPadding = 16;

// The top-level window: the close box goes to the model (its QueryUnload and
// Unload decide), never straight to Qt; a resize goes to the model's width.
class WindowWidget : public QMainWindow {
 public:
  explicit WindowWidget(FormView& view) : view_(view) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    Guarded([this] { view_.Model().UserClose(); });
    SyncAll();
  }
  void resizeEvent(QResizeEvent* e) override {
    QMainWindow::resizeEvent(e);
    view_.Resized();
  }

 private:
  FormView& view_;
};

// A widget keeps at least `need` pixels of width (at most `widest`); True
// when it widened.
bool KeepWidth(QWidget* w, int need, int widest) {
  const int least = std::max(w->minimumWidth(), std::min(need, widest));
  if (least == w->minimumWidth()) return false;
  w->setMinimumWidth(least);
  return true;
}

// The screen's room for a window, and that less the window manager's frame.
QRect Available() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}
QSize Usable(const QRect& avail) { return avail.size() - QSize(kFrameWidth, kFrameHeight); }

// Texts show whole: a one-line label, and a text box, keeps at least the
// width of the text it opens with (a folder's path, a row's caption; at most
// `widest`), so a window whose texts need more than the screen scrolls its
// main part instead of cutting them. A label's later texts widen it too
// (FormView::LabelTextSet).
void KeepTextsWhole(QWidget* content, int widest) {
  for (QLabel* label : content->findChildren<QLabel*>())
    if (!label->wordWrap() && !label->text().isEmpty()) KeepWidth(label, label->sizeHint().width(), widest);
  for (QLineEdit* box : content->findChildren<QLineEdit*>()) {
    QWidget* owner = box->parentWidget();
    if (box->text().isEmpty() || qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner)) continue;
    KeepWidth(box, box->fontMetrics().horizontalAdvance(box->text()) + kTextBoxPadding, widest);
  }
}

// Brings every layout of the window up to date at once, from the innermost
// out. A widget that is not shown (a tab page other than the current one, a
// frame on it) does not pass a change of its size up to its container,
// which would keep the size it saw first.
void SettleLayouts(QWidget* window, QWidget* content) {
  const QList<QWidget*> all = content->findChildren<QWidget*>();  // each before what it holds
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    (*it)->updateGeometry();
    if (QLayout* l = (*it)->layout()) {
      l->invalidate();
      l->activate();
    }
  }
  if (QLayout* l = content->layout()) {
    l->invalidate();
    l->activate();
  }
  if (window->layout()) window->layout()->activate();
}

bool IsSeparator(const std::string& caption) {
  return !caption.empty() && caption.find_first_not_of('-') == std::string::npos;
}

}  // namespace

FormView::FormView(Form& form) : form_(form) { Build(); }

FormView::~FormView() { delete window_.data(); }

QWidget* FormView::WidgetFor(const Control* control) const {
  auto it = by_control_.find(control);
  return it == by_control_.end() ? nullptr : bindings_[it->second].widget.data();
}

void FormView::Build() {
  auto* window = new WindowWidget(*this);
  window->setObjectName(QString::fromStdString(form_.Name()));
  window_ = window;
  content_ = new QWidget(window);
  for (Control* c : form_.Controls()) {
    Binding b = MakeBinding(*c, [this](QLabel* label) { LabelTextSet(label); });
    if (b.widget) {
      // Parented at once, so sizes are known while the layout is planned;
      // the layouts move each widget to its own container.
      b.widget->setParent(content_);
      b.widget->setObjectName(QString::fromStdString(c->DisplayName()));
      // Hidden controls take no room in the layout from the start.
      if (!c->Visible()) b.widget->setHidden(true);
    }
    by_control_[c] = bindings_.size();
    bindings_.push_back(std::move(b));
    if (c->IsKind(ControlKind::Menu)) continue;
    Control* box = c->Container();
    if (box && box->IsKind(ControlKind::TabControl)) {
      auto& pages = pages_[box];
      int page = std::max(0, c->ContainerTab());
      if (static_cast<int>(pages.size()) <= page) pages.resize(page + 1);
      pages[page].push_back(c);
    } else {
      children_[box].push_back(c);
    }
  }
  BuildMenus(window);
  // Texts first: the layout is planned from the sizes they give.
  Sync();
  Fill(content_, children_[nullptr], nullptr, kWindowBudget);
  Sync();
  PlaceOnScreen(content_);
  placed_ = true;
  grown_ = false;
  if (form_.DesignWidth() > 0) {
    base_px_ = window->width();
    base_twips_ = shown_twips_ = form_.Width();
  }
}

void FormView::PlaceOnScreen(QWidget* content) {
  auto* window = static_cast<QMainWindow*>(window_.data());
  window->setCentralWidget(content);
  const QRect avail = Available();
  const QSize usable = Usable(avail);
  // Sizes as drawn: the style's polish first, then the layouts settle, so
  // the window is sized for its largest page and keeps its size when
  // another page is chosen.
  window->ensurePolished();
  KeepTextsWhole(content, usable.width());
  SettleLayouts(window, content);
  // The size the content asks for (menu bar included), at least the size
  // the window was designed with, before the screen bounds it.
  const QSize designed(form_.Width() / kTwipsPerPixel, form_.Height() / kTwipsPerPixel);
  QSize wanted = window->sizeHint().expandedTo(designed);
  const QSize least = window->minimumSizeHint();
  if (least.width() > usable.width() || least.height() > usable.height())
    ScrollMainPart(content, least, usable, wanted);
  QSize size = wanted.boundedTo(usable).expandedTo(window->minimumSizeHint().boundedTo(usable));
  window->resize(size);
  window->move(avail.x() + std::max(0, (usable.width() - size.width()) / 2),
               avail.y() + std::max(0, (usable.height() - size.height()) / 2));
}

void FormView::ScrollMainPart(QWidget* content, QSize least, QSize usable, QSize& wanted) {
  // More than the screen holds: the main part scrolls inside the window,
  // the command buttons beside and below it stay in view.
  auto* window = static_cast<QMainWindow*>(window_.data());
  auto* scroll = new QScrollArea(window);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Room for the bar of the other way, so a part that only scrolls
  // sideways does not scroll up and down as well.
  const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  if (least.width() > usable.width()) wanted.rheight() += bar;
  if (least.height() > usable.height()) wanted.rwidth() += bar;
  QLayoutItem* was =
      body_ && content->layout() ? content->layout()->replaceWidget(body_, scroll, Qt::FindChildrenRecursively)
                                 : nullptr;
  if (was) {
    delete was;
    scroll->setWidget(body_);
  } else {
    window->takeCentralWidget();
    scroll->setWidget(content);
    window->setCentralWidget(scroll);
  }
  // The scroll area is shown with its window (at once when the window is
  // already on the screen).
  if (window->isVisible()) scroll->show();
  for (QLayout* l : {content->layout(), window->layout()}) {
    if (!l) continue;
    l->invalidate();
    l->activate();
  }
  scrolls_ = true;
}

void FormView::LabelTextSet(QLabel* label) {
  if (KeepWidth(label, label->sizeHint().width(), Usable(Available()).width())) grown_ = true;
}

void FormView::FitGrownTexts() {
  if (!grown_ || !placed_) return;
  grown_ = false;
  auto* window = static_cast<QMainWindow*>(window_.data());
  const QRect avail = Available();
  const QSize usable = Usable(avail);
  SettleLayouts(window, content_);
  const QSize least = window->minimumSizeHint();
  QSize wanted = window->size().expandedTo(least);
  if (!scrolls_ && (least.width() > usable.width() || least.height() > usable.height())) {
    ScrollMainPart(content_, least, usable, wanted);
    SettleLayouts(window, content_);
  }
  // The window at least as large as its content now needs, within the screen.
  const QSize size = wanted.expandedTo(window->minimumSizeHint()).boundedTo(usable);
  if (size != window->size()) window->resize(size);
  // A window that grew past the screen's edge comes back inside it.
  const QRect frame = window->frameGeometry();
  const int x = std::max(avail.x(), std::min(frame.x(), avail.x() + usable.width() - size.width()));
  const int y = std::max(avail.y(), std::min(frame.y(), avail.y() + usable.height() - size.height()));
  if (x != frame.x() || y != frame.y()) window->move(x, y);
}

void FormView::Resized() {
  if (resizing_ || base_px_ == 0) return;
  int px = window_->width();
  if (px == base_px_ + (shown_twips_ - base_twips_) / kTwipsPerPixel) return;  // already the model's width
  shown_twips_ = base_twips_ + (px - base_px_) * kTwipsPerPixel;
  Guarded([this] { form_.SetWidth(shown_twips_); });
  // What the model's Resize did to its width shows at the next sync.
  QTimer::singleShot(0, window_, [] { SyncAll(); });
}

void FormView::BuildMenus(QWidget* host) {
  auto* window = static_cast<QMainWindow*>(host);
  std::unordered_map<const Control*, QMenu*> menus;
  std::unordered_map<const Control*, bool> has_children;
  for (Control* c : form_.Controls())
    if (c->IsKind(ControlKind::Menu) && c->Container()) has_children[c->Container()] = true;
  for (Control* c : form_.Controls()) {
    if (!c->IsKind(ControlKind::Menu)) continue;
    auto& m = static_cast<bp::Menu&>(*c);
    Binding& b = bindings_[by_control_[c]];
    QString text = QString::fromStdString(m.Caption());
    QMenu* parent = m.Container() ? menus[m.Container()] : nullptr;
    if (has_children[c]) {
      QMenu* sub = parent ? parent->addMenu(text) : window->menuBar()->addMenu(text);
      menus[c] = sub;
      b.action = sub->menuAction();
    } else if (parent && IsSeparator(m.Caption())) {
      b.action = parent->addSeparator();
      continue;
    } else {
      QAction* a = parent ? parent->addAction(text) : window->menuBar()->addAction(text);
      QObject::connect(a, &QAction::triggered, a, [&m] { Guarded([&] { m.UserClick(); }); });
      b.action = a;
    }
    b.action->setObjectName(QString::fromStdString(m.DisplayName()));
    if (!m.Shortcut().empty()) b.action->setShortcut(QKeySequence(QString::fromStdString(m.Shortcut())));
    QAction* a = b.action;
    b.push = [&m, a, sep = IsSeparator(m.Caption())] {
      if (!sep && a->text().toStdString() != m.Caption()) a->setText(QString::fromStdString(m.Caption()));
      if (a->isEnabled() != m.Enabled()) a->setEnabled(m.Enabled());
      if (a->isVisible() != m.Visible()) a->setVisible(m.Visible());
      if (m.Checked() && !a->isCheckable()) a->setCheckable(true);
      if (a->isCheckable() && a->isChecked() != m.Checked()) a->setChecked(m.Checked());
    };
  }
}

QWidget* FormView::Make(Control& c) {
  QWidget* w = WidgetFor(&c);
  if (!w || !made_.insert(&c).second) return w;
  if (c.IsKind(ControlKind::Frame)) {
    Fill(w, children_[&c], &c, kColumnBudget);
  } else if (c.IsKind(ControlKind::TabControl)) {
    auto* tabs = static_cast<QTabWidget*>(w);
    auto& model = static_cast<TabControl&>(c);
    auto& pages = pages_[&c];
    for (int i = 0; i < model.Tabs(); ++i) {
      auto* page = new QWidget(tabs);
      Fill(page, i < static_cast<int>(pages.size()) ? pages[i] : std::vector<Control*>{}, nullptr, kColumnBudget);
      tabs->addTab(page, QString::fromStdString(model.TabCaption(i)));
    }
  }
  return w;
}

void FormView::SplitHeading(Control& caption, const std::vector<QLabel*>& pieces) {
  Binding& b = bindings_[by_control_.at(&caption)];
  QWidget* own = b.widget;
  for (QLabel* piece : pieces) piece->setHidden(!caption.Visible());
  b.push = [&caption, own, pieces] {
    if (auto* label = qobject_cast<QLabel*>(own); label && !label->text().isEmpty()) label->clear();
    if (auto* box = qobject_cast<QGroupBox*>(own); box && !box->title().isEmpty()) box->setTitle(QString());
    QStringList texts = HeadingPieces(caption.Caption(), static_cast<int>(pieces.size()));
    for (size_t k = 0; k < pieces.size(); ++k) {
      QString text = static_cast<int>(k) < texts.size() ? texts[static_cast<int>(k)] : QString();
      if (pieces[k]->text() != text) pieces[k]->setText(text);
      if (pieces[k]->isHidden() == caption.Visible()) pieces[k]->setHidden(!caption.Visible());
      if (pieces[k]->font().bold() != caption.FontBold()) {
        QFont f = pieces[k]->font();
        f.setBold(caption.FontBold());
        pieces[k]->setFont(f);
      }
    }
  };
}

bool FormView::SyncControl(const Control* control) {
  auto it = by_control_.find(control);
  if (it == by_control_.end()) return false;
  Binding& b = bindings_[it->second];
  if (b.widget) PushCommon(*b.control, b.widget);
  if (b.push) b.push();
  FitGrownTexts();
  return true;
}

void FormView::Sync() {
  if (base_px_ > 0 && form_.Width() != shown_twips_) {
    shown_twips_ = form_.Width();
    int px = base_px_ + (shown_twips_ - base_twips_) / kTwipsPerPixel;
    resizing_ = true;
    window_->resize(std::max(px, window_->minimumSizeHint().width()), window_->height());
    resizing_ = false;
  }
  if (caption_shown_ != form_.Caption()) {
    caption_shown_ = form_.Caption();
    window_->setWindowTitle(QString::fromStdString(caption_shown_));
  }
  for (Binding& b : bindings_) {
    if (b.widget) PushCommon(*b.control, b.widget);
    if (b.push) b.push();
  }
  FitGrownTexts();
}

}  // namespace bp::qtview
