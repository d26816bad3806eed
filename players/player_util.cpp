/*
 * Answers questions about the players the engine holds at client indices 1 to the maximum client
 * count. A player is valid when its entity is non-null, its user id is 1 or more and its info name
 * is not empty; alive adds deadflag 0 and positive health. The team comes from the model key's
 * first letters, the kind from the fake-client flag, a bot authentication id or the own-bot bit
 * mask. By-user-id queries scan every index through fptGetPlayerByIndex. A lighter path keeps a
 * mark byte per client and learns once whether client entities follow the world's in one array.
 */
#include "players/player_util.h"

#include <cstring>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "engine/engine_tables.h"
#include "platform/random.h"

namespace {

// Name answered for a null entity, which stands for the server console.
constexpr char ctxServerConsoleName[] = "SrvOp";
constexpr char ctxModelKey[] = "model";
// Authentication ids by which fboHasBotMarks and fvoLearnClient recognise bots.
constexpr char ctxBotAuthIdZero[] = "0";
constexpr char ctxBotAuthId[] = "BOT";

// Equal texts, compared a character at a time without measuring either first: every human's
// move asks whether his authentication id is a bot's.
bool fboSameText(const char* text, const char* expected) {
    while (*expected != '\0' && *text == *expected) {
        ++text;
        ++expected;
    }
    return *text == *expected;
}

// A player's information key read in place: the validity test, which every query makes, and
// the team, which the head-shot rule asks inside traces, build no text. Empty when the engine
// answers nothing usable.
const char* fptInfoKey(edict_t* entity, const char* key) {
    // A null buffer, or a value that fboIsValidCStr rejects within 1024 characters, yields an
    // empty text, never null, so callers may read [0].
    char* buffer = vstEngineFuncs.pfnGetInfoKeyBuffer(entity);
    if (buffer == nullptr) return "";
    // The engine call takes a non-const key, hence the cast.
    const char* value = vstEngineFuncs.pfnInfoKeyValue(buffer, const_cast<char*>(key));
    return fboIsValidCStr(value, 1024) ? value : "";
}

const char* fptInfoName(edict_t* entity) {
    return fptInfoKey(entity, "name");
}

bool fboHasTeam(int team) {
    return team == cinTeamTerrorist || team == cinTeamCounterTerrorist;
}

}  // namespace

// Three tests, cheapest first: null, a user id below 1, then an empty name.
bool tclPlayerUtil::fboIsPlayerValid(edict_t* entity) const {
    if (entity == nullptr) return false;
    if (finGetPlayerUserId(entity) < 1) return false;
    return fptInfoName(entity)[0] != '\0';
}

bool tclPlayerUtil::fboIsPlayerAlive(edict_t* entity) const {
    return fboIsPlayerValid(entity) && entity->v.deadflag == 0 && entity->v.health > 0.0f;
}

bool tclPlayerUtil::fboIsSpectator(edict_t* entity) const {
    return fboIsPlayerValid(entity) && (entity->v.flags & FL_SPECTATOR) != 0;
}

// Null gives the console name; any other entity gives its info name, which is empty when the
// engine has none.
std::string tclPlayerUtil::ftxGetPlayerName(edict_t* entity) const {
    if (entity == nullptr) return ctxServerConsoleName;
    return fptInfoName(entity);
}

int tclPlayerUtil::finGetUserId(edict_t* entity) const {
    return finGetPlayerUserId(entity);
}

int tclPlayerUtil::finGetPlayerIndex(edict_t* entity) const {
    if (entity == nullptr) return 0;
    return finIndexOfEdict(entity);
}

// Empty for invalid players and spectators.
std::string tclPlayerUtil::ftxGetPlayerModel(edict_t* entity) const {
    if (!fboIsPlayerValid(entity) || (entity->v.flags & FL_SPECTATOR) != 0) return {};
    return fptInfoKey(entity, ctxModelKey);
}

int tclPlayerUtil::finGetPlayerTeam(edict_t* entity) const {
    if (!fboIsPlayerValid(entity)) return cinTeamNone;
    return finTeamOfModel(entity);
}

