#pragma once

#include <functional>

class QWidget;

struct StartOptions {
    // Called once the first screen has painted itself; benchmarks use it to end the run there.
    std::function<void()> afterFirstPaint;
};

int runProgram(int argc, char *argv[], const StartOptions &options = {});
