// Drives the weapon rules' message handlers, with the library linked in and the simulated engine
// running the stand-in game: WeaponList, WeapPickup, Damage, DeathMsg, ShowMenu and VGUIMenu
// messages with values of arbitrary number, types and size (indexes and ids out of range
// included), to any edict, among bots and humans on either side, living and dead, with
// arbitrary attackers, bans, war modes, penalties and team-kill settings; each input starts from
// a library just loaded, on 1 to 40 client slots. Checks:
// - every message reaches the engine once, as the game wrote it;
// - the records of the client indexes above min(maxClients, 32) never change;
// - nothing reads the variables of a free edict while a message runs: they are poisoned for
//   AddressSanitizer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "devserver/sim_engine.h"
#include "devserver/sim_server.h"
#include "engine/engine_tables.h"
#include "tests/fuzz/fuzz_server.h"
#include "tests/fuzz/fuzz_support.h"
#include "weapons/weapon_table.h"

namespace {

using zorv_fuzz::fptEdict;
using zorv_fuzz::fvoFail;
using zorv_fuzz::tclFreeEdictsPoisoned;
using zorv_fuzz::tstBytes;

constexpr const char* ctxTeamModels[] = {"terror", "leet", "urban", "gign", "vip", ""};
constexpr const char* ctxMessages[] = {"WeaponList", "WeapPickup", "Damage",
                                       "DeathMsg",   "ShowMenu",   "VGUIMenu"};
// Texts of the game's menus and of others', for the menu messages.
constexpr const char* ctxMenuTexts[] = {"#Buy",          "#CT_BuyRifle", "#AS_T_BuyRifle",
                                        "#DCT_BuyItem",  "#RadioA",      "#Team_Select",
                                        "#DT_BuyRifle_", "1. Add a bot", ""};
constexpr const char* ctxClassNames[] = {
    "weapon_ak47", "weapon_awp",       "weapon_knife", "weapon_c4", "weapon_glock18",
    "weapon_usp",  "weapon_hegrenade", "weapon_m4a1",  "weapon_",   ""};
constexpr const char* ctxVariables[] = {
    "z_tkbotsshootback", "z_tkbotsinsult",     "z_tkbotpunish",
    "z_tkhumanpunish",   "z_tkbotban",         "z_tkhumanban",
    "z_tkban",           "z_WeaponBanPenalty", "z_WeaponBanPenalty_amount"};
constexpr const char* ctxValues[] = {
    "on",       "off", "0",    "1",      "2",     "3",         "100",
    "-1",       "nan", "1e30", "random", "death", "slap_hard", "health_reduced",
    "timebomb", ""};

tclSimServer vclServer;
zorv_fuzz::tclWorkFolder vclFolder;
int vinMaxClients = 8;
int vinIds[std::size(ctxMessages)] = {};

// One value of a message as the engine received it.
struct tstSent {
    int vinKind;
    int vinInteger;
    float vflFloat;
    std::string vtxText;

