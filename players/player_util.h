// The one place where the rest of the program asks about players: by entity, by client index
// (1 .. maxClients) or by engine user id. Every answer is asked of the engine at the moment of
// the question, except those of the remembered client slots, which the hot paths (moves, hits,
// the own bots' frame work) read: what the engine answered about a slot is kept until the next
// event on it (connect, put in server, information change, disconnect) or the next map. The
// entity none stands for the server console.
#pragma once

#include <cstdint>
#include <string>

#include "base/player_types.h"
#include "platform/engine_abi.h"

class tclArgList;

// The group whose members are hurt only by hits on the head.
enum tenHeadshotMode : int {
    cinHeadshotOff = 0,
    cinHeadshotBots = 1,
    cinHeadshotHumans = 2,
    cinHeadshotClan = 3,
    cinHeadshotWorld = 4,
    cinHeadshotAll = 5,
};

class tclPlayerUtil {
public:
    // By entity.
    bool fboIsPlayerValid(edict_t* entity) const;
    bool fboIsPlayerAlive(edict_t* entity) const;
    bool fboIsSpectator(edict_t* entity) const;
    std::string ftxGetPlayerName(edict_t* entity) const;
    int finGetUserId(edict_t* entity) const;
    int finGetPlayerIndex(edict_t* entity) const;
    std::string ftxGetPlayerModel(edict_t* entity) const;
    int finGetPlayerTeam(edict_t* entity) const;
    int finGetPlayerKind(edict_t* entity) const;
    int finGetPlayerHealth(edict_t* entity) const;
    bool fboIsHuman(edict_t* entity) const;
    bool fboIsBot(edict_t* entity) const;
    // Whether a player in use plays as a bot, asking nothing of his validity: a fake client, a
    // bot's authentication id, or one of the program's own bots. With fboIsPlayerValid it makes
    // fboIsBot.
    bool fboHasBotMarks(edict_t* entity) const;
    // A client the engine has in use (a user id of 1 or more), named or not: the game takes the
    // lines of every such client, so whoever judges what a line does in the game asks these.
    // For a valid player they answer as fboIsHuman, fboIsPlayerAlive and finGetPlayerTeam.
    bool fboIsClientInUse(edict_t* entity) const;
    bool fboIsHumanClient(edict_t* entity) const;
    bool fboIsClientAlive(edict_t* entity) const;
    int finGetClientTeam(edict_t* entity) const;

