#pragma once

#include <QString>
#include <QtGlobal>

namespace ui {

// What outlives a single opening of a screen, kept for the whole run of the program.
struct ProgramState {
    // The time limit of a page in seconds; 0 means no limit.
    qint16 secondsPerPage = 0;
    // The current learner's name; empty while no learner is chosen.
    QString learnerName;

    // The cover screen's last typed letters.
    QString coverKeyBuffer;

    // Matching screen: position in the cover colour cycle and the two blink phases.
    int matchingCoverColor = 0;
    int matchingRedoPhase = 0;
    int matchingNextPhase = 0;

    // Card-flip screen: position in its cover colour cycle.
    int cardFlipCoverColor = 0;

    // Test screen: the same three, its own.
    int testCoverColor = 0;
    int testRedoPhase = 0;
    int testNextPhase = 0;

    // にがて screen: the same three, its own.
    int nigateCoverColor = 0;
    int nigateRedoPhase = 0;
    int nigateNextPhase = 0;
};

} // namespace ui
