/*
 * Maps each stored class name to a factory function and to the association its parent lists it in,
 * using one constant table that every lookup searches. FindClass is the shared linear search. Each
 * public function reads one field of the row it finds and falls back to null or an empty view when
 * no row has that name. IsOneLineAttribute decides from the attribute name first and consults the
 * class name only for DESCRIPTION.
 */
#include "domain/ClassTables.h"

#include <algorithm>
#include <array>

#include "domain/Aptitudes.h"
#include "domain/Assessments.h"
#include "domain/Curricula.h"
#include "domain/People.h"
#include "domain/Periods.h"
#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "domain/PupilRecords.h"
#include "domain/Subjects.h"
#include "domain/Timetable.h"

namespace vantaro {
namespace {

// One table row. create is a plain function pointer so the whole table can be constexpr.
struct StoredClass {
    std::string_view name;
    std::string_view collection;  // the parent's association
    std::unique_ptr<CStored> (*create)(std::int32_t id);
};

// Instantiated once per row. Each object starts without a parent, so the caller must attach it
// afterwards.
template <class T>
std::unique_ptr<CStored> Make(std::int32_t id) {
    return std::make_unique<T>(nullptr, id);
}

// The rows are not alphabetical: CForm follows CGrade, and CWeek follows CYear. Lookups do not
// depend on the order, but StoredClassNames reports it as it stands. CYear's empty collection is
// why CollectionOf returns empty for the root.
constexpr std::array kClasses{
    StoredClass{"CAbsence", "ABSENCES", Make<CAbsence>},
    StoredClass{"CActivity", "ACTIVITIES", Make<CActivity>},
    StoredClass{"CActivityCategory", "ACTIVITY_CATEGORIES", Make<CActivityCategory>},
    StoredClass{"CAptitude", "APTITUDES", Make<CAptitude>},
    StoredClass{"CAssessment", "ASSESSMENTS", Make<CAssessment>},
    StoredClass{"CAttainment", "ATTAINMENTS", Make<CAttainment>},
    StoredClass{"CAttainmentTarget", "ATTAINMENT_TARGETS", Make<CAttainmentTarget>},
    StoredClass{"CCapability", "CAPABILITIES", Make<CCapability>},
    StoredClass{"CComment", "COMMENTS", Make<CComment>},
    StoredClass{"CCurriculum", "CURRICULUMS", Make<CCurriculum>},
    StoredClass{"CCurriculumLevel", "CURRICULUM_LEVELS", Make<CCurriculumLevel>},
    StoredClass{"CCurriculumStatement", "CURRICULUM_STATEMENTS", Make<CCurriculumStatement>},
    StoredClass{"CDay", "DAYS", Make<CDay>},
    StoredClass{"CDuration", "DURATIONS", Make<CDuration>},
    StoredClass{"CGender", "GENDERS", Make<CGender>},
    StoredClass{"CGrade", "GRADES", Make<CGrade>},
    StoredClass{"CForm", "FORMS", Make<CForm>},
    StoredClass{"CLessonPlan", "LESSON_PLANS", Make<CLessonPlan>},
    StoredClass{"CLongTermPlan", "LONG_TERM_PLANS", Make<CLongTermPlan>},
    StoredClass{"CMedimumTermPlan", "MEDIMUM_TERM_PLANS", Make<CMedimumTermPlan>},
    StoredClass{"CNote", "NOTES", Make<CNote>},
    StoredClass{"CNoteCategory", "NOTE_CATEGORIES", Make<CNoteCategory>},
    StoredClass{"CObjective", "OBJECTIVES", Make<CObjective>},
    StoredClass{"CObjectiveCategory", "OBJECTIVE_CATEGORIES", Make<CObjectiveCategory>},
    StoredClass{"COutcome", "OUTCOMES", Make<COutcome>},
    StoredClass{"CPupil", "PUPILS", Make<CPupil>},
    StoredClass{"CResource", "RESOURCES", Make<CResource>},
    StoredClass{"CSet", "SETS", Make<CSet>},
    StoredClass{"CStaff", "STAFF", Make<CStaff>},
    StoredClass{"CSubject", "SUBJECTS", Make<CSubject>},
    StoredClass{"CSubjectLevel", "SUBJECT_LEVELS", Make<CSubjectLevel>},
    StoredClass{"CSubjectStatement", "SUBJECT_STATEMENTS", Make<CSubjectStatement>},
    StoredClass{"CTeachingDay", "TEACHING_DAYS", Make<CTeachingDay>},
    StoredClass{"CTerm", "TERMS", Make<CTerm>},
    StoredClass{"CTutorStatement", "TUTOR_STATEMENTS", Make<CTutorStatement>},
    StoredClass{"CYear", "", Make<CYear>},
    StoredClass{"CWeek", "WEEKS", Make<CWeek>},
};

// Compares every one of the 37 rows exactly and case-sensitively. If two rows shared a name, the
// first would win.
const StoredClass* FindClass(std::string_view name) {
    const auto found = std::find_if(kClasses.begin(), kClasses.end(),
                                    [&](const StoredClass& c) { return c.name == name; });
    return found == kClasses.end() ? nullptr : &*found;
}

}  // namespace

const std::vector<std::string_view>& StoredClassNames() {
    // Built on the first call and kept for the program's life. The views point at the literals in
    // kClasses, which have static storage, so they stay valid.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const StoredClass& c : kClasses) all.push_back(c.name);
        return all;
    }();
    return names;
}

std::unique_ptr<CStored> CreateStoredObject(std::string_view className, std::int32_t id) {
    const StoredClass* found = FindClass(className);
    return found ? found->create(id) : nullptr;
}

std::string_view CollectionOf(std::string_view className) {
    const StoredClass* found = FindClass(className);
    // An unknown class and CYear both yield an empty view, so the result alone cannot tell them
    // apart.
    return found ? found->collection : std::string_view();
}

bool IsOneLineAttribute(std::string_view className, std::string_view name) {
    // These suffixes match for any class name, even one outside the table: FIRST_NAME of CPupil
    // gives true.
    if (name.ends_with("_NAME") || name == "MIDDLE_INITIALS" || name.ends_with("_REPLACEMENT")) return true;
    // Only DESCRIPTION depends on the class: for CNote it gives false, for CForm true.
    if (name != "DESCRIPTION") return false;
    static constexpr std::string_view kNamedByDescription[] = {
        "CForm",     "CSubject",         "CSet",          "CTerm",         "CGender",
        "CAptitude", "CCapability",      "CCurriculum",   "CAttainment",   "CGrade",
        "CDuration", "CCurriculumLevel", "CSubjectLevel", "CNoteCategory", "CObjectiveCategory",
        "CActivityCategory",
    };
    for (const std::string_view named : kNamedByDescription)
        if (className == named) return true;
    return false;
}

}  // namespace vantaro
