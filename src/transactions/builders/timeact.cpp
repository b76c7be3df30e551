// Time activities (TIMEACT rows): each row becomes one time-tracking add
// that is sent at once; the run counts the adds the host accepted.
#include "iif/colids.h"
#include "iif/record.h"
#include "qb/lists/state.h"
#include "qb/session/report.h"
#include "qb/session/sender.h"
#include "qb/session/session.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "transactions/builders/frame.h"
#include "transactions/builders/purchase_state.h"
#include "transactions/builders/timeact.h"
#include "forms/forms.h"

namespace bp {

namespace {

using Obj = qbfc::ObjectPtr;
namespace col = gColIds;

// Run counter of the time activities added.
constexpr std::size_t kTimeActCounter = 13;

// Each field setter of the add goes through Step with kErrNotSupported as its one listed code, so
// all nine setters share the same error rule.
template <class F>
void TimeStep(F&& f) {
  Step({kErrNotSupported}, std::forward<F>(f));
}

}  // namespace

bool DoTimeAct() {
  return Guarded(
      [] {
        // All nine columns are read from the current record before anything is sent.
        std::string emp, item, pitem, duration, date, note, job, proj, billing;
        GetFld(emp, col::EMP);
        GetFld(item, col::ITEM);
        GetFld(pitem, col::PITEM);
        GetFld(duration, col::DURATION);
        GetFld(date, col::DATE);
        GetFld(note, col::NOTE);
        GetFld(job, col::JOB);
        GetFld(proj, col::PROJ);
        GetFld(billing, col::BILLINGSTATUS);
        // Messages of this row name the employee and its date.
        if (gPurchaseHooks.SetBlockNameDate) gPurchaseHooks.SetBlockNameDate(emp, date);
        // The row's item and class are kept in globals for the rest of this record's handling.
        gSPLItem = item;
        gClassName = proj;
        // For example, "1:30" splits into Hours "1", Minutes "30", Seconds "0" and Negative
        // "False". An empty text gives all-empty parts, which means zero and not negative.
        const DurationParts parts = SplitDuration(duration);
        if (!TimeTrackingAddSub(emp, item, parts, date, job, proj, note, pitem, billing)) return false;
        // gTimeActAccepted comes from the send result. A row whose send failed but the user went
        // on returns true without being counted.
        if (gTimeActAccepted) ++gRunCounts[kTimeActCounter];
        return true;
      },
      [](long number, const std::string& desc) {
        FnDebug("Do Time Act Err=" + std::to_string(number) + " " + desc);
        ReportErr("Do Time Act", number, desc);
        return false;
      });
}

bool TimeTrackingAddSub(const std::string& employee, const std::string& item, const DurationParts& duration,
                        const std::string& date, const std::string& customer, const std::string& className,
                        const std::string& notes, const std::string& payrollItem, const std::string& billingStatus) {
  FnDebug("Time Tracking Add Sub Entered ");
  // This is cleared before anything can fail, so an early error leaves the row uncounted in
  // DoTimeAct.
  gTimeActAccepted = false;
  return Guarded(
      [&] {
        QBOpen();
        // Without gRqTxn there is no request set to build on. The raised error 91 ends in the
        // handler below.
        if (!gRqTxn) qbfc::err::Raise(91, "Object variable or With block variable not set");
        // This is a local handle, so the shared gTxnAdd handles used by line builders are left
        // untouched.
        TxnAddHandle own;  // the add is not kept for line builders
        Obj add = BeginTxnAdd("TimeTrackingAddRq", own, gRqTxn->Attributes().OnError, false);
        std::string cls = className, cust = customer, itm = item, pay = payrollItem;
        TimeStep([&] { QBSetValFN(Field(add, {"ClassRef"}), cls); });
        TimeStep([&] { QBSetValFN(Field(add, {"CustomerRef"}), cust); });
        TimeStep([&] { Field(add, {"Duration"})->SetValue(DurationText(duration)); });
        TimeStep([&] { QBSetVal(Field(add, {"EntityRef", "FullName"}), employee); });
        TimeStep([&] { QBSetValFN(Field(add, {"ItemServiceRef"}), itm); });
        TimeStep([&] { QBSetVal(Field(add, {"Notes"}), notes); });
        TimeStep([&] { QBSetValFN(Field(add, {"PayrollItemWageRef"}), pay); });
        TimeStep([&] { QBSetVal(Field(add, {"TxnDate"}), date); });
        TimeStep([&] {
          // A result of -1 means no status is written. Otherwise, "Billable" gives 0, "Not
          // billable" gives 1 and "Has been billed" gives 2. Offline, a numeric text is rounded
          // instead.
          const int status = BillableStatusOf(
              billingStatus, gQBOE, frmSettingsBase().Text("txtQBOETimeTrackHasBeenBilled").Text());
          if (status >= 0) Field(add, {"BillableStatus"})->SetValue(status);
        });
        const bool sent = QBDoRequest("Time Tracking Add");
        gTimeActAccepted = sent;  // a Warn or Info answer was carried out too
        // Only a failed send answered Cancel stops the row. A failed send that the user continued
        // past still returns true.
        if (!sent && gMsgAnswer == ans::Cancel) return false;
        FnDebug("Time Tracking Add Sub Exit ");
        return true;
      },
      [](long number, const std::string& desc) {
        ReportErr("Time Tracking Add Sub", number, desc, ErrReport{.Severity = "ERROR", .Join = " err="});
        return false;
      });
}

void ConnectTimeActivities() { frmMainMethods().DoTimeAct.Bind([] { return DoTimeAct(); }); }

}  // namespace bp
