// Builds a window's widgets from the model's controls and keeps them in step.
//
// Layout: the model gives no coordinates that mean anything on this screen,
// so each container (the window, a frame, a tab page) lays its controls out
// top down in declaration order; a label directly followed by the field it
// names shares its row; a container with many rows spreads them over up to
// three columns so a window stays usable at 1280x800.
#include "platform/qtview/view.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/qtview/qtview.h"
#include "platform/qtview/widgets.h"

namespace bp::qtview {

namespace {

constexpr int kRowsPerColumn = 16;
constexpr int kMaxColumns = 3;
constexpr int kButtonsPerRow = 4;
// A window with tab pages opens at least this large (it holds many options).
constexpr int kTabbedWidth = 1100, kTabbedHeight = 720;

// The top-level window: the close box goes to the model (its QueryUnload and
// Unload decide), never straight to Qt.
class WindowWidget : public QMainWindow {
 public:
  explicit WindowWidget(Form& form) : form_(form) {}

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    Guarded([this] { form_.UserClose(); });
    SyncAll();
  }

 private:
  Form& form_;
};

bool IsField(const Control* c) {
  static const ControlKind kFields[] = {ControlKind::TextBox, ControlKind::ComboBox, ControlKind::DatePicker,
                                        ControlKind::UpDown};
  return std::find(std::begin(kFields), std::end(kFields), c->Kind()) != std::end(kFields);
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
  auto* window = new WindowWidget(form_);
  window->setObjectName(QString::fromStdString(form_.Name()));
  window_ = window;
  for (Control* c : form_.Controls()) {
    Binding b = MakeBinding(*c);
    if (b.widget) b.widget->setObjectName(QString::fromStdString(c->DisplayName()));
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
  auto* content = new QWidget;
  Fill(content, children_[nullptr]);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  window->setCentralWidget(scroll);
  Sync();
  QSize want = content->sizeHint() + QSize(24, window->menuBar()->sizeHint().height() + 24);
  bool tabbed = !pages_.empty();
  if (tabbed) want = want.expandedTo(QSize(kTabbedWidth, kTabbedHeight));
  window->resize(std::min(want.width(), 1280), std::min(want.height(), 800));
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
  if (!w) return nullptr;
  if (c.IsKind(ControlKind::Frame)) {
    Fill(w, children_[&c]);
  } else if (c.IsKind(ControlKind::TabControl)) {
    auto* tabs = static_cast<QTabWidget*>(w);
    auto& model = static_cast<TabControl&>(c);
    auto& pages = pages_[&c];
    for (int i = 0; i < model.Tabs(); ++i) {
      auto* page = new QWidget;
      Fill(page, i < static_cast<int>(pages.size()) ? pages[i] : std::vector<Control*>{});
      auto* scroll = new QScrollArea;
      scroll->setWidgetResizable(true);
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidget(page);
      tabs->addTab(scroll, QString::fromStdString(model.TabCaption(i)));
    }
  }
  return w;
}

void FormView::Fill(QWidget* host, const std::vector<Control*>& children) {
  std::vector<QLayoutItem*> rows;
  for (size_t i = 0; i < children.size(); ++i) {
    Control* c = children[i];
    QWidget* w = Make(*c);
    if (!w) continue;
    bool paired = c->IsKind(ControlKind::Label) && i + 1 < children.size() && IsField(children[i + 1]);
    if (c->IsKind(ControlKind::CommandButton)) {
      // Neighbouring buttons share a row, a few at a time.
      auto* row = new QHBoxLayout;
      row->addWidget(w);
      for (int n = 1; n < kButtonsPerRow && i + 1 < children.size() &&
                      children[i + 1]->IsKind(ControlKind::CommandButton);
           ++n) {
        if (QWidget* next = Make(*children[++i])) row->addWidget(next);
      }
      rows.push_back(row);
    } else if (paired) {
      QWidget* field = Make(*children[++i]);
      auto* row = new QHBoxLayout;
      row->addWidget(w);
      if (field) row->addWidget(field, 1);
      if (auto* label = qobject_cast<QLabel*>(w)) label->setBuddy(field);
      rows.push_back(row);
    } else {
      auto* item = new QWidgetItem(w);
      rows.push_back(item);
    }
  }
  auto* outer = new QHBoxLayout(host);
  int columns = std::min(kMaxColumns, std::max(1, static_cast<int>((rows.size() + kRowsPerColumn - 1) / kRowsPerColumn)));
  size_t per = (rows.size() + columns - 1) / std::max(columns, 1);
  for (int col = 0; col < columns; ++col) {
    auto* column = new QVBoxLayout;
    bool grows = false;  // a tab control takes the height left over
    for (size_t r = col * per; r < std::min(rows.size(), (col + 1) * per); ++r) {
      if (auto* layout = rows[r]->layout()) {
        column->addLayout(layout);
      } else {
        QWidget* w = rows[r]->widget();
        bool tabs = qobject_cast<QTabWidget*>(w) != nullptr;
        grows = grows || tabs;
        column->addWidget(w, tabs ? 1 : 0);
        delete rows[r];
      }
    }
    if (!grows) column->addStretch(1);
    outer->addLayout(column, 1);
  }
}

void FormView::Sync() {
  if (caption_shown_ != form_.Caption()) {
    caption_shown_ = form_.Caption();
    window_->setWindowTitle(QString::fromStdString(caption_shown_));
  }
  for (Binding& b : bindings_) {
    if (b.widget) PushCommon(*b.control, b.widget);
    if (b.push) b.push();
  }
}

}  // namespace bp::qtview