    // ---- The remembered client slots ----
    // Forgets what was learnt of the client's slot: the engine tells of a change there.
    void fvoForgetClient(const edict_t* entity);
    // The slot changes hands (a client connects to it, a fake client is made in it, its client
    // leaves): also forgets that one of the program's own bots was in it.
    void fvoForgetOccupant(const edict_t* entity);
    // Forgets every slot and where the engine keeps its entities: a new map.
    void fvoForgetClients();
    // The engine's index of an entity, as finIndexOfEdict answers it; asks the engine only for
    // entities that are no clients, or when its entities do not lie in one array.
    int finEntityIndex(const edict_t* entity) {
        const int slot = finClientSlot(entity);
        return slot >= 0 ? slot + 1 : finEntityIndexAsked(entity);
    }
    // The entity of a client index, as fptEntityOfIndex answers it.
    edict_t* fptClientEntity(int index) {
        if (vptClientBase != nullptr && index >= 1 && index <= vinKnownMaxClients) {
            return vptClientBase + (index - 1);
        }
        return fptClientEntityAsked(index);
    }
    // fboIsPlayerValid and fboIsBot, from what the slot's last events left. An entity outside
    // the learnt array (a client of an engine that keeps none, or no client) has no slot: it is
    // asked as the plain queries ask.
    bool fboIsKnownValid(edict_t* entity) {
        const int slot = finClientSlot(entity);
        if (slot < 0) return fboIsPlayerValid(entity);
        return (finKnownMark(entity) & cinMarkValid) != 0;
    }
    bool fboIsKnownBot(edict_t* entity) {
        const int slot = finClientSlot(entity);
        if (slot < 0) return fboIsBot(entity);
        return fboKnownAsBot(entity, finKnownMark(entity));
    }
    // finGetPlayerKind from what the slot's last events left: both of the above in one look
    // at the slot's mark once it is known.
    int finGetKnownKind(edict_t* entity) {
        const std::uintptr_t offset = finOffsetOf(entity);
        if (offset < sizeof(vinMarkAt) << cinGranuleShift) {
            const unsigned int mark = vinMarkAt[offset >> cinGranuleShift];
            if (mark == (cinMarkKnown | cinMarkValid | cinMarkHumanId)) {
                return (entity->v.flags & FL_FAKECLIENT) != 0 ? cinKindBot : cinKindHuman;
            }
            if ((mark & cinMarkKnown) != 0) {
                return (mark & cinMarkValid) != 0 ? cinKindBot : cinKindInvalid;
            }
        }
        return finLearnKnownKind(entity);
    }
    // The entity of a client index when it is in use and fboIsKnownBot holds for it, else null.
    edict_t* fptKnownBotAt(int index) {
        if (vptClientBase == nullptr || index < 1 || index > vinKnownMaxClients) {
            edict_t* entity = fptClientEntityAsked(index);
            return entity != nullptr && entity->free == 0 && fboIsKnownBot(entity) ? entity
                                                                                   : nullptr;
        }
        edict_t* entity = vptClientBase + (index - 1);
        if (entity->free != 0) return nullptr;
        return fboKnownAsBot(entity, finKnownMark(entity, finMarkOf(index - 1))) ? entity : nullptr;
    }
    bool fboIsKnownAlive(edict_t* entity) {
        return fboIsKnownValid(entity) && entity->v.deadflag == 0 && entity->v.health > 0.0f;
    }
    // fptGetPlayerByIndex, its validity test from what the slot's last events left.
    edict_t* fptGetKnownPlayerByIndex(int index);
    // finGetPlayerTeam, its validity test from what the slot's last events left.
    int finGetKnownTeam(edict_t* entity);
    // False only for a player whose slot is known to hold no bot: a human's move ends here.
    bool fboMayBeBot(const edict_t* entity) const {
        const std::uintptr_t offset = finOffsetOf(entity);
        return offset >= sizeof(vinMarkAt) << cinGranuleShift ||
               (vinMarkAt[offset >> cinGranuleShift] & cinMarkHumanId) == 0 ||
               (entity->v.flags & FL_FAKECLIENT) != 0;
    }

    // By client index; an index without a valid player answers as the entity none would,
    // except that its name is "SrvOp" too.
    edict_t* fptGetPlayerByIndex(int index) const;
    bool fboIsPlayerValidByIndex(int index) const;
    int finGetUserIdByIndex(int index) const;
    bool fboIsPlayerAliveByIndex(int index) const;
    bool fboIsSpectatorByIndex(int index) const;
    std::string ftxGetPlayerNameByIndex(int index) const;
    int finGetPlayerTeamByIndex(int index) const;
    int finGetPlayerKindByIndex(int index) const;
    bool fboIsHumanByIndex(int index) const;
    bool fboIsBotByIndex(int index) const;

    // By engine user id.
    int finGetIndexByUserId(int userId) const;
    edict_t* fptGetPlayerByUserId(int userId) const;
    bool fboIsPlayerAliveByUserId(int userId) const;
    std::string ftxGetPlayerNameByUserId(int userId) const;
    bool fboIsBotByUserId(int userId) const;

    // Counts over the valid players; a player has a team only on 1 or 2, so a spectator has
    // none.
    void fvoCountPlayers(int& humansNoTeam, int& botsNoTeam, int& humansTerrorist,
                         int& botsTerrorist, int& humansCounterTerrorist,
                         int& botsCounterTerrorist) const;
    void fvoCountForRoundEnd(int& livingBotsTerrorist, int& livingBotsCounterTerrorist,
                             int& deadHumansWithTeam, int& livingHumansWithTeam) const;
    void fvoCountHumansByTeam(int& humansTerrorist, int& humansCounterTerrorist) const;
    // With 5 every human or bot counts, with a team or without.
    int finCountHumansOnTeam(int team) const;
    int finCountBots(int team) const;
    int finCountHumans() const;
    bool fboAnyBotPresent() const;

