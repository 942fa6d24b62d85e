#include <gtest/gtest.h>

#include "factory/StoreFixture.h"
#include "support/FakePlatform.h"

namespace vantaro::test {
namespace {

class HistoryBoundsTest : public ::testing::Test {
protected:
    HistoryBoundsTest() {
        store_ = MakeSmallStore(factory_);
        factory_.EnableHistory(true);
    }
    void Type(const std::string& text) {
        const CStepScope step(factory_, "Typing");
        store_.first->SetAttributeValue("DESCRIPTION", text);
    }

    FakePlatform platform_;
    CTestFactory factory_;
    SmallStore store_;
};

// Many small steps are all kept (up to the count bound); large ones give way, oldest first,
// once they hold more than the memory bound, and the newest can still be undone.
TEST_F(HistoryBoundsTest, TheNewestStepsAreKeptWithinTheBounds) {
    for (int i = 0; i < 150; ++i) Type("note " + std::to_string(i));
    EXPECT_EQ(factory_.History().DoneCount(), 150u);
    EXPECT_LT(factory_.History().Bytes(), std::size_t{1} << 20) << "150 one-cell steps";

    const std::string megabyte(std::size_t{1} << 20, 'x');
    for (int i = 0; i < 40; ++i) Type(megabyte + std::to_string(i));
    EXPECT_LE(factory_.History().Bytes(), CHistory::kMaxBytes);
    EXPECT_LT(factory_.History().DoneCount(), 190u);
    EXPECT_GE(factory_.History().DoneCount(), 25u) << "each step holds two images of a megabyte";
    factory_.Undo();
    EXPECT_EQ(store_.first->GetAttributeValue("DESCRIPTION"), megabyte + "38");

    for (std::size_t i = 0; i < CHistory::kMaxSteps + 10; ++i) Type(std::to_string(i));
    EXPECT_EQ(factory_.History().DoneCount(), CHistory::kMaxSteps);
}

// A new step forgets what was undone; a step that changes nothing is not kept.
TEST_F(HistoryBoundsTest, ANewStepForgetsTheUndoneAndEmptyStepsAreNotKept) {
    Type("one");
    Type("two");
    factory_.Undo();
    EXPECT_TRUE(factory_.History().CanRedo());
    Type("three");
    EXPECT_FALSE(factory_.History().CanRedo());
    { const CStepScope nothing(factory_, "Typing"); }
    Type("three");  // the same text: the object is as it was
    EXPECT_EQ(factory_.History().DoneCount(), 2u);
    factory_.EnableHistory(false);
    EXPECT_FALSE(factory_.History().CanUndo());
}

}  // namespace
}  // namespace vantaro::test

namespace vantaro::test {
namespace {

// A change made outside any command (a drop, a timer) is a step of its own, so neither the
// history nor the journal misses it; it closes when told to, or at the next command.
TEST(ImplicitSteps, AChangeOutsideACommandIsAStepOfItsOwn) {
    FakePlatform platform;
    CTestFactory factory;
    const SmallStore store = MakeSmallStore(factory);
    factory.EnableHistory(true);
    int told = 0;
    factory.SetImplicitStepHandler([&] { ++told; });
    store.first->SetAttributeValue("DESCRIPTION", "Dropped");
    store.second->SetAttributeValue("DESCRIPTION", "Dropped too");
    EXPECT_EQ(told, 1) << "one step for the changes until it closes";
    factory.EndImplicitStep();
    EXPECT_EQ(factory.History().UndoName(), "Change");
    factory.MoveToTrash(store.first);
    {
        const CStepScope typing(factory, "Typing");
        store.unit->SetAttributeValue("DESCRIPTION", "Typed");
    }
    ASSERT_EQ(factory.History().DoneCount(), 3u) << "the trash step closed when the command began";
    factory.Undo();
    factory.Undo();
    EXPECT_EQ(factory.Trash().Count(), 0);
    EXPECT_NE(store.first->Status(), StoredStatus::Deleted);
    factory.Undo();
    EXPECT_EQ(store.first->GetAttributeValue("DESCRIPTION"), "First note");
}

}  // namespace
}  // namespace vantaro::test