// Reads the entity without a null test; each caller shown checks it first. Models shorter than 3
// characters have no team. Example: "gsg9" goes through 'g' then 's' to the counter-terrorists,
// "guerilla" through 'g' then 'u' to the terrorists, "gxx" to no team.
int tclPlayerUtil::finTeamOfModel(edict_t* entity) const {
    // The model decides, never the game's own team data: terror, leet, arctic and guerilla
    // play for the terrorists; urban, sas, vip, gsg9 and gign for the counter-terrorists.
    if ((entity->v.flags & FL_SPECTATOR) != 0) return cinTeamNone;
    const char* model = fptInfoKey(entity, ctxModelKey);
    if (std::strlen(model) < 3) return cinTeamNone;
    switch (model[0]) {
        case 't':
        case 'l':
        case 'a':
            return cinTeamTerrorist;
        case 'u':
        case 's':
        case 'v':
            return cinTeamCounterTerrorist;
        case 'g':
            if (model[1] == 'u') return cinTeamTerrorist;
            if (model[1] == 's' || model[1] == 'i') return cinTeamCounterTerrorist;
            return cinTeamNone;
        default:
            return cinTeamNone;
    }
}

int tclPlayerUtil::finGetPlayerKind(edict_t* entity) const {
    if (!fboIsPlayerValid(entity)) return cinKindInvalid;
    return fboHasBotMarks(entity) ? cinKindBot : cinKindHuman;
}

// The fake-client flag answers before any text is read.
bool tclPlayerUtil::fboHasBotMarks(edict_t* entity) const {
    if ((entity->v.flags & FL_FAKECLIENT) != 0) return true;
    // Bots of libraries that do not make fake clients show only in their authentication id.
    const char* authId = fptGetPlayerAuthId(entity);
    return fboSameText(authId, ctxBotAuthIdZero) || fboSameText(authId, ctxBotAuthId) ||
           fboIsOwnBot(entity);
}

// The client-level members below skip the name test: a user id of 1 or more is enough to count as
// in use.
bool tclPlayerUtil::fboIsClientInUse(edict_t* entity) const {
    return entity != nullptr && finGetPlayerUserId(entity) >= 1;
}

bool tclPlayerUtil::fboIsHumanClient(edict_t* entity) const {
    return fboIsClientInUse(entity) && !fboHasBotMarks(entity);
}

bool tclPlayerUtil::fboIsClientAlive(edict_t* entity) const {
    return fboIsClientInUse(entity) && entity->v.deadflag == 0 && entity->v.health > 0.0f;
}

int tclPlayerUtil::finGetClientTeam(edict_t* entity) const {
    if (!fboIsClientInUse(entity)) return cinTeamNone;
    return finTeamOfModel(entity);
}

// Client index i keeps its mark at i - 1; indices outside 1 to cinKnownClients are ignored.
void tclPlayerUtil::fvoForgetClient(const edict_t* entity) {
    if (entity == nullptr) return;
    const int index = finIndexOfEdict(entity);
    if (index < 1 || index > cinKnownClients) return;
    finMarkOf(index - 1) = 0;
}

// Forgets both the mark and the own-bot bit of the entity's index.
void tclPlayerUtil::fvoForgetOccupant(const edict_t* entity) {
    fvoForgetClient(entity);
    vinOwnBots &= ~finOwnBotBit(entity);
}

bool tclPlayerUtil::fboIsOwnBot(const edict_t* entity) const {
    // No question to the engine while none of the own bots is in the game.
    return vinOwnBots != 0 && (vinOwnBots & finOwnBotBit(entity)) != 0;
}

// Example: index 3 maps to bit 1 << 2 = 4. Null or out-of-range entities get 0 and so never count
// as own bots.
std::uint32_t tclPlayerUtil::finOwnBotBit(const edict_t* entity) {
    if (entity == nullptr) return 0;
    const int index = finIndexOfEdict(entity);
    if (index < 1 || index > cinKnownClients) return 0;
    return std::uint32_t{1} << (index - 1);
}

// Clearing the learnt flag makes the next fptClientEntityAsked learn the base again.
void tclPlayerUtil::fvoForgetClients() {
    for (std::uint8_t& mark : vinMarkAt) mark = 0;
    vptClientBase = nullptr;
    vboBaseLearnt = false;
}

