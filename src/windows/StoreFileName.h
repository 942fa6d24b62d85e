#pragma once

#include <QString>

#include "factory/CFactory.h"
#include "grid/LocalPath.h"

namespace vantaro {

// The name a store is saved under: one whose extension is not ".ods" (in any letter case) gets
// ".ods" added, so the file opens again: "Year7.2024" is saved as "Year7.2024.ods".
inline QString WithStoreExtension(const QString& name) {
    return HasStoreExtension(ToLocalPath(name)) ? name : name + QStringLiteral(".ods");
}

}  // namespace vantaro
