#pragma once

#include <QString>

namespace vantaro {

class CFactory;

// How a window's title names the data store it shows, as desktop programs do, so two copies of
// the program can be told apart: the file's name ("Year 7.ods"), "Untitled" for a year never
// saved, then " (Read-Only)" for a store opened read-only; "[*]" after the name, where the
// window shows its mark of unsaved changes (setWindowModified).
QString StoreTitle(const CFactory* factory);
// Whether the store holds changes that a save would keep.
bool StoreHasUnsavedChanges(const CFactory* factory);

}  // namespace vantaro
