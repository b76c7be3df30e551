// A stand-in company open through the session for the list maintenance
// tests, with helpers that read what the company holds afterwards and that
// put a record of an IIF section in place.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "iif/colids.h"
#include "iif/state.h"
#include "qb/lists/fixture.h"
#include "qb/maintenance/maintenance.h"
#include "qb/maintenance/state.h"
#include "runtime/state.h"

namespace bp::test {

class MaintTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ResetMaintenanceState();
    OpenCompany();
  }
  void TearDown() override {
    ResetMaintenanceState();
    ListsTest::TearDown();
  }

  // The stored record of a name ("entity", "item", "account", "Class", ...).
  std::optional<qbhost::Record> Rec(const std::string& space, const std::string& fullName) const {
    return qbhost::Store::Open(companyPath_).ByName(space, fullName);
  }
  std::optional<qbhost::Record> ById(const std::string& id) const {
    return qbhost::Store::Open(companyPath_).ById(id);
  }
  // ListID of a stored record ("" when absent).
  std::string IdOf(const std::string& space, const std::string& fullName) const {
    auto r = Rec(space, fullName);
    return r ? r->ident : "";
  }
  std::string SeqOf(const std::string& space, const std::string& fullName) const {
    auto r = Rec(space, fullName);
    return r ? r->edit_seq : "";
  }
  // The text of a shown message that contains part ("" when none).
  std::string ShownWith(const std::string& part) const {
    for (const std::string& m : Shown())
      if (m.find(part) != std::string::npos) return m;
    return "";
  }
  // The last request text sent.
  std::string LastSent() const { return recorder_->requests.empty() ? "" : recorder_->requests.back(); }
  void Answer(int answer) { dialogs_->QueueAnswer(answer); }
};

// Makes the current record one of the given headings (columns 1..) and values.
inline void SetRecord(const std::string& type, const std::vector<std::pair<int16_t, std::string>>& fields) {
  gHdrColMap.assign(kHeadingSlots, kColNotInHeader);
  gRecFields.assign(fields.size() + 1, "");
  gRecFields[0] = type;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    gHdrColMap[static_cast<std::size_t>(fields[i].first)] = static_cast<int16_t>(i + 1);
    gRecFields[i + 1] = fields[i].second;
  }
  gRecFieldsUB = static_cast<int>(fields.size());
}

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace bp::test
