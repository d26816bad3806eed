// The engine's edicts: index 0 the world, 1..maxClients the clients, then the entities;
// with each client slot its engine-side record (user id, Steam id, information keys).
#pragma once

#include <string>
#include <vector>

#include "devserver/info_buffer.h"
#include "platform/engine_abi.h"

// A move of RunPlayerMove: as a bot library meant it, or as the engine received it.
struct tstPlayerMove {
    float vflViewAngles[3] = {0.0f, 0.0f, 0.0f};
    float vflForward = 0.0f;
    float vflSide = 0.0f;
    float vflUp = 0.0f;
    unsigned short vinButtons = 0;
    int vinImpulse = 0;
    int vinMsec = 0;
    // The speed the engine moved the player at: the wished one, held to the server's and the
    // player's maximum speeds (received moves only).
    float vflSpeed = 0.0f;

    // Takes the arguments of a RunPlayerMove call; the speed is left as it was.
    void fvoTake(const float* viewAngles, float forward, float side, float up,
                 unsigned short buttons, int impulse, int msec) {
        for (int i = 0; i < 3; ++i) vflViewAngles[i] = viewAngles != nullptr ? viewAngles[i] : 0.0f;
        vflForward = forward;
        vflSide = side;
        vflUp = up;
        vinButtons = buttons;
        vinImpulse = impulse;
        vinMsec = msec;
    }
};

struct tstClient {
    bool vboInUse = false;
    bool vboFake = false;
    // Put in the server: the game heard ClientPutInServer of this connection.
    bool vboInGame = false;
    int vinUserId = 0;
    std::string vtxName;
    std::string vtxAddress;
    std::string vtxAuthId;
    tclInfoBuffer vclInfo;
    int vinPing = 0;
    int vinPacketLoss = 0;
    long long vinMoves = 0;
    tstPlayerMove vstLastMove;
    // The last move a bot library meant before the library's hooks could change it.
    long long vinIntendedMoves = 0;
    tstPlayerMove vstIntendedMove;
};

class tclEdictTable {
public:
    static constexpr int cinMaxEntities = 900;

    tclEdictTable() = default;
    tclEdictTable(const tclEdictTable&) = delete;
    tclEdictTable& operator=(const tclEdictTable&) = delete;
    ~tclEdictTable() { fvoReleasePrivateData(); }

    // Fresh edicts, all free but the world; every client slot empty.
    void fvoReset(int maxClients);
    // Frees the game's private data of every edict (the game is going away).
    void fvoReleasePrivateData();

    int finMaxClients() const { return vinMaxClients; }
    int finMaxEntities() const { return cinMaxEntities; }
    // One past the highest edict ever used: the count that ServerActivate receives.
    int finHighWater() const { return vinHighWater; }

    edict_t* fptBase() { return vstEdicts.data(); }
    // Any edict by index, used or free; null outside the table.
    edict_t* fptEdict(int index);
    // -1 for a pointer that is not one of the edicts.
    int finIndexOf(const edict_t* edict) const;
    bool fboIsClientIndex(int index) const { return index >= 1 && index <= vinMaxClients; }

    // The first free entity edict past the clients, cleared and in use; null when full.
    edict_t* fptAllocEntity();
    // Marks a client edict in use with cleared variables.
    void fvoUseClientEdict(int index);
    // Frees the edict and its private data (already released by the caller's game).
    void fvoFree(edict_t* edict);
    // A new map counts its edicts afresh from the clients on.
    void fvoRecountHighWater();

    tstClient* fptClient(int index);
    tstClient* fptClientOf(const edict_t* edict);
    // The lowest client index whose slot is not in use; 0 when every slot is taken.
    int finFreeClientIndex() const;

private:
    void fvoClearEdict(edict_t& edict);

    int vinMaxClients = 32;
    int vinHighWater = 1;
    std::vector<edict_t> vstEdicts;
    std::vector<tstClient> vstClients;
};
