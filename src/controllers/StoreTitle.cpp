/*
 * Builds a window title from the store's file name, or Untitled, adding Qt's "[*]" modified
 * placeholder and a read-only note, and tells whether a save would keep anything.
 */
#include "controllers/StoreTitle.h"

#include <QFileInfo>

#include "factory/CFactory.h"
#include "grid/LocalPath.h"

namespace vantaro {

QString StoreTitle(const CFactory* factory) {
    if (!factory) return {};
    const std::string& file = factory->FileName();
    QString title = file.empty() ? QStringLiteral("Untitled") : QFileInfo(FromLocalPath(file)).fileName();
    title += QStringLiteral("[*]");
    if (factory->ReadOnly()) title += QStringLiteral(" (Read-Only)");
    return title;
}

bool StoreHasUnsavedChanges(const CFactory* factory) {
    return factory && factory->HasChanges() && !factory->IsUntouched();
}

}  // namespace vantaro
