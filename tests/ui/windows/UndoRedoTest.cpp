// Undo and Redo in the real windows: the Edit menu's captions, the keys, typing, a new object
// kept or cancelled, and the windows rebuilt on what the store holds afterwards.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "controllers/property/TFormPropertyControler.h"
#include "domain/People.h"
#include "e2e/WindowDriving.h"
#include "grid/CellEditor.h"
#include "ui/windows/MainWindowFixture.h"
#include "windows/main/TFormMain.h"

namespace vantaro::test {
namespace {

class UndoRedoTest : public MainWindowFixture {
protected:
    UndoRedoTest() {
        factory.EnableHistory(true);
        main->RunAction(main->FindAction("ACTIONVIEWPUPILS"));
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    TFrameGridAncestor& Pupils() { return *main->CurrentView(); }
    // The Edit menu's entries as the user sees them when it opens.
    std::vector<std::string> EditMenu() {
        QMenu* edit = main->menuBar()->findChild<QMenu*>(QStringLiteral("MenuEdit"));
        EXPECT_NE(edit, nullptr);
        if (!edit) return {};
        QMetaObject::invokeMethod(edit, "aboutToShow");
        std::vector<std::string> entries;
        for (QAction* action : edit->actions())
            entries.push_back(ReadCaption(*action).toStdString() + (action->isEnabled() ? "" : " (off)"));
        QMetaObject::invokeMethod(edit, "aboutToHide");
        return entries;
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(main.get(), static_cast<Qt::Key>(key), modifiers);
    }
};

TEST_F(UndoRedoTest, TypingIsTakenBackAndDoneAgainWithTheKeys) {
    EXPECT_EQ(EditMenu(), (std::vector<std::string>{"Undo (off)", "Redo (off)"}));
    CPupil* pupil = Year().NewPupil();
    pupil->SetAttributeValue("FIRST_NAME", "Ann");
    factory.EndImplicitStep();
    main->RefreshAfterChange();
    const QPoint name = CellTargeting(Pupils(), pupil) + QPoint(2, 0);  // the first name
    TypeInto(Pupils(), name, QStringLiteral("Anna"));
    Pupils().EndEdit();
    ASSERT_EQ(pupil->GetAttributeValue("FIRST_NAME"), "Anna");
    EXPECT_EQ(EditMenu(), (std::vector<std::string>{"Undo Typing", "Redo (off)"}));

    Key(Qt::Key_Z);
    EXPECT_EQ(pupil->GetAttributeValue("FIRST_NAME"), "Ann");
    EXPECT_EQ(EditMenu(), (std::vector<std::string>{"Undo Change", "Redo Typing"}));
    Key(Qt::Key_Y);
    EXPECT_EQ(pupil->GetAttributeValue("FIRST_NAME"), "Anna");
    Key(Qt::Key_Z);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pupil->GetAttributeValue("FIRST_NAME"), "Anna") << "Ctrl+Shift+Z redoes too";

    // While typing, Ctrl+Z is the editor's own.
    TypeInto(Pupils(), name, QStringLiteral("Anne"));
    QTest::keyClick(&Pupils().Editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pupil->GetAttributeValue("FIRST_NAME"), "Anna") << "nothing written yet";
    EXPECT_TRUE(Pupils().IsEditing());
}

// A new pupil kept is a step; one whose property window is cancelled leaves none, and the year
// is as it was. Undoing the kept one takes the pupil out of the page.
TEST_F(UndoRedoTest, ANewObjectKeptIsAStepAndOneCancelledIsNone) {
    const int before = Year().AssociationCount("PUPILS");
    const StoredStatus yearStatus = Year().Status();
    main->SetCurrentTarget(&Year());
    OnModal<TFormPropertyControler>([](TFormPropertyControler& properties) { properties.ButtonCancel().click(); });
    main->RunAction(main->FindAction("ACTIONNEWPUPIL"));
    EXPECT_EQ(Year().AssociationCount("PUPILS"), before);
    EXPECT_FALSE(factory.History().CanUndo()) << "a cancelled new pupil leaves nothing to undo";
    EXPECT_EQ(Year().Status(), yearStatus);

    OnModal<TFormPropertyControler>([](TFormPropertyControler& properties) { properties.ButtonCloseOK().click(); });
    main->RunAction(main->FindAction("ACTIONNEWPUPIL"));
    ASSERT_EQ(Year().AssociationCount("PUPILS"), before + 1);
    EXPECT_EQ(factory.History().UndoName(), "New Pupil");
    const int rows = Pupils().Grid().RowCount();
    main->RunAction(main->FindAction("ACTIONEDITUNDO"));
    EXPECT_EQ(Year().AssociationCount("PUPILS"), before);
    EXPECT_EQ(Pupils().Grid().RowCount(), rows - 1) << "the page no longer shows the pupil";
    main->RunAction(main->FindAction("ACTIONEDITREDO"));
    EXPECT_EQ(Year().AssociationCount("PUPILS"), before + 1);
    EXPECT_EQ(Pupils().Grid().RowCount(), rows);
}

}  // namespace
}  // namespace vantaro::test
