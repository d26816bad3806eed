/*
 * Appends each transcript line to one shared list and reads it back as a single text, as a count
 * of exact matches, or as one channel's lines with the prefix removed.
 */
#include "tests/e2e/transcript_capture.h"

#include <algorithm>

tstLines vtxCaptured;

void fvoCapture(const char* line) {
    vtxCaptured.emplace_back(line);
}

std::string ftxCaptured() {
    std::string text;
    for (const std::string& line : vtxCaptured) text += line + "\n";
    return text;
}

int finCaptured(const std::string& line) {
    return static_cast<int>(std::count(vtxCaptured.begin(), vtxCaptured.end(), line));
}

tstLines fvtxChannel(const std::string& channel) {
    tstLines texts;
    // For channel "game", the line "game| give 1 weapon_awp" yields "give 1 weapon_awp".
    const std::string prefix = channel + "| ";
    for (const std::string& line : vtxCaptured) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            texts.push_back(line.substr(prefix.size()));
    }
    return texts;
}
