// One widget per control kind, with its two directions: the person's action
// goes to the model as the matching user action; the model's state is pushed
// into the widget with its signals blocked, so a push never echoes back.
#include "platform/qtview/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>

namespace bp::qtview {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Mnemonics: the model's "&File" is Qt's too; a lone "&" in a label is kept.
QString Caption(const std::string& s) { return Q(s); }

// Clicks and double clicks of the widgets that have no signal for them
// (labels, frames, a text box's double click). A double click raises Click
// once, then DblClick, as the original toolkit does: the release that
// follows the double click is not a second click.
template <class Base>
class Clickable : public Base {
 public:
  explicit Clickable(Control& c) : c_(c) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    Base::mousePressEvent(e);
    if (Passes())
      e->ignore();  // nothing bound: the frame around it takes it
    else
      e->accept();  // so the release comes here too
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    Base::mouseReleaseEvent(e);
    bool inside = this->rect().contains(e->position().toPoint());
    if (Passes()) {
      e->ignore();
    } else if (!after_double_ && inside && e->button() == Qt::LeftButton && c_.OnClick) {
      Guarded([this] { c_.UserClick(); });
    }
    after_double_ = false;
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    Base::mouseDoubleClickEvent(e);
    after_double_ = true;
    if (Passes()) {
      e->ignore();
    } else if (e->button() == Qt::LeftButton && c_.OnDblClick) {
      Guarded([this] { c_.UserDblClick(); });
    }
  }

 private:
  // A label or frame with no click handler lets its container have the click.
  bool Passes() const { return !c_.IsKind(ControlKind::TextBox) && !c_.OnClick && !c_.OnDblClick; }
  Control& c_;
  bool after_double_ = false;
};

// The wheel changes a drop-down, spin box or date only while it has the
// focus; otherwise the wheel scrolls whatever holds it, so scrolling a page
// never changes a setting that passes under the pointer.
class WheelNeedsFocus : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Wheel || static_cast<QWidget*>(o)->hasFocus()) return false;
    e->ignore();
    return true;
  }
};

void TakeWheelOnlyWithFocus(QWidget* w) {
  static auto* filter = new WheelNeedsFocus;
  w->setFocusPolicy(Qt::StrongFocus);
  w->installEventFilter(filter);
}

const QDate kSerialZero(1899, 12, 30);

QDate DateOfSerial(double serial) { return kSerialZero.addDays(static_cast<qint64>(std::floor(serial))); }
double SerialOfDate(const QDate& d) { return static_cast<double>(kSerialZero.daysTo(d)); }

// Items of a list part, replaced only when they changed.
template <class W>
void PushItems(W* w, const std::vector<std::string>& items, std::vector<std::string>& shown) {
  if (items == shown) return;
  w->clear();
  for (const std::string& s : items) w->addItem(Q(s));
  shown = items;
}

Binding TextBoxView(TextBox& c) {
  Binding b{&c, nullptr, nullptr, nullptr};
  // A box designed taller than two lines of text is a multi-line box.
  if (c.Height() > 600) {
    auto* w = new Clickable<QPlainTextEdit>(c);
    b.widget = w;
    QObject::connect(w, &QPlainTextEdit::textChanged, w, [&c, w] {
      Guarded([&] { c.UserType(w->toPlainText().toStdString()); });
    });
    b.push = [&c, w] {
      if (w->toPlainText().toStdString() != c.Text()) {
        QSignalBlocker block(w);
        w->setPlainText(Q(c.Text()));
      }
      w->setReadOnly(c.Locked());
    };
    return b;
  }
  auto* w = new Clickable<QLineEdit>(c);
  b.widget = w;
  QObject::connect(w, &QLineEdit::textEdited, w, [&c](const QString& t) {
    Guarded([&] { c.UserType(t.toStdString()); });
  });
  b.push = [&c, w] {
    if (w->text().toStdString() != c.Text()) {
      QSignalBlocker block(w);
      w->setText(Q(c.Text()));
    }
    w->setReadOnly(c.Locked());
  };
  return b;
}

// Captions longer than this wrap over several lines.
constexpr size_t kWrapLength = 120;

