// The public methods of the main window. Their bodies belong to the
// subsystems that implement them; each subsystem binds its routine here, so
// callers reach it as the original program did ("frmMain.SetQBFiles"),
// without this library depending on them. A method that nothing has bound
// yet raises error 438 naming it when called: nothing is silently skipped.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit/control.h"

namespace bp {

// Raises error 438 "<window>.<method> is not connected yet".
[[noreturn]] void MethodNotConnected(const std::string& window, const std::string& method);

// What every method slot answers whatever its signature: its window, its
// name and whether a routine is bound to it.
class FormMethodSlot {
 public:
  virtual bool Bound() const = 0;
  virtual const char* Window() const = 0;
  virtual const char* Name() const = 0;

 protected:
  ~FormMethodSlot() = default;
};

// Every method slot of every window, in the order the slots were made (the
// program's wiring is checked against it).
std::vector<const FormMethodSlot*>& FormMethodSlots();

template <class Sig>
class FormMethod;

// One public method slot of a window: a name and the routine bound to it.
template <class R, class... A>
class FormMethod<R(A...)> final : public FormMethodSlot {
 public:
  FormMethod(const char* window, const char* name) : window_(window), name_(name) {
    FormMethodSlots().push_back(this);
  }
  FormMethod(const FormMethod&) = delete;
  FormMethod& operator=(const FormMethod&) = delete;
  ~FormMethod() { std::erase(FormMethodSlots(), static_cast<const FormMethodSlot*>(this)); }
  void Bind(std::function<R(A...)> fn) { fn_ = std::move(fn); }
  void Unbind() { fn_ = nullptr; }
  // The routine bound now (empty when none), for a binding that wraps it.
  const std::function<R(A...)>& Routine() const { return fn_; }
  bool Bound() const override { return static_cast<bool>(fn_); }
  const char* Window() const override { return window_; }
  const char* Name() const override { return name_; }
  R operator()(A... args) const {
    if (!fn_) MethodNotConnected(window_, name_);
    return fn_(std::forward<A>(args)...);
  }

