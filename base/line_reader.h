// Reads the program's text files the way a fixed C line buffer does, the same on every
// platform: one read is a line up to and including its line feed or, for a line longer than
// the buffer, the part of it that fits, the rest coming as the next reads. A carriage return
// right before a line feed is dropped before it is counted; a lone one stays. A read ends at
// a NUL byte, as a C text would.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class tclLineReader {
public:
    // The buffer size counts the C text's terminating zero: a buffer of 256 reads at most 255
    // characters at a time. A line whose trimmed text begins with the comment marker is a
    // comment, and so is every later read of the same over-long line.
    tclLineReader(const std::string& path, std::size_t bufferSize, const char* commentMarker = ";");
    ~tclLineReader();
    tclLineReader(const tclLineReader&) = delete;
    tclLineReader& operator=(const tclLineReader&) = delete;

    bool fboIsOpen() const { return pst_ptrFile != nullptr; }
    // The next read; false at the end of the file and at a read error, which drops the
    // piece read before it.
    bool fboReadChunk(std::string& chunk);
    // The last read began a line (it is not the rest of an over-long one).
    bool fboStartsLine() const { return vboStartsLine; }
    // The last read belongs to a comment line.
    bool fboInComment() const { return vboInComment; }
    // A read error happened while reading.
    bool fboReadFailed() const;

private:
    std::FILE* pst_ptrFile = nullptr;
    std::size_t vinMaxChars;
    std::string vtxCommentMarker;
    bool vboStartsLine = true;
    bool vboNextStartsLine = true;
    bool vboInComment = false;
};
