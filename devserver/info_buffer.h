// An information buffer of the engine: the server's local information or a client's
// information keys. The engine hands out its text ("\key\value\key\value"); look-ups of the
// engine's own buffers answer from the pairs, so that a value may hold any character
// (a library path with backslashes, for one).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class tclInfoBuffer {
public:
    static constexpr int cinTextSize = 1024;

    tclInfoBuffer();

    void fvoClear();
    // An empty value removes the key.
    void fvoSet(std::string_view key, std::string_view value);
    // The value of the key; empty when absent.
    std::string_view ftxValue(std::string_view key) const;

    char* fptText() { return vtxText; }
    bool fboOwns(const char* text) const { return text == vtxText; }
    const std::vector<std::pair<std::string, std::string>>& fvstPairs() const { return vstPairs; }

private:
    void fvoRender();

    std::vector<std::pair<std::string, std::string>> vstPairs;
    char vtxText[cinTextSize];
};

// The value of a key in an information text that the engine did not hand out.
std::string ftxParseInfoValue(const char* text, std::string_view key);
