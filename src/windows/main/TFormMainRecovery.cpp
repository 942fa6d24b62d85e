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

std::string Changes(std::size_t count) { return std::to_string(count) + (count == 1 ? " change" : " changes"); }

std::string StoreOf(const CJournalContent& content) {
    return content.header.store.empty() ? std::string("a new year that was never saved")
                                        : "\"" + sys::FileNameOf(content.header.store) + "\"";
}

// "37 changes to "Year 7.ods" made on 12/03/2027 at 14:05 were never saved", or "1 change ... was";
// with how many could be read when some could not.
std::string WhatWasLeft(const CJournalContent& content) {
    const std::size_t count = content.Changes();
    const double last = content.entries.back().time;
    const std::size_t leftOut = content.EntriesLeftOut();
    std::string text = Changes(count + leftOut) + " to " + StoreOf(content) + " made on " +
                       FormatDateTime("dd/mm/yyyy", last) + " at " + FormatDateTime("hh:nn", last) +
                       (count + leftOut == 1 ? " was never saved" : " were never saved");
    if (leftOut > 0)
        text += ", but only " + std::to_string(count) + " of them can be read: the last " + Changes(leftOut) +
                (leftOut == 1 ? " is" : " are") + " damaged and cannot be put back";
    return text;
}

}  // namespace

void TFormMain::OfferRecovery() {
    for (const CJournalFound& found : factory_.FindJournalsOfStore())
        if (OfferJournal(found)) return;
}

void TFormMain::OfferUnsavedWork() {
    for (const CJournalFound& found : factory_.FindUnsavedJournals())
        if (OfferJournal(found)) return;
}

// True when the journal's changes were put back. A journal not put back is set aside whole,
// never removed, unless it holds nothing at all.
bool TFormMain::OfferJournal(const CJournalFound& found) {
    if (!found.content || (found.content->entries.empty() && found.content->EntriesLeftOut() > 0)) {
        ReportErrors([&] {
            const std::string aside = SetJournalAside(found.path);
            Platform::Prompts().Ask(kCaption,
                                    "Unsaved changes left by an earlier run were found in \"" +
                                        sys::FileNameOf(found.path) + "\", but the file is damaged and they cannot "
                                        "be read. It is kept as \"" + sys::FileNameOf(aside) + "\".",
                                    MessageButtons::Close);
        });
        return false;
    }
    const CJournalContent& content = *found.content;
    if (content.Changes() == 0 && content.EntriesLeftOut() == 0) {
        sys::RemoveFile(found.path);  // it holds no change of the teacher's
        return false;
    }
    const std::string left = WhatWasLeft(content);
    const std::string& store = content.header.store;
    // A run that had a store read-only kept its journal in the user's folder: open that store.
    if (!store.empty() && !factory_.JournalBelongs(found) && !sys::SameFile(store, factory_.FileName())) {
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
        const std::string kept = content.endedEntriesLeftOut > 0 ? " The journal is kept aside whole either way." : "";
        if (!Platform::Prompts().Ask(kCaption,
                                     left + "; recover them?\r\n\r\nNo keeps them aside in a file beside the year "
                                            "instead." + kept,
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
