/*
 * Helpers shared by the action families: finding the main factory's root when it is a year,
 * picking the window a chooser or question is centred over, asking whether to drop a subject's
 * targets after its curriculum changes, and storing typed text in an attribute after converting it
 * for its format. The functions keep no state between calls; each works only on what it is given,
 * the application's top-level windows or the main factory.
 */
#include "controllers/actions/ActionSupport.h"

#include <QApplication>
#include <QWidget>

#include "controllers/TFormControlerAncestor.h"
#include "domain/Lookups.h"
#include "domain/Periods.h"
#include "domain/StoredAccess.h"
#include "domain/Subjects.h"
#include "factory/CFactory.h"
#include "factory/CStored.h"
#include "routines/Platform.h"
#include "routines/XMLRoutines.h"

namespace vantaro {

CStored* RootYear() {
    const CFactory* factory = CFactory::MainFactory();
    CStored* root = factory ? factory->Root() : nullptr;
    // A missing factory, a missing root or a root of any other class all give null.
    return root && Is<CYear>(root) ? root : nullptr;
}

QWidget* OwnerWindow(TFormControlerAncestor& window, ActionOwner owner) {
    switch (owner) {
        case ActionOwner::Screen: return nullptr;
        case ActionOwner::ThisWindow: return &window;
        case ActionOwner::MainWindow:
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->property("vantaroMainWindow").toBool()) return widget;
            // When no top-level widget carries the marker, the calling window is used.
            return &window;
    }
    return &window;
}

void AskToRemoveTargets(CStored& subject) {
    if (!Platform::Prompts().Ask("Curriculum Changed", "Do you wish to delete the current targets for this subject",
                                 MessageButtons::YesNo))
        return;
    // The question is asked for any stored object, but targets are removed only when it is a
    // CSubject.
    if (auto* cls = dynamic_cast<CSubject*>(&subject)) RemoveTargets(*cls);
}

bool SetTypedAttribute(CStored& object, std::string_view name, const std::string& text) {
    const int line = object.IndexOfProperty("ATTRIBUTE", name);
    if (line < 0) return false;
    std::string value = text;
    // The conversion works on a copy, so when it fails the attribute keeps its old value.
    if (!InputToStored(object.PropertyFormat(line), value)) return false;
    object.SetAttributeValue(name, value);
    return true;
}

}  // namespace vantaro