    // Words and small operations.
    std::string ftxGetTeamShortName(int team) const;
    std::string ftxGetTeamName(int team) const;
    std::string ftxGetKindName(int kind) const;
    int finParseTeam(std::string word) const;
    int finGetMaxClients() const;
    int finGetRandomTeam() const;

    // ---- Player actions ----
    // What punishments and effects do to one player's entity. Each answers false and does
    // nothing unless the entity is a living player; the sound asks only for a valid player
    // unless aliveOnly is set.
    // Health + change, kept within 0 .. 100 and not below the floor; a player at or below
    // the floor keeps its health.
    bool fboChangeHealth(edict_t* player, int change, int floor);
    // A random shove sideways and up; strong throws higher.
    bool fboPushPlayer(edict_t* player, bool strong);
    // 5 health off (never below 15), the slap sound, the message to everyone, the push.
    bool fboSlapPlayer(edict_t* player, bool strongPush, int style, const std::string& message);
    // A strong push, an explosion and a splash at the player, then the game's own kill. With
    // keepFrags false the frag that the kill costs is given back first.
    bool fboSlayPlayer(edict_t* player, const std::string& message, bool keepFrags);
    bool fboMakeSparks(edict_t* player);
    // An empty file plays nothing but still answers true.
    bool fboPlaySoundAtPlayer(edict_t* player, const std::string& file, bool aliveOnly);

    // ---- Kick, ban and actions by client index and user id ----
    // Each answers true when the action was carried out or scheduled, false when nobody (or,
    // for slaps, slays and alive-only sounds, nobody alive) is there. Slap styles 1 and 3
    // sound "slapbitch", others "slaphand"; styles 0 and 1 space a series by 0.15 to 2.0 s,
    // others by 0.15 to 0.5 s.
    //
    // A slap event carries: 0 client index, 1 strong push, 2 style, 3 slaps still to make
    // (this one included), 4 message, and the slapped player's user id at
    // cinSlapEventUserIdArgument, so that a series ends when someone else takes the slot.
    // A kick event carries: 0 user id, 1 reason.
    static constexpr int cinSlapEventUserIdArgument = 5;
    bool fboKickPlayerLater(int index, const std::string& reason);
    bool fboSlapPlayerByIndex(int index, bool strongPush, int style, int slaps,
                              const std::string& message);
    bool fboSlapPlayerByUserId(int userId, bool strongPush, int style, int slaps,
                               const std::string& message);
    // Kind 0 slaps every kind. Only the first player scheduled carries the message.
    void fvoSlapAll(int kind, bool strongPush, int style, int slaps, std::string message);
    bool fboSlayPlayerByIndex(int index, const std::string& message);
    bool fboSlayPlayerByUserId(int userId, const std::string& message);
    bool fboPlaySoundAtPlayerByIndex(int index, const std::string& file);
    bool fboPlaySoundAtPlayerByUserId(int userId, const std::string& file);
    bool fboPlaySoundAtIndex(int index, const std::string& file, bool aliveOnly);
    bool fboPlaySoundAtUserId(int userId, const std::string& file, bool aliveOnly);
    // The engine kicks by "kick #" and the user id, never by name.
    bool fboKickPlayer(int userId, const std::string& reason);
    // Minutes 0 bans for good; a bot is never banned. The caller none is the server.
    bool fboBanPlayer(edict_t* player, int minutes, const std::string& reason, edict_t* caller);
    bool fboBanPlayerByIndex(int index, int minutes, const std::string& reason, edict_t* caller);
    bool fboBanPlayerByUserId(int userId, int minutes, const std::string& reason, edict_t* caller);
    // Team 5 takes every team; with humans only, bots are passed over.
    void fvoSlayTeam(int team, bool humansOnly, const std::string& message);
    void fvoSlayHumansOfTeam(int team, const std::string& message);
    void fvoKickTeam(int team, bool humansOnly, const std::string& reason);
    void fvoSlayHumansOnBotTeam(int botTeam, const std::string& message);
    // The damage and slap sound commands of the lists of a new map.
    void fvoLookUpSounds();
    // A hit bot groans now and then; answers whether a sound was played.
    bool fboPlayPainSound(edict_t* player);

