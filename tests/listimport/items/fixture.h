// A stand-in company open through the session, with item rows built from
// heading ids and the company's records read back from its file.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "iif/colids.h"
#include "iif/state.h"
#include "listimport/items/items.h"
#include "listimport/items/state.h"
#include "platform/qbhost/store.h"
#include "platform/toolkit/dialogs.h"
#include "qb/lists/fixture.h"
#include "support/list_row.h"
#include "runtime/state.h"

namespace bp::test {

class ItemsFixture : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ResetIifState();
    ResetItemsState();
    OpenCompany();
    gRecNo = gRowNo = 7;
  }
  void TearDown() override {
    ResetItemsState();
    ListsTest::TearDown();
  }
  // The stored record (its Ret element text) of an item; "" when none.
  std::string ItemRet(const std::string& fullName) { return StoredRet("item", fullName); }
  void Answer(int answer, int times = 1) {
    for (int i = 0; i < times; ++i) dialogs_->QueueAnswer(answer);
  }
  // Imports a row through DoInvItem as the dispatcher does.
  bool Import(const Row& r) {
    r.MakeCurrent();
    return DoInvItem();
  }
};

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
inline int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace bp::test