Binding LabelView(Label& c, const LabelTextSet& text_set) {
  auto* w = new Clickable<QLabel>(c);
  w->setTextFormat(Qt::PlainText);
  if (c.Caption().size() > kWrapLength) {
    w->setWordWrap(true);
    w->setMinimumWidth(400);
  } else {
    // An empty label (a status line) takes no room until it holds a text;
    // then the text it is given sets its width.
    w->setMinimumWidth(1);
  }
  return {&c, w, nullptr, [&c, w, text_set] {
            if (w->text().toStdString() == c.Caption()) return;
            w->setText(Q(c.Caption()));
            if (!w->wordWrap() && text_set) text_set(w);
          }};
}

Binding CheckBoxView(CheckBox& c) {
  auto* w = new QCheckBox;
  QObject::connect(w, &QCheckBox::clicked, w, [&c] { Guarded([&] { c.UserClick(); }); });
  return {&c, w, nullptr, [&c, w] {
            QSignalBlocker block(w);
            if (w->text().toStdString() != c.Caption()) w->setText(Caption(c.Caption()));
            w->setTristate(c.Value() == vbGrayed);
            w->setCheckState(c.Value() == vbChecked ? Qt::Checked
                                                    : c.Value() == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
          }};
}

Binding OptionView(OptionButton& c) {
  auto* w = new QRadioButton;
  // The model keeps its groups exclusive; Qt's own grouping would follow the
  // widget tree, which is not the model's container.
  w->setAutoExclusive(false);
  QObject::connect(w, &QRadioButton::clicked, w, [&c] { Guarded([&] { c.UserClick(); }); });
  return {&c, w, nullptr, [&c, w] {
            QSignalBlocker block(w);
            if (w->text().toStdString() != c.Caption()) w->setText(Caption(c.Caption()));
            w->setChecked(c.Value());
          }};
}

Binding ComboView(ComboBox& c) {
  auto* w = new QComboBox;
  TakeWheelOnlyWithFocus(w);
  w->setEditable(c.Style() != vbComboDropdownList);
  w->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  w->setMinimumContentsLength(12);
  QObject::connect(w, &QComboBox::activated, w, [&c](int i) { Guarded([&] { c.UserSelect(i); }); });
  if (w->isEditable())
    QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w, [&c](const QString& t) {
      Guarded([&] {
        if (c.SetFocus()) c.SetText(t.toStdString());
      });
    });
  auto shown = std::make_shared<std::vector<std::string>>();
  return {&c, w, nullptr, [&c, w, shown] {
            QSignalBlocker block(w);
            PushItems(w, c.Items(), *shown);
            if (w->currentIndex() != c.ListIndex()) w->setCurrentIndex(c.ListIndex());
            if (w->isEditable() && w->currentText().toStdString() != c.Text()) w->setEditText(Q(c.Text()));
          }};
}

// List box and file list box share their widget: entries, current line and
// the selected state of each line.
template <class Model>
Binding ListView(Model& c, std::function<std::vector<std::string>()> items) {
  auto* w = new QListWidget;
  w->setSelectionMode(c.MultiSelect() == vbMultiSelectNone ? QAbstractItemView::SingleSelection
                                                           : QAbstractItemView::MultiSelection);
  QObject::connect(w, &QListWidget::itemClicked, w, [&c, w](QListWidgetItem* item) {
    Guarded([&] { c.UserClickItem(w->row(item)); });
  });
  if constexpr (std::is_same_v<Model, ListBox>) {
    QObject::connect(w, &QListWidget::itemDoubleClicked, w, [&c, w](QListWidgetItem* item) {
      Guarded([&] { c.UserDblClickItem(w->row(item)); });
    });
  } else {
    QObject::connect(w, &QListWidget::itemDoubleClicked, w, [&c] { Guarded([&] { c.UserDblClick(); }); });
  }
  auto shown = std::make_shared<std::vector<std::string>>();
  return {&c, w, nullptr, [&c, w, shown, items] {
            QSignalBlocker block(w);
            PushItems(w, items(), *shown);
            for (int i = 0; i < w->count(); ++i) {
              bool on = c.Selected(i);
              if (w->item(i)->isSelected() != on) w->item(i)->setSelected(on);
            }
            if (c.ListIndex() >= 0 && c.ListIndex() < w->count() && w->currentRow() != c.ListIndex())
              w->setCurrentRow(c.ListIndex(), QItemSelectionModel::NoUpdate);
          }};
}

