// The development server's simulated engine under the library's own classes. Installing it
// resets the whole program and the engine, and hands the library the engine's function table
// and globals as a hand-over does, without a game library: 33 client slots with maxClients 8
// in the globals (a test may raise it) and the map de_dust. What the library sends the engine
// is recorded on the way; each call still reaches the simulated engine, whose transcript is
// kept too. A test decides two things the engine would leave to chance or to the disk: the
// fraction that RandomFloat answers, and which map names are invalid.
#pragma once

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devserver/sim_engine.h"
#include "engine/engine_globals.h"
#include "engine/engine_tables.h"
#include "hooks/library_entry.h"
#include "program/program.h"

class tclSimTestEngine {
public:
    static constexpr int cinEdicts = 33;

    // One message as the engine received it: bytes as 'b', shorts as 's', and the string.
    struct tstMessage {
        int vinDest = -1;
        int vinType = -1;
        bool vboHasOrigin = false;
        edict_t* pst_ptrEntity = nullptr;
        std::vector<std::pair<char, int>> vstValues;
        std::vector<std::string> vstStrings;
        std::vector<float> vflCoords;
    };
    struct tstSound {
        int vinIndex;
        int vinChannel;
        std::string vtxSample;
    };
    struct tstClientPrint {
        int vinIndex;
        int vinPrintType;
        std::string vtxText;
    };
    // What reached CVarRegister: the name, the flags and the default text.
    struct tstRegistered {
        std::string vtxName;
        int vinFlags;
        std::string vtxDefault;
    };
    // The game's entity object in a player's private data: a virtual-table word, then the
    // entity variables.
    struct tstGameObject {
        void* pvTable;
        entvars_t* pst_ptrVars;
    };

    // The engine's edicts, by index.
    struct tstEdicts {
        edict_t& operator[](int index) const { return *vclSimEngine.vclEdicts.fptEdict(index); }
    };
    // The game's object of each player added with fptAddPlayer.
    struct tstGameObjects {
        tstGameObject& operator[](int index) const {
            return *static_cast<tstGameObject*>(tstEdicts{}[index].pvPrivateData);
        }
    };
    // The engine's user id of each client slot.
    struct tstUserIds {
        int& operator[](int index) const {
            return vclSimEngine.vclEdicts.fptClient(index)->vinUserId;
        }
    };

    tstEdicts vstEdicts;
    tstGameObjects vstObjects;
    tstUserIds vinUserIds;
    globalvars_t& vstGlobals = vclSimEngine.vstGlobals;

    std::vector<std::string> vstServerPrints;
    std::vector<tstClientPrint> vstClientPrints;
    std::vector<tstMessage> vstMessages;
    std::vector<std::string> vstAskedMaps;
    // The pointers the engine was handed to precache: the library must keep them.
    std::vector<const char*> vstPrecachedSounds;
    std::vector<std::string> vstPrecachedModels;
    std::vector<tstSound> vstSounds;
    std::vector<std::string> vstServerCommands;
    std::vector<std::pair<std::string, std::string>> vstCvarSets;
    std::vector<tstRegistered> vstRegistered;
    // Client indexes handed to the game's ClientKill, which kills the player as a suicide.
    std::vector<int> vinKills;
    // Every line of the engine's transcript.
    std::vector<std::string> vtxTranscript;
    // RandomFloat answers low + (high - low) * this fraction.
    float vflRandomFraction = 0.5f;
    // IsMapValid answers false for these names and true for every other.
    std::set<std::string> vstInvalidMaps;

