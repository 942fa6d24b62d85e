/*
 * Checks that the factory's undo history takes every kind of command back, and replays it,
 * exactly, by comparing whole store states taken before and after. The fixture year is built and
 * saved before history is turned on, so its setup is never a step and its objects carry permanent
 * IDs. Most tests run a command through CheckStep; others cover a cancelled step, nested steps,
 * undoing past a save, and opening or making a year, which start a new history.
 */
#include <functional>
#include <string>
#include <vector>

#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/Curricula.h"
#include "domain/DomainFixture.h"
#include "domain/Lookups.h"
#include "domain/People.h"
#include "domain/PeriodBuilding.h"
#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "domain/PupilAllocation.h"
#include "domain/PupilListImport.h"
#include "domain/ReportMerge.h"
#include "domain/Subjects.h"
#include "domain/StoreState.h"
#include "support/TempDir.h"

namespace vantaro::test {
namespace {

// A seeded year with a form of pupils, a subject assessing them and a term, saved, so that its
// objects have permanent IDs and are as in their file; the history is on.
class HistoryTest : public DomainTest {
protected:
    // History is enabled only after the save, so nothing the fixture builds can be undone.
    HistoryTest() {
        factory.NewDataStore(true);
        year = factory.Year();
        form = year->NewForm();
        form->SetAttributeValue("DESCRIPTION", "Year 7");
        for (const char* name : {"Ann", "Ben", "Cai"}) {
            CPupil* pupil = year->NewPupil();
            pupil->SetAttributeValue("FIRST_NAME", name);
            pupil->SetRelation("FORM", form);
            pupils.push_back(pupil);
        }
        subject = year->NewSubject();
        subject->SetAttributeValue("NAME", "Maths");
        for (CPupil* pupil : pupils) AssessmentFor(*subject, pupil, true);
        term = year->NewTerm();
        term->SetAttributeValue("START_DATE", "20070312");
        term->SetAttributeValue("END_DATE", "20070323");
        // Saving here gives the fixture's objects their permanent IDs before any step runs.
        factory.Save((dir / "Year.ods").string());
        factory.EnableHistory(true);
    }

    // Runs the command as one step and checks that undo, redo and a second undo give back the
    // states before and after it exactly.
    void CheckStep(const std::string& name, const std::function<void()>& command) {
        // Repeats the step's name in every failure message, since several commands share one test.
        SCOPED_TRACE(name);
        const StoreState before = StateOf(factory);
        factory.BeginStep(name);
        command();
        factory.EndStep();
        const StoreState after = StateOf(factory);
        // A command that changed nothing would pass every later check trivially, so the test stops
        // here instead.
        ASSERT_NE(Difference(after, before), "") << "the command changed nothing";
        ASSERT_EQ(factory.History().UndoName(), name);
        // Undo, redo and a second undo must each reach an exact state; the second undo catches a
        // redo that leaves behind records a later undo would miss.
        factory.Undo();
        EXPECT_EQ(Difference(StateOf(factory), before), "") << "after undo";
        EXPECT_EQ(factory.History().RedoName(), name);
        factory.Redo();
        EXPECT_EQ(Difference(StateOf(factory), after), "") << "after redo";
        factory.Undo();
        EXPECT_EQ(Difference(StateOf(factory), before), "") << "after a second undo";
        // Ends redone, so the next command builds on this one's result.
        factory.Redo();
    }

