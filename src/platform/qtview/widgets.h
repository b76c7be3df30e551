// The widget of each control kind and the state every widget shares.
#pragma once

#include "platform/qtview/view.h"

namespace bp::qtview {

// The widget (or none) of a control, connected both ways.
Binding MakeBinding(Control& c);
// Enabled, visible, tool tip, colours and boldness of any control's widget.
void PushCommon(const Control& c, QWidget* w);

}  // namespace bp::qtview
