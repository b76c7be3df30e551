// The qbXML version choice and the creation of the shared request sets.
#include <cctype>

#include "qb/session/open_steps.h"
#include "qb/session/session.h"
#include "qb/session/setter_rules.h"
#include "qb/session/setters.h"
#include "qb/session/state.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"
#include "vb/vb.h"

namespace bp {

double VersionNumber(const std::string& text) { return Val(text); }

// An entry whose first two characters read as numeric is kept as it stands. Otherwise the two
// leading characters are dropped and the rest goes through Val, so "CA3.0" becomes "3". An entry
// of two characters or fewer that is not numeric goes through Val of an empty text.
std::string HostVersionEntry(const std::string& entry) {
  if (IsNumeric(entry.substr(0, 2))) return entry;
  return CStr(Val(entry.size() > 2 ? entry.substr(2) : ""));
}

// Returns the text from the first digit on, so "CA3" gives "3" and "12" comes back unchanged. The
// open compares the result with gQBXMLMajor to tell whether a prefix was removed.
std::string StripMajorPrefix(const std::string& major) {
  for (std::size_t i = 0; i < major.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(major[i]))) return major.substr(i);
  return "";
}

namespace {

qbfc::RequestSetPtr NewSet(const std::string& major, const std::string& minor) {
  return gQBSessionMgr->CreateMsgSetRequest(gQBCountry, CInt(major), CInt(minor));
}

// Reads the host record of a host-query answer (each read ignoring its failure).
void ReadHostRecord(const qbfc::ResponseSetPtr& rs) {
  // host stays empty when the answer has no first response or no detail. gHostRet is assigned
  // either way, so an unreadable answer also replaces the earlier record.
  qbfc::RetPtr host;
  try {
    host = rs->ResponseList()->GetAt(0)->Detail();
  } catch (const std::exception&) {
  }
  gHostRet = host;
  std::string product, major, minor;
  GetQBValue(host ? host->Member("ProductName") : nullptr, product);
  GetQBValue(host ? host->Member("MajorVersion") : nullptr, major);
  GetQBValue(host ? host->Member("MinorVersion") : nullptr, minor);
  FnDebug("QB Open QB Version " + major + " " + minor + " Product Name=" + product);
  try {
    if (host) {
      // The file mode is stored only when its value is a number; any other kind leaves gQBFileMode
      // as it was.
      qbfc::Value mode = GetQBValue(host->Member("QBFileMode"));
      if (mode.kind() == qbfc::Value::Kind::kNumber) gQBFileMode = static_cast<long>(mode.Number());
    }
  } catch (const std::exception&) {
  }
}

// Raises gQBXMLTopVer to the highest host-listed entry by numeric comparison and never lowers it.
// Outside the US, the last version the session manager offers then replaces it outright. A VbError
// is only logged and leaves gQBXMLTopVer wherever the loop had taken it.
void PickTopVersion(const qbfc::RetPtr& host) {
  try {
    if (host) {
      qbfc::ObjectPtr list = host->Member("SupportedQBXMLVersion");
      for (int i = 0; list && i < list->Count(); ++i) {
        std::string entry = HostVersionEntry(list->GetAt(i)->GetValue().ToString());
        // For example, a top of "6.0" with entries "5.0" and "CA7.0" compares 6 < 5 (no change),
        // then 6 < 7, so the top becomes "7".
        if (VersionNumber(gQBXMLTopVer) < VersionNumber(entry)) gQBXMLTopVer = entry;
      }
    }
    std::vector<std::string> versions = gQBSessionMgr->QBXMLVersionsForSession();
    for (const std::string& v : versions) FnDebug("QB Open Vers=" + v);
    if (gQBCountry != "US" && !versions.empty()) gQBXMLTopVer = versions.back();
  } catch (const VbError& e) {
    FnDebug("QB Open - NoVersions " + std::to_string(e.Number()) + " " + e.Description());
  }
}

// The host query's own reactions to a failed send.
OpenStep HostQueryFailed(const VbError& e) {
  // A pointer error is taken to mean the Online Edition and goes on with the maximum version. A
  // rejected country swaps US and CA and asks for one re-open. A missing critical part goes on.
  // Every other error reaches the closing message.
  const long n = e.Number();
  FnDebug("QB Open - QBOE Stat " + std::to_string(n) + " " + e.Description());
  FnDebug("QB Open at QBOE  ");
  if (n == qbfc::err::kPointer) {
    gQBXMLMajor = std::to_string(gQBXMLMaxVerMajor);
    gQBXMLMinor = std::to_string(gQBXMLMaxVerMinor);
    gQBOE = true;
    FnDebug("QB Open qb Err It OE Ern=" + std::to_string(n) + " " + e.Description());
    return OpenStep::kGoOn;
  }
  if (n == qbfc::err::kCountryRejected) {
    if (gQBCountry == "US") gQBCountry = "CA";
    else if (gQBCountry == "CA") gQBCountry = "US";
    else ClosingMsg("Unknown qbcountry code");
    QBClose();
    // The swap is tried once: with CountrySwitched already set, a second rejection reaches the
    // closing message below.
    if (!gQBOpenOnce.CountrySwitched) {
      gQBOpenOnce.CountrySwitched = true;
      return OpenStep::kReopen;
    }
  } else if (n == qbfc::err::kCriticalMissing) {
    return OpenStep::kGoOn;
  }
  ClosingMsg("QB Open Host err=" + std::to_string(n) + " " + e.Description());
}

}  // namespace

