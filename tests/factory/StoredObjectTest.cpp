/*
 * Exercises stored objects that keep their data as XML-like property lines (ATTRIBUTE, ASSOCATION,
 * RELATION, LINK) and turn the IDs in those lines into object pointers. The fixture adds a folder
 * with ID 10 and a note with ID 20, parented to it, to a test factory and marks both Saved as if
 * read from a file. Loading with AddProperty only records text; ResolveReferences must run before
 * the lists hold objects, and edits to the lists rewrite the line contents. Tests cover temporary
 * IDs, text output, template merging, status rules, association order and sorting, links, delete
 * and restore through aggregate lists, and the grouping singleton of CRelationManager.
 */
#include <gtest/gtest.h>

#include <functional>

#include "factory/CRelationManager.h"
#include "factory/TestClasses.h"
#include "routines/Errors.h"
#include "routines/XMLRoutines.h"
#include "support/FakePlatform.h"

namespace vantaro::test {
namespace {

class StoredObjectTest : public ::testing::Test {
protected:
    // A folder and a note read from a file: permanent IDs, status Saved.
    void SetUp() override {
        // AddObject takes the unique_ptr and returns a raw pointer, so the fixture pointers stay
        // valid until the factory removes the object.
        folder_ = factory_.AddObject(std::make_unique<CTestFolder>(nullptr, 10));
        note_ = factory_.AddObject(std::make_unique<CTestNote>(folder_, 20));
        // MarkSaved sets the permanent ID and the Saved status, which the status tests later use
        // as their starting point.
        folder_->MarkSaved(10);
        note_->MarkSaved(20);
    }

