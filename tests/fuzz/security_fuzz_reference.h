// Plain readings of the users file and the ban file, written apart from the library's code, that
// the fuzz targets hold the library's answers against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/line_pieces.h"

namespace zorv_fuzz {

// A user line as the format describes it: four quoted fields with only blanks and tabs
// outside them, access letters from "o12cg" (blanks and tabs ignored), not empty, and at least
// one of Steam id, name and password.
struct tstUserLine {
    bool vboValid = false;
    std::string vtxFields[4];
};

inline tstUserLine fstReadUserLine(const std::string& line) {
    tstUserLine result;
    std::size_t pos = 0;
    for (int field = 0; field < 4; ++field) {
        while (pos < line.size() && line[pos] != '"') {
            if (line[pos] != ' ' && line[pos] != '\t') return result;
            ++pos;
        }
        if (pos == line.size()) return result;
        const std::size_t close = line.find('"', pos + 1);
        if (close == std::string::npos) return result;
        result.vtxFields[field] = line.substr(pos + 1, close - pos - 1);
        pos = close + 1;
    }
    const std::string& access = result.vtxFields[3];
    if (access.empty() || access.find_first_not_of("o12cg \t") != std::string::npos) {
        return result;
    }
    result.vboValid = !result.vtxFields[0].empty() || !result.vtxFields[1].empty() ||
                      !result.vtxFields[2].empty();
    return result;
}

// The warning's view of a line: the whole line (quotesBefore marks in earlier reads of it) up
// to and including its fourth quotation mark, then "****"; with fewer marks "****" alone.
inline std::string ftxMaskedLine(const std::string& line, int quotesBefore) {
    std::size_t shown = 0;
    for (int seen = quotesBefore; seen < 4; ++seen) {
        const std::size_t quote = line.find('"', shown);
        if (quote == std::string::npos) return "****";
        shown = quote + 1;
    }
    return line.substr(0, shown) + "****";
}

// A filter part: "*", or digits alone with a value from 1 to 255, or exactly "0".
inline bool fboFilterPartValid(const std::string& part) {
    if (part == "*") return true;
    if (part.empty()) return false;
    long long value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return false;
        if (value < 100000) value = value * 10 + (c - '0');
    }
    if (value == 0) return part == "0";
    return value <= 255;
}

struct tstFilter {
    bool vboValid = false;
    std::string vtxText;
    std::string vtxParts[4] = {"*", "*", "*", "*"};
};

inline tstFilter fstReadFilter(const std::string& line) {
    tstFilter filter;
    filter.vtxText = line;
    if (line.empty()) return filter;
    std::vector<std::string> parts(1);
    for (char c : line) {
        if (c == '.') {
            parts.emplace_back();
        } else {
            parts.back().push_back(c);
        }
    }
    if (parts.size() > 4) return filter;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        if (!fboFilterPartValid(parts[i])) return filter;
        filter.vtxParts[i] = parts[i];
    }
    filter.vboValid = true;
    return filter;
}

// The report of the first filter that refuses the address, or "" when none does.
inline std::string ftxBanReport(const std::vector<tstFilter>& filters, const std::string& address) {
    const std::string text = address.substr(0, address.find(':'));
    std::string parts[4];
    std::size_t start = 0;
    for (int i = 0; i < 4 && start <= text.size(); ++i) {
        std::size_t dot = text.find('.', start);
        if (dot == std::string::npos) dot = text.size();
        parts[i] = text.substr(start, dot - start);
        start = dot + 1;
    }
    for (const tstFilter& filter : filters) {
        if (filter.vtxText == text) return "Match Found: " + text + "\n";
        bool agrees = true;
        for (int i = 0; i < 4; ++i)
            agrees = agrees && (filter.vtxParts[i] == "*" || filter.vtxParts[i] == parts[i]);
        if (agrees) {
            return "Banned IP filer " + filter.vtxText + " matches with connecting IP " + text +
                   "\n";
        }
    }
    return "";
}

// One read of a program file: what a 255-byte line buffer gets, trimmed of blanks, tabs and
// line feeds, and whether it is a comment (a ';' read, or the rest of a line that began as one)
// and how many quotation marks the earlier reads of its line held.
struct tstRead {
    std::string vtxText;
    bool vboComment = false;
    int vinQuotesBefore = 0;
};

inline std::vector<tstRead> fstReads(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t cinChars = 254;
    std::vector<tstRead> reads;
    bool commentLine = false;
    int quotes = 0;
    for (const tstLinePiece& piece : fstLinePieces(data, size, cinChars)) {
        const std::string text = ftxTrim(piece.vtxText);
        if (piece.vboStartsLine) {
            commentLine = !text.empty() && text[0] == ';';
            quotes = 0;
        }
        tstRead read;
        read.vtxText = text;
        read.vboComment = commentLine || (!text.empty() && text[0] == ';');
        read.vinQuotesBefore = quotes;
        for (char c : text) quotes += c == '"' ? 1 : 0;
        reads.push_back(read);
    }
    return reads;
}

}  // namespace zorv_fuzz
