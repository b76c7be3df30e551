// frmProductUpdate, "Product Update": never shown; it hosts the hidden browser
// that reads the maker's version page (the server's address is an internal setting).
#include "forms/form_table.h"

namespace bp::forms {

FormDecl FrmProductUpdateDecl() {
  FormDecl f;
  f.name = "frmProductUpdate";
  f.caption = "Product Update";
  ControlDecl wb;
  wb.name = "WB";
  wb.kind = ControlKind::WebBrowser;
  f.controls = {
      wb.Hidden(),
      Lbl("lblMsg"),
      Lbl("lblCopyRight"),
  };
  return f;
}

}  // namespace bp::forms
