// A small engine of the tests' own: a globals block with a string table and 33 edicts (the
// world and 32 client slots), each with the game's entity object, user id, information keys
// and authentication id, plus console variables, and a record of everything printed or sent.
// Installing it points the slots of the unhooked engine table that the player, HUD and
// map-cycle code call at it; the table and the globals pointer are put back afterwards.
#pragma once

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_globals.h"
#include "engine/engine_tables.h"

class tclFakeEngine {
public:
    // Index 0 is the world and 1 to 32 are client slots; finIndexOf and every handler treat an
    // edict outside this array as foreign.
    static constexpr int cinEdicts = 33;
    static constexpr int cinUserMessageId = 77;

    // One message as the engine received it: bytes as 'b', shorts as 's', and the string.
    struct tstMessage {
        // Filled from MessageBegin's arguments; -1 remains only in a message built by hand.
        int vinDest = -1;
        int vinType = -1;
        bool vboHasOrigin = false;
        edict_t* pst_ptrEntity = nullptr;
        // Bytes and shorts share one list in write order, so a test compares their interleaving at
        // once; strings and coordinates go to lists of their own, whose order relative to the
        // values is not kept.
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
    // The game's entity object: a virtual-table word, then the entity variables.
    struct tstGameObject {
        void* pvTable;
        entvars_t* pst_ptrVars;
    };

    // Installed as the engine globals by fvoInstall; maxClients is 8 although 32 client edicts
    // exist.
    globalvars_t vstGlobals{};
    edict_t vstEdicts[cinEdicts]{};
    tstGameObject vstObjects[cinEdicts]{};
    // Indexed by edict number and read back by the user-id, auth-id and info-key handlers; a slot
    // never given a player answers 0 or empty text.
    int vinUserIds[cinEdicts]{};
    std::string vtxNames[cinEdicts];
    std::string vtxModels[cinEdicts];
    std::string vtxAuthIds[cinEdicts];
    // The information buffer of each edict is identified by its address in this array.
    char vtxInfoTokens[cinEdicts]{};
    // A name missing here answers empty text or 0.0; CVarSetFloat writes into vstCvarFloats, so a
    // test can read back what the code set.
    std::map<std::string, std::string> vstCvarStrings;
    std::map<std::string, float> vstCvarFloats;
    // IsMapValid answers 0 for names in this set and 1 for any other name.
    std::set<std::string> vstInvalidMaps;

    std::vector<std::string> vstServerPrints;
    std::vector<tstClientPrint> vstClientPrints;
    std::vector<tstMessage> vstMessages;
    // Every name passed to IsMapValid, in call order, whether valid or not.
    std::vector<std::string> vstAskedMaps;
    // The pointers the engine was handed to precache: the engine keeps them.
    std::vector<const char*> vstPrecachedSounds;
    // Copies of the names, unlike the sound pointers.
    std::vector<std::string> vstPrecachedModels;
    std::vector<tstSound> vstSounds;
    std::vector<std::string> vstServerCommands;
    // Client indexes handed to the game's ClientKill, which kills the player as a suicide.
    std::vector<int> vinKills;
    // RandomFloat answers low + (high - low) * this fraction.
    float vflRandomFraction = 0.5f;

    // Every edict starts free apart from the world at 0. Each edict points back at itself, and
    // each game object points at its edict's variables. pvPrivateData is set only by fptAddPlayer,
    // so a slot without a player carries no game object. The block starts with one terminator, so
    // "de_dust" lands at offset 1 and grows the block to 9 bytes.
    tclFakeEngine() {
        vstGlobals.maxClients = 8;
        vstGlobals.mapname = finAddString("de_dust");
        for (int index = 0; index < cinEdicts; ++index) {
            vstEdicts[index].free = 1;
            vstEdicts[index].v.pContainingEntity = &vstEdicts[index];
            vstObjects[index].pst_ptrVars = &vstEdicts[index].v;
        }
        vstEdicts[0].free = 0;
    }

