#pragma once

#include <QString>
#include <QStringList>

// The toolkit's own words (the save and print dialogs, the print preview, the standard buttons
// Qt draws, a text box's context menu) in Japanese whatever the system's language: a child or a
// teacher meets no English. Debian ships them in qt6-translations-l10n.
namespace qttranslations {

// Where the toolkit's translations are looked for: the toolkit's own folder, then a
// "translations" folder beside the program (a copy carried with its toolkit).
QStringList searchFolders(const QString &executableDir);
// Loads qtbase_ja (and the modules' files it names) from the first folder that has it and
// installs it in the running application. False when none was found: the dialogs stay in English.
bool install(const QString &executableDir);

} // namespace qttranslations
