/*
 * install tries searchFolders in order and keeps the first translator that loads. The translator
 * is parented to the application, so it lives as long as the application does; one that fails to
 * load is deleted.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qttranslations {

QStringList searchFolders(const QString &executableDir)
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QDir(executableDir).filePath(QStringLiteral("translations"))};
}

bool install(const QString &executableDir)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    for (const QString &folder : searchFolders(executableDir)) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace qttranslations
