// Small text helpers shared by the window tests.
#pragma once

#include <cctype>
#include <set>
#include <string>

#include "platform/toolkit/form.h"

namespace bp::test {

inline bool Has(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

inline std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Hides and disables every control whose tool tip holds the testing marker,
// as a window's load does.
inline void HideTestingControls(Form& f) {
  for (Control* c : f.Controls()) {
    if (!Has(Upper(c->ToolTipText()), "FOR TESTING")) continue;
    c->SetEnabled(false);
    c->SetVisible(false);
  }
}

// Whether the user can see the control: it and every frame around it visible.
inline bool SeenByUser(const Control& c) {
  for (const Control* p = &c; p; p = p->Container())
    if (!p->Visible()) return false;
  return true;
}

// The stored options (controls with a key) the user can see.
inline std::set<std::string> VisibleOptions(Form& f) {
  std::set<std::string> out;
  for (Control* c : f.Controls())
    if (!c->Tag().empty() && SeenByUser(*c)) out.insert(c->DisplayName());
  return out;
}

}  // namespace bp::test
