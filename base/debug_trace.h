// The program's four log files. Every line is appended by opening, writing and closing the
// file, so it is on disk when the call returns and an operator may move or delete a log
// between two lines.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>

class tclDebugTrace {
public:
    // Holds only the name: a log has nothing to build or free, and stays usable while the rest
    // of the program is destroyed.
    constexpr explicit tclDebugTrace(const char* fileName) : vtxFileName(fileName) {}

    // Appends "stamp :: message" when the switch is true; with false it does nothing at all.
    // The message is written verbatim. A file that cannot be opened loses the line.
    void fvoTrace(bool enabled, const std::string& message) const;
    void fvoWrite(const std::string& message) const;

private:
    const char* vtxFileName;
};

extern tclDebugTrace& vclGeneralLog;
extern tclDebugTrace& vclMapLoadLog;
extern tclDebugTrace& vclPlayerLog;
extern tclDebugTrace& vclBanLog;

// "Www Mmm dd hh:mm:ss yyyy" and its NUL, with room to spare for a longer year.
constexpr std::size_t cinLogStampSize = 32;

// The line stamp for a local time, with English names and zero-padded fields whatever the
// platform's or the process's locale.
void fvoFormatLogStamp(const std::tm& time, char (&stamp)[cinLogStampSize]);

// Player-supplied pieces (names, reasons, chat, information keys) go through this where they
// are put into a log line: CR, LF and every other byte below 0x20 except tab become a blank,
// so nobody can forge a line of their own.
std::string ftxLogSafe(const std::string& text);
