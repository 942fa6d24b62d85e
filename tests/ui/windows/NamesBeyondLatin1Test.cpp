// A name written in letters beyond Western European ones, typed into the program: kept in the
// store as character references, and the letter again wherever the program shows or copies it.

#include <QClipboard>
#include <QKeyEvent>

#include "domain/People.h"
#include "grid/CellText.h"
#include "support/TempDir.h"
#include "ui/controllers/ControllerTestSupport.h"
#include "ui/windows/MainWindowFixture.h"

namespace vantaro::test {
namespace {

// Types the text into the widget with the focus, character by character, as a keyboard would.
void TypeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus, &press);
    }
}

class NamesBeyondLatin1Test : public MainWindowFixture {};

TEST_F(NamesBeyondLatin1Test, APolishNameTypedIsKeptShownCopiedAndSaved) {
    CPupil* pupil = Year().NewPupil();
    main->ShowView(kPupilView);
    TFrameGridAncestor& listing = *main->Views()[kPupilView];
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    PressCell(listing, {2, CellOf(listing, pupil).y()});
    ASSERT_TRUE(listing.IsEditing());
    TypeText(QStringLiteral("\u0141ukasz"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TypeText(QStringLiteral("Nowak-W\u00F3jcik"));
    listing.EndEdit();
    QApplication::processEvents();  // the row's heading shows the name typed

    EXPECT_EQ(pupil->GetAttributeValue("FIRST_NAME"), "&#321;ukasz") << "the store's text stays ISO-8859-1";
    EXPECT_EQ(pupil->GetAttributeValue("LAST_NAME"), "Nowak-W\xF3jcik");
    const QPoint heading = CellOf(listing, pupil);
    EXPECT_EQ(listing.Grid().CellText(heading.x(), heading.y()), QStringLiteral("\u0141ukasz Nowak-W\u00F3jcik"));
    listing.CopyToClipboard();
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\u0141ukasz")));

    factory.Settings().CompressDatastore = false;
    dialogs.save = QString::fromStdString(Path("Class.ods"));
    ASSERT_TRUE(main->ActionFileSaveAsExecute());
    EXPECT_NE(ReadFileBytes(Path("Class.ods")).find("&#321;ukasz"), std::string::npos)
        << "other readers of the format show the reference";
    dialogs.open = dialogs.save;
    main->ActionFileOpenExecute();
    const CStored* reread = Year().AssociationItems("PUPILS").back();
    EXPECT_EQ(FromStoredText(reread->DisplayText()), QStringLiteral("\u0141ukasz Nowak-W\u00F3jcik"));
}

}  // namespace
}  // namespace vantaro::test
