// Text as the stand-in game reads it, shared by its parts.
#pragma once

#include <cctype>
#include <string>

// Lower-cased byte by byte, as the game compares its buy words and map names.
inline std::string ftxLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