    void fvoInstall() {
        fvoResetProgram();
        tstEngineSettings settings;
        // One client slot more than the library keeps: a client it has no slot for.
        settings.vinMaxClients = cinEdicts;
        vclSimEngine.fvoReset(settings);
        vclSimEngine.vclTranscript.fvoSetSink(&fvoTranscriptLine);
        vstGlobals.maxClients = 8;
        vstGlobals.mapname = finAddString("de_dust");
        vcl_ptrCurrent = this;

        vstEngineFuncs = fstPristineEngineTable();
        vstEngineFuncs.pfnServerPrint = &fvoServerPrint;
        vstEngineFuncs.pfnClientPrintf = &fvoClientPrintf;
        vstEngineFuncs.pfnCVarSetString = &fvoCvarSetString;
        vstEngineFuncs.pfnCVarRegister = &fvoCvarRegister;
        vstEngineFuncs.pfnIsMapValid = &finIsMapValid;
        vstEngineFuncs.pfnMessageBegin = &fvoMessageBegin;
        vstEngineFuncs.pfnWriteByte = &fvoWriteByte;
        vstEngineFuncs.pfnWriteShort = &fvoWriteShort;
        vstEngineFuncs.pfnWriteString = &fvoWriteString;
        vstEngineFuncs.pfnWriteCoord = &fvoWriteCoord;
        vstEngineFuncs.pfnEmitSound = &fvoEmitSound;
        vstEngineFuncs.pfnServerCommand = &fvoServerCommand;
        vstEngineFuncs.pfnRandomFloat = &fflRandomFloat;
        vstEngineFuncs.pfnPrecacheSound = &finPrecacheSound;
        vstEngineFuncs.pfnPrecacheModel = &finPrecacheModel;
        vstHookedEngineFuncs = vstEngineFuncs;
        vclEngineGlobals.fvoSetGlobals(&vstGlobals);
        vstGameFuncs.pfnClientKill = &fvoClientKill;
    }

    // Leaves nothing of the test behind: the program is reset and the engine forgets this
    // record.
    void fvoRestore() {
        vclSimEngine.vclTranscript.fvoSetSink(nullptr);
        vclSimEngine.vclTranscript.fvoSetMuted(true);
        fvoResetProgram();
        vclSimEngine.vclEdicts.fvoReleasePrivateData();
        vcl_ptrCurrent = nullptr;
    }

    int finAddString(const std::string& text) { return vclSimEngine.finAllocString(text); }

    // A connected player in a client slot, alive with 100 health, with the game's object.
    edict_t* fptAddPlayer(int index, int userId, const std::string& name, const std::string& model,
                          const std::string& authId, int flags = 0) {
        tclEdictTable& edicts = vclSimEngine.vclEdicts;
        edicts.fvoUseClientEdict(index);
        edict_t& entity = *edicts.fptEdict(index);
        tstClient& client = *edicts.fptClient(index);
        client = tstClient{};
        client.vboInUse = true;
        client.vinUserId = userId;
        client.vtxName = name;
        client.vtxAddress = "127.0.0.1:27005";
        client.vtxAuthId = authId;
        client.vclInfo.fvoSet("name", name);
        client.vclInfo.fvoSet("model", model);
        // The engine frees private data with free().
        auto* object = static_cast<tstGameObject*>(std::calloc(1, sizeof(tstGameObject)));
        object->pst_ptrVars = &entity.v;
        entity.pvPrivateData = object;
        entity.v.classname = finAddString("player");
        entity.v.netname = finAddString(name);
        entity.v.flags = flags;
        entity.v.health = 100.0f;
        entity.v.deadflag = 0;
        return &entity;
    }

    // The player's game object gone, as before the game made it.
    void fvoRemoveGameObject(int index) {
        edict_t& entity = vstEdicts[index];
        std::free(entity.pvPrivateData);
        entity.pvPrivateData = nullptr;
    }

    // A client's information keys as the engine answers them ("name", "model", "zorv_pw").
    void fvoSetInfoKey(int index, const std::string& key, const std::string& value) {
        vclSimEngine.vclEdicts.fptClient(index)->vclInfo.fvoSet(key, value);
    }
    void fvoSetName(int index, const std::string& name) { fvoSetInfoKey(index, "name", name); }
    std::string ftxName(int index) const {
        return std::string(vclSimEngine.vclEdicts.fptClient(index)->vclInfo.ftxValue("name"));
    }
    void fvoSetModel(int index, const std::string& model) { fvoSetInfoKey(index, "model", model); }
    void fvoSetAuthId(int index, const std::string& authId) {
        vclSimEngine.vclEdicts.fptClient(index)->vtxAuthId = authId;
    }

    // A console variable as the server's configuration sets it; an unknown name is defined.
    void fvoSetCvar(const std::string& name, const std::string& value) {
        if (!vclSimEngine.vclVariables.fboSet(name, value)) {
            vclSimEngine.vclVariables.fvoDefine(name, value);
        }
    }
    std::string ftxCvar(const std::string& name) {
        return vclSimEngine.vclVariables.ftxGetString(name);
    }
    float fflCvar(const std::string& name) { return vclSimEngine.vclVariables.fflGetFloat(name); }

    int finIndexOf(const edict_t* entity) const { return vclSimEngine.finIndexOf(entity); }

