/*
 * Splits a file into chunks of at most the buffer's capacity, each ending at a line feed or when
 * full, and after each read records whether the chunk began a line and belongs to a comment.
 */
#include "base/line_reader.h"

#include "base/line_source.h"
#include "base/text_helpers.h"

// A buffer size of 0 or 1 still gives a capacity of one character, so each read makes progress.
tclLineReader::tclLineReader(const std::string& path, std::size_t bufferSize,
                             const char* commentMarker)
    : vinMaxChars(bufferSize > 1 ? bufferSize - 1 : 1),
      vtxCommentMarker(commentMarker != nullptr ? commentMarker : "") {
    pst_ptrFile = fptOpenLineSource(path);
}

tclLineReader::~tclLineReader() {
    if (pst_ptrFile != nullptr) fvoCloseLineSource(pst_ptrFile);
}

bool tclLineReader::fboReadChunk(std::string& chunk) {
    chunk.clear();
    if (pst_ptrFile == nullptr) return false;
    bool lineEnded = false;
    bool readAny = false;
    while (chunk.size() < vinMaxChars) {
        int c = finReadLineSource(pst_ptrFile);
        if (c == EOF) break;
        // A carriage return followed by a line feed becomes one line feed; after a lone carriage
        // return the peeked character goes back for the next read.
        if (c == '\r') {
            const int next = finReadLineSource(pst_ptrFile);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                fvoUnreadLineSource(pst_ptrFile, next);
            }
        }
        readAny = true;
        chunk.push_back(static_cast<char>(c));
        if (c == '\n') {
            lineEnded = true;
            break;
        }
    }
    // A read error ends the reading: the piece read before it is no line.
    if (!readAny || fboReadFailed()) return false;
    const std::string::size_type nul = chunk.find('\0');
    if (nul != std::string::npos) chunk.resize(nul);

    // A chunk starts a line only if the previous chunk ended with a line feed; a continuation
    // keeps the last comment state.
    vboStartsLine = vboNextStartsLine;
    vboNextStartsLine = lineEnded;
    if (vboStartsLine) {
        vboInComment = !vtxCommentMarker.empty() && ftxTrim(chunk).rfind(vtxCommentMarker, 0) == 0;
    }
    return true;
}

bool tclLineReader::fboReadFailed() const {
    return pst_ptrFile != nullptr && fboLineSourceFailed(pst_ptrFile);
}
