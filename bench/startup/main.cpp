// The real program, built to end right after its first screen has painted, for start-up timing.
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    StartOptions options;
    options.afterFirstPaint = [] { QApplication::quit(); };
    return runProgram(argc, argv, options);
}
