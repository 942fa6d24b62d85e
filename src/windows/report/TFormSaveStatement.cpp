/*
 * A modal dialog that saves words from a report as a bank statement. The constructor builds the
 * statement box, a preview for the pupil, the subject and band choosers and the keywords line.
 * Prepare fills these before the dialog is run, and Ask runs it and returns what Statement reads
 * back. The preview is redrawn on every change to the statement box, using the pupil's words
 * copied in at construction.
 */
#include "windows/report/TFormSaveStatement.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/CellText.h"

namespace vantaro {

TFormSaveStatement::TFormSaveStatement(const StatementWords& pupil, QWidget* parent)
    : QDialog(parent), pupil_(pupil) {
    setObjectName(QStringLiteral("TFormSaveStatement"));
    setWindowTitle(QStringLiteral("Save as Statement"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("MemoStatement"));
    // Tab moves focus to the next field instead of typing a tab into the statement.
    text_->setTabChangesFocus(true);
    text_->setMinimumWidth(460);
    // The box is exactly four lines of its own font high.
    text_->setFixedHeight(text_->fontMetrics().lineSpacing() * 4);
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("LabelPreview"));
    preview_->setWordWrap(true);
    subject_ = new QComboBox(this);
    subject_->setObjectName(QStringLiteral("ComboSubject"));
    band_ = new QComboBox(this);
    band_->setObjectName(QStringLiteral("ComboBand"));
    band_->setEditable(true);
    keywords_ = new QLineEdit(this);
    keywords_->setObjectName(QStringLiteral("EditKeywords"));
    keywords_->setPlaceholderText(QStringLiteral("Words to find it by, with commas between"));
    form->addRow(QStringLiteral("Statement:"), text_);
    form->addRow(QStringLiteral("For ") + FromStoredText(pupil_.firstName) + QLatin1Char(':'), preview_);
    form->addRow(QStringLiteral("Subject:"), subject_);
    form->addRow(QStringLiteral("Band:"), band_);
    form->addRow(QStringLiteral("Keywords:"), keywords_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Every edit redraws the preview, including the one setPlainText makes in Prepare.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] { ShowPreview(); });
}

void TFormSaveStatement::Prepare(const std::string& statement, const std::vector<std::string>& subjects,
                                 const std::string& subject, const std::vector<std::string>& bands,
                                 const std::string& band) {
    text_->setPlainText(FromStoredText(statement));
    subject_->clear();
    // "Any subject" carries an empty string as its data, so choosing it saves no subject. It stays
    // current unless a listed name passes SameSubject.
    subject_->addItem(FromStoredText(std::string(kAnySubject)), QString());
    for (const std::string& name : subjects) {
        subject_->addItem(FromStoredText(name), FromStoredText(name));
        // When several names match, the last one listed ends up chosen.
        if (SameSubject(name, subject)) subject_->setCurrentIndex(subject_->count() - 1);
    }
    band_->clear();
    // A blank first item leaves no band chosen unless a band is exactly equal. The comparison here
    // is plain ==, unlike the SameSubject test used for subjects.
    band_->addItem(QString());
    for (const std::string& name : bands) {
        band_->addItem(FromStoredText(name));
        if (name == band) band_->setCurrentIndex(band_->count() - 1);
    }
    ShowPreview();
}

void TFormSaveStatement::ShowPreview() {
    // The plain text goes to stored form, is rendered with pupil_'s words, and comes back as
    // display text.
    preview_->setText(FromStoredText(RenderStatement(ToStoredText(text_->toPlainText()), pupil_)));
}

BankStatement TFormSaveStatement::Statement() const {
    // Subject comes from item data, so "Any subject" gives "". Band comes from currentText, so a
    // name typed into the editable box counts. The keywords line is split by KeywordList before
    // NormalisedStatement tidies the whole.
    return NormalisedStatement({ToStoredText(subject_->currentData().toString()), ToStoredText(band_->currentText()),
                                ToStoredText(text_->toPlainText()), KeywordList(ToStoredText(keywords_->text()))});
}

std::optional<BankStatement> TFormSaveStatement::Ask() {
    text_->setFocus();
    // Cancel, or closing the dialog, gives no statement.
    if (exec() != QDialog::Accepted) return std::nullopt;
    BankStatement statement = Statement();
    // A statement whose text is empty after normalising is treated like a cancel.
    if (statement.text.empty()) return std::nullopt;
    return statement;
}

}  // namespace vantaro
