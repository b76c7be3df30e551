// A stand-in company with the vendor-kit lists, the capture connected, and
// lines fed to the record dispatcher as the reader feeds them; helpers read
// back what the company holds and what the error log got.
#pragma once

#include <string>
#include <vector>

#include "importrun/dispatch.h"
#include "importrun/reader.h"
#include "importrun/state.h"
#include "platform/os/os.h"
#include "runtime/errlog.h"
#include "transactions/builders/sales_fixture.h"
#include "transactions/capture/capture.h"
#include "transactions/capture/hooks.h"
#include "transactions/capture/state.h"

namespace bp::test {

// Capture fixture: a sales company with the capture connected, run and IIF state reset, and an
// error log open.
class CaptureTest : public SalesTest {
 protected:
  // Run state is reset before the capture is connected, and the log is opened after the input
  // folder is set.
  void SetUp() override {
    SalesTest::SetUp();
    ResetImportRunState();
    ConnectCapture();
    gDebugLevel = 0;
    SalesCompany();
    ResetIifFileState();
    gInputFolder = home_.Root().string() + "/";
    OpenErrLog("OUTPUT", "capture.iif");
  }
  // Unbinds the three record handlers and resets the hooks and state, so that the next test starts
  // unbound.
  void TearDown() override {
    CloseErrLog();
    FrmMainMethods& m = frmMainMethods();
    m.TrnsAddSub.Unbind();
    m.SPLAddSub.Unbind();
    m.EndTrnsAddSub.Unbind();
    CaptureServices() = CaptureHooks{};
    ResetCaptureState();
    SalesTest::TearDown();
  }

  // Feeds IIF rows ("|" between fields) to the dispatcher as the reader
  // does; false when the dispatcher ended the file.
  bool Feed(std::initializer_list<std::string> rows) {
    std::vector<std::string> lines;
    for (std::string r : rows) {
      for (char& c : r)
        if (c == '|') c = '\t';
      lines.push_back(r);
    }
    return FeedLines(lines);
  }
  bool FeedLines(const std::vector<std::string>& lines) {
    gFileExt = "iif";
    gFileLines = lines;
    gDispatchedLines.clear();
    for (size_t i = 0; i < lines.size(); ++i)
      if (LineReachesDispatcher(lines[i], false)) gDispatchedLines.push_back(static_cast<long>(i));
    size_t next = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      // The record number advances for every line, including lines that are not dispatched.
      ++gRecNo;
      gRowNo = gRecNo;
      if (!LineReachesDispatcher(lines[i], false)) continue;
      gCurLine = StripWholeLineQuotes(lines[i]);
      gCurFileLine = gDispatchedLines[next++];
      // Stops at the first line the dispatcher rejects, leaving the rest unfed.
      if (!ProcessIt(gCurLine)) return false;
      ++gLineNdx;
    }
    return true;
  }

  // The records of one kind the company holds ("Invoice" -> InvoiceRet texts).
  std::vector<std::string> Held(const std::string& kind, bool lines = true) {
    // The query uses the qbXML version of the current request object.
    const std::string version = std::to_string(gRqTxn->QBXMLMajor()) + "." + std::to_string(gRqTxn->QBXMLMinor());
    const std::string body = "<" + kind + "QueryRq>" + (lines ? "<IncludeLineItems>true</IncludeLineItems>" : "") +
                             "</" + kind + "QueryRq>";
    auto rs = gQBSessionMgr->DoRequestsFromXMLString("<?xml version=\"1.0\"?>\n<?qbxml version=\"" + version +
                                                     "\"?>\n<QBXML><QBXMLMsgsRq onError=\"stopOnError\">" + body +
                                                     "</QBXMLMsgsRq></QBXML>\n");
    return salesfx::AllOf(rs->ToXMLString(), kind + "Ret");
  }
  // Empty when no log has been opened.
  std::string ErrLogText() const { return gErrLogPath.empty() ? "" : os::ReadFileBytes(gErrLogPath); }
  void Check(const std::string& box, bool on = true) { frmMain().Check(box).SetValue(on ? 1 : 0); }
  void Select(const std::string& option) { frmMain().Option(option).SetValue(true); }
};

// A small invoice block under its own headers.
inline std::initializer_list<std::string> kInvoiceHeaders = {
    "!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM",
    "!SPL|TRNSTYPE|DATE|ACCNT|AMOUNT|PRICE|QNTY|INVITEM|TAXABLE",
    "!ENDTRNS"};

// TRNS 10.00 is balanced by SPL -10.00, which is price 5 times quantity -2.
inline std::vector<std::string> InvoiceBlock(const std::string& name, const std::string& ref,
                                             const std::string& item = "Sales Item") {
  return {"TRNS\tINVOICE\t8/2/2026\tAccounts Receivable\t" + name + "\t10.00\t" + ref,
          "SPL\tINVOICE\t8/2/2026\tIncome Account\t-10.00\t5\t-2\t" + item + "\tN",
          "ENDTRNS"};
}

// Header rows come first, with pipes converted to tabs; the blocks follow in the given order.
inline std::vector<std::string> WithHeaders(const std::vector<std::vector<std::string>>& blocks) {
  std::vector<std::string> out;
  for (std::string h : kInvoiceHeaders) {
    for (char& c : h)
      if (c == '|') c = '\t';
    out.push_back(h);
  }
  for (const auto& b : blocks) out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace bp::test
