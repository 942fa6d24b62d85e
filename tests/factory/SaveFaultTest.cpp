#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "factory/DataStoreErrors.h"
#include "factory/StoreFixture.h"
#include "routines/SystemFiles.h"
#include "support/FakePlatform.h"
#include "support/MemoryEnvironment.h"

namespace vantaro::test {
namespace {

const std::string kStore = "/school/Year.ods";

// Each I/O point of a save (the journal's renumbering, the private file, the read-back proof, the
// backup, the rename, the lock) fails in turn: the file at the path is always whole, the old one or
// the new one; nothing private is left beside it; a save that failed leaves the store unsaved; and
// the next save, without the fault, succeeds.
TEST(SaveFaults, EveryIOPointOfASaveFailedInTurnLeavesAWholeFile) {
    int failing = 1;
    for (;; ++failing) {
        SCOPED_TRACE(failing);
        MemoryEnvironment env;
        const sys::ScopedEnvironment installed(env);
        FakePlatform platform;
        env.MakeFolder("/school");
        env.MakeFolder("/user");
        {
            CTestFactory maker;
            MakeSmallStore(maker);
            maker.Save(kStore);
        }
        CTestFactory factory;
        factory.EnableHistory(true);
        factory.EnableJournal("/user");
        factory.EnableLocking(true);
        factory.Open(kStore);
        {
            const CStepScope step(factory, "Typing");
            factory.FindObject(3)->SetAttributeValue("DESCRIPTION", "Changed");
        }
        const std::string before = *env.FileBytes(kStore);
        int points = 0;
        bool fired = false;
        env.fault = [&](const IoPoint& point) -> std::optional<IoFault> {
            if (++points != failing) return std::nullopt;
            fired = true;
            return IoFault{point.kind == IoKind::Write ? ENOSPC : EIO};
        };
        bool saved = true;
        try {
            factory.Save(kStore);
        } catch (const ESaveError&) {
            saved = false;
        }
        env.fault = nullptr;
        if (!fired) break;  // every point has failed once

        const std::string after = *env.FileBytes(kStore);
        CTestFactory reader;
        ASSERT_NO_THROW(reader.Open(kStore));
        const bool changed = reader.FindObject(3)->GetAttributeValue("DESCRIPTION") == "Changed";
        EXPECT_TRUE(after == before || changed);
        if (!saved) EXPECT_TRUE(factory.HasChanges());
        for (const std::string& name : env.Names("/school")) EXPECT_EQ(name.find(".Year.ods.~"), std::string::npos) << name;
        factory.Save(kStore);
        CTestFactory again;
        again.Open(kStore);
        EXPECT_EQ(again.FindObject(3)->GetAttributeValue("DESCRIPTION"), "Changed");
        ASSERT_LT(failing, 500) << "a save of a small store has far fewer points";
    }
    EXPECT_GT(failing, 10) << "every step of a save has its points";
}

// A folder that refuses a new file is told as such, not as a want of space.
TEST(SaveFaults, AFolderThatRefusesIsNotCalledFull) {
    MemoryEnvironment env;
    const sys::ScopedEnvironment installed(env);
    FakePlatform platform;
    env.MakeFolder("/school");
    CTestFactory factory;
    MakeSmallStore(factory);
    env.fault = [](const IoPoint& point) -> std::optional<IoFault> {
        if (point.kind == IoKind::Create) return IoFault{EACCES};
        return std::nullopt;
    };
    EXPECT_THROW(factory.Save(kStore), ESaveError);
    ASSERT_EQ(platform.prompts.prompts.size(), 1u);
    EXPECT_NE(platform.prompts.prompts[0].text.find("may not write in its folder"), std::string::npos)
        << platform.prompts.prompts[0].text;
}

}  // namespace
}  // namespace vantaro::test
