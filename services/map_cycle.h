// The map rotation, read once at start-up from the game's map cycle file, the program's own
// position in it, and every question about map time. The program never changes a map itself:
// the change-level hook advances the position by one node per time-limit map change, whatever
// map the game actually loads.
#pragma once

#include <string>

#include "platform/engine_abi.h"

// One map of the cycle. The nodes form a closed ring: the last one's next is the first.
struct tstMapCycle {
    std::string vtxMapName;
    // 1-based position in file order, duplicates included.
    int vinMapNumber;
    tstMapCycle* pst_ptrNext;
};

class tclMap {
public:
    tclMap() = default;
    tclMap(const tclMap&) = delete;
    tclMap& operator=(const tclMap&) = delete;
    ~tclMap() { fvoFreeMaps(false); }

    tstMapCycle* pst_ptrCurrentMap = nullptr;
    tstMapCycle* pst_ptrFirstMap = nullptr;

    // Reads the map cycle file, reporting to the server console and the general log. A file
    // that cannot be read leaves the cycle as it was.
    void fvoLoadMapCycle();
    // Writes the shutdown line and frees every node.
    void fvoRemoveAllMaps();

    // "cstrike\" and the value of "mapcyclefile".
    std::string ftxGetMapCycleFile() const;

    // Minutes of "mp_timelimit".
    float fflGetTimeLimit() const;
    float fflGetTimeLimitSeconds() const;
    // Seconds since the map started; never below 0.
    float fflGetElapsed() const;
    // Seconds left on the map, or -1 without a time limit.
    float fflGetTimeLeft() const;
    // "hh:mm:ss", or "99:99:99" without a time limit.
    std::string ftxGetTimeLeft() const;
    // Restarts the map's clock at 1 s and sets the limit, at most 600 minutes.
    void fvoSetTimeLimit(float minutes);

    // The map the engine runs, not one taken from the cycle.
    std::string ftxGetCurrentMap() const;
    tstMapCycle* fptGetNextNode() const;
    std::string ftxGetNextMap() const;
    void fvoAdvanceMap();
    bool fboIsInMapCycle(std::string name) const;
    std::string ftxGetMapByNumber(int number) const;
    // Lists the cycle to the caller; null is the server console.
    void fvoShowMapCycle(edict_t* caller) const;

    // The map-end warnings at 300, 60 and 13 seconds left; the frame loop calls it every 100
    // frames.
    void fvoCheckMapEndWarnings() const;

private:
    // Links a new node after last; false when no memory is left.
    bool fboAppendMap(const std::string& name, int number, tstMapCycle*& last);
    // Frees every node, writing each name to the general log when asked; no position after.
    void fvoFreeMaps(bool logEach);
};

extern tclMap& vclMap;