    TempDir dir;
    CForm* form = nullptr;
    std::vector<CPupil*> pupils;
    CSubject* subject = nullptr;
    CTerm* term = nullptr;
};

TEST_F(HistoryTest, EveryKindOfCommandIsUndoneAndRedoneByteForByte) {
    CheckStep("Typing", [&] { pupils[0]->SetAttributeValue("FIRST_NAME", "Anna"); });
    // A value holding "\r\n" checks that line breaks come back unchanged.
    CheckStep("Typing", [&] { pupils[1]->SetAttributeValue("FIRST_NAME", "One\r\nTwo"); });
    CheckStep("New Pupil", [&] {
        CPupil* pupil = year->NewPupil();
        pupil->SetAttributeValue("FIRST_NAME", "Dee");
        pupil->SetRelation("FORM", form);
    });
    // Restore, two lines down, relies on this step leaving pupils[2] in the trash.
    CheckStep("Delete", [&] { factory.MoveToTrash(pupils[2]); });
    CheckStep("Restore", [&] { factory.RestoreFromTrash(pupils[2]); });
    // Made outside CheckStep so that Empty Trash finds something to remove.
    factory.BeginStep("Delete");
    factory.MoveToTrash(pupils[1]);
    factory.EndStep();
    CheckStep("Empty Trash", [&] { factory.EmptyTrash(); });
    CheckStep("Drop", [&] {
        CAssessment* assessment = AssessmentFor(*subject, pupils[0], false);
        assessment->SetAttributeValue("SUBJECT_REPORT",
                                      MergeReportSentence("Works hard.", "<PUPIL> reads well", PupilWords{"Ann", "she", "her"}));
    });
    CheckStep("Drag", [&] {
        // Moves the last pupil before the first, a change of order only.
        const std::vector<CStored*> members = year->AssociationItems("PUPILS");
        year->MoveInAssociations(members.back(), members.front());
    });
    CheckStep("Build Weeks", [&] { BuildWeeks(*term); });
    CheckStep("Build Days", [&] {
        const std::vector<CStored*> weeks = term->AssociationItems("WEEKS");
        // Depends on Build Weeks having left its weeks in place, which CheckStep's final redo
        // ensures.
        BuildDays(*static_cast<CWeek*>(weeks.front()), *year);
    });
    CheckStep("Select Pupils", [&] {
        const std::vector<const CStored*> offered(pupils.begin(), pupils.end());
        // The selection is passed as the chosen pupil's ID in text form.
        ApplyPupilSelection(*subject, std::to_string(pupils[0]->ID()), offered);
    });
    CheckStep("Hide", [&] { factory.SetHiddenIDs(std::to_string(pupils[0]->ID())); });
}

// The commands of the windows, as their handlers make them: every pupil's achievement set over a
// range, and an attainment's levels cloned from another's through the trash.
TEST_F(HistoryTest, RangeSetsAndClonedLevelsAreUndoneByteForByte) {
    CCurriculum* curriculum = year->NewCurriculum();
    CAttainment* source = curriculum->NewAttainment();
    CAttainment* target = curriculum->NewAttainment();
    for (const char* name : {"Level 1", "Level 2"}) source->NewCurriculumLevel()->SetAttributeValue("DESCRIPTION", name);
    target->NewCurriculumLevel()->SetAttributeValue("DESCRIPTION", "Old level");
    CAptitude* aptitude = year->NewAptitude();
    CStored* capability = aptitude->NewCapability();
    CLessonPlan* plan = subject->NewLongTermPlan()->NewLessonPlan();
    COutcome* outcome = plan->NewOutcome();
    // A second save gives the new curriculum, aptitude and plan objects permanent IDs, so only the
    // commands below are steps.
    factory.Save((dir / "Year.ods").string());

    // Sets every assessment's achievement on the outcome to one capability as a single step, as
    // setting a range does.
    CheckStep("Highest Capability", [&] {
        for (CStored* assessment : subject->AssociationItems("ASSESSMENTS"))
            outcome->SetLink("ACHIEVEMENTS", assessment, capability);
    });
    CheckStep("Clone Levels", [&] {
        // Old levels go to the trash and copies of the source's are made in one step, so undo must
        // bring back the old level and remove the copies.
        for (CStored* level : target->AssociationItems("CURRICULUM_LEVELS")) factory.MoveToTrash(level);
        for (const CStored* level : source->AssociationItems("CURRICULUM_LEVELS"))
            target->NewCurriculumLevel()->CopyAttributeValues(level);
    });
}

// A new object whose property window is cancelled takes back all its command did, the year's
// status too: the step leaves nothing to undo.
TEST_F(HistoryTest, ANewObjectCancelledLeavesNoStep) {
    const StoreState before = StateOf(factory);
    factory.BeginStep("New Pupil");
    CPupil* pupil = year->NewPupil();
    pupil->SetAttributeValue("FIRST_NAME", "Dee");
    // Cancelling before EndStep takes back the new pupil and the year's status change, so no step
    // is recorded.
    factory.CancelStep();
    factory.EndStep();
    EXPECT_FALSE(factory.History().CanUndo());
    EXPECT_EQ(Difference(StateOf(factory), before), "");
}

TEST_F(HistoryTest, AnImportIsOneStep) {
    // The import is built in a separate factory, so only the final copy touches the year's
    // history.
    CRovanFactory scratch;
    CYear* scratchYear = scratch.NewDataStore(false);
    const std::vector<std::string> problems = BuildScratchPupils(
        *scratchYear, {{1, "Eve,,Lee,female,01/09/2000,Year 7"}, {2, "Fay,,Moss,female,02/09/2000,Year 8"}});
    ASSERT_TRUE(problems.empty());
    // Pupils already in the year are dropped, and only objects still New are chosen, so the copy
    // adds nothing twice.
    DropExistingFromScratch(*scratchYear, *year);
    std::vector<CStored*> chosen;
    for (const char* association : {"FORMS", "PUPILS"})
        for (CStored* object : scratchYear->AssociationItems(association))
            if (object->Status() == StoredStatus::New) chosen.push_back(object);
    ASSERT_FALSE(chosen.empty());
    CheckStep("Import", [&] { CopyChosenIntoYear(chosen, *year); });
}

// Nested operations of one command make one step, named by the outermost.
TEST_F(HistoryTest, NestedStepsJoinTheOutermost) {
    // The inner BeginStep/EndStep pair joins the outer step rather than opening its own.
    factory.BeginStep("Set Achievements");
    pupils[0]->SetAttributeValue("FIRST_NAME", "Anna");
    factory.BeginStep("Typing");
    pupils[1]->SetAttributeValue("FIRST_NAME", "Benny");
    factory.EndStep();
    factory.EndStep();
    // One step, under the outer name, and one undo takes back both name changes.
    EXPECT_EQ(factory.History().DoneCount(), 1u);
    EXPECT_EQ(factory.History().UndoName(), "Set Achievements");
    factory.Undo();
    EXPECT_EQ(pupils[0]->GetAttributeValue("FIRST_NAME"), "Ann");
    EXPECT_EQ(pupils[1]->GetAttributeValue("FIRST_NAME"), "Ben");
    EXPECT_FALSE(factory.History().CanUndo());
}

// Undoing past a save: the file holds the step's changes, so taking them back is a change;
// the objects the step made get their permanent IDs in the history too.
TEST_F(HistoryTest, UndoingPastASaveMarksTheYearChanged) {
    factory.BeginStep("New Pupil");
    CPupil* pupil = year->NewPupil();
    pupil->SetAttributeValue("FIRST_NAME", "Dee");
    factory.EndStep();
    // Kept so the test can show that the object under this ID is gone after undo.
    const std::int32_t temporary = pupil->ID();
    factory.Save((dir / "Year.ods").string());
    ASSERT_GT(pupil->ID(), 0);
    ASSERT_FALSE(factory.HasChanges());

    // Undoing a step whose result is already saved leaves the year differing from its file, so it
    // counts as changed.
    factory.Undo();
    EXPECT_EQ(factory.FindObject(temporary), nullptr);
    EXPECT_EQ(year->AssociationCount("PUPILS"), 3);
    EXPECT_TRUE(factory.HasChanges()) << "the file still holds the pupil";
    EXPECT_EQ(year->Status(), StoredStatus::Modified);
    factory.Redo();
    // The redone pupil is the last in PUPILS and carries the permanent ID the save gave it.
    CStored* again = year->AssociationItems("PUPILS").back();
    EXPECT_GT(again->ID(), 0) << "the pupil comes back under its permanent ID";
    EXPECT_EQ(again->GetAttributeValue("FIRST_NAME"), "Dee");
    EXPECT_TRUE(factory.HasChanges());

    factory.Save((dir / "Year.ods").string());
    EXPECT_FALSE(factory.HasChanges());
    // Saving after undo must write the file without the pupil; a separate reader confirms the
    // three original pupils only.
    factory.Undo();
    factory.Save((dir / "Year.ods").string());
    CRovanFactory reader;
    reader.Open((dir / "Year.ods").string());
    EXPECT_EQ(reader.Year()->AssociationCount("PUPILS"), 3) << "the undone pupil is gone from the file";
}

TEST_F(HistoryTest, NewOpenAndAppendStartANewHistory) {
    factory.BeginStep("Typing");
    pupils[0]->SetAttributeValue("FIRST_NAME", "Anna");
    factory.EndStep();
    // Reopening the file clears the history, so the typing step can no longer be undone.
    factory.Open((dir / "Year.ods").string());
    EXPECT_FALSE(factory.History().CanUndo());
    factory.BeginStep("New");
    // Making a new year inside a step still leaves nothing to undo.
    factory.NewDataStore(true);
    factory.EndStep();
    EXPECT_FALSE(factory.History().CanUndo()) << "a new year is not a step to undo";
}

}  // namespace
}  // namespace vantaro::test
