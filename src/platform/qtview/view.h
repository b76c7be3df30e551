// The view of one window of the model: its Qt widgets, built once from the
// window's controls, and the bindings that keep both sides in step.
#pragma once

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <unordered_map>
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
  QWidget* WidgetFor(const Control* control) const;

 private:
  void Build();
  void BuildMenus(QWidget* host);
  void Fill(QWidget* host, const std::vector<Control*>& children);
  QWidget* Make(Control& c);

  Form& form_;
  QPointer<QWidget> window_;
  std::vector<Binding> bindings_;
  std::unordered_map<const Control*, size_t> by_control_;
  // Children of each container (nullptr: the window), in declaration order;
  // tab pages are keyed by (tab control, page).
  std::unordered_map<const Control*, std::vector<Control*>> children_;
  std::unordered_map<const Control*, std::vector<std::vector<Control*>>> pages_;
  std::string caption_shown_;
};

}  // namespace bp::qtview
