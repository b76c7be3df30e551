// Classes: the look-up in the loaded classes and the class query.
#include "qb/lists/common.h"
#include "qb/lists/reflists.h"
#include "qb/session/report.h"
#include "qb/session/session.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "runtime/strutil.h"

namespace bp {

namespace {

// Compared with gRs->Type() so that only class-query responses are read.
constexpr int kClassQueryRs = 1038;

// Position of the class in gClasses.Coll, or -1.
int FindClass(const std::string& upperName, qbfc::ObjectPtr& classRet) {
  for (std::size_t i = 0; i < gClasses.Coll.size(); ++i) {
    classRet = gClasses.Coll[i];
    if (UpperOf(TextAt(classRet, {"FullName"})) == upperName) return static_cast<int>(i);
  }
  classRet = nullptr;
  return -1;
}

// Reports at severity "ERROR", with the label, number and description as the logged text.
void ReportClassErr(const char* label, const VbError& e) {
  ReportSessionErr(e.Number(), e.Description(), label + std::to_string(e.Number()) + " " + e.Description(), "ERROR",
                   3);
  gTrnsBad = false;
}

}  // namespace

// Trims className in place. Returns kClassBlank for an empty name, or the position in
// gClasses.Coll when the class is loaded. Otherwise it returns kClassUnknown with message set,
// either when query is false or when the host has no such class. With query true, a miss calls
// ClassQuerySub, which appends the class, and a second search finds it. A caught error leaves
// kClassUnknown.
int GetClassNdx(std::string& className, qbfc::ObjectPtr& classRet, bool query, std::string& message) {
  int result = kClassUnknown;
  try {
    className = str::Trim(className);
    if (className.empty()) {
      result = kClassBlank;
      message = "Blank";
    } else {
      const std::string wanted = UpperOf(className);
      const int at = FindClass(wanted, classRet);
      if (at >= 0) {
        result = at;
      } else if (!query) {
        message = "Not Foound in Col";
      } else if (!ClassQuerySub(className)) {
        message = "Not Foound in QB";
      } else {
        // The class the host has is now loaded: give its position, so that
        // the caller modifies it rather than adding it a second time.
        const int added = FindClass(wanted, classRet);
        if (added >= 0) result = added;
      }
    }
  } catch (const VbError& e) {
    ReportClassErr("Get Class Query Ndx Err=", e);
  }
  FnDebug("Get Class Ndx Exit " + std::to_string(result) + " " + message + " class=" + className);
  return result;
}

// With a full name, appends the match to gClasses.Coll; with an empty name, clears the collection
// and loads every class. Responses with a status other than 0 or 530, or that are not class-query
// responses, are passed over. Returns true once any class is appended.
bool ClassQuerySub(const std::string& fullName, std::string* message) {
  (void)message;
  bool result = false;
  try {
    FnDebug("Class Query Sub Entered " + fullName);
    gTrace = "CQS, Entered  ";
    QBOpen();
    gTrace = "CQS, Processing  ";
    gRqNames->ClearRequests();
    gRqNames->Attributes().OnError = 0;
    if (fullName.empty()) gClasses.Coll.clear();
    gClasses.Query = gRqNames->AppendClassQueryRq();
    if (!fullName.empty()) gClasses.Query->Member("ORListQuery")->Member("FullNameList")->Add(qbfc::Value(fullName));
    gTrace = "CQS, Do REQ  ";
    gRsNames = SendThroughManager(gRqNames);
    gTrace = "CQS, After REQ  ";
    auto list = gRsNames->ResponseList();
    for (int r = 0; r < list->Count(); ++r) {
      gRs = list->GetAt(r);
      gRsStatusCode = gRs->StatusCode();
      gRsStatusMsg = gRs->StatusMessage();
      gTrace = "CQS, Status  " + std::to_string(gRsStatusCode);
      if (gQBOE && gRsStatusCode == 438) return result;
      if (gRsStatusCode != 0 && gRsStatusCode != 530) continue;
      gClasses.RetList = gRs->Detail();
      if (!gClasses.RetList || gRs->Type() != kClassQueryRs) continue;
      for (int i = 0; i < gClasses.RetList->Count(); ++i) {
        gTrace = "CQS, Doing " + std::to_string(i);
        gClasses.Ret = gClasses.RetList->GetAt(i);
        result = true;
        gClasses.Coll.push_back(gClasses.Ret);
        const std::string parent = RefFullName(gClasses.Ret, "ParentRef");
        // Rebuilt for each class as the parent's full name, ':' and Name; e.g. parent "East" and
        // Name "Sales" give "East:Sales". After the loop it holds the last class's name.
        gClassName = (parent.empty() ? "" : parent + ":") + TextAt(gClasses.Ret, {"Name"});
      }
    }
  } catch (const VbError& e) {
    ReportClassErr("Class Query Sub Err=", e);
    return result;
  }
  FnDebug(std::string("Class Query Sub Exit ") + (result ? "True" : "False"));
  return result;
}

}  // namespace bp
