// The server around the simulated engine: loads the game library named by the server
// folder and drives it as the engine does (hand-over, map loads, frames, entity creation,
// unload), and reports what the library did to the tables.
#pragma once

#include <string>
#include <string_view>

#include "devserver/host_library.h"
#include "devserver/sim_engine.h"

struct tstServerOptions {
    // The library to load, relative to the server folder.
    std::string vtxLibraryPath;
    int vinApiVersion = cinGameApiVersion;
    std::string vtxMap = "de_dust";
    // Set in the server's local information before the library loads.
    tstInfoPairs vstLocalInfo;
    // A library without the development exports reads real time; frames then keep pace
    // with it. In-process tests of the engine alone turn this off.
    bool vboRealTimeWithoutClock = true;
    // A library linked into the program itself: its exports are found by this function
    // instead of loading vtxLibraryPath (in-process tests of the library's own code).
    tfnFindExport vfnLinkedExport = nullptr;
};

// A client that connects: its name, address ("ip:port"), Steam id (empty: one made from
// its user id) and information keys.
struct tstClientSpec {
    std::string vtxName;
    std::string vtxAddress = "127.0.0.1:27005";
    std::string vtxAuthId;
    tstInfoPairs vstInfo;
};

class tclSimServer {
public:
    // Loads the library and runs the start-up through the first map's ServerActivate.
    // Answers 0, or the exit status of a failed start-up. The engine must be reset first.
    int finStart(const tstServerOptions& options);

    void fvoRunFrames(long long count);
    // Runs the frames of the given seconds, so that both clocks advance by them.
    void fvoAdvance(double seconds);
    // A new entity, created and spawned as the engine creates map entities.
    void fvoSpawn(const std::string& className);
    // The same with the map's key values ("origin" "100 0 0", "rendermode" "2"), handed to the
    // game's KeyValue before its Spawn; the entity's index, or 0 when the game made nothing.
    int finSpawn(const std::string& className, const tstInfoPairs& keys);
    // Carries out a level change that the game or the console asked for.
    void fvoChangeLevelIfPending();

    // Clients, as the engine drives the game's client functions. A connect answers the
    // client's index, or 0 when the server is full or the game refused it (the reason is
    // printed); the others answer false when there is no such client.
    int finConnect(const tstClientSpec& client);
    // A fake client from CreateFakeClient, connected and put in the server as a bot
    // library does; its index or 0.
    int finAddBot(const std::string& name);
    bool fboPutInServer(int index);
    bool fboDisconnect(int index);
    bool fboKill(int index);
    // A line typed in the client's console.
    bool fboClientCommand(int index, std::string_view line);
    // The client sends a changed information key ("name", "model"): the engine stores it and
    // tells the game through ClientUserInfoChanged with the client's own information buffer.
    bool fboSetClientInfo(int index, std::string_view key, std::string_view value);
    // A bot library's move of the client, with its entity's own view angles: noted as meant,
    // then made through the engine table as the library left it.
    bool fboBotMove(int index, float forward, float side, float up, unsigned short buttons);
    // Moves a client, or an entity in use, to the origin, looking along the view angles.
    bool fboPlace(int index, const float* origin, const float* viewAngles);
    // One line per client in use, with its moves counted.
    void fvoReportClients();

    // Hands an action line ("damage 1", "roundstart") to the game library, which sends what
    // a real game would through the engine table it received.
    void fvoGameAction(std::string_view line);

    // "engine hooks: ..." and "game hooks: ...; other game slots: ..." on the transcript.
    void fvoReportTables();
    // Each loaded stand-in game library reports its call counts.
    void fvoReportGameStats();

    // Deactivates the server and unloads the library, so that its unload work runs.
    void fvoShutdown();

    bool fboLibraryLoaded() const { return vptLibrary != nullptr || vboLinked; }

private:
    void fvoLoadMap(const std::string& map);
    // After a level change every human still connected comes back: the game's ClientConnect
    // (a refusal drops him) and ClientPutInServer again, as at his first connect.
    void fvoReconnectHumans();
    void fvoRunFrame();
    void fvoRunThinks();
    // The engine frees every entity marked to be killed once a frame.
    void fvoFreeKilledEntities();
    void fvoSetDevelopmentExports(bool realTimeWithoutClock);
    // The game's ClientConnect with a reject-reason buffer; a refused client is released.
    bool fboAdmit(int index);
    // Notes why a connecting client was turned away and frees its slot.
    void fvoRefuse(int index, std::string_view reason);
    // The edict of a client in use; null (and a note) otherwise.
    edict_t* fptClientEdict(int index);

    tptHostLibrary vptLibrary = nullptr;
    bool vboLinked = false;
    std::string vtxLibraryFile;
    bool vboMapRunning = false;
};