 private:
  const char* window_;
  const char* name_;
  std::function<R(A...)> fn_;
};

#define BP_FRMMAIN_METHOD(sig, name) FormMethod<sig> name{"frmMain", #name}

// The main window's public methods, in the order of its method table, with
// the subsystem that binds each. Texts are passed as UTF-8 strings, lists
// of texts as vectors; by-reference arguments are references.
struct FrmMainMethods {
  BP_FRMMAIN_METHOD(void(), CheckCountryChange);  // main window commands
  // Vendor full name, reference number, TxnIDs out, amount text (unused).
  BP_FRMMAIN_METHOD(bool(const std::string&, const std::string&, std::vector<std::string>&, const std::string&),
                    GetBillTxnID);  // transaction queries
  BP_FRMMAIN_METHOD(bool(const std::string&, const std::string&, std::vector<std::string>&, const std::string&),
                    GetVendorCreditTxnID);  // transaction queries
  // File name, start folder, filter, default extension, filter index.
  BP_FRMMAIN_METHOD(bool(const std::string&, const std::string&, const std::string&, const std::string&, int),
                    DoOpen);  // file selection
  BP_FRMMAIN_METHOD(bool(), InventoryAdjustmentAddSub);     // item import
  BP_FRMMAIN_METHOD(bool(), DoInventoryAdjustmentQueryRq);  // item import
  BP_FRMMAIN_METHOD(bool(), SetQBFiles);                    // company folders
  BP_FRMMAIN_METHOD(bool(), QBInit1);                       // start-up
  BP_FRMMAIN_METHOD(bool(), PreDoIt);                       // import run
  BP_FRMMAIN_METHOD(bool(), DoTimeAct);                     // request builders
  BP_FRMMAIN_METHOD(bool(), GetDynaNdxAR);                  // headings
  BP_FRMMAIN_METHOD(bool(), DoPriceLevels);                 // item import
  BP_FRMMAIN_METHOD(bool(), UpdatePL);                      // item import
  BP_FRMMAIN_METHOD(bool(), DoIIFCustomFldsItems);          // headings
  BP_FRMMAIN_METHOD(bool(), DoIIFxxDICTCustomFldsOther);    // headings
  BP_FRMMAIN_METHOD(bool(), TrnsAddSub);                    // capture (custom fields in gTrnsCF)
  BP_FRMMAIN_METHOD(bool(), SPLAddSub);                     // capture
  // Just for apply, from, start date, end date.
  BP_FRMMAIN_METHOD(bool(bool, const std::string&, const std::string&, const std::string&),
                    DoReceivePayments);  // payments
  BP_FRMMAIN_METHOD(bool(), DoBillPMT);  // payments
  BP_FRMMAIN_METHOD(bool(), DoBills);    // capture
  BP_FRMMAIN_METHOD(bool(), DoSaveS);    // capture
  // Reference number, names found (out; may be null).
  BP_FRMMAIN_METHOD(bool(const std::string&, std::vector<std::string>*), TransQuerySub);  // capture
  BP_FRMMAIN_METHOD(std::string(const std::string&), DoDupCheck);                        // capture
  BP_FRMMAIN_METHOD(bool(bool), EndTrnsAddSub);                                          // capture
  BP_FRMMAIN_METHOD(bool(), GetLineObjType);                                             // capture
  BP_FRMMAIN_METHOD(bool(), otherUpdateTrnsLinesCFsNotUsed);                             // capture
  BP_FRMMAIN_METHOD(bool(), ClearAllCFiifArrays);                                        // headings
  BP_FRMMAIN_METHOD(bool(), ClearSPLCFiifArrays);                                        // headings
  BP_FRMMAIN_METHOD(bool(), DoTrnsHdr);                                                  // headings
  BP_FRMMAIN_METHOD(bool(), DoSPLHdr);                                                   // headings
  BP_FRMMAIN_METHOD(bool(), DoAccntHdr);                                                 // headings
  // Column map (in/out), fields (in/out), last index.
  BP_FRMMAIN_METHOD(bool(std::vector<int>&, std::vector<std::string>&, int), DoCommonDefHdr);    // headings
  BP_FRMMAIN_METHOD(bool(std::vector<int>&, std::vector<std::string>&, int), FillNameFromHdrs);  // headings
  BP_FRMMAIN_METHOD(bool(), doInvItemHdr);                                                       // headings
  BP_FRMMAIN_METHOD(bool(), doPriceLevelHdr);                                                    // headings
  BP_FRMMAIN_METHOD(bool(), DoInvItem);                                                          // item import
  BP_FRMMAIN_METHOD(bool(), FixAccnts);                                                          // headings
  BP_FRMMAIN_METHOD(bool(int), FixAccnt);                                                        // headings
  BP_FRMMAIN_METHOD(bool(), FixAmounts);                                                         // headings
  BP_FRMMAIN_METHOD(bool(int), FixAmount);                                                       // headings
  BP_FRMMAIN_METHOD(bool(), GetLists);                                                           // lists
  BP_FRMMAIN_METHOD(bool(const std::string&), VerifyAllListsInLists);                            // lists
  BP_FRMMAIN_METHOD(void(), mnuSeeDoc_Click);                                                    // main window commands
  BP_FRMMAIN_METHOD(void(), mnuSeeReadMe_Click);                                                 // main window commands
  BP_FRMMAIN_METHOD(bool(bool), CommonValidate);                                                 // validation
  BP_FRMMAIN_METHOD(void(), DoDispFolderBrowse);                                                 // file selection
  BP_FRMMAIN_METHOD(void(), SetUpCaption);                                                       // caption
  BP_FRMMAIN_METHOD(void(bool&), SetCtls);                                                       // busy state
  // Control, low, high, blank allowed, decimals allowed, fix value, reason (out).
  BP_FRMMAIN_METHOD(bool(Control&, double, double, bool, bool, bool, std::string&), CheckNumerics);  // validation
  BP_FRMMAIN_METHOD(bool(int&, double&), IsTermsDiscount);                     // capture
  BP_FRMMAIN_METHOD(void(), PopulateCBOCurrency);                              // lists
  BP_FRMMAIN_METHOD(bool(), DoMultiCompanySetup);                              // session
  BP_FRMMAIN_METHOD(int(const std::string&, const std::string&), GetCurrentQBOECompNdx);  // session
  BP_FRMMAIN_METHOD(bool(std::string&), FillQBOECompReg);                      // session
  BP_FRMMAIN_METHOD(bool(), QBInit);                                           // session
};

#undef BP_FRMMAIN_METHOD

}  // namespace bp
