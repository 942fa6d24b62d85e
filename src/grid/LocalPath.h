#pragma once

#include <QFile>
#include <QString>

#include <string>

namespace vantaro {

// File paths cross into the core in the file system's own encoding (UTF-8 on Linux), not as
// stored text: a name such as "Année.ods" must reach the same file it was chosen as. On Windows
// the core takes UTF-8 and speaks to the system in UTF-16, never in the local code page.
inline std::string ToLocalPath(const QString& path) {
#ifdef Q_OS_WIN
    return path.toUtf8().toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

inline QString FromLocalPath(const std::string& path) {
#ifdef Q_OS_WIN
    return QString::fromUtf8(path);
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

}  // namespace vantaro
