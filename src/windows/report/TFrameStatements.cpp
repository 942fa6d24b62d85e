/*
 * The statements tab: a filter line, a band chooser and a bank button above the statements grid.
 * SetReport passes the report to the grid and rebuilds the band list only when the report has
 * changed or the list is still empty, choosing the suggested band. UpdateBands rebuilds the list
 * keeping the grid's current band. Typing or choosing a band runs Narrow, which pushes both values
 * to the grid and refreshes it. The filter box also forwards Up, Down and Enter to the grid
 * through eventFilter.
 */
#include "windows/report/TFrameStatements.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "domain/StatementBankFile.h"
#include "domain/StatementChoice.h"
#include "grid/CellText.h"
#include "windows/report/TFrameStatementsGrid.h"

namespace vantaro {

TFrameStatements::TFrameStatements(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 0);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("EditStatementFilter"));
    filter_->setPlaceholderText(QStringLiteral("Words to find"));
    filter_->setClearButtonEnabled(true);
    // Lets eventFilter catch this box's keys before the line edit handles them.
    filter_->installEventFilter(this);
    band_ = new QComboBox(this);
    band_->setObjectName(QStringLiteral("ComboStatementBand"));
    bankButton_ = new QPushButton(QStringLiteral("Statement Bank..."), this);
    bankButton_->setObjectName(QStringLiteral("ButtonStatementBank"));
    bar->addWidget(filter_, 1);
    bar->addWidget(band_);
    bar->addWidget(bankButton_);
    layout->addLayout(bar);
    grid_ = new TFrameStatementsGrid(this);
    layout->addWidget(grid_, 1);

    // textEdited fires only for the user's typing, not for text set in code.
    connect(filter_, &QLineEdit::textEdited, this, [this] { Narrow(); });
    // activated fires only on the user's choice, so setCurrentIndex in ShowBands does not narrow.
    connect(band_, &QComboBox::activated, this, [this] { Narrow(); });
    connect(bankButton_, &QPushButton::clicked, this, [this] { emit BankRequested(); });
    connect(grid_, &TFrameStatementsGrid::StatementChosen, this, &TFrameStatements::StatementChosen);
}

void TFrameStatements::SetReport(CStored* assessment, CStored* pupil) {
    // Compared before the grid takes the new report.
    const bool changed = assessment != grid_->Assessment() || pupil != grid_->Pupil();
    grid_->SetReport(assessment, pupil);
    // Same report with a filled list keeps the teacher's band choice.
    if (!changed && band_->count() > 0) return;
    const std::vector<std::string>& bands = StatementBankFile::Current().Bank().Bands();
    // A suggested index of 2 chooses bands[2]; a negative one passes an empty name, leaving "All
    // Bands" current unless a band is itself empty.
    const int suggested = assessment ? SuggestedBand(*assessment, bands) : -1;
    ShowBands(suggested >= 0 ? bands[static_cast<std::size_t>(suggested)] : std::string());
}

// The list is rebuilt around the grid's band, so the choice survives changes to the bank.
void TFrameStatements::UpdateBands() { ShowBands(grid_->Band()); }

// "All Bands", then the bank's bands, the suggested one marked.
void TFrameStatements::ShowBands(const std::string& chosen) {
    const std::vector<std::string>& bands = StatementBankFile::Current().Bank().Bands();
    const CStored* assessment = grid_->Assessment();
    const int suggested = assessment ? SuggestedBand(*assessment, bands) : -1;
    band_->clear();
    // "All Bands" carries empty data, giving the grid no band.
    band_->addItem(QStringLiteral("All Bands"), QString());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        QString label = FromStoredText(bands[i]);
        // The mark is added to the label only; the item data keeps the plain name for comparisons
        // and the grid.
        if (static_cast<int>(i) == suggested) label += QStringLiteral(" (suggested)");
        band_->addItem(label, FromStoredText(bands[i]));
        if (bands[i] == chosen) band_->setCurrentIndex(band_->count() - 1);
    }
    // The grid's band is set without a refresh here.
    grid_->SetBand(ToStoredText(band_->currentData().toString()));
}

void TFrameStatements::Narrow() {
    grid_->SetFilter(ToStoredText(filter_->text()));
    grid_->SetBand(ToStoredText(band_->currentData().toString()));
    grid_->Refresh(0);
}

// Up and Down in the filter box move among the statements, Enter chooses the current one.
bool TFrameStatements::eventFilter(QObject* watched, QEvent* event) {
    // Other objects and events get the default handling.
    if (watched != filter_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        grid_->MoveCurrent(key == Qt::Key_Up ? -1 : 1);
        // Consumed so the cursor in the filter box does not move.
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter is consumed even when there is no current statement, in which case nothing is
        // emitted.
        if (std::optional<std::string> statement = grid_->CurrentStatement()) emit StatementChosen(*statement);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vantaro