    // Saves the engine table, the game table and the globals pointer before overwriting them, so
    // fvoRestore can put them back; only the listed slots change. The static handlers reach this
    // object through vcl_ptrCurrent, so one fake engine is live at a time. A second install would
    // save the first one's handlers as the originals.
    void fvoInstall() {
        vstSavedFuncs = vstEngineFuncs;
        vstSavedGameFuncs = vstGameFuncs;
        pst_ptrSavedGlobals = tclEngineGlobals::pst_ptrGlobalVars;
        vcl_ptrCurrent = this;
        vstGlobals.pStringBase = vtxStrings.data();
        tclEngineGlobals::pst_ptrGlobalVars = &vstGlobals;
        vstEngineFuncs.pfnServerPrint = &fvoServerPrint;
        vstEngineFuncs.pfnClientPrintf = &fvoClientPrintf;
        vstEngineFuncs.pfnCVarGetString = &fptCvarString;
        vstEngineFuncs.pfnCVarGetFloat = &fflCvarFloat;
        vstEngineFuncs.pfnCVarSetFloat = &fvoCvarSetFloat;
        vstEngineFuncs.pfnIsMapValid = &finIsMapValid;
        vstEngineFuncs.pfnIndexOfEdict = &finIndexOfEdict;
        vstEngineFuncs.pfnPEntityOfEntIndex = &fptEntityOfIndex;
        vstEngineFuncs.pfnGetPlayerUserId = &finUserId;
        vstEngineFuncs.pfnGetPlayerAuthId = &fptAuthId;
        vstEngineFuncs.pfnGetInfoKeyBuffer = &fptInfoBuffer;
        vstEngineFuncs.pfnInfoKeyValue = &fptInfoKeyValue;
        vstEngineFuncs.pfnMessageBegin = &fvoMessageBegin;
        vstEngineFuncs.pfnMessageEnd = &fvoMessageEnd;
        vstEngineFuncs.pfnWriteByte = &fvoWriteByte;
        vstEngineFuncs.pfnWriteShort = &fvoWriteShort;
        vstEngineFuncs.pfnWriteString = &fvoWriteString;
        vstEngineFuncs.pfnWriteCoord = &fvoWriteCoord;
        vstEngineFuncs.pfnEmitSound = &fvoEmitSound;
        vstEngineFuncs.pfnServerCommand = &fvoServerCommand;
        vstEngineFuncs.pfnRandomFloat = &fflRandomFloat;
        vstEngineFuncs.pfnRegUserMsg = &finRegUserMsg;
        vstEngineFuncs.pfnPrecacheSound = &finPrecacheSound;
        vstEngineFuncs.pfnPrecacheModel = &finPrecacheModel;
        vstGameFuncs.pfnClientKill = &fvoClientKill;
    }

    // Clears the current pointer, so a handler called after this would dereference null. Restore
    // before this object goes away, since until then the globals pointer refers into it.
    void fvoRestore() {
        vstEngineFuncs = vstSavedFuncs;
        vstGameFuncs = vstSavedGameFuncs;
        tclEngineGlobals::pst_ptrGlobalVars = pst_ptrSavedGlobals;
        vcl_ptrCurrent = nullptr;
    }

    // Offsets into one fixed block, so the string base never moves.
    int finAddString(const std::string& text) {
        // Appending can reallocate the vector, which is why pStringBase is reset on every call:
        // earlier offsets stay valid, but pointers taken from the old base do not.
        const int offset = static_cast<int>(vtxStrings.size());
        vtxStrings.insert(vtxStrings.end(), text.begin(), text.end());
        vtxStrings.push_back('\0');
        vstGlobals.pStringBase = vtxStrings.data();
        return offset;
    }