    // The sound commands found by fvoLookUpSounds; -1 for one not found.
    int finDamageEqualProbSound() const { return vinDamageEqualProbSound; }
    int finDamageHighProbSound() const { return vinDamageHighProbSound; }
    int finDamageLowProbSound() const { return vinDamageLowProbSound; }
    int finSlapHandSound() const { return vinSlapHandSound; }
    int finSlapBitchSound() const { return vinSlapBitchSound; }

    // ---- Team rules, game modes, head-shot mode and human limit ----
    // The mode is kept within 0 .. 5 (tenHeadshotMode).
    void fvoSetHeadshotMode(int mode);
    int finGetHeadshotMode() const { return vinHeadshotMode; }
    int finGetGameMode() const { return vinGameMode; }
    void fvoSetClanTeam(int team) { vinClanTeam = team; }
    bool fboIsClanTeamEnforced() const { return vboEnforceClanTeam; }
    void fvoSetEnforceClanTeam(bool on) { vboEnforceClanTeam = on; }
    // The humans' side as set or last chosen; a fixed side is kept, any other is chosen again.
    int finStoredHumanTeam() const { return vinHumanTeam; }
    bool fboIsHumanTeamFixed() const { return vboHumanTeamFixed; }
    void fvoSetHumanTeam(int team, bool fixed) {
        vinHumanTeam = team;
        vboHumanTeamFixed = fixed;
    }
    bool fboIsHumanTeamEnforced() const { return vboEnforceHumanTeam; }
    void fvoSetEnforceHumanTeam(bool on) { vboEnforceHumanTeam = on; }
    // The limit as stored; finGetMaxHumans keeps it within the client slots.
    int finStoredMaxHumans() const { return vinMaxHumans; }
    // Runs inside every trace line: a hit on a member of the mode's group that is not on the
    // head becomes a miss.
    void fvoApplyHeadshotMode(TraceResult* result);
    // 0 fun, 1 serious; any other value changes nothing.
    void fvoSetGameMode(int mode);
    // Humans on each team whose user is a clan member.
    void fvoCountClanMembers(int& membersTerrorist, int& membersCounterTerrorist) const;
    int finGetClanTeam();
    bool fboMayBeOnClanTeam(int userId);
    bool fboMayBeOffClanTeam(int userId);
    void fvoEnforceClanTeam();
    bool fboScheduleClanTeamCheck(float interval);
    // Schedules a team check: the handler runs once after the interval and a little jitter,
    // with the interval in whole seconds as its argument.
    bool fboScheduleTeamCheck(float interval, void (*check)(tclArgList* arguments));
    int finGetHumanTeam();
    // Humans off the human team are slain, only while bots are in the game.
    void fvoEnforceHumanTeam(bool botsInGame);
    int finGetMaxHumans();
    bool fboSetMaxHumans(int count);
    bool fboTooManyHumans();

    // ---- The program's own bots ----
    // A fake client of the name that joins the team (1, 2, or 5 for either side) through the
    // game's menus over the next 6 s; false when the server is full.
    bool fboAddOwnBot(const std::string& name, int team);
    // Whether the entity is a client slot that holds one of the program's own bots. Their
    // connect takes the fake-client flag off them, and an engine may give fake clients an
    // authentication id other than a bot's: they stay bots by this until their slot changes
    // hands.
    bool fboIsOwnBot(const edict_t* entity) const;

private:
    friend struct tstPlayerUtilAccess;
    // Settings of the rules on teams, the human limit, the game mode, the head-shot mode and
    // the sound indexes of the player actions; they live from load to unload.
    int vinClanTeam = cinTeamNone;
    bool vboEnforceClanTeam = false;
    int vinHumanTeam = cinTeamAny;
    bool vboEnforceHumanTeam = false;
    bool vboHumanTeamFixed = false;
    int vinMaxHumans = 32;
    int vinDamageEqualProbSound = -1;
    int vinDamageHighProbSound = -1;
    int vinDamageLowProbSound = -1;
    int vinSlapHandSound = -1;
    int vinSlapBitchSound = -1;
    int vinGameMode = cinGameModeSerious;
    int vinHeadshotMode = 0;

