// Plays wave files through Qt Multimedia. Kept in a module of its own, loaded on the first sound:
// the multimedia stack pulls in dozens of libraries that would otherwise slow every start-up.
#include <QHash>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

namespace {
QHash<QString, QSoundEffect *> &effects()
{
    // One effect per file, loaded once; they live as long as the program.
    static QHash<QString, QSoundEffect *> loaded;
    return loaded;
}
} // namespace

extern "C" Q_DECL_EXPORT void kotonohaPlayWave(const QString &absolutePath)
{
    QSoundEffect *&effect = effects()[absolutePath];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(absolutePath));
    }
    // Never wait for the end: without an audio device the effect never reports it.
    effect->play();
}