Binding ButtonView(CommandButton& c) {
  auto* w = new QPushButton;
  w->setAutoDefault(false);
  w->setDefault(c.Default());
  QObject::connect(w, &QPushButton::clicked, w, [&c] { Guarded([&] { c.UserClick(); }); });
  return {&c, w, nullptr, [&c, w] {
            if (w->text().toStdString() != c.Caption()) w->setText(Caption(c.Caption()));
          }};
}

Binding FrameView(Frame& c) {
  auto* w = new Clickable<QGroupBox>(c);
  return {&c, w, nullptr, [&c, w] {
            if (w->title().toStdString() != c.Caption()) w->setTitle(Q(c.Caption()));
          }};
}

Binding TabView(TabControl& c) {
  auto* w = new QTabWidget;
  w->setDocumentMode(true);
  w->setUsesScrollButtons(false);  // every tab's caption in view
  QObject::connect(w, &QTabWidget::tabBarClicked, w, [&c](int i) {
    if (i >= 0) Guarded([&] { c.UserSelectTab(i); });
  });
  return {&c, w, nullptr, [&c, w] {
            QSignalBlocker block(w);
            for (int i = 0; i < w->count() && i < c.Tabs(); ++i) {
              if (w->tabText(i).toStdString() != c.TabCaption(i)) w->setTabText(i, Caption(c.TabCaption(i)));
              if (w->isTabVisible(i) != c.TabVisible(i)) w->setTabVisible(i, c.TabVisible(i));
              if (w->isTabEnabled(i) != c.TabEnabled(i)) w->setTabEnabled(i, c.TabEnabled(i));
            }
            if (w->currentIndex() != c.Tab() && c.Tab() < w->count()) w->setCurrentIndex(c.Tab());
          }};
}

Binding DateView(DatePicker& c) {
  auto* w = new QDateEdit;
  TakeWheelOnlyWithFocus(w);
  w->setCalendarPopup(true);
  w->setDisplayFormat("yyyy-MM-dd");
  QObject::connect(w, &QDateEdit::dateChanged, w, [&c](const QDate& d) {
    Guarded([&] {
      if (c.SetFocus()) c.SetValue(SerialOfDate(d));
    });
  });
  return {&c, w, nullptr, [&c, w] {
            QDate d = DateOfSerial(c.Value());
            if (w->date() != d) {
              QSignalBlocker block(w);
              w->setDate(d);
            }
          }};
}

Binding SpinView(UpDown& c) {
  auto* w = new QSpinBox;
  TakeWheelOnlyWithFocus(w);
  QObject::connect(w, &QSpinBox::valueChanged, w, [&c](int v) { Guarded([&] { c.SetValue(v); }); });
  return {&c, w, nullptr, [&c, w] {
            QSignalBlocker block(w);
            w->setRange(c.Min(), c.Max());
            w->setSingleStep(c.Increment());
            if (w->value() != c.Value()) w->setValue(c.Value());
          }};
}

Binding ImageView(bp::Image& c) {
  auto* w = new QLabel;
  return {&c, w, nullptr, [&c, w] {
            QString file = Q(c.Picture());
            if (w->property("bpPicture").toString() == file) return;
            w->setProperty("bpPicture", file);
            w->setPixmap(file.isEmpty() ? QPixmap() : QPixmap(file));
          }};
}

}  // namespace