OpenStep ChooseVersionAndCreateSets() {
  // 1. The host-query set.
  if (gHostQueryMajor == 0) gHostQueryMajor = 3;
  qbfc::RequestSetPtr hostSet;
  // In the US the host query uses gHostQueryMajor (3 when unset) with minor 0. AU, NZ and SN use 6
  // with gHostQueryMinor. Any other country uses 6.0, and gHostQueryMajor records the 6.
  if (gQBCountry == "US") {
    hostSet = gQBSessionMgr->CreateMsgSetRequest(gQBCountry, static_cast<int>(gHostQueryMajor), 0);
  } else if (gQBCountry == "AU" || gQBCountry == "NZ" || gQBCountry == "SN") {
    gHostQueryMajor = 6;
    hostSet = gQBSessionMgr->CreateMsgSetRequest(gQBCountry, 6, gHostQueryMinor);
  } else {
    gHostQueryMajor = 6;
    hostSet = gQBSessionMgr->CreateMsgSetRequest(gQBCountry, 6, 0);
  }
  hostSet->AppendHostQueryRq();

  bool versionsDone = false;
  // The Online Edition sends no host query; its major is fixed at "6" and its minor at the
  // maximum.
  if (gQBOE) {
    // 2. The Online Edition skips the host query.
    gQBXMLMajor = "6";
    gQBXMLMinor = std::to_string(gQBXMLMaxVerMinor);
    FnDebug("QB Open OE - setting " + gQBXMLMajor + gQBXMLMinor);
    versionsDone = true;
  } else {
    // 3. The host query.
    qbfc::ResponseSetPtr rs;
    bool answered = false;
    try {
      rs = gQBSessionMgr->DoRequests(hostSet);
      answered = true;
    } catch (const VbError& e) {
      OpenStep step = HostQueryFailed(e);
      if (step != OpenStep::kGoOn) return step;
      // After a pointer error gQBOE is now true, so steps 4 to 8 are skipped. After a missing
      // critical part gQBOE is still false, so steps 5 to 8 run without a host answer.
      versionsDone = gQBOE;
    }
    if (!versionsDone) {
      if (answered) ReadHostRecord(rs);  // 4.
      PickTopVersion(answered ? gHostRet : nullptr);  // 5.
      // 6.
      FnDebug("QB Open maxver=" + gQBXMLTopVer);
      if (gQBCountry == "US") {
        // In the US the top is capped at 7, and a second host query at 3.0 is sent. Its record
        // replaces gHostRet and gQBFileMode.
        if (VersionNumber(gQBXMLTopVer) > 7) gQBXMLTopVer = "7";
        qbfc::RequestSetPtr second = gQBSessionMgr->CreateMsgSetRequest(gQBCountry, 3, 0);
        second->ClearRequests();
        second->AppendHostQueryRq();
        ReadHostRecord(gQBSessionMgr->DoRequests(second));
      }
      // 7. Split.
      gQBXMLMajor = std::to_string(gQBXMLMaxVerMajor);
      gQBXMLMinor = std::to_string(gQBXMLMaxVerMinor);
      if (std::size_t dot = gQBXMLTopVer.find('.'); dot != std::string::npos) {
        gQBXMLMajor = gQBXMLTopVer.substr(0, dot);
        gQBXMLMinor = gQBXMLTopVer.substr(dot + 1);
      }
      // 8. Caps for the US.
      if (gQBCountry == "US") {
        const double top = VersionNumber(gQBXMLTopVer), major = VersionNumber(gQBXMLMajor),
                     minor = VersionNumber(gQBXMLMinor);
        // For example, with a maximum of 16.0 and a top of "16.2": 16 > 16 fails, but 2 > 0 with
        // 16 >= 16 holds, so the top becomes "16" and the minor "0".
        if (top > gQBXMLMaxVerMajor || (minor > gQBXMLMaxVerMinor && major >= gQBXMLMaxVerMajor)) {
          gQBXMLTopVer = std::to_string(gQBXMLMaxVerMajor);
          gQBXMLMinor = std::to_string(gQBXMLMaxVerMinor);
        }
      }
    }
  }

  // 9 to 11.
  FnDebug("QB Opening as " + gQBXMLMajor + "." + gQBXMLMinor + ", OE=" + TF(gQBOE));
  if (std::string stripped = StripMajorPrefix(gQBXMLMajor); stripped != gQBXMLMajor) {
    gQBXMLMajor = stripped;
    FnDebug("QB Open - changing QB Maj to " + gQBXMLMajor);
  }
  // This runs after the prefix strip, so the Online Edition opens with major "6" whatever the
  // version steps chose.
  if (gQBOE) {
    gSkipIncludeRet = true;
    gQBXMLMajor = "6";
    FnDebug("QB Opening (2) as " + gQBXMLMajor + "." + gQBXMLMinor + ", OE=" + TF(gQBOE));
  }

  // 12. The shared sets, in their order.
  for (qbfc::RequestSetPtr* set : {&gRqTxn, &gRqAccounts, &gRqNames, &gRqTxnDel, &gRqPayMeth, &gRqEntity, &gRqItems,
                                   &gRqQuery, &gRqListMod, &gRqPayments, &gRqVendQuery, &gRqJournal, &gRqCreditMemo,
                                   &gRqReport})
    *set = NewSet(gQBXMLMajor, gQBXMLMinor);
  gTrnsSet = gRqTxn;
  gRqTxn->Attributes().OnError = 0;
  // The length is measured while gRqTxn is still empty. The sender refuses any set whose XML is
  // shorter than this, so an empty set is not sent.
  gEmptyRqLen = static_cast<int>(gRqTxn->ToXMLString().size()) + 10;

  // 13. The item-name maximum length (only logged).
  qbfc::ObjectPtr item = gRqTxn->AppendItemServiceAddRq();
  long itemMax = 0;
  try {
    // The edition-specific length is tried first, and the plain maximum is used when the SDK
    // raises an error.
    itemMax = item->Member("Name")->GetMaxLengthByEdition(QBEditionCode(gQBOE, gQBCountry, SetterKind::kField));
  } catch (const VbError&) {
    itemMax = item->Member("Name")->GetMaxLength();
  }
  if (gQBOE && itemMax == 31) itemMax = 100;
  FnDebug("QB Open ItemMaxLen=" + std::to_string(itemMax));
  // Clearing removes the probe item add, so gRqTxn is empty again, as it was when gEmptyRqLen was
  // measured.
  gRqTxn->ClearRequests();
  gEmptyRqLen32 = gEmptyRqLen;
  for (const qbfc::RequestSetPtr& set : {gRqAccounts, gRqNames, gRqTxnDel, gRqPayMeth, gRqItems, gRqQuery,
                                         gRqPayments, gRqVendQuery, gRqCreditMemo})
    set->Attributes().OnError = 0;

  // 14.
  gQBIsOpen = true;
  return OpenStep::kGoOn;
}

}  // namespace bp