    // A connected player in a client slot, alive with 100 health, with the game's object.
    edict_t* fptAddPlayer(int index, int userId, const std::string& name, const std::string& model,
                          const std::string& authId, int flags = 0) {
        // The index is used as given, so it must lie within 0 to 32. Every call appends the name
        // to the string block again, even for a slot used before.
        edict_t& entity = vstEdicts[index];
        entity.free = 0;
        // Linking the edict to its game object is what gives the slot one; a test may clear or
        // redirect the object's vars afterwards.
        entity.pvPrivateData = &vstObjects[index];
        entity.v.flags = flags;
        entity.v.health = 100.0f;
        entity.v.deadflag = 0;
        vinUserIds[index] = userId;
        entity.v.netname = finAddString(name);
        vtxNames[index] = name;
        vtxModels[index] = model;
        vtxAuthIds[index] = authId;
        return &entity;
    }

    int finIndexOf(const edict_t* entity) const {
        // Any pointer outside the array, null included, gives -1; inside, the index is the
        // distance from the first edict, so &vstEdicts[5] gives 5.
        if (entity < vstEdicts || entity >= vstEdicts + cinEdicts) return -1;
        return static_cast<int>(entity - vstEdicts);
    }

    // The texts printed to one client, in order.
    std::vector<std::string> fvtxClientPrints(int index) const {
        std::vector<std::string> texts;
        for (const tstClientPrint& print : vstClientPrints) {
            if (print.vinIndex == index) texts.push_back(print.vtxText);
        }
        return texts;
    }

private:
    // Set by fvoInstall and cleared by fvoRestore. Every static handler reads it unchecked through
    // fclCurrent, so handlers may only run between the two.
    static inline tclFakeEngine* vcl_ptrCurrent = nullptr;
    static tclFakeEngine& fclCurrent() { return *vcl_ptrCurrent; }

    std::vector<char> vtxStrings = std::vector<char>(1, '\0');
    enginefuncs_t vstSavedFuncs{};
    DLL_FUNCTIONS vstSavedGameFuncs{};
    globalvars_t* pst_ptrSavedGlobals = nullptr;
    // Backing store for InfoKeyValue's answer, reused on each call, so a returned pointer is good
    // only until the next lookup.
    std::string vtxReturned;

