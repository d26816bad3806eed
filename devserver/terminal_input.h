// Console lines typed at a terminal, read without holding up the frames: the server waits for
// input only until its next frame is due, so time passes while nobody types.
#pragma once

#include <chrono>
#include <string>

class tclTerminalInput {
public:
    // Whether standard input is a terminal that can be read this way.
    static bool fboAvailable();

    // The next whole line read, without its line break; at the end of the input, the last
    // line even without one. False when no line is complete yet.
    bool fboTakeLine(std::string& line);
    // Reads what arrives until the moment, or returns as soon as something did.
    void fvoWaitUntil(std::chrono::steady_clock::time_point moment);
    // The input ended (end of file or a read error) and every line was taken.
    bool fboEnded() const { return vboEnded && vtxPending.empty(); }

private:
    std::string vtxPending;
    bool vboEnded = false;
};
