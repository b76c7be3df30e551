// A stand-in company open through the session, with rows built from heading
// ids and the company's records read back from its file.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "iif/colids.h"
#include "iif/state.h"
#include "listimport/names/names.h"
#include "listimport/names/state.h"
#include "platform/qbhost/store.h"
#include "qb/lists/fixture.h"
#include "runtime/debuglog.h"

namespace bp::test {

// A row of a list section: column 0 holds the record type, then one column
// per heading given, in order.
struct Row {
  ColMap map;
  Record fields;
  Row(const std::string& type, std::initializer_list<std::pair<int16_t, std::string>> cells)
      : map(kHeadingSlots, kColNotInHeader), fields{type} {
    for (const auto& [id, value] : cells) {
      map[static_cast<std::size_t>(id)] = static_cast<int16_t>(fields.size());
      fields.push_back(value);
    }
  }
  // Makes it the current record of its section.
  void MakeCurrent() const {
    gRecFields = fields;
    gHdrColMap = map;
  }
};

class NamesFixture : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ResetIifState();
    ResetNamesState();
    OpenCompany();
    gRecNo = gRowNo = 7;
  }
  // The stored record (its Ret element text) of a list name; "" when none.
  std::string Ret(const std::string& nameSpace, const std::string& fullName) {
    qbhost::Store store = qbhost::Store::Open(companyPath_);
    auto r = store.ByName(nameSpace, fullName);
    return r ? r->ret : "";
  }
  std::string CustRet(const std::string& fullName) { return Ret("entity", fullName); }
  std::string VendRet(const std::string& name) { return Ret("entity", name); }
  std::string AcctRet(const std::string& fullName) { return Ret("account", fullName); }
  // Every text the program showed, joined.
  std::string ShownText() const {
    std::string all;
    for (const std::string& s : Shown()) all += s + "\n";
    return all;
  }
  void Answer(int answer, int times = 1) {
    for (int i = 0; i < times; ++i) dialogs_->QueueAnswer(answer);
  }
};

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace bp::test
