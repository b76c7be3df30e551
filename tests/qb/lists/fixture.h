// A stand-in company open through the session, the program's own windows
// loaded, fresh list state, and helpers that fill the company with qbXML.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qbfc/qbfc.h"
#include "platform/qbhost/store.h"
#include "qb/lists/state.h"
#include "qb/session/main_window.h"
#include "qb/session/session.h"
#include "qb/session/standin.h"
#include "qb/session/state.h"
#include "forms/forms.h"

namespace bp::test {

// The stand-in host, keeping every request text it was sent.
class RecordingHost : public StandInHost {
 public:
  std::string ProcessRequest(std::string_view ticket, std::string_view request) override {
    requests.emplace_back(request);
    return StandInHost::ProcessRequest(ticket, request);
  }
  std::vector<std::string> requests;
};

class ListsTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    recorder_ = std::make_shared<RecordingHost>();
    host_ = recorder_;
    qbfc::SetHostProvider([h = recorder_] { return h; });
    ResetListsState();
    ResetForms();
    frmMain().Load();
  }
  void TearDown() override {
    ResetListsState();
    HostTest::TearDown();
    ResetForms();
  }

  // A company of the edition, open in the host and in the session.
  void OpenCompany(const std::string& edition = "US") {
    companyPath_ = MakeCompany(edition, "Lists Co");
    ASSERT_TRUE(QBOpen());
  }
  // Sends request elements as they are; returns the response text. A name
  // the new company already has (its seeded accounts and items) is fine.
  std::string Fill(const std::string& body) {
    const std::string version = std::to_string(gRqTxn->QBXMLMajor()) + "." + std::to_string(gRqTxn->QBXMLMinor());
    const std::string doc = "<?xml version=\"1.0\"?>\n<?qbxml version=\"" + version +
                            "\"?>\n<QBXML><QBXMLMsgsRq onError=\"continueOnError\">" + body +
                            "</QBXMLMsgsRq></QBXML>\n";
    auto rs = gQBSessionMgr->DoRequestsFromXMLString(doc);
    for (int i = 0; i < rs->ResponseList()->Count(); ++i) {
      auto r = rs->ResponseList()->GetAt(i);
      if (r->StatusCode() != 3100) {
        EXPECT_EQ(r->StatusCode(), 0) << r->Name() << ": " << r->StatusMessage();
      }
    }
    return rs->ToXMLString();
  }
  // Stores a list record the host takes no add request for (sales reps,
  // customer types) straight into the company file.
  void Seed(const std::string& type, const std::string& name, const std::string& inner) {
    qbhost::Store store = qbhost::Store::Open(companyPath_);
    qbhost::Record r;
    r.type = r.name_space = type;
    r.ident = "S" + std::to_string(++seeded_) + "-1";
    r.full_name = name;
    r.edit_seq = "1";
    r.ret = "<" + type + "Ret><ListID>" + r.ident + "</ListID><EditSequence>1</EditSequence>" + inner +
            "<IsActive>true</IsActive></" + type + "Ret>";
    store.Begin();
    store.Insert(r);
    store.Commit();
  }
  // Arms a fault of the stand-in ("status" of a request, "session" of a call).
  void Arm(const std::string& kind, const std::string& target, long code, int count = 1) {
    qbhost::Store store = qbhost::Store::Open(companyPath_);
    store.ArmFault(kind, target, code, count);
  }
  // The requests sent since the mark, and a new mark.
  std::vector<std::string> SentSince(std::size_t& mark) const {
    std::vector<std::string> out(recorder_->requests.begin() + static_cast<long>(mark), recorder_->requests.end());
    mark = recorder_->requests.size();
    return out;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& m : dialogs_->Messages()) out.push_back(m.text);
    return out;
  }
  // Every text the program showed, joined.
  std::string ShownText() const {
    std::string all;
    for (const std::string& s : Shown()) all += s + "\n";
    return all;
  }
  // The stored record (its Ret element text) of a list name in the company
  // file ("entity", "account", "item" ...); "" when none.
  std::string StoredRet(const std::string& nameSpace, const std::string& fullName) const {
    qbhost::Store store = qbhost::Store::Open(companyPath_);
    auto r = store.ByName(nameSpace, fullName);
    return r ? r->ret : "";
  }
  // The status line as the program writes it.
  std::string Status() const { return MainForm() ? MainForm()->Lbl("lblMsg").Caption() : ""; }

  std::shared_ptr<RecordingHost> recorder_;
  std::string companyPath_;
  int seeded_ = 0;
};

// Request snippets.
inline std::string Account(const std::string& name, const std::string& type, const std::string& parent = "") {
  return "<AccountAddRq><AccountAdd><Name>" + name + "</Name>" +
         (parent.empty() ? "" : "<ParentRef><FullName>" + parent + "</FullName></ParentRef>") + "<AccountType>" +
         type + "</AccountType></AccountAdd></AccountAddRq>";
}
inline std::string Named(const std::string& request, const std::string& name, const std::string& extra = "") {
  return "<" + request + "AddRq><" + request + "Add><Name>" + name + "</Name>" + extra + "</" + request + "Add></" +
         request + "AddRq>";
}

}  // namespace bp::test
