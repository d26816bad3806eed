// A plain reading of the program's line-based files, written apart from the library's line
// reader, that the fuzz targets hold the loaders against: the file with every CRLF as LF, cut
// into the pieces that a line buffer of a given size gets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorv_fuzz {

inline std::string ftxCrlfAsLf(std::string_view bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        text.push_back(bytes[i]);
    }
    return text;
}

// The text without blanks, tabs and line feeds at either end.
inline std::string ftxTrim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// One read of a line buffer: at most maxChars characters of a line, ending at its line feed or
// where the buffer is full, then cut at its first NUL byte.
struct tstLinePiece {
    std::string vtxText;
    // The first piece of its line; the others continue a line longer than the buffer.
    bool vboStartsLine = true;
};

inline std::vector<tstLinePiece> fstLinePieces(std::string_view bytes, std::size_t maxChars) {
    const std::string text = ftxCrlfAsLf(bytes);
    std::vector<tstLinePiece> pieces;
    bool startsLine = true;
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
        const std::string piece = text.substr(pos, end - pos);
        pos = end;
        pieces.push_back({piece.substr(0, piece.find('\0')), startsLine});
        startsLine = lineEnded;
    }
    return pieces;
}

inline std::vector<tstLinePiece> fstLinePieces(const std::uint8_t* data, std::size_t size,
                                               std::size_t maxChars) {
    return fstLinePieces(std::string_view(reinterpret_cast<const char*>(data), size), maxChars);
}

}  // namespace zorv_fuzz
