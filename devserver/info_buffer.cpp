/*
 * Keeps the pairs in insertion order as the authority and, after every change, rewrites a
 * fixed-size text copy of the form \key\value; look-ups read the pairs, never the text, while
 * ftxParseInfoValue scans a foreign text directly.
 */
#include "devserver/info_buffer.h"

#include <algorithm>

tclInfoBuffer::tclInfoBuffer() {
    vtxText[0] = '\0';
}

void tclInfoBuffer::fvoClear() {
    vstPairs.clear();
    fvoRender();
}

void tclInfoBuffer::fvoSet(std::string_view key, std::string_view value) {
    auto found = std::find_if(vstPairs.begin(), vstPairs.end(),
                              [&](const auto& pair) { return pair.first == key; });
    // Replacing an existing value keeps the key in its place; new keys go at the end.
    if (value.empty()) {
        if (found != vstPairs.end()) vstPairs.erase(found);
    } else if (found != vstPairs.end()) {
        found->second.assign(value);
    } else {
        vstPairs.emplace_back(std::string(key), std::string(value));
    }
    fvoRender();
}

std::string_view tclInfoBuffer::ftxValue(std::string_view key) const {
    for (const auto& pair : vstPairs) {
        if (pair.first == key) return pair.second;
    }
    return {};
}

void tclInfoBuffer::fvoRender() {
    std::string text;
    for (const auto& pair : vstPairs) {
        text += '\\';
        text += pair.first;
        text += '\\';
        text += pair.second;
    }
    // Text beyond 1023 characters is cut to leave room for the terminator, so a 1500-character
    // rendering keeps its first 1023.
    const std::size_t size = std::min(text.size(), static_cast<std::size_t>(cinTextSize - 1));
    text.copy(vtxText, size);
    vtxText[size] = '\0';
}

std::string ftxParseInfoValue(const char* text, std::string_view key) {
    if (text == nullptr) return {};
    std::string_view rest(text);
    while (!rest.empty() && rest.front() == '\\') {
        rest.remove_prefix(1);
        const std::size_t keyEnd = rest.find('\\');
        if (keyEnd == std::string_view::npos) return {};
        const std::string_view foundKey = rest.substr(0, keyEnd);
        rest.remove_prefix(keyEnd + 1);
        const std::size_t valueEnd = rest.find('\\');
        // A value runs to the next backslash or to the end, so in \a\1\b\2 the key b yields 2.
        const std::string_view value = rest.substr(0, valueEnd);
        if (foundKey == key) return std::string(value);
        if (valueEnd == std::string_view::npos) return {};
        rest.remove_prefix(valueEnd);
    }
    return {};
}
