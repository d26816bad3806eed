/*
 * Reads a file in chunks of at most the buffer size less one character (79 for a buffer of 80, and
 * 1 for a buffer of 0 or 1). Each chunk ends at its line break or where the limit cuts the line.
 * The reader also tracks whether a chunk begins a line and whether that line is a comment.
 */
#include "services/line_reader.h"

#include "platform/paths.h"
#include "services/text_helpers.h"

tclLineReader::tclLineReader(const std::string& path, std::size_t bufferSize,
                             const char* commentMarker)
    : pst_ptrFile(fptOpenFile(path, "r")),
      vinMaxChars(bufferSize > 1 ? bufferSize - 1 : 1),
      vtxCommentMarker(commentMarker != nullptr ? commentMarker : "") {}

tclLineReader::~tclLineReader() {
    if (pst_ptrFile != nullptr) std::fclose(pst_ptrFile);
}

bool tclLineReader::fboReadChunk(std::string& chunk) {
    chunk.clear();
    if (pst_ptrFile == nullptr) return false;
    bool lineEnded = false;
    bool readAny = false;
    while (chunk.size() < vinMaxChars) {
        int c = std::getc(pst_ptrFile);
        if (c == EOF) break;
        // A CR LF pair becomes one '\n'. A lone CR stays in the chunk as a character, and the byte
        // after it is pushed back for the next read.
        if (c == '\r') {
            const int next = std::getc(pst_ptrFile);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                std::ungetc(next, pst_ptrFile);
            }
        }
        readAny = true;
        chunk.push_back(static_cast<char>(c));
        if (c == '\n') {
            lineEnded = true;
            break;
        }
    }
    if (!readAny) return false;
    // Anything from an embedded NUL onward is cut off the chunk.
    const std::string::size_type nul = chunk.find('\0');
    if (nul != std::string::npos) chunk.resize(nul);

    // A chunk starts a line only when the chunk before it ended one. The comment flag is set only
    // at a line start, so it carries over to the rest of a cut line.
    vboStartsLine = vboNextStartsLine;
    vboNextStartsLine = lineEnded;
    if (vboStartsLine) {
        vboInComment = !vtxCommentMarker.empty() && ftxTrim(chunk).rfind(vtxCommentMarker, 0) == 0;
    }
    return true;
}

bool tclLineReader::fboReadFailed() const {
    return pst_ptrFile != nullptr && std::ferror(pst_ptrFile) != 0;
}
