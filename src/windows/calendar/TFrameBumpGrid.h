#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "domain/PlanBumping.h"
#include "grid/TFrameGridAncestor.h"

namespace vantaro {

class CDay;
class CSubject;
class CYear;
class SchoolCalendar;

// The page of the window that loses or regains a day: the subjects affected (ticked), the
// direction (Forward or Pull Back), and a preview of what would move: each plan's old and new
// date, subject by subject, the plans that would pass the year's last teaching day (kept in
// Unscheduled Plans), the subjects pull back leaves alone, and the medium-term plans whose term
// lesson plans leave. A click, Space or Enter on a tick turns it over and the preview follows.
// Nothing moves here: the window applies Bump() when the teacher agrees.
class TFrameBumpGrid : public TFrameGridAncestor {
    Q_OBJECT

public:
    explicit TFrameBumpGrid(QWidget* parent = nullptr);
    ~TFrameBumpGrid() override;

    // The day, the subjects listed (the year's shown subjects) and those ticked first. Refers to
    // the year's objects, which must not change while the page is in use.
    void Setup(CYear& year, CDay& day, const std::vector<CSubject*>& listed, const std::vector<CSubject*>& ticked,
               std::string title);
    const PlannedBump& Bump() const { return bump_; }
    BumpDirection Direction() const { return direction_; }
    void SetDirection(BumpDirection direction);
    bool Ticked(const CSubject& subject) const { return ticked_.count(&subject) > 0; }
    void SetTicked(const CSubject& subject, bool ticked);

    double ColumnWidth(int column) override;
    void BuildPage() override;

signals:
    // The choice changed, and with it the preview.
    void BumpChanged();

protected:
    void StringGridClick() override;

private:
    void Replan();
    void ChoiceRows();
    void MoveRows();
    void PastTheYearRows();
    void SessionRows();
    void Heading(const std::string& text);
    std::string Date(const PlanMove& move, bool to) const;

    CYear* year_ = nullptr;
    CDay* day_ = nullptr;
    std::string title_;
    std::vector<CSubject*> listed_;
    std::set<const CSubject*> ticked_;
    BumpDirection direction_ = BumpDirection::Forward;
    std::unique_ptr<SchoolCalendar> calendar_;
    PlannedBump bump_;
};

}  // namespace vantaro
