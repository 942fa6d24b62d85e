#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

#include "domain/StatementBank.h"
#include "domain/StatementCodes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vantaro {

// Save as Statement: the words taken from a report, the pupil's names and pronouns already codes
// again, for the teacher to check, with the subject and band it goes under (the report's subject
// and the suggested band first) and its keywords. Beside the codes the statement shows as written
// for the pupil it came from.
class TFormSaveStatement : public QDialog {
    Q_OBJECT

public:
    TFormSaveStatement(const StatementWords& pupil, QWidget* parent = nullptr);

    // Fills the form: the statement, the subjects offered (the one chosen first; "Any subject" is
    // always offered), the bank's bands (a new name may be typed) and the band chosen.
    void Prepare(const std::string& statement, const std::vector<std::string>& subjects, const std::string& subject,
                 const std::vector<std::string>& bands, const std::string& band);
    // The statement as the form holds it now.
    BankStatement Statement() const;
    // Shows the form modally; the statement when the teacher saves it.
    std::optional<BankStatement> Ask();

    QPlainTextEdit& TextBox() const { return *text_; }
    QComboBox& SubjectBox() const { return *subject_; }
    QComboBox& BandBox() const { return *band_; }
    QLineEdit& KeywordsBox() const { return *keywords_; }
    QLabel& Preview() const { return *preview_; }

private:
    void ShowPreview();

    StatementWords pupil_;
    QPlainTextEdit* text_ = nullptr;
    QLabel* preview_ = nullptr;
    QComboBox* subject_ = nullptr;
    QComboBox* band_ = nullptr;
    QLineEdit* keywords_ = nullptr;
};

}  // namespace vantaro