// The clients' entities follow the world's in one array when each client index's entity lies
// where the array puts it; then an entity's index is its distance from the world's.
void tclPlayerUtil::fvoLearnClientBase() {
    // Marked learnt first, so a failed check is not repeated on every question until
    // fvoForgetClients. The client count is clamped to 0 .. cinKnownClients.
    vboBaseLearnt = true;
    vptClientBase = nullptr;
    vinKnownMaxClients = finClamp(finGetMaxClients(), 0, cinKnownClients);
    edict_t* world = fptEntityOfIndex(0);
    if (vinKnownMaxClients < 1 || world == nullptr) return;
    for (int index = 1; index <= vinKnownMaxClients; ++index) {
        // An engine may answer nothing for a client slot that holds nobody.
        const edict_t* client = fptEntityOfIndex(index);
        if (client == nullptr) continue;
        // Example: client 2 must lie at world + 2 and the engine must also count it as index 2;
        // one mismatch leaves the base null.
        if (client != world + index || finIndexOfEdict(client) != index) return;
    }
    // So the client with index 1 is the first entity after the world's.
    vptClientBase = world + 1;
}

int tclPlayerUtil::finEntityIndexAsked(const edict_t* entity) {
    return finIndexOfEdict(entity);
}

// Only the call that learns the base with success answers through fptClientEntity; every other
// call, before or after, asks the engine through fptEntityOfIndex.
edict_t* tclPlayerUtil::fptClientEntityAsked(int index) {
    if (!vboBaseLearnt) {
        fvoLearnClientBase();
        if (vptClientBase != nullptr) return fptClientEntity(index);
    }
    return fptEntityOfIndex(index);
}

// The mark always carries the known bit, the valid bit for a valid player, and the human-id bit
// unless the auth id is a bot's or the own-bot bit is set; the fake-client flag plays no part in
// it.
void tclPlayerUtil::fvoLearnClient(edict_t* entity, std::uint8_t& mark) {
    const bool valid = fboIsPlayerValid(entity);
    const char* authId = fptGetPlayerAuthId(entity);
    const bool botId = fboSameText(authId, ctxBotAuthIdZero) || fboSameText(authId, ctxBotAuthId) ||
                       fboIsOwnBot(entity);
    mark = static_cast<std::uint8_t>(cinMarkKnown | (valid ? cinMarkValid : 0) |
                                     (botId ? 0 : cinMarkHumanId));
}

// The first question after the slot's last event, or an entity outside the learnt array.
int tclPlayerUtil::finLearnKnownKind(edict_t* entity) {
    // A negative slot means the entity lies outside the learnt array, and the full kind query
    // answers instead.
    const int slot = finClientSlot(entity);
    if (slot < 0) return finGetPlayerKind(entity);
    const unsigned int mark = finKnownMark(entity);
    if ((mark & cinMarkValid) == 0) return cinKindInvalid;
    return fboKnownAsBot(entity, mark) ? cinKindBot : cinKindHuman;
}

// Like fptGetPlayerByIndex but through the learnt array and the marks; freed entities (free != 0)
// are refused.
edict_t* tclPlayerUtil::fptGetKnownPlayerByIndex(int index) {
    if (index < 1 || index > finGetMaxClients()) return nullptr;
    edict_t* entity = fptClientEntity(index);
    if (entity == nullptr || entity->free != 0 || !fboIsKnownValid(entity)) return nullptr;
    return entity;
}

int tclPlayerUtil::finGetKnownTeam(edict_t* entity) {
    if (!fboIsKnownValid(entity)) return cinTeamNone;
    return finTeamOfModel(entity);
}

// 0 for invalid or dead players.
int tclPlayerUtil::finGetPlayerHealth(edict_t* entity) const {
    if (!fboIsPlayerAlive(entity)) return 0;
    return finTruncateToInt(entity->v.health);
}

bool tclPlayerUtil::fboIsHuman(edict_t* entity) const {
    return finGetPlayerKind(entity) == cinKindHuman;
}

bool tclPlayerUtil::fboIsBot(edict_t* entity) const {
    return finGetPlayerKind(entity) == cinKindBot;
}