    // Floats are compared by their bytes, so a NaN that was written matches the NaN received,
    // which == would reject, while 0.0 and -0.0 count as different.
    bool operator==(const tstSent& other) const {
        return vinKind == other.vinKind && vinInteger == other.vinInteger &&
               std::memcmp(&vflFloat, &other.vflFloat, sizeof vflFloat) == 0 &&
               vtxText == other.vtxText;
    }
};
struct tstSentMessage {
    int vinDest = 0;
    int vinType = 0;
    edict_t* pst_ptrEntity = nullptr;
    std::vector<tstSent> vstValues;
};

// What the library sent the engine past its hooks, message by message.
std::vector<tstSentMessage> vstSent;
// A copy of the engine table taken before the hooks replace its entries; each hook records its
// value and then forwards through this copy, so the forwarding call never reaches the hook again.
tstEngineFuncs vstEngine;

// Each message the library passes on opens a new record, which the following fvoSentValue calls
// fill in.
void fvoSentBegin(int dest, int type, const float* origin, edict_t* entity) {
    vstSent.push_back({dest, type, entity, {}});
    vstEngine.pfnMessageBegin(dest, type, origin, entity);
}
void fvoSentValue(int kind, int integer, float number, const char* text) {
    // A value written while no message record is open is forwarded but not recorded.
    if (!vstSent.empty()) vstSent.back().vstValues.push_back({kind, integer, number, text});
}
void fvoSentByte(int value) {
    fvoSentValue(0, value, 0.0f, "");
    vstEngine.pfnWriteByte(value);
}
void fvoSentChar(int value) {
    fvoSentValue(1, value, 0.0f, "");
    vstEngine.pfnWriteChar(value);
}
void fvoSentShort(int value) {
    fvoSentValue(2, value, 0.0f, "");
    vstEngine.pfnWriteShort(value);
}
void fvoSentLong(int value) {
    fvoSentValue(3, value, 0.0f, "");
    vstEngine.pfnWriteLong(value);
}
void fvoSentAngle(float value) {
    fvoSentValue(4, 0, value, "");
    vstEngine.pfnWriteAngle(value);
}
void fvoSentCoord(float value) {
    fvoSentValue(5, 0, value, "");
    vstEngine.pfnWriteCoord(value);
}
void fvoSentString(const char* value) {
    // A null string is recorded as "(null)" so the record holds text, but the engine still
    // receives the null pointer.
    fvoSentValue(6, 0, 0.0f, value != nullptr ? value : "(null)");
    vstEngine.pfnWriteString(value);
}
void fvoSentEntity(int value) {
    fvoSentValue(7, value, 0.0f, "");
    vstEngine.pfnWriteEntity(value);
}

// Of six cases, one gives NaN, one gives infinity, one gives a signed value scaled by 1e30, and
// the other three give the plain signed value.
float fflValue(tstBytes& bytes) {
    switch (bytes.finNext() % 6) {
        case 0:
            return std::numeric_limits<float>::quiet_NaN();
        case 1:
            return std::numeric_limits<float>::infinity();
        case 2:
            return bytes.finSigned() * 1e30f;
        default:
            return static_cast<float>(bytes.finSigned());
    }
}

// Case 0 lands on and just past the client slots; with 8 clients it gives 0 to 10. Otherwise the
// result is a large multiple, the byte-wide 255, or a raw next value.
int finInteger(tstBytes& bytes) {
    switch (bytes.finNext() % 6) {
        case 0:
            return bytes.finNext() % (vinMaxClients + 3);
        case 1:
            return bytes.finSigned() * 1000003;
        case 2:
            return 255;
        default:
            return bytes.finNext();
    }
}

edict_t* fptAnyEdict(tstBytes& bytes) {
    return zorv_fuzz::fptAnyEdict(bytes, vinMaxClients);
}

// Builds a byte image of a bot's status for vclOutOfBounds: four ints, the end times of three
// timers, and 'b' or '-' for the burst flag.
std::string ftxRecord(const tstBotStatus& s) {
    std::string image;
    const int ints[] = {s.vinAimBone, s.vinScanCursor, s.vinTarget, s.vinMoney};
    image.append(reinterpret_cast<const char*>(ints), sizeof ints);
    const tstTimer* timers[] = {&s.vclTargetTimer, &s.vclSkillTimer, &s.vclBlindTimer};
    for (const tstTimer* timer : timers) {
        image.append(reinterpret_cast<const char*>(&timer->vflEnd), sizeof timer->vflEnd);
    }
    return image + (s.vboBurstActive ? "b" : "-");
}

// fvoNote in fvoStart records the state just after loading, and fvoCheck after every step compares
// against it through ftxRecord.
zorv_fuzz::tclRecordsOutOfBounds vclOutOfBounds(&ftxRecord);

// Order matters here: the server starts first, the message ids are looked up, vstEngine is copied,
// and only then are the hooks installed. Copying after installing would make each hook forward to
// itself.
void fvoStart(int maxClients) {
    vinMaxClients = maxClients;
    zorv_fuzz::fvoStartQuietServer(vclServer, maxClients);
    for (std::size_t kind = 0; kind < std::size(ctxMessages); ++kind) {
        vinIds[kind] = zorv_fuzz::finMessageId(ctxMessages[kind]);
        // An id of 0 is treated as a message the game did not register.
        if (vinIds[kind] == 0) fvoFail("a message the game did not register");
    }
    // What the library sends the engine past its hooks is recorded first.
    vstEngine = vstEngineFuncs;
    vstEngineFuncs.pfnMessageBegin = &fvoSentBegin;
    vstEngineFuncs.pfnWriteByte = &fvoSentByte;
    vstEngineFuncs.pfnWriteChar = &fvoSentChar;
    vstEngineFuncs.pfnWriteShort = &fvoSentShort;
    vstEngineFuncs.pfnWriteLong = &fvoSentLong;
    vstEngineFuncs.pfnWriteAngle = &fvoSentAngle;
    vstEngineFuncs.pfnWriteCoord = &fvoSentCoord;
    vstEngineFuncs.pfnWriteString = &fvoSentString;
    vstEngineFuncs.pfnWriteEntity = &fvoSentEntity;
    vclOutOfBounds.fvoNote(maxClients);
}

int finAddPlayer(bool bot, tstBytes& bytes) {
    const char* model = ctxTeamModels[bytes.finNext() % std::size(ctxTeamModels)];
    // Names run only from Bot0 to Bot3 and Human0 to Human3, so several players can share a name.
    const std::string name = (bot ? "Bot" : "Human") + std::to_string(bytes.finNext() % 4);
    return zorv_fuzz::finAddPlayer(vclServer, bot, name, model);
}

// One message as the game writes it, through the hooked table, and what reached the engine.
void fvoMessage(tstBytes& bytes) {
    const int kind = bytes.finNext() % static_cast<int>(std::size(ctxMessages));
    const int dest = bytes.finNext() % 3;
    edict_t* to = fptAnyEdict(bytes);
    // The expected copy of the message, built value by value alongside the writes and compared
    // afterwards with what the engine received.
    tstSentMessage written{dest, vinIds[kind], to, {}};
    // Mostly the message's own layout, sometimes anything at all.
    static constexpr int cinLayouts[][9] = {{6, 0, 0, 0, 0, 0, 0, 0, 0},
                                            {0, -1},
                                            {0, 0, 3, 5, 5, 5, -1},
                                            {0, 0, 0, 6, -1},
                                            {2, 1, 0, 6, -1},
                                            {0, 2, 1, 0, 6, -1}};
    // Relies on ShowMenu and VGUIMenu being the last two entries of ctxMessages.
    const bool menu = kind >= 4;
    const bool own = bytes.finNext() % 4 != 0;
    // In its own layout, the loop reads the row of cinLayouts for this kind until it meets -1. For
    // example, Damage is byte, byte, long, coord, coord, coord. Otherwise the message gets 0 to 11
    // values of random kinds 0 to 7, where 7 is an entity.
    const int count = own ? 9 : bytes.finNext() % 12;
    // Writing through the simulated engine's table, rather than vstEngineFuncs, passes the message
    // through the library's hooks first, as a message from the game would.
    const enginefuncs_t& engine = vclSimEngine.vstEngineTable;
    // Cleared so that only what this one message causes is counted below.
    vstSent.clear();
    {
        // The poisoning lasts from MessageBegin through MessageEnd and is lifted at the closing
        // brace, before the comparison reads anything.
        tclFreeEdictsPoisoned poisoned;
        engine.pfnMessageBegin(dest, written.vinType, nullptr, to);
        for (int i = 0; i < count; ++i) {
            const int type = own ? cinLayouts[kind][i] : bytes.finNext() % 8;
            if (type < 0) break;
            // A value of the layout may go missing.
            if (own && bytes.finNext() % 16 == 0) continue;
            tstSent value{type, 0, 0.0f, ""};
            switch (type) {
                case 0:
                    value.vinInteger = finInteger(bytes);
                    engine.pfnWriteByte(value.vinInteger);
                    break;
                case 1:
                    value.vinInteger = finInteger(bytes);
                    engine.pfnWriteChar(value.vinInteger);
                    break;
                case 2:
                    value.vinInteger = finInteger(bytes);
                    engine.pfnWriteShort(value.vinInteger);
                    break;
                case 3:
                    value.vinInteger = finInteger(bytes);
                    engine.pfnWriteLong(value.vinInteger);
                    break;
                case 4:
                    value.vflFloat = fflValue(bytes);
                    engine.pfnWriteAngle(value.vflFloat);
                    break;
                case 5:
                    value.vflFloat = fflValue(bytes);
                    engine.pfnWriteCoord(value.vflFloat);
                    break;
                case 6: {
                    const std::string text =
                        bytes.finNext() % 2 != 0 ? bytes.ftxText()
                        : menu
                            ? std::string(ctxMenuTexts[bytes.finNext() % std::size(ctxMenuTexts)])
                            : std::string(
                                  ctxClassNames[bytes.finNext() % std::size(ctxClassNames)]);
                    // Taking c_str cuts the text at its first NUL, which matches what
                    // pfnWriteString can carry, so a text with a NUL inside still compares equal.
                    value.vtxText = text.c_str();
                    engine.pfnWriteString(text.c_str());
                    break;
                }
                default:
                    value.vinInteger = finInteger(bytes);
                    engine.pfnWriteEntity(value.vinInteger);
                    break;
            }
            written.vstValues.push_back(value);
        }
        engine.pfnMessageEnd();
    }
    // Records with other types, such as messages the library sends on its own, are skipped.
    // Exactly one record must carry this message's type.
    int replays = 0;
    for (const tstSentMessage& sent : vstSent) {
        if (sent.vinType != written.vinType) continue;
        ++replays;
        if (sent.vinDest != written.vinDest || sent.pst_ptrEntity != written.pst_ptrEntity ||
            !(sent.vstValues == written.vstValues)) {
            fvoFail("a message reached the engine changed");
        }
    }
    if (replays != 1) fvoFail("a message did not reach the engine once");
}

void fvoStep(tstBytes& bytes) {
    // Cases 9 to 15 all send a message, so 7 of every 16 choices are messages.
    switch (bytes.finNext() % 16) {
        case 0:
            finAddPlayer(true, bytes);
            break;
        case 1:
            finAddPlayer(false, bytes);
            break;
        case 2:
            // The slot runs from 0 to vinMaxClients, so slot 0 is included.
            vclServer.fboDisconnect(bytes.finNext() % (vinMaxClients + 1));
            break;
        case 3: {
            edict_t* player = fptEdict(bytes.finNext() % (vinMaxClients + 1));
            // Only a player edict in use is changed; an empty slot or a free edict is skipped.
            if (player == nullptr || player->free != 0) break;
            const int what = bytes.finNext() % 3;
            if (what == 0) player->v.health = fflValue(bytes);
            if (what == 1) player->v.deadflag = bytes.finNext() % 3;
            if (what == 2) player->v.dmg_inflictor = fptAnyEdict(bytes);
            break;
        }
        case 4: {
            const char* name = ctxVariables[bytes.finNext() % std::size(ctxVariables)];
            const char* value = ctxValues[bytes.finNext() % std::size(ctxValues)];
            vclSimEngine.vstEngineTable.pfnCVarSetString(name, value);
            break;
        }
        case 5:
            // Gives war modes from -1 to 32.
            vclWeapon.fvoSetWarMode(bytes.finNext() % 34 - 1);
            break;
        case 6:
            // A ban flag from 0 to 63 is set and then applied to its targets.
            vclWeapon.fvoSetGlobalWeaponBanFlag(static_cast<std::uint16_t>(bytes.finNext() % 64));
            vclWeapon.fvoApplyBanTargets();
            break;
        case 7: {
            const bool effects = bytes.finNext() % 2 == 0;
            const bool sparks = bytes.finNext() % 2 == 0;
            vclBot.fvoSetHitEffects(effects, bytes.finNext() % 2 == 0, sparks);
        } break;
        case 8:
            // Advances time by 0 to 3.1 seconds in steps of 0.1.
            vclServer.fvoAdvance(bytes.finNext() % 32 * 0.1);
            break;
        default:
            fvoMessage(bytes);
            break;
    }
    // Runs after every step, so a change to a record out of bounds is caught at the step that made
    // it.
    vclOutOfBounds.fvoCheck();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    zorv_fuzz::fvoPrepareServerFolder(vclFolder, "weapon_messages_fuzz");
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    tstBytes bytes{data, size};
    // The first byte picks 1 to 40 client slots, and each input then runs at most 64 steps or
    // until the bytes run out.
    fvoStart(bytes.finNext() % 40 + 1);
    for (int steps = 0; bytes.fboMore() && steps < 64; ++steps) fvoStep(bytes);
    return 0;
}
