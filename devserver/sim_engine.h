// The simulated engine: the state behind the engine function table (globals and string
// table, edicts and clients, console, console variables, local information, user messages,
// precache lists, virtual time) and the operations that the start-up, the frames and the
// directives build on. There is one engine, vclSimEngine, since the table's functions take
// no context.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/ban_lists.h"
#include "devserver/console_variables.h"
#include "devserver/edict_table.h"
#include "devserver/info_buffer.h"
#include "devserver/server_console.h"
#include "devserver/string_arena.h"
#include "devserver/transcript.h"
#include "devserver/user_messages.h"
#include "devserver/virtual_clock.h"
#include "platform/engine_abi.h"

struct tstEngineSettings {
    // What GetGameDir answers.
    std::string vtxGameDir = "cstrike";
    // Where the game's files are, relative to the server folder.
    std::string vtxGameFolder = "cstrike";
    int vinMaxClients = 32;
    int vinFps = 100;
    bool vboRealTime = false;
    unsigned int vinSeed = 1;
    // The engine table's slots: 144 (classic engine) or 155 (newer engine); by default the
    // slots of the library built with this server.
    int vinEngineFuncSlots = cinEngineFuncSlots;
    // The authentication id that CreateFakeClient gives a fake client: "BOT" as the classic
    // engine does; other engines give another, such as "ID_BOT".
    std::string vtxFakeClientAuthId = "BOT";
    // Quiet: nothing is printed and messages are not recorded, so the hot paths (messages,
    // moves, traces) do no formatting. Verbose: every player move is printed too.
    bool vboQuiet = false;
    bool vboVerbose = false;
};

using tstInfoPairs = std::vector<std::pair<std::string, std::string>>;
// Finds an export of a game library by name; null when it has none.
using tfnFindExport = void* (*)(const char* name);

class tclSimEngine {
public:
    void fvoReset(const tstEngineSettings& settings);

    // A note of the development server itself.
    void fvoNote(std::string_view text);

    string_t finAllocString(std::string_view text);
    const char* ftxString(string_t offset) const { return vclStrings.ftxAt(offset); }
    int finIndexOf(const edict_t* edict) const { return vclEdicts.finIndexOf(edict); }

    // Time of the engine's globals from the virtual clock.
    void fvoUpdateGlobalsTime();

    // Maps: a level change waits for the end of the frame (or of the console line).
    bool fboIsMapValid(std::string_view map) const;
    void fvoRequestLevelChange(std::string_view map);
    bool fboLevelChangePending() const { return vboLevelChangePending; }
    std::string ftxTakePendingLevel();
    // The start of a map: name, time, precache lists; entities of the last map are freed.
    void fvoBeginMap(std::string_view map);
    void fvoEndMapLoad() { vboLoadingMap = false; }
    bool fboLoadingMap() const { return vboLoadingMap; }

    // Creates an entity the way the engine does: an edict with the class name, then the
    // game library's function of that name; null (and the edict freed) without one.
    edict_t* fptCreateNamedEntity(std::string_view className);
    // The world edict for a new map, handed to the game library's "worldspawn".
    edict_t* fptCreateWorld();
    // The game's Spawn for a created entity; an entity it refuses is freed.
    void fvoSpawnEntity(edict_t* edict);
    // Frees an entity after the game released its private data.
    void fvoFreeEntity(edict_t* edict);

    // Marks a free client slot in use with its name, user id, Steam id and information
    // keys, as the engine does before the game hears of the client; null when full.
    edict_t* fptPrepareClient(std::string_view name, std::string_view address,
                              std::string_view authId, const tstInfoPairs& info, bool fake);
    // Why the engine itself refuses a connecting client (a banned Steam id or address, or a
    // "password" key that is not a set sv_password); the empty text when it does not.
    std::string ftxConnectRefusal(const tstClient& client);
    // The client in use with the user id written in digits, or 0.
    int finClientByUserId(std::string_view id);
    // Frees a client slot and its edict, after a disconnect or a refused connection.
    void fvoReleaseClient(int index);
    // Drops a client in use: the game's ClientDisconnect through the table the engine holds,
    // then the slot is freed and "client N WHAT" noted.
    void fvoDropClient(int index, std::string_view what);

    float fflRandomFloat(float low, float high);
    // A bot library's move as it means it, before it calls RunPlayerMove through the table it
    // holds (where the library's hook may change it); printed in verbose runs.
    void fvoNoteIntendedMove(const edict_t* edict, const float* viewAngles, float forward,
                             float side, float up, unsigned short buttons, int impulse, int msec);
    // The server's maximum speed (sv_maxspeed), read without a look-up.
    float fflServerMaxSpeed() const;
    // The index of a precached name, recorded the first time; kind is "model" or "sound".
    int finPrecache(const char* kind, const char* name, std::vector<std::string>& list);

    tclTranscript vclTranscript;
    tclStringArena vclStrings;
    tclEdictTable vclEdicts;
    tclConsoleVariables vclVariables;
    tclServerConsole vclConsole;
    tclInfoBuffer vclLocalInfo;
    tclUserMessages vclMessages;
    tclVirtualClock vclClock;
    tclBanLists vclBans;
    tstEngineSettings vstSettings;

    globalvars_t vstGlobals{};
    // The table handed to the library, which writes its hooks into it. A classic engine's
    // table ends at slot 143: the newer slots stay null.
    tstNewerEngineFuncs vstEngineTable{};
    // The game's tables as the library filled them in.
    DLL_FUNCTIONS vstGameTable{};
    NEW_DLL_FUNCTIONS vstNewTable{};
    // The loaded library, where the engine finds entity-class functions by name; or, for a
    // library linked into the program, the function that finds them.
    void* vptGameDll = nullptr;
    tfnFindExport vfnLinkedExport = nullptr;
    void* fptGameExport(const char* name) const;

    // A scripted trace: the next trace that skips entity A ends on entity B (0: nothing) at
    // the fraction, whatever stands in its way.
    struct tstScriptedTrace {
        int vinSkip;
        int vinHit;
        float vflFraction;
    };
    std::vector<tstScriptedTrace> vstScriptedTraces;
    // Takes the first scripted trace for the skipped entity; false when none waits.
    bool fboTakeScriptedTrace(int skip, tstScriptedTrace& trace);

    std::vector<std::string> vtxPrecachedModels;
    std::vector<std::string> vtxPrecachedSounds;
    int vinNextUserId = 1;
    bool vboUnexpectedReported[cinNewerEngineFuncSlots] = {};

private:
    static void fvoRegisterEngineCommands(tclServerConsole& console);
    void fvoDefineEngineVariables();

    bool vboLevelChangePending = false;
    bool vboLoadingMap = false;
    const tstConsoleVariable* vptServerMaxSpeed = nullptr;
    std::string vtxPendingLevel;
    unsigned long long vinRandomState = 1;
};

extern tclSimEngine vclSimEngine;

// A move as the transcript shows it: angles, moves, buttons, impulse, msec (and the speed).
std::string ftxDescribeMove(const tstPlayerMove& move, bool withSpeed);

// The newer engine's function table as the engine fills it, before any library changed it;
// its first 144 slots are the classic engine's.
const tstNewerEngineFuncs& fstPristineEngineTable();
