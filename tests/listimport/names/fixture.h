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
#include "support/list_row.h"
#include "runtime/debuglog.h"

namespace bp::test {

class NamesFixture : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ResetIifState();
    ResetNamesState();
    OpenCompany();
    gRecNo = gRowNo = 7;
  }
  std::string Ret(const std::string& nameSpace, const std::string& fullName) { return StoredRet(nameSpace, fullName); }
  std::string CustRet(const std::string& fullName) { return StoredRet("entity", fullName); }
  std::string VendRet(const std::string& name) { return StoredRet("entity", name); }
  std::string AcctRet(const std::string& fullName) { return StoredRet("account", fullName); }
  void Answer(int answer, int times = 1) {
    for (int i = 0; i < times; ++i) dialogs_->QueueAnswer(answer);
  }
};

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace bp::test
