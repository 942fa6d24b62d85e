// Unsaved work left by a run that ended without saving (the program or the computer stopped):
// its change journal is offered back when its store is opened, or at a start without a store.

#include "domain/CRovanFactory.h"
#include "factory/CChangeJournal.h"
#include "grid/GridErrors.h"
#include "routines/DateTime.h"
#include "routines/Platform.h"
#include "routines/SystemFiles.h"
#include "windows/main/TFormMain.h"

namespace vantaro {
namespace {

constexpr const char* kCaption = "Unsaved Changes Found";

// "37 changes to "Year 7.ods" made on 12/03/2027 at 14:05 were never saved", or "1 change ... was".
std::string WhatWasLeft(const CJournalContent& content) {
    const std::size_t count = content.entries.size();
    const double last = content.entries.back().time;
    const std::string store = content.header.store.empty() ? std::string("a new year that was never saved")
                                                           : "\"" + sys::FileNameOf(content.header.store) + "\"";
    return std::to_string(count) + (count == 1 ? " change to " : " changes to ") + store + " made on " +
           FormatDateTime("dd/mm/yyyy", last) + " at " + FormatDateTime("hh:nn", last) +
           (count == 1 ? " was never saved" : " were never saved");
}

}  // namespace

void TFormMain::OfferRecovery() {
    if (const std::optional<CJournalFound> found = factory_.FindJournalOfStore()) OfferJournal(*found);
}

void TFormMain::OfferUnsavedWork() {
    for (const CJournalFound& found : factory_.FindUnsavedJournals())
        if (OfferJournal(found)) return;
}

// True when the journal's changes were put back.
bool TFormMain::OfferJournal(const CJournalFound& found) {
    const CJournalContent& content = found.content;
    if (content.entries.empty()) {
        sys::RemoveFile(found.path);  // it holds no change
        return false;
    }
    const std::string left = WhatWasLeft(content);
    const std::string& store = content.header.store;
    // A run that had a store read-only kept its journal in the user's folder: open that store.
    if (!store.empty() && !sys::SameFile(store, factory_.FileName())) {
        if (!Platform::Prompts().Ask(kCaption, left + ". Open it and recover them?", MessageButtons::YesNo))
            return false;
        if (!LoadFileInto(store)) return false;
        ActionFileDisplayFactoryExecute();
    }
    bool recovered = false;
    ReportErrors([&] {
        if (!factory_.JournalBelongs(found)) {
            const std::string aside = SetJournalAside(found.path);
            Platform::Prompts().Ask(kCaption,
                                    left + ", but the file has been saved elsewhere since, so they cannot be put back. "
                                           "They are kept in \"" + aside + "\".",
                                    MessageButtons::Close);
            return;
        }
        if (!Platform::Prompts().Ask(kCaption,
                                     left + "; recover them?\r\n\r\nNo keeps them aside in a file beside the year "
                                            "instead.",
                                     MessageButtons::YesNo)) {
            SetJournalAside(found.path);
            return;
        }
        recovered = true;  // even a replay cut short by an error has changed the windows' objects
        factory_.RecoverJournal(found);
    });
    if (recovered) {
        ShowStatus();
        AfterObjectsChanged();
    }
    return recovered;
}

}  // namespace vantaro