// The base of every by-index query: index in 1 .. max clients, entity in use and a valid player,
// else null.
edict_t* tclPlayerUtil::fptGetPlayerByIndex(int index) const {
    if (index < 1 || index > finGetMaxClients()) return nullptr;
    edict_t* entity = fptEntityOfIndex(index);
    if (entity == nullptr || entity->free != 0) return nullptr;
    if (!fboIsPlayerValid(entity)) return nullptr;
    return entity;
}

bool tclPlayerUtil::fboIsPlayerValidByIndex(int index) const {
    return fptGetPlayerByIndex(index) != nullptr;
}

// 0 for an empty index; valid players have ids of 1 or more, so 0 never names a player.
int tclPlayerUtil::finGetUserIdByIndex(int index) const {
    edict_t* entity = fptGetPlayerByIndex(index);
    return entity != nullptr ? finGetUserId(entity) : 0;
}

bool tclPlayerUtil::fboIsPlayerAliveByIndex(int index) const {
    return fboIsPlayerAlive(fptGetPlayerByIndex(index));
}

bool tclPlayerUtil::fboIsSpectatorByIndex(int index) const {
    return fboIsSpectator(fptGetPlayerByIndex(index));
}

std::string tclPlayerUtil::ftxGetPlayerNameByIndex(int index) const {
    return ftxGetPlayerName(fptGetPlayerByIndex(index));
}

int tclPlayerUtil::finGetPlayerTeamByIndex(int index) const {
    return finGetPlayerTeam(fptGetPlayerByIndex(index));
}

int tclPlayerUtil::finGetPlayerKindByIndex(int index) const {
    return finGetPlayerKind(fptGetPlayerByIndex(index));
}

bool tclPlayerUtil::fboIsHumanByIndex(int index) const {
    return fboIsHuman(fptGetPlayerByIndex(index));
}

bool tclPlayerUtil::fboIsBotByIndex(int index) const {
    return fboIsBot(fptGetPlayerByIndex(index));
}

// Scans from index 1, so the lowest index with the id wins; 0 when none, which is always the case
// for an id of 0 or less.
int tclPlayerUtil::finGetIndexByUserId(int userId) const {
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* entity = fptGetPlayerByIndex(index);
        if (entity != nullptr && finGetUserId(entity) == userId) return index;
    }
    return 0;
}

// An unknown id gives index 0, which fptGetPlayerByIndex turns into null.
edict_t* tclPlayerUtil::fptGetPlayerByUserId(int userId) const {
    return fptGetPlayerByIndex(finGetIndexByUserId(userId));
}

bool tclPlayerUtil::fboIsPlayerAliveByUserId(int userId) const {
    return fboIsPlayerAliveByIndex(finGetIndexByUserId(userId));
}

std::string tclPlayerUtil::ftxGetPlayerNameByUserId(int userId) const {
    return ftxGetPlayerNameByIndex(finGetIndexByUserId(userId));
}

bool tclPlayerUtil::fboIsBotByUserId(int userId) const {
    return fboIsBotByIndex(finGetIndexByUserId(userId));
}

// Every valid player lands in exactly one of the six counts; spectators and unknown models count
// under no team.
void tclPlayerUtil::fvoCountPlayers(int& humansNoTeam, int& botsNoTeam, int& humansTerrorist,
                                    int& botsTerrorist, int& humansCounterTerrorist,
                                    int& botsCounterTerrorist) const {
    humansNoTeam = botsNoTeam = humansTerrorist = botsTerrorist = 0;
    humansCounterTerrorist = botsCounterTerrorist = 0;
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* entity = fptGetPlayerByIndex(index);
        if (entity == nullptr) continue;
        const bool bot = fboIsBot(entity);
        switch (finGetPlayerTeam(entity)) {
            case cinTeamTerrorist:
                ++(bot ? botsTerrorist : humansTerrorist);
                break;
            case cinTeamCounterTerrorist:
                ++(bot ? botsCounterTerrorist : humansCounterTerrorist);
                break;
            default:
                ++(bot ? botsNoTeam : humansNoTeam);
                break;
        }
    }
}

