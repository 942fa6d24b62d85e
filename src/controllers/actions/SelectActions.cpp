// The Select family: associated objects picked in a multiple-choice chooser and stored in an
// ASSOCATION; and the teaching days of the year.

#include <functional>

#include "controllers/SharedActions.h"
#include "controllers/TFormControlerAncestor.h"
#include "controllers/actions/ActionSupport.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "domain/Lookups.h"
#include "domain/Periods.h"
#include "domain/PlanItems.h"
#include "domain/Plans.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "domain/Timetable.h"
#include "factory/CFactory.h"
#include "factory/CStored.h"
#include "routines/DateTime.h"
#include "routines/NumberText.h"
#include "routines/XMLRoutines.h"

namespace vantaro {
namespace {

// Every table action and Select Teaching Days are registered with this same image.
constexpr int kSelectImage = 7;

// One chooser level. collection is passed both as the collection and as the path, so a multi-word
// value such as "CURRICULUMS ATTAINMENTS CURRICULUM_LEVELS" serves as both.
struct Level {
    CStored* root;
    std::string heading;
    std::string newAction;
    std::string collection;  // also the path
};

// association is the ASSOCATION property that receives the chosen IDs. levels both decides whether
// the action applies and builds the chooser's levels.
struct SelectRow {
    const char* name;
    const char* caption;
    const char* association;
    ActionOwner owner;
    // The chooser's levels for the current target and source; none when the action does not apply.
    std::function<std::vector<Level>(CStored& target, CStored* source)> levels;
};

// Gives one level when the target passes the class test and none otherwise; an empty result makes
// Select do nothing.
std::vector<Level> ForClass(CStored& target, ClassTest is, Level level) {
    if (!is(&target)) return {};
    return {std::move(level)};
}

// The SUBJECT relation of a CPlan source. Null when the source is not a plan or its subject is not
// a CSubject.
CSubject* SubjectOfPlan(CStored* source) {
    auto* plan = dynamic_cast<CPlan*>(source);
    return plan ? dynamic_cast<CSubject*>(plan->GetRelation("SUBJECT")) : nullptr;
}

const std::vector<SelectRow>& SelectTable() {
    using enum ActionOwner;
    static const std::vector<SelectRow> rows = {
        {"ActionSelectStaff", "Select Staff...", "STAFF", ThisWindow,
         [](CStored& t, CStored*) { return ForClass(t, Is<CActivity>, {RootYear(), "SELECT_STAFF", "ActionNewStaff", "STAFF"}); }},
        {"ActionSelectSets", "Select Sets...", "SETS", ThisWindow,
         [](CStored& t, CStored* source) -> std::vector<Level> {
             if (!Is<CActivity>(&t) || !Is<CSubject>(source)) return {};
             // Sets come from the source subject itself, and the level is headed by that subject's
             // display text.
             return {{source, source->DisplayText(), "ActionNewSet", "SETS"}};
         }},
        {"ActionSelectPresetObjectives", "Select Preset Objectives...", "PRESET_OBJECTIVES", ThisWindow,
         [](CStored& t, CStored*) {
             return ForClass(t, Is<CSubject>, {RootYear(), "SELECT_OBJECTIVE_CATEGORIES", "ActionNewObjectiveCategory",
                                             "OBJECTIVE_CATEGORIES"});
         }},
        {"ActionSelectPresetActivities", "Select Preset Activities...", "PRESET_ACTIVITIES", ThisWindow,
         [](CStored& t, CStored*) {
             return ForClass(t, Is<CSubject>, {RootYear(), "SELECT_ACTIVITY_CATEGORIES", "ActionNewActivityCategory",
                                             "ACTIVITY_CATEGORIES"});
         }},
        {"ActionSelectCurriculumLevels", "Select Curriculum Levels...", "CURRICULUM_LEVELS", ThisWindow,
         [](CStored& t, CStored*) {
             return ForClass(t, Is<CSubject>, {RootYear(), "SELECT_CURRICULUM_LEVELS", "",
                                             "CURRICULUMS ATTAINMENTS CURRICULUM_LEVELS"});
         }},
        {"ActionSelectActivityTypes", "Select Activity Types...", "FOCUS", MainWindow,
         [](CStored& t, CStored* source) -> std::vector<Level> {
             // Activity types need a plan source with a known subject. They get three levels: the
             // year's activity categories, that subject's sets, and the year's staff.
             CSubject* subject = SubjectOfPlan(source);
             if (!Is<CActivity>(&t) || !subject) return {};
             return {{RootYear(), "SELECT_ACTIVITY_CATEGORIES", "ActionNewActivityCategory", "ACTIVITY_CATEGORIES"},
                     {subject, subject->DisplayText() + " SETS", "ActionNewSet", "SETS"},
                     {RootYear(), "SELECT_STAFF", "ActionNewStaff", "STAFF"}};
         }},
    };
    return rows;
}

void Select(TFormControlerAncestor& window, const SelectRow& row) {
    CStored* target = window.CurrentTarget();
    // Targets without the named association are skipped before any levels are built.
    if (!target || target->IndexOfProperty("ASSOCATION", row.association) < 0) return;
    const std::vector<Level> levels = row.levels(*target, window.CurrentSource());
    if (levels.empty()) return;
    const StoredRef kept(target);
    TFormSelectionControler chooser;
    for (const Level& level : levels) chooser.AddLevel(level.root, level.heading, level.newAction, level.collection, level.collection);
    chooser.SetInitialChoice(target->PropertyContentByName("ASSOCATION", row.association));
    // Multiple choice with clearing allowed (first and third arguments true). A cancel, or a
    // target that is gone once the chooser closes, leaves the association alone.
    if (!chooser.Execute(true, false, true, OwnerWindow(window, row.owner)) || !(target = kept.Get())) return;
    // The chosen IDs replace the whole association.
    target->SetAssociationIDs(row.association, chooser.ChosenIds());
    window.RefreshAfterChange();
}

// Runs only on a CYear target. The choice is stored as INCLUDE_IN_LESSON_PLANING set to TRUE or
// FALSE on each teaching day.
void SelectTeachingDays(TFormControlerAncestor& window) {
    auto* year = dynamic_cast<CYear*>(window.CurrentTarget());
    if (!year) return;
    // A two-week timetable's week B has weekdays of its own, chosen beside week A's.
    std::vector<StoredRef> weekBDays;
    for (CTeachingDay* teachingDay : MembersAs<CTeachingDay>(*year, "TEACHING_DAYS"))
        if (IsLive(teachingDay) && teachingDay->Weekday() && teachingDay->Week() == TimetableWeek::B)
            weekBDays.emplace_back(teachingDay);
    // Comma-separated IDs of the days already included, each prefixed with a comma. For example,
    // days with IDs 12 and 15 give ",12,15".
    std::string included;
    // Week A's days are looked up one weekday at a time, from 1 to kDaysInWeek; a weekday with no
    // teaching day is skipped.
    for (int day = 1; day <= kDaysInWeek; ++day) {
        const CStored* teachingDay = TeachingDayOf(*year, day, false);
        if (teachingDay && teachingDay->GetAttributeValue("INCLUDE_IN_LESSON_PLANING") == "TRUE")
            included.append(",").append(std::to_string(teachingDay->ID()));
    }
    // Week-B days collected above are added to the initial choice in the same way.
    for (const StoredRef& teachingDay : weekBDays)
        if (teachingDay.Get()->GetAttributeValue("INCLUDE_IN_LESSON_PLANING") == "TRUE")
            included.append(",").append(std::to_string(teachingDay.Get()->ID()));
    const StoredRef kept(year);
    TFormSelectionControler chooser;
    chooser.AddLevel(year, "SELECT_TEACHING_DAYS", "", "TEACHING_DAYS", "TEACHING_DAYS");
    chooser.SetInitialChoice(included);
    // The chooser is centred on this window. A cancel, or a year that is gone once the chooser
    // closes, changes nothing.
    if (!chooser.Execute(true, false, true, &window) || !kept.Get()) return;
    // Every day is cleared first (week A through SetTeachingDay, week B directly) and then only
    // the chosen days are set TRUE, so any day left unchosen ends FALSE.
    for (int day = 1; day <= kDaysInWeek; ++day) SetTeachingDay(*year, day, false);
    for (const StoredRef& teachingDay : weekBDays)
        if (CStored* day = teachingDay.Get()) day->SetAttributeValue("INCLUDE_IN_LESSON_PLANING", "FALSE");
    const CFactory* factory = TFormControlerAncestor::Factory();
    // IDs that do not parse, are not found or are not teaching days are ignored. Each value is
    // cast to 32 bits before the lookup.
    ForEachListItem(chooser.ChosenIds(), [&](std::string_view id) {
        long long value = 0;
        CStored* chosen = factory && TryReadInteger(id, value) ? factory->FindObject(static_cast<std::int32_t>(value)) : nullptr;
        if (Is<CTeachingDay>(chosen)) chosen->SetAttributeValue("INCLUDE_IN_LESSON_PLANING", "TRUE");
    });
    window.RefreshAfterChange();
}

}  // namespace

// Each row is captured by reference, which stays valid because the table is a function-local
// static.
void AddSelectActions(TFormControlerAncestor& window) {
    for (const SelectRow& row : SelectTable())
        window.AddAction(row.name, row.caption, kSelectImage, {}, [&window, &row] { Select(window, row); });
    window.AddAction("ActionSelectTeachingDays", "Select Teaching Days...", kSelectImage, {},
                     [&window] { SelectTeachingDays(window); });
    // The pupil selection and set manager windows register their handlers when they exist.
    window.AddAction("ActionSelectPupils", "Select Pupils...", kSelectImage);
    // Registered with only a name and caption.
    window.AddAction("ActionShowSets", "Sets...");
}

}  // namespace vantaro
