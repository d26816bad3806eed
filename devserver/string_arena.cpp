/*
 * A single fixed block of 1 << 20 bytes in which texts are appended one after another and named by
 * their byte offset. Byte 0 always holds the empty text, so offset 0 and any out-of-range offset
 * read as "".
 */
#include "devserver/string_arena.h"

#include <cstring>

tclStringArena::tclStringArena() : vtxArena(new char[cinArenaSize]) {
    fvoClear();
}

void tclStringArena::fvoClear() {
    vtxArena[0] = '\0';
    // Starts at 1 to keep offset 0 for the empty text.
    vinUsed = 1;
}

string_t tclStringArena::finAlloc(std::string_view text) {
    if (text.empty()) return 0;
    const int size = static_cast<int>(text.size()) + 1;
    // The first test keeps the int conversion of the size in range. Adding "abc" at used 1 returns
    // offset 1 and moves used to 5.
    if (text.size() >= static_cast<std::size_t>(cinArenaSize) || vinUsed + size > cinArenaSize) {
        return 0;
    }
    const string_t offset = vinUsed;
    char* const place = vtxArena.get() + offset;
    std::memcpy(place, text.data(), text.size());
    place[text.size()] = '\0';
    vinUsed += size;
    return offset;
}

const char* tclStringArena::ftxAt(string_t offset) const {
    if (offset < 0 || offset >= vinUsed) return vtxArena.get();
    return vtxArena.get() + offset;
}
