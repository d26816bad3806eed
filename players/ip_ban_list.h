// The IP ban list: address filters from the ban file, each a dotted address whose parts may
// be "*" or left out, asked about every connecting human before the game sees it.
#pragma once

#include <string>

#include "platform/engine_abi.h"

// One dotted part of a filter: the text as written, or "*" for any value.
struct tstIP_Sub {
    std::string vtxPart;
};

class tclIPBan {
public:
    static constexpr int cinParts = 4;

    tclIPBan();

    std::string vtxFilter;
    tstIP_Sub vstParts[cinParts];
    tclIPBan* vcl_ptrNext = nullptr;
};

class tclIPBanList {
public:
    int vinNumBans = 0;
    tclIPBan* vcl_ptrFirstBan = nullptr;

    tclIPBanList() = default;
    ~tclIPBanList();
    tclIPBanList(const tclIPBanList&) = delete;
    tclIPBanList& operator=(const tclIPBanList&) = delete;

    void fvoClearBanList();
    void fvoLoadAtStart();
    // (Re)loads the ban file; a null requester stands for the server console.
    void fvoLoadBanList(edict_t* requester);
    bool fboParseBanFilter(const std::string& line, tclIPBan* filter) const;
    // The address as the engine hands it to the connect call: dotted, a colon and the port.
    bool fboIsBannedAddress(const std::string& address) const;
};

extern tclIPBanList& vclIPBanList;