    FakePlatform platform_;
    CTestFactory factory_;
    CTestFolder* folder_ = nullptr;
    CTestNote* note_ = nullptr;
};

TEST(StoredIdentity, TemporaryIDsCountDownFromTheGroupingObject) {
    // The grouping object is made before main, so it took the first ID of the process.
    EXPECT_EQ(CRelationManager::Instance().ID(), -2);
    CTestNote first;
    CTestNote second;
    CTestNote loaded(nullptr, 42);
    EXPECT_LT(first.ID(), -2);
    EXPECT_EQ(second.ID(), first.ID() - 1);
    EXPECT_EQ(loaded.ID(), 42);
    // An ID passed to the constructor does not make the object Saved; its status stays New.
    EXPECT_EQ(loaded.Status(), StoredStatus::New);
    // The constructor for loaded also drew a temporary ID, so the counter runs first, first-1,
    // then first-2 for loaded, and NewID gives first-3.
    loaded.NewID();
    EXPECT_EQ(loaded.ID(), first.ID() - 3);  // the loaded object used one up as well
}

TEST(StoredIdentity, ParentlessObjectHasOnlyAnEmptyParentLineAndAnEmptyBody) {
    CTestFolder folder(nullptr, 7);
    // The folder's template has six lines; without a parent, the PARENT relation line is kept with
    // empty content.
    ASSERT_EQ(folder.PropertyCount(), 6);
    EXPECT_EQ(folder.PropertyLine(0), R"(<RELATION AGGREGATE="FALSE" NAME="PARENT"></RELATION>)");
    EXPECT_EQ(folder.GetParent(), nullptr);
    // ToText skips lines with empty content, so only the OBJECT wrapper remains, each line ending
    // in CRLF.
    EXPECT_EQ(folder.ToText(), "<OBJECT ID=\"7\" CLASS=\"CFolder\">\r\n</OBJECT>\r\n");
}

TEST_F(StoredObjectTest, ToTextWritesNonEmptyLinesIndentedWithCrLf) {
    CTestFolder* day = factory_.Make<CTestFolder>();
    day->MarkSaved(30);
    folder_->SetRelation("DAY", day);
    folder_->AddToAssociation("NOTES", note_);
    // A link pairs a source with a target and is stored as source ID, a dot, then target ID, here
    // 20.30.
    folder_->SetLink("ACHIEVEMENTS", note_, day);
    folder_->SetAttributeValue("DESCRIPTION", "Maths &amp; more");
    // Lines come out in template order with two-space indent; entity text in an attribute is
    // written as stored, not re-escaped.
    EXPECT_EQ(folder_->ToText(),
              "<OBJECT ID=\"10\" CLASS=\"CFolder\">\r\n"
              "  <ATTRIBUTE NAME=\"DESCRIPTION\" FORMAT=\"STRING\">Maths &amp; more</ATTRIBUTE>\r\n"
              "  <ASSOCATION AGGREGATE=\"TRUE\" NAME=\"NOTES\">20</ASSOCATION>\r\n"
              "  <LINK NAME=\"ACHIEVEMENTS\">20.30</LINK>\r\n"
              "  <RELATION AGGREGATE=\"TRUE\" NAME=\"DAY\">30</RELATION>\r\n"
              "</OBJECT>\r\n");
    // The note's PARENT content comes from constructing it with folder_, and DATE carries its
    // template default.
    EXPECT_EQ(note_->ToText(),
              "<OBJECT ID=\"20\" CLASS=\"CNote\">\r\n"
              "  <RELATION AGGREGATE=\"FALSE\" NAME=\"PARENT\">10</RELATION>\r\n"
              "  <ATTRIBUTE NAME=\"DATE\" FORMAT=\"DATE\">-2</ATTRIBUTE>\r\n"
              "</OBJECT>\r\n");
}

TEST_F(StoredObjectTest, LoadedLinesMergeIntoTheTemplates) {
    CTestNote note(nullptr, 5);
    note.SetFactory(&factory_);
    // The program's FORMAT and AGGREGATE win over the file's; only the content is taken.
    note.AddProperty(R"(<ATTRIBUTE NAME="DATE" FORMAT="STRING">39156</ATTRIBUTE>)");
    note.AddProperty(R"(<RELATION AGGREGATE="TRUE" NAME="LESSON_PLAN">10</RELATION>)");
    // A line the class does not declare is appended, with a list when it refers to objects.
    note.AddProperty(R"(<ASSOCATION AGGREGATE="FALSE" NAME="EXTRA">20,999,10</ASSOCATION>)");
    note.AddProperty(R"(<ATTRIBUTE NAME="COLOUR" FORMAT="CODE">red</ATTRIBUTE>)");
    // Any other tag replaces a line of the same tag and NAME whole.
    note.AddProperty(R"(<OTHER NAME="X" KIND="A">1</OTHER>)");
    note.AddProperty(R"(<OTHER NAME="X" KIND="B">2</OTHER>)");
    // AddProperty only records text, so the status stays New and no list is filled.
    EXPECT_EQ(note.Status(), StoredStatus::New);

    EXPECT_EQ(note.PropertyLine(1), R"(<ATTRIBUTE NAME="DATE" FORMAT="DATE">39156</ATTRIBUTE>)");
    EXPECT_EQ(note.PropertyLine(3),
              R"(<RELATION AGGREGATE="FALSE" NAME="LESSON_PLAN">10</RELATION>)");
    // EXTRA and COLOUR are appended after the template lines, and the second OTHER line replaced
    // the first, so the last of the 8 lines is the KIND B one.
    ASSERT_EQ(note.PropertyCount(), 8);
    EXPECT_EQ(note.PropertyLine(7), R"(<OTHER NAME="X" KIND="B">2</OTHER>)");
    EXPECT_EQ(note.AssociationCount("EXTRA"), 0);  // nothing is resolved while loading

    note.ResolveReferences();
    // The factory has no object with ID 999, so resolving drops it: EXTRA holds note_ and folder_,
    // and ToText writes the list back as 20,10.
    EXPECT_EQ(note.AssociationItems("EXTRA"), (std::vector<CStored*>{note_, folder_}));
    EXPECT_EQ(note.GetRelation("LESSON_PLAN"), folder_);
    const std::string text = note.ToText();
    EXPECT_NE(text.find(R"(NAME="EXTRA">20,10</ASSOCATION>)"), std::string::npos);
    EXPECT_NE(text.find(R"(NAME="COLOUR" FORMAT="CODE">red<)"), std::string::npos);
    // OTHER lines stay in the property list but ToText does not write them.
    EXPECT_EQ(text.find("OTHER"), std::string::npos);
}

// Lines are kept in pieces; whatever their shape, each part reads as the tag routines read it
// from the whole line.
TEST(StoredLines, PartsReadAsTheTagRoutinesReadTheWholeLine) {
    // The shapes cover NAME inside content, a bare > in content, no closing tag, a leading closing
    // tag, no opening <, a leading space, no NAME, two tags on one line and an empty line.
    const std::vector<std::string> lines = {
        R"(<ATTRIBUTE NAME="A" FORMAT="DATE">-2</ATTRIBUTE>)",
        R"(<ATTRIBUTE FORMAT="CODE">x NAME="B"</ATTRIBUTE>)",
        R"(<ATTRIBUTE NAME="C" FORMAT="LINE">a > b = c</ATTRIBUTE>)",
        R"(<ATTRIBUTE NAME="D" FORMAT="LINE">no closing tag)",
        R"(</ATTRIBUTE><ATTRIBUTE NAME="E">x)",
        R"(ATTRIBUTE NAME="F">x</ATTRIBUTE>)",
        R"( <ATTRIBUTE NAME="G">x</ATTRIBUTE>)",
        R"(<HIDE_DATA>1,2,</HIDE_DATA>)",
        R"(<OTHER NAME="H">x</OTHER> <OTHER FORMAT="Y">)",
        "",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        CTestNote note;
        note.AddProperty(line);
        const int index = note.PropertyCount() - 1;
        // Each line is kept verbatim, and each part accessor must agree with the free tag routine
        // applied to the whole line.
        ASSERT_EQ(note.PropertyLine(index), line);
        EXPECT_EQ(note.PropertyTag(index), TagName(line));
        EXPECT_EQ(note.PropertyName(index), AttributeValue(FindAttribute(line, "NAME")));
        EXPECT_EQ(note.PropertyContent(index), TagContent(line));
        EXPECT_EQ(note.PropertyFormat(index), AttributeValue(FindAttribute(line, "FORMAT")));
    }
    // A content holding a closing marker is cut there, as a reader of the line would cut it.
    CTestNote note;
    note.SetAttributeValue("DESCRIPTION", "a</b>c");
    const int index = note.IndexOfProperty("ATTRIBUTE", "DESCRIPTION");
    const std::string line = note.PropertyLine(index);
    EXPECT_EQ(line, R"(<ATTRIBUTE NAME="DESCRIPTION" FORMAT="STRING">a</b>c</ATTRIBUTE>)");
    // The stored line keeps the content whole, but reading the value stops at the first closing
    // marker, giving a.
    EXPECT_EQ(note.GetAttributeValue("DESCRIPTION"), "a");
    note.SetAttributeValue("DESCRIPTION", "d");
    // Setting a value rewrites only the content, exactly as ReplaceTagContent would on the stored
    // line.
    EXPECT_EQ(note.PropertyLine(index), ReplaceTagContent(line, "d"));
}

TEST_F(StoredObjectTest, ChangesMarkASavedObjectModifiedByTheRule) {
    CTestNote* other = factory_.Make<CTestNote>(folder_);
    folder_->AddToAssociation("NOTES", note_);
    folder_->AddToAssociation("NOTES", other);
    struct Case {
        const char* name;
        std::function<void(CTestFolder&)> change;
        StoredStatus expected;
    };
    // Each expected status records the rule case by case. Changing a line, or naming an attribute,
    // association or relation the class lacks, marks Modified. Adding a member already present,
    // naming a missing link and this sort leave the folder Saved.
    const std::vector<Case> cases = {
        {"attribute", [](CTestFolder& f) { f.SetAttributeValue("DESCRIPTION", "x"); }, StoredStatus::Modified},
        {"missing attribute", [](CTestFolder& f) { f.SetAttributeValue("NONE", "x"); }, StoredStatus::Modified},
        {"member again", [&](CTestFolder& f) { f.AddToAssociation("NOTES", note_); }, StoredStatus::Saved},
        {"missing association", [&](CTestFolder& f) { f.AddToAssociation("NONE", note_); }, StoredStatus::Modified},
        {"remove absent", [&](CTestFolder& f) { f.RemoveFromAssociation("PUPILS", note_); }, StoredStatus::Modified},
        {"clear", [](CTestFolder& f) { f.ClearAssociation("PUPILS"); }, StoredStatus::Modified},
        {"relation", [](CTestFolder& f) { f.SetRelation("DAY", nullptr); }, StoredStatus::Modified},
        {"missing relation", [](CTestFolder& f) { f.SetRelation("NONE", nullptr); }, StoredStatus::Modified},
        {"move", [&](CTestFolder& f) { f.MoveInAssociations(note_, other); }, StoredStatus::Modified},
        {"link", [&](CTestFolder& f) { f.SetLink("ACHIEVEMENTS", note_, other); }, StoredStatus::Modified},
        {"missing link", [&](CTestFolder& f) { f.SetLink("NONE", note_, other); }, StoredStatus::Saved},
        {"remove missing link", [&](CTestFolder& f) { f.RemoveLink("NONE", note_); }, StoredStatus::Saved},
        {"sort", [](CTestFolder& f) { f.SortAssociations(""); }, StoredStatus::Saved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is reset to Saved, so the status seen comes from that change alone; the
        // changes themselves still pile up on the folder.
        folder_->MarkSaved(10);
        c.change(*folder_);
        EXPECT_EQ(folder_->Status(), c.expected);
    }
    // A change leaves New, Deleted and Transient objects with their status unchanged.
    for (StoredStatus status : {StoredStatus::New, StoredStatus::Deleted, StoredStatus::Transient}) {
        folder_->SetStatus(status);
        folder_->SetAttributeValue("DESCRIPTION", "y");
        EXPECT_EQ(folder_->Status(), status);
    }
}

TEST_F(StoredObjectTest, AssociationsKeepOrderAndText) {
    CTestNote* b = factory_.Make<CTestNote>(folder_, "b");
    CTestNote* c = factory_.Make<CTestNote>(folder_, "c");
    note_->SetAttributeValue("DESCRIPTION", "a");
    // The comma-separated IDs are resolved in the order given: note_, b, c.
    folder_->SetAssociationIDs("NOTES", std::to_string(note_->ID()) + "," + std::to_string(b->ID()) +
                                            "," + std::to_string(c->ID()));
    const auto order = [&] { return folder_->AssociationItems("NOTES"); };
    // FindInAssociation matches on description text; index 3 lies past the three items and yields
    // null.
    EXPECT_EQ(folder_->FindInAssociation("NOTES", "b"), b);
    EXPECT_EQ(folder_->AssociationItem("NOTES", 3), nullptr);

    folder_->MoveInAssociations(c, note_);  // from after b's target: lands just before it
    EXPECT_EQ(order(), (std::vector<CStored*>{c, note_, b}));
    folder_->MoveInAssociations(c, b);  // from before: lands just after it
    EXPECT_EQ(order(), (std::vector<CStored*>{note_, b, c}));
    // The line content follows each move, so note_'s ID 20 leads the list again.
    EXPECT_EQ(folder_->PropertyContentByName("ASSOCATION", "NOTES"),
              "20," + std::to_string(b->ID()) + "," + std::to_string(c->ID()));

    // An object listed twice goes with both entries.
    folder_->SetAssociationIDs("PUPILS", "20,10,20");
    // Removing note_ drops both of its entries, leaving 10; the second call finds nothing and
    // returns false.
    EXPECT_TRUE(folder_->RemoveFromAssociation("PUPILS", note_));
    EXPECT_EQ(folder_->PropertyContentByName("ASSOCATION", "PUPILS"), "10");
    EXPECT_FALSE(folder_->RemoveFromAssociation("PUPILS", note_));
}

TEST_F(StoredObjectTest, SortAssociationsSortsByBytesOnlyWhatTheFilterNames) {
    CTestNote* lower = factory_.Make<CTestNote>(folder_, "apple");
    CTestNote* upper = factory_.Make<CTestNote>(folder_, "Zebra");
    for (const char* name : {"NOTES", "PUPILS"}) {
        folder_->AddToAssociation(name, lower);
        folder_->AddToAssociation(name, upper);
    }
    const std::string written = folder_->PropertyContentByName("ASSOCATION", "NOTES");

    folder_->SortAssociations("TUTOR_NOTES SUBJECTS ");  // NOTES is the tail of a listed name
    // Comparing bytes puts uppercase Z (0x5A) before lowercase a (0x61), so Zebra precedes apple.
    // PUPILS is not named in the filter and keeps its insertion order.
    EXPECT_EQ(folder_->AssociationItems("NOTES"), (std::vector<CStored*>{upper, lower}));
    EXPECT_EQ(folder_->AssociationItems("PUPILS"), (std::vector<CStored*>{lower, upper}));
    // The text follows the sorted list at once, so the lines always say what the lists hold.
    EXPECT_EQ(folder_->PropertyContentByName("ASSOCATION", "NOTES"),
              std::to_string(upper->ID()) + "," + std::to_string(lower->ID()));
    EXPECT_EQ(folder_->PropertyContentByName("ASSOCATION", "PUPILS"), written);

    // An empty filter sorts every association, PUPILS included.
    folder_->SortAssociations("");
    EXPECT_EQ(folder_->AssociationItems("PUPILS"), (std::vector<CStored*>{upper, lower}));
    // Sorting shows the busy indicator and must end every begin it makes, leaving the depth at
    // zero.
    EXPECT_GT(platform_.busy.begins, 0);
    EXPECT_EQ(platform_.busy.depth, 0);
}

TEST_F(StoredObjectTest, RelationsReadTheirContentFromTheStore) {
    EXPECT_EQ(note_->GetParent(), folder_);
    EXPECT_TRUE(note_->SetRelation("LESSON_PLAN", folder_));
    EXPECT_EQ(note_->PropertyContentByName("RELATION", "LESSON_PLAN"), "10");
    EXPECT_TRUE(note_->SetRelation("LESSON_PLAN", nullptr));
    // Clearing the relation empties its content, and ToText omits the empty line.
    EXPECT_EQ(note_->ToText().find("LESSON_PLAN"), std::string::npos);
    // SetRelation reports false for a name the class does not declare.
    EXPECT_FALSE(note_->SetRelation("NONE", folder_));

    // The content is looked up, not the list: a relation to an object gone reads as none.
    CTestNote* gone = factory_.Make<CTestNote>();
    note_->SetRelation("NOTE_CATEGORY", gone);
    factory_.RemoveObject(gone);
    // GetRelation looks the stored ID up in the factory on each call, so once the object is
    // removed the lookup finds nothing.
    EXPECT_EQ(note_->GetRelation("NOTE_CATEGORY"), nullptr);
}

TEST_F(StoredObjectTest, AnEmptyAggregateRelationMarksTheObjectDeleted) {
    // No object has ID 999, so the aggregate DAY relation resolves to nothing, and an empty
    // aggregate relation marks its owner Deleted.
    folder_->AddProperty(R"(<RELATION AGGREGATE="TRUE" NAME="DAY">999</RELATION>)");
    folder_->ResolveReferences();
    EXPECT_EQ(folder_->Status(), StoredStatus::Deleted);
}

TEST_F(StoredObjectTest, LinksKeepSlotsForUnresolvablePairs) {
    CTestNote* n12 = factory_.AddObject(std::make_unique<CTestNote>(nullptr, 12));
    CTestNote* n15 = factory_.AddObject(std::make_unique<CTestNote>(nullptr, 15));
    // Only 12.15 names two existing objects; 7 has no target and 99 is no object. Each pair still
    // keeps a slot, so the count is 3 and the unresolved slots read as null.
    folder_->AddProperty(R"(<LINK NAME="ACHIEVEMENTS">12.15,7,12.99</LINK>)");
    folder_->ResolveReferences();
    ASSERT_EQ(folder_->LinkCount("ACHIEVEMENTS"), 3);
    EXPECT_EQ(folder_->LinkItem("ACHIEVEMENTS", 0)->Source(), n12);
    EXPECT_EQ(folder_->LinkItem("ACHIEVEMENTS", 0)->Target(), n15);
    EXPECT_EQ(folder_->LinkItem("ACHIEVEMENTS", 1), nullptr);
    EXPECT_EQ(folder_->LinkItem("ACHIEVEMENTS", 2), nullptr);
    folder_->WriteReferences();
    // Writing back keeps only the resolved pair, here 12.15 followed by a comma.
    EXPECT_EQ(folder_->PropertyContentByName("LINK", "ACHIEVEMENTS"), "12.15,");

    // SetLink returns false when the source already has a link and only its target changes, and
    // true when it adds a pair; the content then reads 12.20,15.12.
    EXPECT_FALSE(folder_->SetLink("ACHIEVEMENTS", n12, note_));  // retargeted
    EXPECT_EQ(folder_->GetLinkTarget("ACHIEVEMENTS", n12), note_);
    EXPECT_TRUE(folder_->SetLink("ACHIEVEMENTS", n15, n12));
    EXPECT_EQ(folder_->PropertyContentByName("LINK", "ACHIEVEMENTS"), "12.20,15.12");
    EXPECT_TRUE(folder_->RemoveLink("ACHIEVEMENTS", n12));
    EXPECT_FALSE(folder_->RemoveLink("ACHIEVEMENTS", n12));
    // The slot count stays 3 after the removal even though the content no longer holds the removed
    // pair.
    EXPECT_EQ(folder_->LinkCount("ACHIEVEMENTS"), 3);
    EXPECT_EQ(folder_->PropertyContentByName("LINK", "ACHIEVEMENTS"), "15.12");
    EXPECT_EQ(folder_->LinkCount("NONE"), 0);
}

TEST_F(StoredObjectTest, ANonNumericIDStopsResolvingNamingTheText) {
    // Each case holds one token that is not a whole number, and the error must quote it. For
    // 20.1.5 the quoted part is 1.5, so the source is split off at the first dot.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"(<ASSOCATION AGGREGATE="FALSE" NAME="PUPILS">20,x7</ASSOCATION>)", "'x7'"},
        {R"(<RELATION AGGREGATE="FALSE" NAME="LESSON_PLAN">2O</RELATION>)", "'2O'"},
        {R"(<LINK NAME="ACHIEVEMENTS">20.1.5</LINK>)", "'1.5'"},
    };
    for (const auto& [line, named] : cases) {
        SCOPED_TRACE(line);
        // A fresh folder per case keeps lines left by an earlier case out of the next one.
        CTestFolder folder(nullptr, 3);
        folder.SetFactory(&factory_);
        folder.AddProperty(line);
        try {
            folder.ResolveReferences();
            ADD_FAILURE() << "no conversion error";
        } catch (const EConvertError& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

TEST_F(StoredObjectTest, DeleteAndRestoreFollowAggregateAssociations) {
    CTestNote* owned = factory_.Make<CTestNote>(folder_);
    CTestNote* referred = factory_.Make<CTestNote>();
    folder_->AddToAssociation("NOTES", owned);
    folder_->AddToAssociation("PUPILS", referred);
    // Delete follows the aggregate NOTES association to the owned note, but not the non-aggregate
    // PUPILS one to referred.
    folder_->Delete();
    EXPECT_EQ(folder_->Status(), StoredStatus::Deleted);
    EXPECT_EQ(owned->Status(), StoredStatus::Deleted);
    EXPECT_EQ(referred->Status(), StoredStatus::New);

    folder_->Restore();
    EXPECT_EQ(folder_->Status(), StoredStatus::Modified);  // it had been read
    // Restore returns the owned note, never saved, to New.
    EXPECT_EQ(owned->Status(), StoredStatus::New);

    factory_.SetRoot(folder_);
    folder_->MarkSaved(10);
    // Deleting the factory's root has no effect, so the folder stays Saved.
    folder_->Delete();
    EXPECT_EQ(folder_->Status(), StoredStatus::Saved);
}

// A damaged store may hold a cycle of owners or parents; the walks end instead of overflowing.
TEST_F(StoredObjectTest, WalksEndOnCycles) {
    CTestFolder* inner = factory_.Make<CTestFolder>(folder_, "inner");
    folder_->SetAttributeValue("DESCRIPTION", "outer");
    folder_->AddToAssociation("NOTES", inner);
    inner->AddToAssociation("NOTES", folder_);
    // Each folder now owns the other through NOTES, and folder_'s parent is inner, so both the
    // owner walk and the parent walk meet a cycle.
    folder_->SetRelation("PARENT", inner);
    folder_->Delete();
    EXPECT_EQ(inner->Status(), StoredStatus::Deleted);
    folder_->Restore();
    EXPECT_EQ(inner->Status(), StoredStatus::New);
    // The parent walk stops once inner comes round again, giving three parts instead of recursing
    // without end.
    EXPECT_EQ(inner->PathText(), "inner outer inner");
}

TEST_F(StoredObjectTest, PathTextJoinsTheParentsPath) {
    folder_->SetAttributeValue("DESCRIPTION", "Maths");
    note_->SetAttributeValue("DESCRIPTION", " Week 1");
    // Descriptions are trimmed and joined child first, with a space between; an empty parent
    // description adds nothing.
    EXPECT_EQ(note_->PathText(), "Week 1 Maths");
    folder_->SetAttributeValue("DESCRIPTION", "");
    EXPECT_EQ(note_->PathText(), "Week 1");
}

TEST_F(StoredObjectTest, CopyAttributeValuesOnlyBetweenObjectsOfOneClass) {
    CTestNote* copy = factory_.Make<CTestNote>();
    note_->SetAttributeValue("DESCRIPTION", "text");
    note_->SetAttributeValue("DATE", "39156");
    note_->SetRelation("LESSON_PLAN", folder_);
    // CopyAsTransient copies attribute values but not relations, and leaves the copy Transient.
    copy->CopyAsTransient(note_);
    EXPECT_EQ(copy->GetAttributeValue("DESCRIPTION"), "text");
    EXPECT_EQ(copy->GetAttributeValue("DATE"), "39156");
    EXPECT_EQ(copy->GetRelation("LESSON_PLAN"), nullptr);
    EXPECT_EQ(copy->Status(), StoredStatus::Transient);

    // Between objects of different classes nothing is copied; copying an object onto itself keeps
    // its values.
    folder_->CopyAttributeValues(note_);
    EXPECT_EQ(folder_->GetAttributeValue("DESCRIPTION"), "");
    note_->CopyAttributeValues(note_);
    EXPECT_EQ(note_->GetAttributeValue("DESCRIPTION"), "text");
}

TEST_F(StoredObjectTest, AttributeTextIsTheDisplayForm) {
    note_->SetAttributeValue("DESCRIPTION", "one&#13;&#10;two &amp; three");
    EXPECT_EQ(note_->GetAttributeValue("DESCRIPTION"), "one&#13;&#10;two &amp; three");
    // GetAttributeText decodes the entities held in the value, and the line form keeps the first
    // line and marks the rest with an ellipsis.
    EXPECT_EQ(note_->GetAttributeText("DESCRIPTION"), "one\r\ntwo & three");
    EXPECT_EQ(note_->GetAttributeLineText("DESCRIPTION"), "one ...");
    // A DATE still at its template default shows this text, and an undeclared name gives empty
    // text.
    EXPECT_EQ(note_->GetAttributeText("DATE"), "To Be Confirmed");
    EXPECT_EQ(note_->GetAttributeText("NONE"), "");
}

// Destroying an object leaves every list that referred to it without it.
TEST_F(StoredObjectTest, ADestroyedObjectDropsOutOfEveryList) {
    CTestNote* doomed = factory_.Make<CTestNote>(folder_, "doomed");
    folder_->AddToAssociation("NOTES", doomed);
    folder_->AddToAssociation("NOTES", note_);
    folder_->SetRelation("DAY", doomed);
    folder_->SetLink("ACHIEVEMENTS", doomed, note_);
    folder_->SetLink("ACHIEVEMENTS", note_, doomed);
    CRelationManager& groups = CRelationManager::Instance();
    // The grouping object is one shared instance, so its groups are reset before doomed joins the
    // ungrouped NO_RELATION list.
    groups.ResetGroups();
    groups.AddToGroup(doomed, nullptr);

    factory_.RemoveObject(doomed);  // destroyed with the returned owner

    // After destruction, NOTES holds only note_ and the group list is empty. The link whose target
    // was doomed reads null, and the one whose source was doomed keeps its slot with a null
    // source.
    EXPECT_EQ(folder_->AssociationItems("NOTES"), (std::vector<CStored*>{note_}));
    EXPECT_EQ(groups.AssociationCount("NO_RELATION"), 0);
    EXPECT_EQ(folder_->GetLinkTarget("ACHIEVEMENTS", note_), nullptr);
    EXPECT_EQ(folder_->LinkItem("ACHIEVEMENTS", 0)->Source(), nullptr);
    folder_->SortAssociations("");
    folder_->Delete();
    // Sorting, deleting and writing still work on lists that lost an item: the text lists only 20,
    // and the links write nothing since neither has both ends.
    EXPECT_NE(folder_->ToText().find(R"(NAME="NOTES">20<)"), std::string::npos);
    EXPECT_EQ(folder_->PropertyContentByName("LINK", "ACHIEVEMENTS"), "");
}

TEST(GroupingObject, GroupsAreAssociationsNamedAfterTheGroups) {
    CTestNote group(nullptr, 1);
    group.SetAttributeValue("DESCRIPTION", " Year 7 Blue ");
    CTestNote item(nullptr, 2);
    CTestNote loose(nullptr, 3);
    CRelationManager& groups = CRelationManager::Instance();
    groups.ResetGroups();
    // AddGroup adds an association named from the group's description, trimmed and with inner
    // spaces turned into underscores, at index 1 of the two lines.
    groups.AddGroup(group);
    groups.AddToGroup(&item, &group);
    groups.AddToGroup(&loose, nullptr);
    ASSERT_EQ(groups.PropertyCount(), 2);
    EXPECT_EQ(groups.PropertyName(1), "Year_7_Blue");
    EXPECT_EQ(groups.AssociationItem("Year_7_Blue", 0), &item);
    EXPECT_EQ(groups.AssociationItem("NO_RELATION", 0), &loose);
    // The grouping object displays its own ID, -2.
    EXPECT_EQ(groups.DisplayText(), "-2");
}

}  // namespace
}  // namespace vantaro::test