// Builds the widget of a control; controls without one (timers, hidden
// browsers, open-file dialogs, menus) give a binding without a widget.
Binding MakeBinding(Control& c, const LabelTextSet& label_text_set) {
  switch (c.Kind()) {
    case ControlKind::TextBox: return TextBoxView(static_cast<TextBox&>(c));
    case ControlKind::Label: return LabelView(static_cast<Label&>(c), label_text_set);
    case ControlKind::CheckBox: return CheckBoxView(static_cast<CheckBox&>(c));
    case ControlKind::OptionButton: return OptionView(static_cast<OptionButton&>(c));
    case ControlKind::ComboBox: return ComboView(static_cast<ComboBox&>(c));
    case ControlKind::ListBox: {
      auto& l = static_cast<ListBox&>(c);
      return ListView(l, std::function<std::vector<std::string>()>([&l] { return l.Items(); }));
    }
    case ControlKind::FileListBox: {
      auto& f = static_cast<FileListBox&>(c);
      return ListView(f, std::function<std::vector<std::string>()>([&f] {
                        std::vector<std::string> names;
                        names.reserve(f.ListCount());
                        for (int i = 0; i < f.ListCount(); ++i) names.push_back(f.List(i));
                        return names;
                      }));
    }
    case ControlKind::CommandButton: return ButtonView(static_cast<CommandButton&>(c));
    case ControlKind::Frame: return FrameView(static_cast<Frame&>(c));
    case ControlKind::TabControl: return TabView(static_cast<TabControl&>(c));
    case ControlKind::DatePicker: return DateView(static_cast<DatePicker&>(c));
    case ControlKind::UpDown: return SpinView(static_cast<UpDown&>(c));
    case ControlKind::Image: return ImageView(static_cast<bp::Image&>(c));
    case ControlKind::Menu:
    case ControlKind::CommonDialog:
    case ControlKind::Timer:
    case ControlKind::WebBrowser: break;
  }
  return {&c, nullptr, nullptr, nullptr};
}

// What every widget shows of its control: enabled, visible, tool tip,
// colours and the bold font.
void PushCommon(const Control& c, QWidget* w) {
  if (w->isEnabled() != c.Enabled()) w->setEnabled(c.Enabled());
  if (w->isHidden() == c.Visible()) w->setVisible(c.Visible());
  QString tip = QString::fromStdString(c.ToolTipText());
  if (w->toolTip() != tip) w->setToolTip(tip);
  // Colours and weight only when they differ from the usual ones, so the
  // desktop's theme shows everywhere else.
  QString style;
  auto css = [](long rgb) {
    return QString("#%1%2%3")
        .arg(rgb & 0xFF, 2, 16, QChar('0'))
        .arg((rgb >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg((rgb >> 16) & 0xFF, 2, 16, QChar('0'));
  };
  if (c.ForeColor() != 0) style += "color:" + css(c.ForeColor()) + ";";
  if (c.BackColor() != 0xFFFFFF && (c.IsKind(ControlKind::Label) || c.IsKind(ControlKind::TextBox)))
    style += "background-color:" + css(c.BackColor()) + ";";
  if (w->property("bpStyle").toString() != style) {
    w->setProperty("bpStyle", style);
    w->setStyleSheet(style.isEmpty() ? QString() : w->metaObject()->className() + QString("{") + style + "}");
  }
  if (c.FontName() != kDesktopFont && w->property("bpFont").toString().toStdString() != c.FontName()) {
    w->setProperty("bpFont", QString::fromStdString(c.FontName()));
    w->setFont(DesignedFont(c, w->font()));
  }
  if (w->font().bold() != c.FontBold() && !c.IsKind(ControlKind::TabControl)) {
    QFont f = w->font();
    f.setBold(c.FontBold());
    w->setFont(f);
  }
}

QFont DesignedFont(const Control& c, QFont font) {
  font.setFamily(QString::fromStdString(c.FontName()));
  if (c.FontSize() > 0) font.setPointSizeF(c.FontSize());
  // Courier stands for fixed-width text: where the system has no fixed-pitch
  // font of that name, its own monospace family takes its place.
  const bool fixed = c.FontName().find("Courier") != std::string::npos;
  if (fixed) font.setStyleHint(QFont::TypeWriter);
  if (fixed && !QFontInfo(font).fixedPitch()) {
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (c.FontSize() > 0) mono.setPointSizeF(c.FontSize());
    mono.setBold(font.bold());
    return mono;
  }
  return font;
}

}  // namespace bp::qtview
