/*
 * Builds the message and box title shown when a test level is cleared; the password is read from
 * the settings' passwords group for that level, falling back to the built-in word.
 */
#include "screens/test/LevelPasswords.h"

#include <QSettings>

namespace levelpasswords {

namespace {

struct Level {
    play::TestRun::Level level;
    const char *key;
    const char16_t *word;
    const char16_t *title;
};

// One entry per level: its settings key, its default word and its box title.
constexpr Level kLevels[] = {
    {play::TestRun::Level::Beginner, "beginner", u"yamabukimochan", u"初級クリア"},
    {play::TestRun::Level::Intermediate, "intermediate", u"sakurafubukiya", u"中級クリア"},
    {play::TestRun::Level::Advanced, "advanced", u"hoshizoranokagayaki", u"上級クリア"},
};

} // namespace

bool forLevel(play::TestRun::Level cleared, LevelClear *out)
{
    for (const Level &level : kLevels) {
        if (level.level != cleared)
            continue;
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kotonohamaru"),
                           QStringLiteral("kotonohamaru"));
        settings.beginGroup(QStringLiteral("passwords"));
        QString word = settings.value(QLatin1String(level.key)).toString().trimmed();
        // A blank or whitespace-only setting counts as unset, since the value is trimmed first.
        if (word.isEmpty())
            word = QString::fromUtf16(level.word);
        *out = {QStringLiteral(u"パスワードは %1 だよ。").arg(word), QString::fromUtf16(level.title)};
        return true;
    }
    // Only reached for a level without an entry, such as None; `out` is then left untouched.
    return false;
}

} // namespace levelpasswords
