/*
 * Builds the one-page window as a vertical layout of pages, with the Close row kept last. RunPage
 * shows only the page asked for and then runs the window modally. Close ends any edit before
 * closing the window with true.
 */
#include "windows/TFormPageControler.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/CellText.h"
#include "routines/IdentifierCaption.h"

namespace vantaro {

TFormPageControler::TFormPageControler(const char* windowClassName, QSize defaultSize, QWidget* parent)
    : TFormControlerAncestor(windowClassName, defaultSize, parent) {
    // A title bar without the system close button, so Close is the one way out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* central = new QWidget(this);
    pages_ = new QVBoxLayout(central);
    pages_->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 8, 8, 8);
    buttons->addStretch(1);
    buttonClose_ = new QPushButton(QString::fromLatin1(IdentifierCaption("CLOSE")), central);
    buttonClose_->setObjectName(QStringLiteral("ButtonClose"));
    buttons->addWidget(buttonClose_);
    pages_->addLayout(buttons);
    setCentralWidget(central);
    connect(buttonClose_, &QPushButton::clicked, this, [this] { CloseWith(CloseButtonAnswer()); });
}

bool TFormPageControler::CloseButtonAnswer() {
    if (CurrentView()) CurrentView()->EndEdit();
    return true;
}


void TFormPageControler::AddPage(TFrameGridAncestor* page) {
    page->hide();
    // Inserts before the last item, the button row, so the pages stay above it.
    pages_->insertWidget(pages_->count() - 1, page, 1);
}

bool TFormPageControler::RunPage(TFrameGridAncestor& page, CStored* object, const std::string& caption,
                                 QWidget* owner) {
    setWindowTitle(FromStoredText(caption));
    for (int i = 0; i < pages_->count(); ++i)
        if (QWidget* widget = pages_->itemAt(i)->widget()) widget->setVisible(widget == &page);
    page.SetObject(object);
    SetCurrentView(&page);
    return ExecModal(owner);
}

}  // namespace vantaro
