// The benchmarks' server: the development form of the library, loaded from a fresh server
// folder by the simulated engine as the engine loads it, with 32 clients in the game (16
// humans, 16 fake clients) on two sides, each bot with a rifle and an enemy in view. It offers
// two routes to every hot path: through the tables the
// library left to the engine (hooked), and straight to the engine's and the stand-in game's
// own functions (direct).
#pragma once

#include <string>
#include <vector>

#include "devserver/sim_server.h"
#include "platform/engine_abi.h"

using tfnStartFrame = void (*)();
using tfnEntityClass = void (*)(entvars_t* vars);
using tfnClientCommand = void (*)(edict_t* entity);

// One way to reach the engine and the game.
struct tstRoute {
    const enginefuncs_t* pst_ptrEngine = nullptr;
    tfnStartFrame vfnStartFrame = nullptr;
    // The game's function that creates an AK-47 (hooked: the library's forwarder of the class).
    tfnEntityClass vfnWeaponEntity = nullptr;
    // The game's ClientCommand (hooked: through the library's command dispatch).
    tfnClientCommand vfnClientCommand = nullptr;
};

// A trace as the game makes one: from a player's eyes along a line; a bullet stops at the
// first player in its way, a line of sight passes through players.
struct tstShot {
    float vflStart[3];
    float vflEnd[3];
    int vinNoMonsters;
    edict_t* pst_ptrShooter;
};

// What a client's command line holds when the game reads its arguments.
inline constexpr const char* ctxBenchCommandLine = "say hello there";

inline constexpr int cinBenchHumans = 16;
inline constexpr int cinBenchBots = 16;
inline constexpr int cinBenchClients = cinBenchHumans + cinBenchBots;
// Two traces a player: one along the row of players, one across it.
inline constexpr int cinBenchShots = 2 * cinBenchClients;
// One trace in four is a bullet; the others are lines of sight.
inline constexpr int cinBulletEvery = 4;
// Bullets of humans 1 to 15 along the row: each hits the next human, in the chest.
inline constexpr int cinHumanHits = cinBenchHumans - 1;

// The library forms that the benchmarks load: the development form (with the benchmarks' own
// entry) and the release form, on real time.
enum tenBenchForm { cinFormDev, cinFormRelease };

using tfnSetHeadshotMode = void (*)(int mode);
using tfnSetBotDamageReduction = void (*)(float share);
using tfnSetBotSystem = void (*)(const char* keyword);
using tfnSetSwitch = void (*)(int on);

class tclBenchServer {
public:
    // Prepares a server folder, starts the library on its first map, brings the clients in
    // and leaves the engine quiet; false with the reason (and the transcript so far).
    bool fboStart(tenBenchForm form, std::string& error);
    // Shuts the library down and removes the server folder.
    void fvoStop();

    // One engine frame around the StartFrame of the route: what the engine does besides
    // (globals, console buffer, clock) is the same on both routes.
    void fvoRunFrame(tfnStartFrame startFrame);

    tstRoute vstHooked;
    tstRoute vstDirect;
    // Clients 1 to 16 are humans, 17 to 32 fake clients.
    edict_t* pst_ptrClients[cinBenchClients] = {};
    tstShot vstShots[cinBenchShots] = {};
    tstShot vstHumanHits[cinHumanHits] = {};
    // Bot 1's bullet back along the row: it hits human 16.
    tstShot vstBotHit = {};
    // The entity the weapon-creation hot path creates over and over.
    edict_t* pst_ptrItem = nullptr;
    // The benchmarks' entry of the development form; null in the release form.
    tfnSetHeadshotMode vfnSetHeadshotMode = nullptr;
    tfnSetBotDamageReduction vfnSetBotDamageReduction = nullptr;
    tfnSetBotSystem vfnSetBotSystem = nullptr;
    tfnSetSwitch vfnSetBotControl = nullptr;
    tfnSetSwitch vfnSetHostageFix = nullptr;
    // A registered message that nobody watches, and the watched Damage.
    int vinUnwatchedId = 0;
    int vinDamageId = 0;

private:
    bool fboFindRoutes(std::string& error);
    bool fboBringClientsIn(std::string& error);
    void fvoAimShots();
    void fvoTakeSides();

    tclSimServer vclServer;
    std::string vtxFolder;
    std::string vtxStartFolder;
};

extern tclBenchServer vclBenchServer;
