/*
 * Shows an object's properties in a modal window made of a property grid and a column of buttons:
 * Close for an existing object, or OK and Cancel for a new one. ShowProperties picks the object to
 * show, sets the title, buttons and grid, then runs ExecModal. Confirming commits the grid's edit
 * and cancelling drops it. The window also handles ActionChooseCurriculum, which asks about a
 * subject's targets before its curriculum changes.
 */
#include "controllers/property/TFormPropertyControler.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "controllers/actions/ActionSupport.h"
#include "controllers/property/TFramePropertyGrid.h"
#include "controllers/selection/TFormSelectionControler.h"
#include "domain/Assessments.h"
#include "domain/CRovanFactory.h"
#include "domain/Periods.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "factory/CFactory.h"
#include "routines/IdentifierCaption.h"
#include "routines/Words.h"

namespace vantaro {

TFormPropertyControler::TFormPropertyControler(QWidget* parent)
    : TFormControlerAncestor("TFormPropertyControler", QSize(460, 560), parent) {
    setObjectName(QStringLiteral("FormPropertyControler"));
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);
    page_ = new TFramePropertyGrid(central);
    page_->setObjectName(QStringLiteral("ViewPropertyGrid"));
    layout->addWidget(page_, 1);
    auto* buttons = new QVBoxLayout;
    closeOk_ = new QPushButton(central);
    closeOk_->setObjectName(QStringLiteral("ButtonCloseOK"));
    cancel_ = new QPushButton(QString::fromLatin1(IdentifierCaption("CANCEL")), central);
    cancel_->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(closeOk_);
    buttons->addWidget(cancel_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    setCentralWidget(central);
    connect(closeOk_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        page_->CancelEdit();
        CloseWith(false);
    });
    // Escape confirms too, for new objects as well; only the Cancel button and the close button of
    // a new object drop the edit.
    AddAction("ActionFormEscape", "Escape", -1, QKeySequence(Qt::Key_Escape), [this] { Confirm(); });
    // Return presses the default button, Close (or OK); a value is edited with F2 or by typing.
    QAction* confirm = AddAction("ActionFormDefaultButton", "Default Button", -1, QKeySequence(Qt::Key_Return),
                                 [this] { Confirm(); });
    confirm->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    closeOk_->setDefault(true);
    // The grid's curriculum command is answered by this window's ChooseCurriculum.
    SetHandler("ActionChooseCurriculum", [this] { ChooseCurriculum(); });
}

void TFormPropertyControler::Confirm() {
    // The edit in progress is committed before the window closes with true.
    page_->CommitEdit();
    CloseWith(true);
}

// The window's close button is Cancel for a new object and Close for an existing one.
bool TFormPropertyControler::CloseButtonAnswer() {
    if (newObject_) {
        page_->CancelEdit();
        return false;
    }
    page_->CommitEdit();
    return true;
}

bool TFormPropertyControler::ShowProperties(CStored* object, QWidget* owner, bool newObject) {
    // A null object shows nothing and answers false.
    if (!object) return false;
    newObject_ = newObject;
    CStored* shown = object;
    if (!newObject && Is<CAssessment>(object)) {
        // An assessment whose pupil was cleared shows itself rather than nothing.
        if (CStored* pupil = object->GetRelation("PUPIL")) shown = pupil;
    }
    const std::string words = ClassWords(shown->ClassName());
    // With class words Pupil, a new object gives New Pupil Properties and an existing one Pupil
    // Properties.
    setWindowTitle(QString::fromLatin1(newObject ? "New " + words + " Properties" : words + " Properties"));
    closeOk_->setText(QString::fromLatin1(IdentifierCaption(newObject ? "OK" : "CLOSE")));
    cancel_->setVisible(newObject);
    // The grid is given the kinds for the object before the object itself.
    page_->SetKindsFor(shown);
    page_->SetObject(shown);
    SetCurrentView(page_);
    // Holding the given object lets the code check after the modal run whether it still exists,
    // because Get can return null.
    const StoredRef given(object);
    const bool confirmed = ExecModal(owner);
    CStored* year = given.Get();
    // Only the object passed in is checked, not the one shown; for a year whose factory is a
    // CRovanFactory, Tutor runs after the window closes.
    if (year && Is<CYear>(year)) {
        if (auto* factory = dynamic_cast<CRovanFactory*>(year->GetFactory())) factory->Tutor();
    }
    return confirmed;
}

// A subject's curriculum is chosen here with the question about its targets; the targets are
// removed only when the subject keeps a curriculum and it really changes.
void TFormPropertyControler::ChooseCurriculum() {
    CStored* target = CurrentTarget();
    if (!target || !Is<CSubject>(target)) return;
    const CFactory* factory = Factory();
    // Only a subject that has a CURRICULUM relation property, in a window with a factory, gets a
    // chooser.
    if (target->IndexOfProperty("RELATION", "CURRICULUM") < 0 || !factory) return;
    const StoredRef subject(target);
    TFormSelectionControler chooser;
    chooser.AddLevel(factory->Root(), "SELECT_A_CURRICULUM", "", "CURRICULUMS", "CURRICULUMS");
    chooser.SetInitialChoice(target->PropertyContentByName("RELATION", "CURRICULUM"));
    // Stops if the chooser was not confirmed or the subject was deleted while it was open.
    if (!chooser.Execute(false, false, true, this) || !subject.Get()) return;
    CStored* chosen = chooser.ChosenObject();
    // Choosing the current curriculum again asks nothing and keeps the targets.
    if (chosen == subject.Get()->GetRelation("CURRICULUM")) return;
    // The question about the targets comes before the relation changes.
    AskToRemoveTargets(*subject.Get());
    subject.Get()->SetRelation("CURRICULUM", chosen);
    // The grid is refreshed so it shows the new curriculum.
    page_->Refresh(1);
}

}  // namespace vantaro