// Dead bots are not counted at all; humans count only with a team, the dead ones only when not
// flagged spectator.
void tclPlayerUtil::fvoCountForRoundEnd(int& livingBotsTerrorist, int& livingBotsCounterTerrorist,
                                        int& deadHumansWithTeam, int& livingHumansWithTeam) const {
    livingBotsTerrorist = livingBotsCounterTerrorist = 0;
    deadHumansWithTeam = livingHumansWithTeam = 0;
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* entity = fptGetPlayerByIndex(index);
        if (entity == nullptr) continue;
        const int team = finGetPlayerTeam(entity);
        const bool alive = fboIsPlayerAlive(entity);
        if (fboIsBot(entity)) {
            if (!alive) continue;
            if (team == cinTeamTerrorist) ++livingBotsTerrorist;
            if (team == cinTeamCounterTerrorist) ++livingBotsCounterTerrorist;
        } else if (fboHasTeam(team)) {
            if (alive) {
                ++livingHumansWithTeam;
            } else if (!fboIsSpectator(entity)) {
                ++deadHumansWithTeam;
            }
        }
    }
}

void tclPlayerUtil::fvoCountHumansByTeam(int& humansTerrorist, int& humansCounterTerrorist) const {
    humansTerrorist = finCountHumansOnTeam(cinTeamTerrorist);
    humansCounterTerrorist = finCountHumansOnTeam(cinTeamCounterTerrorist);
}

// cinTeamAny counts every human.
int tclPlayerUtil::finCountHumansOnTeam(int team) const {
    int count = 0;
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* entity = fptGetPlayerByIndex(index);
        if (entity == nullptr || !fboIsHuman(entity)) continue;
        if (team == cinTeamAny || finGetPlayerTeam(entity) == team) ++count;
    }
    return count;
}

int tclPlayerUtil::finCountBots(int team) const {
    int count = 0;
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* entity = fptGetPlayerByIndex(index);
        if (entity == nullptr || !fboIsBot(entity)) continue;
        if (team == cinTeamAny || finGetPlayerTeam(entity) == team) ++count;
    }
    return count;
}

int tclPlayerUtil::finCountHumans() const {
    return finCountHumansOnTeam(cinTeamAny);
}

// Stops at the first bot found.
bool tclPlayerUtil::fboAnyBotPresent() const {
    const int maxClients = finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        if (fboIsBotByIndex(index)) return true;
    }
    return false;
}

// Entry 0 of the name tables is the terrorists', entry 1 the counter-terrorists'; any other team
// gets the invalid name.
std::string tclPlayerUtil::ftxGetTeamShortName(int team) const {
    if (team == cinTeamTerrorist) return ctxTeamNames.ctxShort[0];
    if (team == cinTeamCounterTerrorist) return ctxTeamNames.ctxShort[1];
    return ctxTeamNames.ctxInvalidShort;
}

std::string tclPlayerUtil::ftxGetTeamName(int team) const {
    if (team == cinTeamTerrorist) return ctxTeamNames.ctxLong[0];
    if (team == cinTeamCounterTerrorist) return ctxTeamNames.ctxLong[1];
    return ctxTeamNames.ctxInvalidLong;
}

std::string tclPlayerUtil::ftxGetKindName(int kind) const {
    if (kind == cinKindBot) return ctxPlayerKindNames.ctxNames[0];
    if (kind == cinKindHuman) return ctxPlayerKindNames.ctxNames[1];
    return ctxPlayerKindNames.ctxInvalid;
}

// The word and each name are lowered before comparison, so case does not matter; anything
// unmatched gives cinTeamNone.
int tclPlayerUtil::finParseTeam(std::string word) const {
    fvoToLower(word);
    if (word == ftxToLower(ctxTeamNames.ctxShort[0])) return cinTeamTerrorist;
    if (word == ftxToLower(ctxTeamNames.ctxShort[1])) return cinTeamCounterTerrorist;
    if (word == ftxToLower(ctxTeamNames.ctxEither)) return cinTeamAny;
    // The team numbers too, as the bot manager sends them.
    if (word == "1") return cinTeamTerrorist;
    if (word == "2") return cinTeamCounterTerrorist;
    if (word == "5") return cinTeamAny;
    return cinTeamNone;
}

int tclPlayerUtil::finGetMaxClients() const {
    return vclEngineGlobals.finGetMaxClients();
}

// An odd random value picks the counter-terrorists, an even one the terrorists.
int tclPlayerUtil::finGetRandomTeam() const {
    return (finRandom() % 2 != 0) ? cinTeamCounterTerrorist : cinTeamTerrorist;
}
