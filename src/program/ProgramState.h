#pragma once

#include <QString>
#include <QtGlobal>

namespace ui {

// What outlives a single opening of a screen, kept for the whole run of the program.
struct ProgramState {
    // The time limit of a page in seconds; 0 means no limit.
    qint16 seigenjikan = 0;
    // The current learner's name; empty while no learner is chosen.
    QString namae;

    // The cover screen's last typed letters.
    QString coverKeyBuffer;

    // Matching screen: position in the cover colour cycle and the two blink phases.
    int matchingIro = 0;
    int matchingYarinaosiPhase = 0;
    int matchingTugiPhase = 0;

    // Card-flip screen: position in its cover colour cycle, the card turned first in the current
    // try, and 1 while the pause after a wrong pair lasts.
    int cardFlipIro = 0;
    int cardFlipHitotume = 0;
    int cardFlipMati = 0;

    // Test screen: the same three, its own.
    int testIro = 0;
    int testYarinaosiPhase = 0;
    int testTugiPhase = 0;
};

} // namespace ui
