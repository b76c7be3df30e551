// Class adds with their missing parents, modifies of existing classes, and
// the refusals of a path without a parent.
#include "fixture.h"
#include "runtime/messages.h"

namespace bp::test {
namespace {

// Adds helpers that write a CLASS record and pick class adds out of the sent requests.
class ClassTest : public MaintTest {
 protected:
  // The HIDDEN column is set only when a value is given, so an empty hidden argument means the
  // record has no HIDDEN column at all.
  void ClassRecord(const std::string& name, const std::string& hidden = "") {
    if (hidden.empty()) SetRecord("CLASS", {{gColIds::NAME, name}});
    else SetRecord("CLASS", {{gColIds::NAME, name}, {gColIds::HIDDEN, hidden}});
  }
  // Keeps only the requests recorded after mark that contain a ClassAddRq.
  std::vector<std::string> ClassAdds(std::size_t& mark) {
    std::vector<std::string> out;
    for (const std::string& rq : SentSince(mark))
      if (Has(rq, "<ClassAddRq>")) out.push_back(rq);
    return out;
  }
};

TEST_F(ClassTest, MissingLevelsAreAddedFromTheTopEachAlone) {
  ClassRecord("Region:East:Metro", "Y");
  // The mark is taken before the call, so only requests caused by this add are counted.
  std::size_t mark = recorder_->requests.size();
  EXPECT_TRUE(ClassAddSubIIF());
  const std::vector<std::string> adds = ClassAdds(mark);
  // One add is sent per missing level, from the top down. Region goes with no ParentRef, East goes
  // under Region, and Metro goes under Region:East.
  ASSERT_EQ(adds.size(), 3u);
  EXPECT_TRUE(Has(adds[0], "<Name>Region</Name>") && !Has(adds[0], "ParentRef"));
  EXPECT_TRUE(Has(adds[1], "<Name>East</Name>") && Has(adds[1], "<FullName>Region</FullName>"));
  EXPECT_TRUE(Has(adds[2], "<Name>Metro</Name>") && Has(adds[2], "<FullName>Region:East</FullName>"));
  for (const char* path : {"Region", "Region:East", "Region:East:Metro"}) {
    auto r = Rec("Class", path);
    ASSERT_TRUE(r) << path;
    EXPECT_FALSE(r->active) << path;  // hidden: every level added on its behalf too
  }
  // The nesting counter is expected back at zero once the recursive parent adds finish.
  EXPECT_EQ(gClassAddDepth, 0);
  // By path only: no IsActive, an existing parent is not added again.
  mark = recorder_->requests.size();
  // The surrounding blanks are trimmed. Region already exists, so only West is added, and it stays
  // active because no hidden flag is given.
  EXPECT_TRUE(ClassAddSub(" Region:West "));
  ASSERT_EQ(ClassAdds(mark).size(), 1u);
  EXPECT_TRUE(Rec("Class", "Region:West")->active);
}

TEST_F(ClassTest, ExistingClassIsModifiedUnderItsParent) {
  ASSERT_TRUE(ClassAddSub("Region:East"));
  // A CLASS record naming a class that already exists leads to a modify, not an add.
  ClassRecord("Region:East", "N");
  std::size_t mark = recorder_->requests.size();
  EXPECT_TRUE(ClassAddSubIIF());
  EXPECT_TRUE(ClassAdds(mark).empty());
  EXPECT_TRUE(Has(LastSent(), "<ClassModRq>"));
  EXPECT_TRUE(Has(LastSent(), "<Name>East</Name>"));
  // "True" hides the class just as "Y" does in the earlier test.
  ClassRecord("Region:East", "True");
  EXPECT_TRUE(ClassAddSubIIF());
  auto r = Rec("Class", "Region:East");  // still below Region, now inactive
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->active);
  EXPECT_EQ(r->parent_id, IdOf("Class", "Region"));

  // A stale EditSequence is refreshed once.
  const std::string id = IdOf("Class", "Region");
  const std::string seq = SeqOf("Class", "Region");
  std::string message;
  // The first rename uses up seq, so the second call sends a stale sequence. It is refreshed and
  // sent again, renaming Region to Zone, and East moves with it to Zone:East.
  ASSERT_TRUE(ClassModSub(id, seq, "Area", "", "", message));
  EXPECT_TRUE(ClassModSub(id, seq, "Zone", "", "Y", message));
  EXPECT_TRUE(Rec("Class", "Zone:East"));
  EXPECT_TRUE(Shown().empty());

  // A blank EditSequence is refused before sending and is explained through message.
  EXPECT_FALSE(ClassModSub(id, "", "X", "", "", message));
  EXPECT_EQ(message, "ListID/EditSequence is blank");
}

TEST_F(ClassTest, RefusedParentStopsTheChildAndBlankParentIsReported) {
  // Arms status 3180 for the class add so that North is refused. The queued Yes answers the error
  // shown.
  Arm("status", "ClassAdd", 3180);
  std::size_t mark = recorder_->requests.size();
  Answer(ans::Yes);
  EXPECT_FALSE(ClassAddSub("North:Hills"));
  EXPECT_EQ(ClassAdds(mark).size(), 1u);  // North refused, Hills never sent
  EXPECT_FALSE(Rec("Class", "North:Hills"));

  // The parent part before the colon is empty.
  ClassRecord(":East");
  Answer(ans::Yes);
  EXPECT_FALSE(ClassAddSubIIF());
  EXPECT_FALSE(ShownWith("Item Inventory add sub - Parent is blank err:").empty());
  // This empty result relies on the earlier ClassAdds call having moved mark past North's add,
  // since mark is passed by reference.
  EXPECT_TRUE(ClassAdds(mark).empty());
}

}  // namespace
}  // namespace bp::test
