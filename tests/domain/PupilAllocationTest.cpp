/*
 * Tests ApplyPupilSelection and AssessedPupilIds, which turn a comma-joined text of pupil IDs into
 * a subject's assessments and back again. The fixture makes four pupils and one subject and sets
 * deleted objects to count as hidden. Ids builds the ID text a selection takes. Offered lists the
 * pupils a selection may act on, and a pupil outside that list keeps whatever assessment it has.
 */
#include <string>
#include <vector>

#include "domain/Assessments.h"
#include "domain/DomainFixture.h"
#include "domain/Lookups.h"
#include "domain/People.h"
#include "domain/PupilAllocation.h"
#include "domain/Subjects.h"

namespace vantaro::test {
namespace {

class PupilAllocationTest : public DomainTest {
protected:
    PupilAllocationTest() {
        factory.SetDeletedCountsAsHidden(true);
        for (int i = 0; i < 4; ++i) pupils.push_back(year->NewPupil());
    }
    // Joins the IDs in the order given, with commas and no spaces.
    std::string Ids(std::initializer_list<CPupil*> chosen) {
        std::string ids;
        for (CPupil* pupil : chosen) ids += (ids.empty() ? "" : ",") + std::to_string(pupil->ID());
        return ids;
    }
    std::vector<const CStored*> Offered(std::initializer_list<CPupil*> offered) { return {offered.begin(), offered.end()}; }
    bool Assessed(CPupil* pupil) { return AssessmentFor(*subject, pupil, false) != nullptr; }

    CSubject* subject = year->NewSubject();
    std::vector<CPupil*> pupils;
};

TEST_F(PupilAllocationTest, ChosenPupilsKeepOrGetAnAssessmentAndOnlyOfferedOnesLoseTheirs) {
    // Pupils 0 and 2 are chosen from the offered 0, 1 and 2. Pupil 0 keeps its assessment and
    // report, 1 loses its assessment to the trash, and 2 gains one. Pupil 3 is not offered and
    // keeps its own. The assessment without a pupil is deleted.
    CAssessment* kept = AssessmentFor(*subject, pupils[0], true);
    kept->SetAttributeValue("SUBJECT_REPORT", "Works hard");
    CAssessment* dropped = AssessmentFor(*subject, pupils[1], true);
    CAssessment* notOffered = AssessmentFor(*subject, pupils[3], true);  // a pupil of a hidden form
    CAssessment* withoutPupil = subject->NewAssessment(nullptr);

    ApplyPupilSelection(*subject, Ids({pupils[0], pupils[2]}), Offered({pupils[0], pupils[1], pupils[2]}));
    EXPECT_EQ(AssessmentFor(*subject, pupils[0], false), kept) << "the report stays with the pupil";
    EXPECT_EQ(dropped->Status(), StoredStatus::Deleted);
    EXPECT_TRUE(factory.Trash().Find(dropped->ID())) << "in the trash, from where it can be restored";
    EXPECT_TRUE(Assessed(pupils[2]));
    EXPECT_NE(notOffered->Status(), StoredStatus::Deleted) << "a pupil who was not offered keeps the assessment";
    EXPECT_EQ(withoutPupil->Status(), StoredStatus::Deleted);
}

// Two pupils whose IDs differ by a leading digit, such as 12 and 112. (Given, not taken from the
// run's counter of temporary IDs, which other tests have moved on.)
TEST_F(PupilAllocationTest, IdsAreComparedWhole) {
    // IDs 12 and 112 make one ID's text the tail of the other's, so a match on part of an ID would
    // keep the shorter pupil.
    CPupil* shorter = factory.AddObject(std::make_unique<CPupil>(year, 12));
    CPupil* longer = factory.AddObject(std::make_unique<CPupil>(year, 112));
    AssessmentFor(*subject, shorter, true);
    ApplyPupilSelection(*subject, std::to_string(longer->ID()), Offered({shorter, longer}));
    EXPECT_FALSE(Assessed(shorter)) << "choosing " << longer->ID() << " does not keep " << shorter->ID();
    EXPECT_TRUE(Assessed(longer));
}

TEST_F(PupilAllocationTest, AnAllocationToCopyLeavesOutDeletedAndHiddenAssessmentsAndPupils) {
    CSubject* other = year->NewSubject();
    for (CPupil* pupil : pupils) AssessmentFor(*other, pupil, true);
    // Pupil 1's assessment is trashed and pupil 2 is hidden by ID, so only pupils 0 and 3 remain
    // listed.
    factory.MoveToTrash(AssessmentFor(*other, pupils[1], false));
    factory.SetHiddenIDs(std::to_string(pupils[2]->ID()));
    EXPECT_EQ(AssessedPupilIds(*other), Ids({pupils[0], pupils[3]}));

    // A fresh subject has no assessments, so its ID text is empty. Applying that text removes the
    // assessment of the only offered pupil.
    ApplyPupilSelection(*subject, AssessedPupilIds(*year->NewSubject()), Offered({pupils[0]}));
    EXPECT_TRUE(AssessedPupilIds(*subject).empty()) << "copying a subject without assessments";
}

}  // namespace
}  // namespace vantaro::test
