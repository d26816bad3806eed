// The engine's string table: every string_t is a byte offset from the globals' pStringBase,
// which points at this arena. Offset 0 is the empty text.
#pragma once

#include <memory>
#include <string_view>

#include "platform/engine_abi.h"

class tclStringArena {
public:
    static constexpr int cinArenaSize = 1 << 20;

    tclStringArena();

    // Forgets every text but the empty one at offset 0.
    void fvoClear();

    // Copies the text into the arena; 0 (the empty text) when it does not fit.
    string_t finAlloc(std::string_view text);

    const char* ftxBase() const { return vtxArena.get(); }
    // The text at an offset; the empty text for an offset outside the arena.
    const char* ftxAt(string_t offset) const;

private:
    std::unique_ptr<char[]> vtxArena;
    int vinUsed = 1;
};
