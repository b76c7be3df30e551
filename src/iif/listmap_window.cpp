// The load of the List Column Mapping window.
#include <sstream>

#include "iif/listmap.h"
#include "platform/toolkit/toolkit.h"

namespace bp {

// Each combo is cleared and refilled on every load. Its text is read before Clear and set again
// afterwards, so a saved choice stays selected. Indices missing from the control array are
// skipped, and the tab prefixes are matched case-sensitively.
void frmListMappings_Form_Load(Form& frm) {
  if (frm.HasControl("SSTab1")) {
    TabControl& tabs = frm.Tab("SSTab1");
    for (int i = 0; i < tabs.Tabs(); ++i) {
      const std::string& caption = tabs.TabCaption(i);
      if (caption.rfind("Tab ", 0) == 0 || caption.rfind("Internal", 0) == 0) tabs.SetTabVisible(i, false);
    }
  }
  if (!frm.HasControl("cboRepVendor")) return;
  ControlArray<ComboBox> boxes = frm.ComboArr("cboRepVendor");
  for (int i = boxes.LBound(); i <= boxes.UBound(); ++i) {
    if (!boxes.Exists(i)) continue;
    ComboBox& box = boxes[i];
    std::string text = box.Text();
    box.Clear();
    box.AddItem("");
    std::stringstream headings(kVendorHeadingChoices);
    for (std::string h; std::getline(headings, h, ',');) box.AddItem(h);
    box.SetText(text);
  }
}

}  // namespace bp