    static void fvoServerPrint(const char* text) { fclCurrent().vstServerPrints.push_back(text); }
    static void fvoClientPrintf(edict_t* entity, int printType, const char* text) {
        // An edict from outside the array is recorded with index -1.
        fclCurrent().vstClientPrints.push_back({fclCurrent().finIndexOf(entity), printType, text});
    }
    static const char* fptCvarString(const char* name) {
        const auto found = fclCurrent().vstCvarStrings.find(name);
        // Returns a pointer into the map entry; it stays valid while that entry is not reassigned
        // or erased.
        return found == fclCurrent().vstCvarStrings.end() ? "" : found->second.c_str();
    }
    static float fflCvarFloat(const char* name) {
        const auto found = fclCurrent().vstCvarFloats.find(name);
        return found == fclCurrent().vstCvarFloats.end() ? 0.0f : found->second;
    }
    static void fvoCvarSetFloat(const char* name, float value) {
        fclCurrent().vstCvarFloats[name] = value;
    }
    static int finIsMapValid(char* name) {
        fclCurrent().vstAskedMaps.push_back(name);
        return fclCurrent().vstInvalidMaps.count(name) == 0 ? 1 : 0;
    }
    static int finIndexOfEdict(const edict_t* entity) {
        const int index = fclCurrent().finIndexOf(entity);
        // A foreign edict is answered as the world, index 0, not as -1.
        return index < 0 ? 0 : index;
    }
    static edict_t* fptEntityOfIndex(int index) {
        // Only the range is checked; freed slots are returned as well.
        if (index < 0 || index >= cinEdicts) return nullptr;
        return &fclCurrent().vstEdicts[index];
    }
    static int finUserId(edict_t* entity) {
        const int index = fclCurrent().finIndexOf(entity);
        return index < 0 ? 0 : fclCurrent().vinUserIds[index];
    }
    static const char* fptAuthId(edict_t* entity) {
        const int index = fclCurrent().finIndexOf(entity);
        return index < 0 ? "" : fclCurrent().vtxAuthIds[index].c_str();
    }
    static char* fptInfoBuffer(edict_t* entity) {
        const int index = fclCurrent().finIndexOf(entity);
        // Each edict's buffer is the address of its own token; a foreign edict gets the world's
        // token.
        return &fclCurrent().vtxInfoTokens[index < 0 ? 0 : index];
    }
    static char* fptInfoKeyValue(char* buffer, char* key) {
        tclFakeEngine& engine = fclCurrent();
        // The buffer pointer is turned back into the edict index by subtracting the array start,
        // so only pointers from fptInfoBuffer mean anything here. Only "model" and "name" have
        // answers; any other key gives empty text.
        const int index = static_cast<int>(buffer - engine.vtxInfoTokens);
        engine.vtxReturned.clear();
        if (std::strcmp(key, "model") == 0) engine.vtxReturned = engine.vtxModels[index];
        if (std::strcmp(key, "name") == 0) engine.vtxReturned = engine.vtxNames[index];
        return engine.vtxReturned.data();
    }
    static void fvoMessageBegin(int dest, int type, const float* origin, edict_t* entity) {
        tstMessage message;
        message.vinDest = dest;
        message.vinType = type;
        message.vboHasOrigin = origin != nullptr;
        message.pst_ptrEntity = entity;
        // The Write handlers append to the back of this list, so each write needs a MessageBegin
        // before it.
        fclCurrent().vstMessages.push_back(message);
    }
    // Nothing to close: a message is complete once its last write is recorded.
    static void fvoMessageEnd() {}
    static void fvoWriteByte(int value) {
        fclCurrent().vstMessages.back().vstValues.push_back({'b', value});
    }
    static void fvoWriteShort(int value) {
        fclCurrent().vstMessages.back().vstValues.push_back({'s', value});
    }
    static void fvoWriteString(const char* value) {
        fclCurrent().vstMessages.back().vstStrings.push_back(value);
    }
    static int finPrecacheSound(char* name) {
        fclCurrent().vstPrecachedSounds.push_back(name);
        // The answer is the list's length after the push, so numbers start at 1 and a repeated
        // name gets a new one.
        return static_cast<int>(fclCurrent().vstPrecachedSounds.size());
    }
    static int finPrecacheModel(char* name) {
        fclCurrent().vstPrecachedModels.push_back(name);
        return static_cast<int>(fclCurrent().vstPrecachedModels.size());
    }
    static void fvoWriteCoord(float value) {
        fclCurrent().vstMessages.back().vflCoords.push_back(value);
    }
    static void fvoEmitSound(edict_t* entity, int channel, const char* sample, float, float, int,
                             int) {
        // Volume, attenuation, flags and pitch are dropped; only the edict index, channel and
        // sample are kept.
        fclCurrent().vstSounds.push_back({fclCurrent().finIndexOf(entity), channel, sample});
    }
    // Every user message gets the same id; the tests tell them apart by their values.
    static int finRegUserMsg(const char*, int) { return cinUserMessageId; }
    static void fvoServerCommand(char* text) { fclCurrent().vstServerCommands.push_back(text); }
    static float fflRandomFloat(float low, float high) {
        return low + (high - low) * fclCurrent().vflRandomFraction;
    }
    static void fvoClientKill(edict_t* entity) {
        // Besides recording the index, the kill takes one frag, sets health to 0 and deadflag to
        // 2, so later reads see a dead player. The edict is dereferenced, so it must not be null.
        fclCurrent().vinKills.push_back(fclCurrent().finIndexOf(entity));
        entity->v.frags -= 1.0f;
        entity->v.health = 0.0f;
        entity->v.deadflag = 2;
    }
};
