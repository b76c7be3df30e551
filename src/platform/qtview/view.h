// The view of one window of the model: its Qt widgets, built once from the
// window's controls, and the bindings that keep both sides in step.
#pragma once

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/toolkit/form.h"

namespace bp::qtview {

// Runs a model handler through the installed guard (view.cpp).
void Guarded(const std::function<void()>& handler);

// One control and what shows it: a widget, or a menu action.
struct Binding {
  Control* control = nullptr;
  QPointer<QWidget> widget;
  QPointer<QAction> action;
  // Brings the widget in line with the model (cheap when nothing changed).
  std::function<void()> push;
};

struct Row;
struct GridPlan;

class FormView {
 public:
  explicit FormView(Form& form);
  ~FormView();
  FormView(const FormView&) = delete;
  FormView& operator=(const FormView&) = delete;

  Form& Model() const { return form_; }
  QWidget* Window() const { return window_; }
  // Pushes every control's state and the window's caption.
  void Sync();
  // Pushes one control's state only (a label's refresh); False when the
  // control has no binding here.
  bool SyncControl(const Control* control);
  QWidget* WidgetFor(const Control* control) const;
  // The person resized the window: the model's width follows (raising its
  // Resize event); the model's width, when code sets it, shows at Sync.
  void Resized();

 private:
  void Build();
  void BuildMenus(QWidget* host);
  // Lays out a container's children (layout.cpp); `owner` is the frame
  // holding them, whose caption may head their columns.
  void Fill(QWidget* host, const std::vector<Control*>& children, Control* owner, int budget);
  // `stacked`: buttons one under the other (a column of commands).
  std::vector<Row> Rows(const std::vector<Control*>& children, Control* owner, int budget, bool stacked = false);
  QLayout* Grid(const GridPlan& plan, int budget);
  // A caption shown as one heading per column: its pieces follow it.
  void SplitHeading(Control& caption, const std::vector<QLabel*>& pieces);
  // Sizes the window to its content, inside the screen's available area.
  void PlaceOnScreen(QWidget* content);
  // Puts the window's main part (or, without one, all its content) in a
  // scroll area; `wanted` gains room for the scroll bars `least` needs.
  void ScrollMainPart(QWidget* content, QSize least, QSize usable, QSize& wanted);
  // A label's new text is kept whole: the label widens (at most to the
  // screen's width) and its window grows with it; where the screen is too
  // small for the window, its main part scrolls.
  void LabelTextSet(QLabel* label);
  void FitGrownTexts();
  QWidget* Make(Control& c);

  Form& form_;
  QPointer<QWidget> window_;
  std::vector<Binding> bindings_;
  std::unordered_map<const Control*, size_t> by_control_;
  // Children of each container (nullptr: the window), in declaration order;
  // tab pages are keyed by (tab control, page).
  std::unordered_map<const Control*, std::vector<Control*>> children_;
  std::unordered_map<const Control*, std::vector<std::vector<Control*>>> pages_;
  std::unordered_set<const Control*> made_;
  QWidget* content_ = nullptr;
  // The window's main part (its largest control and what shares its rows),
  // without the command column beside it and the band below it.
  QWidget* body_ = nullptr;
  // Set once the main part (or the content) scrolls.
  bool scrolls_ = false;
  // Set once the window is placed on the screen; a label widened since
  // then waits for FitGrownTexts.
  bool placed_ = false, grown_ = false;
  std::string caption_shown_;
  // The window's width in pixels stands for the model's width in twips,
  // counted from the size the window opened with.
  int base_px_ = 0, base_twips_ = 0, shown_twips_ = 0;
  bool resizing_ = false;
};

}  // namespace bp::qtview
