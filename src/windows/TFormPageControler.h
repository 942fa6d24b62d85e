#pragma once

#include <string>
#include <string_view>

#include "controllers/TFormControlerAncestor.h"

class QPushButton;
class QVBoxLayout;

namespace vantaro {

// The base of the small windows that show one page on one object (notes, absences, sets): the
// page above a Close button. It runs modally over the window that opens it and is left only with
// Close, which first writes what was being typed.
class TFormPageControler : public TFormControlerAncestor {
    Q_OBJECT

public:
    TFormPageControler(const char* windowClassName, QSize defaultSize, QWidget* parent = nullptr);

    QPushButton& ButtonClose() const { return *buttonClose_; }


protected:
    // Puts a page of the window above the button; it is shown only while it runs.
    void AddPage(TFrameGridAncestor* page);
    // Shows the page on the object over the owner until Close; true then.
    bool RunPage(TFrameGridAncestor& page, CStored* object, const std::string& caption, QWidget* owner);
    // Closed from outside (the program ending), the window answers as Close does.
    bool CloseButtonAnswer() override;

private:
    QVBoxLayout* pages_ = nullptr;
    QPushButton* buttonClose_ = nullptr;
};

}  // namespace vantaro