    // The texts printed to one client, in order.
    std::vector<std::string> fvtxClientPrints(int index) const {
        std::vector<std::string> texts;
        for (const tstClientPrint& print : vstClientPrints) {
            if (print.vinIndex == index) texts.push_back(print.vtxText);
        }
        return texts;
    }

    // The id that the engine gave the user message of this name.
    static int finUserMsgId(const char* name) {
        return vclSimEngine.vclMessages.finRegister(name, -1);
    }

private:
    static inline tclSimTestEngine* vcl_ptrCurrent = nullptr;
    static tclSimTestEngine& fclCurrent() { return *vcl_ptrCurrent; }
    static const enginefuncs_t& fstEngine() { return fstPristineEngineTable(); }

    static void fvoTranscriptLine(const char* line) {
        if (vcl_ptrCurrent != nullptr) vcl_ptrCurrent->vtxTranscript.push_back(line);
    }
    static void fvoServerPrint(const char* text) {
        fclCurrent().vstServerPrints.push_back(text);
        fstEngine().pfnServerPrint(text);
    }
    static void fvoClientPrintf(edict_t* entity, int printType, const char* text) {
        fclCurrent().vstClientPrints.push_back({fclCurrent().finIndexOf(entity), printType, text});
        fstEngine().pfnClientPrintf(entity, printType, text);
    }
    static void fvoCvarSetString(const char* name, const char* value) {
        fclCurrent().vstCvarSets.emplace_back(name, value);
        fclCurrent().fvoSetCvar(name, value);
    }
    static void fvoCvarRegister(cvar_t* variable) {
        fclCurrent().vstRegistered.push_back({variable->name, variable->flags, variable->string});
        fstEngine().pfnCVarRegister(variable);
    }
    static int finIsMapValid(char* name) {
        fclCurrent().vstAskedMaps.push_back(name);
        return fclCurrent().vstInvalidMaps.count(name) == 0 ? 1 : 0;
    }
    static void fvoMessageBegin(int dest, int type, const float* origin, edict_t* entity) {
        tstMessage message;
        message.vinDest = dest;
        message.vinType = type;
        message.vboHasOrigin = origin != nullptr;
        message.pst_ptrEntity = entity;
        fclCurrent().vstMessages.push_back(message);
        fstEngine().pfnMessageBegin(dest, type, origin, entity);
    }
    static void fvoWriteByte(int value) {
        fclCurrent().vstMessages.back().vstValues.push_back({'b', value});
        fstEngine().pfnWriteByte(value);
    }
    static void fvoWriteShort(int value) {
        fclCurrent().vstMessages.back().vstValues.push_back({'s', value});
        fstEngine().pfnWriteShort(value);
    }
    static void fvoWriteString(const char* value) {
        fclCurrent().vstMessages.back().vstStrings.push_back(value);
        fstEngine().pfnWriteString(value);
    }
    static void fvoWriteCoord(float value) {
        fclCurrent().vstMessages.back().vflCoords.push_back(value);
        fstEngine().pfnWriteCoord(value);
    }
    static int finPrecacheSound(char* name) {
        fclCurrent().vstPrecachedSounds.push_back(name);
        return fstEngine().pfnPrecacheSound(name);
    }
    static int finPrecacheModel(char* name) {
        fclCurrent().vstPrecachedModels.push_back(name);
        return fstEngine().pfnPrecacheModel(name);
    }
    static void fvoEmitSound(edict_t* entity, int channel, const char* sample, float volume,
                             float attenuation, int flags, int pitch) {
        fclCurrent().vstSounds.push_back({fclCurrent().finIndexOf(entity), channel, sample});
        fstEngine().pfnEmitSound(entity, channel, sample, volume, attenuation, flags, pitch);
    }
    static void fvoServerCommand(char* text) {
        fclCurrent().vstServerCommands.push_back(text);
        fstEngine().pfnServerCommand(text);
    }
    static float fflRandomFloat(float low, float high) {
        return low + (high - low) * fclCurrent().vflRandomFraction;
    }
    // The game's ClientKill: the player dies by his own hand.
    static void fvoClientKill(edict_t* entity) {
        fclCurrent().vinKills.push_back(fclCurrent().finIndexOf(entity));
        entity->v.frags -= 1.0f;
        entity->v.health = 0.0f;
        entity->v.deadflag = 2;
    }
};
