// The hot paths of the hooks: each is one iteration of what the game and the engine do many
// times a frame, written once against a route, so that the hooked and the direct way run the
// same code. Listed once, with the hook calls an iteration makes and the target it is held to.
#pragma once

#include <span>
#include <string_view>

#include "bench/bench_server.h"

enum tenTarget {
    tg_None,         // part of the frame, without a target of its own
    tg_PassThrough,  // added time per hook call
    tg_Ratio,        // hooked time against direct time
    tg_Frame,        // added time per frame
};

inline constexpr double cflPassThroughNs = 2.0;
inline constexpr double cflWatchedRatio = 1.8;
inline constexpr double cflFrameBudgetNs = 2000.0;

using tfnHotPath = void (*)(const tstRoute& route, unsigned int iteration);
// Switches a setting of the library around the runs of a hot path; false when the loaded
// form cannot, and the hot path is left out.
using tfnHotPathSetting = bool (*)(bool on);

struct tstHotPath {
    const char* vtxName;
    const char* vtxWhat;
    // Calls of hooked slots in one iteration.
    int vinCalls;
    tenTarget venTarget;
    tfnHotPath vfnRun;
    tfnHotPathSetting vfnSetting = nullptr;
};

// Whether the loaded form can run the hot path (its setting, if any, is available).
bool fboCanRun(const tstHotPath& path);
// The hot path's setting switched on before its runs and off after them.
void fvoPrepare(const tstHotPath& path);
void fvoFinish(const tstHotPath& path);

std::span<const tstHotPath> fstHotPaths();
// Null when no hot path has the name.
const tstHotPath* fptFindHotPath(std::string_view name);
