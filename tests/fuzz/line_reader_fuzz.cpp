// Feeds arbitrary bytes to the shared line reader, with a buffer size and comment marker taken
// from the first byte, and checks every read against the file: no read is longer than the
// buffer allows, a line feed only ever ends a read, a read that stops short of the buffer ends
// a line or the file, CRLF reads exactly as LF (same reads, same boundaries), the reads of a
// file without NUL bytes put together give the file with its CRLFs as LFs, and a read is a
// comment exactly when its line's first read begins, after trimming, with the marker.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/line_reader.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/line_pieces.h"

namespace {

using zorv_fuzz::ftxCrlfAsLf;
using zorv_fuzz::ftxTrim;

constexpr char ctxFileName[] = "fuzz_lines.txt";
// The buffer sizes of the program's files, and small ones that split nearly every line.
constexpr std::size_t cinBufferSizes[] = {255, 80, 2, 3, 5, 17};
constexpr const char* ctxMarkers[] = {";", "//", ""};
zorv_fuzz::tclWorkFolder vclFolder;

struct tstRead {
    std::string vtxText;
    bool vboStartsLine;
    bool vboInComment;
    bool operator==(const tstRead&) const = default;
};

[[noreturn]] void fvoFail(const char* what) {
    std::fprintf(stderr, "line reader invariant broken: %s\n", what);
    std::abort();
}

std::vector<tstRead> fstReadAll(const std::string& bytes, std::size_t bufferSize,
                                const char* marker) {
    vclFolder.fvoWrite(ctxFileName, bytes);
    tclLineReader reader(ctxFileName, bufferSize, marker);
    if (!reader.fboIsOpen()) fvoFail("file not opened");
    std::vector<tstRead> reads;
    std::string chunk;
    while (reader.fboReadChunk(chunk)) {
        reads.push_back({chunk, reader.fboStartsLine(), reader.fboInComment()});
        if (reads.size() > bytes.size()) fvoFail("more reads than bytes");
    }
    if (reader.fboReadFailed()) fvoFail("read error on a plain file");
    return reads;
}

// The reads the file must give: the text with CRLF as LF cut into pieces that end at a line
// feed or at the buffer's limit, each piece then ending at its first NUL byte.
std::vector<tstRead> fstExpectedReads(const std::string& file, std::size_t bufferSize,
                                      const std::string& marker) {
    std::vector<tstRead> reads;
    bool inComment = false;
    for (const zorv_fuzz::tstLinePiece& piece : zorv_fuzz::fstLinePieces(file, bufferSize - 1)) {
        if (piece.vboStartsLine) {
            inComment = !marker.empty() && ftxTrim(piece.vtxText).rfind(marker, 0) == 0;
        }
        reads.push_back({piece.vtxText, piece.vboStartsLine, inComment});
    }
    return reads;
}

void fvoCheckReads(const std::vector<tstRead>& reads, const std::string& file,
                   std::size_t bufferSize, const std::string& marker) {
    std::string joined;
    for (const tstRead& read : reads) {
        const std::string& text = read.vtxText;
        if (text.size() > bufferSize - 1) fvoFail("read longer than the buffer");
        if (text.find('\0') != std::string::npos) fvoFail("NUL inside a read");
        const std::size_t feed = text.find('\n');
        if (feed != std::string::npos && feed + 1 != text.size()) fvoFail("feed inside a read");
        joined += text;
    }
    if (file.find('\0') == std::string::npos && joined != ftxCrlfAsLf(file)) {
        fvoFail("reads do not give the file");
    }
    if (reads != fstExpectedReads(file, bufferSize, marker)) fvoFail("reads differ from the file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    vclFolder.fvoCreate("zorv_line_reader_fuzz", "");
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    if (size == 0) return 0;
    const std::size_t bufferSize =
        cinBufferSizes[data[0] % (sizeof cinBufferSizes / sizeof cinBufferSizes[0])];
    const char* marker = ctxMarkers[(data[0] / 8) % (sizeof ctxMarkers / sizeof ctxMarkers[0])];
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::vector<tstRead> reads = fstReadAll(file, bufferSize, marker);
    fvoCheckReads(reads, file, bufferSize, marker);

    // The same file with LF line ends reads exactly alike (a CR before a CRLF stays a CR, so
    // such a file has no plain LF twin).
    const std::string lf = ftxCrlfAsLf(file);
    if (lf != file && ftxCrlfAsLf(lf) == lf && fstReadAll(lf, bufferSize, marker) != reads) {
        fvoFail("CRLF reads differ");
    }
    return 0;
}
