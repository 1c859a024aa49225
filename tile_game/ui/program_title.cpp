/*
 * Converts the UTF-8 title constant by its explicit length, and takes the file name from the
 * running program's path, else "pairlane".
 */
#include "ui/program_title.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/string_table.h"

namespace pairlane {

QString programTitle() {
    return QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size()));
}

QString programFileName() {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return name.isEmpty() ? QStringLiteral("pairlane") : name;
}

}  // namespace pairlane
