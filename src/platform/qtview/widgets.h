// The widget of each control kind and the state every widget shares.
#pragma once

#include <QFont>
#include <QLabel>

#include <functional>

#include "platform/qtview/view.h"

namespace bp::qtview {

// Called with a one-line label each time code gives it a new text (at the
// window's opening too), so its window can keep the text whole.
using LabelTextSet = std::function<void(QLabel*)>;
// The widget (or none) of a control, connected both ways.
Binding MakeBinding(Control& c, const LabelTextSet& label_text_set);
// Enabled, visible, tool tip, colours, font and boldness of any control's widget.
void PushCommon(const Control& c, QWidget* w);
// The font family a control was designed with: the desktop's font stands in
// for the designs' default one, which is never applied.
inline constexpr const char* kDesktopFont = "MS Sans Serif";
// `font` in the control's family and size (a fixed-pitch one for Courier).
QFont DesignedFont(const Control& c, QFont font);

}  // namespace bp::qtview
