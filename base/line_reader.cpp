#include "base/line_reader.h"

#include "base/text_helpers.h"
#include "platform/paths.h"

namespace {

struct tstReadFault {
    std::string vtxPath;
    long vinBytes = -1;
    bool vboArmed = false;
};

tstReadFault& fstReadFault() {
    static tstReadFault fault;
    return fault;
}

}  // namespace

void fvoInjectReadFault(const std::string& path, long bytesBeforeFailure) {
    fstReadFault() = {path, bytesBeforeFailure, true};
}

void fvoClearReadFault() {
    fstReadFault() = {};
}

tclLineReader::tclLineReader(const std::string& path, std::size_t bufferSize,
                             const char* commentMarker)
    : vinMaxChars(bufferSize > 1 ? bufferSize - 1 : 1),
      vtxCommentMarker(commentMarker != nullptr ? commentMarker : "") {
    tstReadFault& fault = fstReadFault();
    if (fault.vboArmed && fault.vtxPath == path) {
        fault.vboArmed = false;
        if (fault.vinBytes < 0) return;
        vinFailAfter = fault.vinBytes;
    }
    pst_ptrFile = fptOpenFile(path, "r");
}

tclLineReader::~tclLineReader() {
    if (pst_ptrFile != nullptr) std::fclose(pst_ptrFile);
}

bool tclLineReader::fboReadChunk(std::string& chunk) {
    chunk.clear();
    if (pst_ptrFile == nullptr) return false;
    bool lineEnded = false;
    bool readAny = false;
    while (chunk.size() < vinMaxChars) {
        int c = finNextChar();
        if (c == EOF) break;
        if (c == '\r') {
            const int next = finNextChar();
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                std::ungetc(next, pst_ptrFile);
                --vinBytesRead;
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

    vboStartsLine = vboNextStartsLine;
    vboNextStartsLine = lineEnded;
    if (vboStartsLine) {
        vboInComment = !vtxCommentMarker.empty() && ftxTrim(chunk).rfind(vtxCommentMarker, 0) == 0;
    }
    return true;
}

int tclLineReader::finNextChar() {
    if (vinFailAfter >= 0 && vinBytesRead >= vinFailAfter) {
        vboFaultHit = true;
        return EOF;
    }
    const int c = std::getc(pst_ptrFile);
    if (c != EOF) ++vinBytesRead;
    return c;
}

bool tclLineReader::fboReadFailed() const {
    return vboFaultHit || (pst_ptrFile != nullptr && std::ferror(pst_ptrFile) != 0);
}
