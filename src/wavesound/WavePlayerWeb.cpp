// Plays wave files through the browser's own audio (Web Audio): the toolkit for the browser has no
// multimedia module, and a page may load no modules. Linked into the program, with the same entry
// point the desktop's module has.
#include <QFile>
#include <QSet>
#include <QString>

#include <emscripten.h>

// Each file decoded once by the browser and kept; a child's first click on the page has already
// unlocked its audio (browsers start audio only after a gesture).
EM_JS(void, kotonohaPlayDecoded, (const char *name, const unsigned char *data, int size), {
    const key = UTF8ToString(name);
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return;
    const audio = Module.kotonohaAudio || (Module.kotonohaAudio = new Context());
    if (audio.state === 'suspended')
        audio.resume();
    const waves = Module.kotonohaWaves || (Module.kotonohaWaves = {});
    const play = function(buffer) {
        const source = audio.createBufferSource();
        source.buffer = buffer;
        source.connect(audio.destination);
        source.start();
    };
    if (waves[key]) {
        play(waves[key]);
        return;
    }
    if (!size)
        return;
    const bytes = HEAPU8.slice(data, data + size).buffer;
    audio.decodeAudioData(bytes, function(buffer) { waves[key] = buffer; play(buffer); }, function() {});
});

extern "C" void kotonohaPlayWave(const QString &absolutePath)
{
    static QSet<QString> handed;
    const QByteArray name = absolutePath.toUtf8();
    if (handed.contains(absolutePath)) {
        kotonohaPlayDecoded(name.constData(), nullptr, 0);
        return;
    }
    QFile file(absolutePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    handed.insert(absolutePath);
    kotonohaPlayDecoded(name.constData(), reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
}
