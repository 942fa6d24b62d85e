#pragma once

#include <QWidget>

#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vantaro {

class CStored;
class TFrameStatementsGrid;

// The report window's Statements tab: a filter box and the band above the statements of the
// bank for the report text being written (TFrameStatementsGrid). Typing in the box narrows the
// statements at each keystroke; Up and Down move among them and Enter chooses one. The band
// starts as the one the pupil's attainment targets suggest.
class TFrameStatements : public QWidget {
    Q_OBJECT

public:
    explicit TFrameStatements(QWidget* parent = nullptr);

    TFrameStatementsGrid& Grid() const { return *grid_; }
    QLineEdit& Filter() const { return *filter_; }
    QComboBox& BandBox() const { return *band_; }
    QPushButton& BankButton() const { return *bankButton_; }

    // The report text the statements are for (see TFrameStatementsGrid::SetReport); the band goes
    // back to the suggested one when the report changes.
    void SetReport(CStored* assessment, CStored* pupil);
    // The bands again from the bank (after it changed), keeping the one chosen.
    void UpdateBands();

signals:
    void StatementChosen(const std::string& statement);
    void BankRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowBands(const std::string& chosen);
    void Narrow();

    QLineEdit* filter_ = nullptr;
    QComboBox* band_ = nullptr;
    QPushButton* bankButton_ = nullptr;
    TFrameStatementsGrid* grid_ = nullptr;
};

}  // namespace vantaro
