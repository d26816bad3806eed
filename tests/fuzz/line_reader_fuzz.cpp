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
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/line_reader.h"

namespace {

namespace fs = std::filesystem;

constexpr char ctxFileName[] = "fuzz_lines.txt";
// The buffer sizes of the program's files, and small ones that split nearly every line.
constexpr std::size_t cinBufferSizes[] = {255, 80, 2, 3, 5, 17};
constexpr const char* ctxMarkers[] = {";", "//", ""};
fs::path vstWorkDir;

struct tstRead {
    std::string vtxText;
    bool vboStartsLine;
    bool vboInComment;
    bool operator==(const tstRead&) const = default;
};

void fvoRemoveWorkDir() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(vstWorkDir, ignored);
}

[[noreturn]] void fvoFail(const char* what) {
    std::fprintf(stderr, "line reader invariant broken: %s\n", what);
    std::abort();
}

std::string ftxTrim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

std::string ftxCrlfAsLf(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text.push_back(bytes[i]);
    }
    return text;
}

std::vector<tstRead> fstReadAll(const std::string& bytes, std::size_t bufferSize,
                                const char* marker) {
    {
        std::ofstream out(vstWorkDir / ctxFileName, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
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
    const std::size_t maxChars = bufferSize - 1;
    const std::string text = ftxCrlfAsLf(file);
    std::vector<tstRead> reads;
    bool startsLine = true;
    bool inComment = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        bool lineEnded = false;
        while (end < text.size() && end - pos < maxChars) {
            if (text[end++] == '\n') {
                lineEnded = true;
                break;
            }
        }
        std::string piece = text.substr(pos, end - pos);
        pos = end;
        piece = piece.substr(0, piece.find('\0'));
        if (startsLine) inComment = !marker.empty() && ftxTrim(piece).rfind(marker, 0) == 0;
        reads.push_back({piece, startsLine, inComment});
        startsLine = lineEnded;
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

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/zorv_line_reader_fuzz_XXXXXX";
    if (mkdtemp(pattern) == nullptr) fvoFail("no working folder");
    vstWorkDir = pattern;
    fs::current_path(vstWorkDir);
    std::atexit(&fvoRemoveWorkDir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