    static constexpr int cinKnownClients = 32;
    // The client slots (bit index - 1) that hold one of the program's own bots.
    std::uint32_t vinOwnBots = 0;
    // The bit of a client's entity in vinOwnBots; 0 for any other entity.
    static std::uint32_t finOwnBotBit(const edict_t* entity);
    // Client 1's entity while the engine keeps the clients' entities in one array after the
    // world's; null until it is learnt, and where that is not so.
    edict_t* vptClientBase = nullptr;
    // An entity's distance in bytes from client 1's: beyond the array for an entity outside it,
    // and for every entity while no array is learnt.
    std::uintptr_t finOffsetOf(const edict_t* entity) const {
        return reinterpret_cast<std::uintptr_t>(entity) -
               reinterpret_cast<std::uintptr_t>(vptClientBase);
    }
    bool vboBaseLearnt = false;
    int vinKnownMaxClients = 0;
    // What the library remembers of each client slot between the engine's events on it, as
    // bits of one byte, by the 32-byte piece of the array where the client's entity begins,
    // found from an entity's address without a division; 0 until the slot is known. Valid: a
    // user id of 1 or more and a name. The human id: neither a bot's authentication id ("0" or
    // "BOT") nor one of the program's own bots; with it only the fake-client flag makes a bot
    // there.
    static constexpr unsigned int cinMarkKnown = 1;
    static constexpr unsigned int cinMarkValid = 2;
    static constexpr unsigned int cinMarkHumanId = 4;
    static constexpr int cinGranuleShift = 5;
    std::uint8_t vinMarkAt[(cinKnownClients * sizeof(edict_t) >> cinGranuleShift) + 1] = {};
    std::uint8_t& finMarkOf(int slot) {
        // Slots count from 0.
        return vinMarkAt[static_cast<std::size_t>(slot) * sizeof(edict_t) >> cinGranuleShift];
    }
    [[gnu::noinline]] int finLearnKnownKind(edict_t* entity);
    void fvoLearnClientBase();
    // The slot (client index - 1) of a client's entity inside the learnt array, else -1; the
    // array is learnt at the first question after a map start.
    int finClientSlot(const edict_t* entity) {
        if (vptClientBase == nullptr) {
            if (vboBaseLearnt) return -1;
            fvoLearnClientBase();
            if (vptClientBase == nullptr) return -1;
        }
        const std::uintptr_t slot = finOffsetOf(entity) / sizeof(edict_t);
        if (slot >= static_cast<std::uintptr_t>(vinKnownMaxClients) ||
            vptClientBase + slot != entity) {
            return -1;
        }
        return static_cast<int>(slot);
    }
    // The mark of a client's entity inside the learnt array, learnt from the engine at the
    // first question after the slot's last event.
    unsigned int finKnownMark(edict_t* entity) {
        return finKnownMark(entity, vinMarkAt[finOffsetOf(entity) >> cinGranuleShift]);
    }
    unsigned int finKnownMark(edict_t* entity, std::uint8_t& mark) {
        if (mark == 0) fvoLearnClient(entity, mark);
        return mark;
    }
    void fvoLearnClient(edict_t* entity, std::uint8_t& mark);
    // The fake-client flag is read from the entity at every question.
    static bool fboKnownAsBot(const edict_t* entity, unsigned int mark) {
        return (mark & cinMarkValid) != 0 &&
               ((entity->v.flags & FL_FAKECLIENT) != 0 || (mark & cinMarkHumanId) == 0);
    }
    int finEntityIndexAsked(const edict_t* entity);
    edict_t* fptClientEntityAsked(int index);
    // The team of a client's model.
    int finTeamOfModel(edict_t* entity) const;
};

// ---- Player events ----
// Handlers of the event scheduler for delayed player work, each beside the code that
// schedules it (team checks with the team rules, kicks and slaps with kick and ban);
// arguments are read by position, as the producers above lay them out. A slap whose client
// index no longer holds the user id it was scheduled for is dropped.
void fvoClanTeamEvent(tclArgList* arguments);
void fvoKickEvent(tclArgList* arguments);
void fvoSlapEvent(tclArgList* arguments);

extern tclPlayerUtil& vclPlayerUtil;
