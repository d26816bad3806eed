// Drives bot control, with the library linked in and the simulated engine running the stand-in
// game, through arbitrary sequences of bots and humans coming and going, their places, view
// angles (NaN and infinities included), weapon models and health, moves with arbitrary buttons
// and speeds, traces with arbitrary ends and scripted results under the trace rules, Money and
// ScreenFade messages of arbitrary values, speeds, settings, skills, rounds and frames, on 1 to 40
// client slots; each input starts from a library just loaded. Checks:
// - every angle that a move correction writes (view and body angles, ideal yaw and pitch) is a
//   number within -180 .. 180, and the angle normalisation answers one for any float;
// - a player above client index min(maxClients, 32), and any human, reaches the engine with
//   his move as asked and his entity untouched, and the records of the indexes above that
//   bound never change (but for the skill, drawn for all 32);
// - nothing reads the variables of a free edict while the library runs a hook: they are
//   poisoned for AddressSanitizer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/header_constants.h"
#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "devserver/sim_engine.h"
#include "devserver/sim_server.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"
#include "players/player_util.h"
#include "services/cvar_registry.h"
#include "tests/fuzz/fuzz_server.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/bot_manager_access.h"
#include "weapons/weapon_table.h"

namespace {

using zorv_fuzz::fptEdict;
using zorv_fuzz::fvoFail;
using zorv_fuzz::tclFreeEdictsPoisoned;
using zorv_fuzz::tstBytes;

constexpr int cinDestOne = 1;

constexpr const char* ctxTeamModels[] = {"terror", "leet", "arctic", "guerilla", "urban",
                                         "gsg9",   "sas",  "gign",   "vip",      ""};
constexpr const char* ctxWeaponModels[] = {"models/p_ak47.mdl",
                                           "models/p_awp.mdl",
                                           "models/p_scout.mdl",
                                           "models/p_g3sg1.mdl",
                                           "models/p_sg550.mdl",
                                           "models/p_aug.mdl",
                                           "models/p_knife.mdl",
                                           "models/p_c4.mdl",
                                           "models/p_hegrenade.mdl",
                                           "models/p_flashbang.mdl",
                                           "models/p_glock18.mdl",
                                           "models/p_deagle.mdl",
                                           "models/p_ump45.mdl",
                                           "models/p_mac10.mdl",
                                           "models/p_m249.mdl",
                                           "models/shield/p_shield_glock18.mdl",
                                           "",
                                           "p_knife",
                                           "models/p_.mdl",
                                           "models/"};
// Bot control's own variables, and the game's that its timers read.
// The skill codes that a setting stores.
constexpr int cinNamedSkills[] = {cinSkillLowest, cinSkillHigh,   cinSkillMedium, cinSkillLow,
                                  cinSkillRandom, cinSkillInsane, cinSkillHighest};
constexpr const char* ctxGameVariables[] = {"mp_freezetime", "mp_c4timer"};
constexpr const char* ctxValues[] = {"on",   "off",  "0",     "1",   "-1",
                                     "0.5",  "100",  "1000",  "nan", "inf",
                                     "-inf", "1e30", "-1e30", "",    "2147483648"};

tclSimServer vclServer;
zorv_fuzz::tclWorkFolder vclFolder;
int vinMaxClients = 8;
int vinMoneyId = 0;
int vinScreenFadeId = 0;
int vinTextMsgId = 0;

int finRecordLimit() {
    return zorv_fuzz::tclRecordsOutOfBounds::finLimit(vinMaxClients);
}

// A float as a bot library or the game may give one: small, large, or not a number at all.
float fflValue(tstBytes& bytes) {
    switch (bytes.finNext() % 10) {
        case 0:
            return std::numeric_limits<float>::quiet_NaN();
        case 1:
            return std::numeric_limits<float>::infinity();
        case 2:
            return -std::numeric_limits<float>::infinity();
        case 3:
            return bytes.finSigned() * 1e30f;
        case 4: {
            std::uint32_t bits = 0;
            for (int i = 0; i < 4; ++i)
                bits = bits << 8 | static_cast<std::uint32_t>(bytes.finNext());
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        case 5:
            return bytes.finSigned() * 0.01f;
        case 6:
            return bytes.finSigned() * 50.0f;
        default:
            return static_cast<float>(bytes.finSigned());
    }
}

// A client index from 1 to a few past the slots, or 0.
int finClientIndex(tstBytes& bytes) {
    return bytes.finNext() % (vinMaxClients + 3);
}

// Any edict by index: a client, an entity, the world, a free one; null past the table.
edict_t* fptAnyEdict(tstBytes& bytes) {
    return zorv_fuzz::fptAnyEdict(bytes, vinMaxClients);
}

std::string ftxWeaponModel(tstBytes& bytes) {
    const std::string own = ctxWeaponModels[bytes.finNext() % std::size(ctxWeaponModels)];
    switch (bytes.finNext() % 4) {
        case 0:
            return bytes.ftxText();
        case 1:
            return own + bytes.ftxText();
        default:
            return own;
    }
}

// The move as the library hands it to the engine, with the mover's angles at that moment.
struct tstSeenMove {
    bool vboSeen = false;
    edict_t* pst_ptrEdict = nullptr;
    unsigned short vinButtons = 0;
    float vflForward = 0.0f;
    float vflSide = 0.0f;
    float vflAngles[8] = {};
    float vflMaxSpeed = 0.0f;
};
tstSeenMove vstSeen;
decltype(enginefuncs_t::pfnRunPlayerMove) vfnEngineMove = nullptr;

void fvoTakeAngles(const edict_t* edict, float* angles) {
    for (int i = 0; i < 3; ++i) {
        angles[i] = edict->v.v_angle[i];
        angles[3 + i] = edict->v.angles[i];
    }
    angles[6] = edict->v.ideal_yaw;
    angles[7] = edict->v.idealpitch;
}

void fvoSeeMove(edict_t* edict, const float* viewAngles, float forward, float side, float up,
                unsigned short buttons, byte impulse, byte msec) {
    vstSeen.vboSeen = true;
    vstSeen.pst_ptrEdict = edict;
    vstSeen.vinButtons = buttons;
    vstSeen.vflForward = forward;
    vstSeen.vflSide = side;
    if (edict != nullptr && edict->free == 0) {
        fvoTakeAngles(edict, vstSeen.vflAngles);
        vstSeen.vflMaxSpeed = edict->v.maxspeed;
    }
    vfnEngineMove(edict, viewAngles, forward, side, up, buttons, impulse, msec);
}

bool fboSameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool fboInRange(float angle) {
    return std::isfinite(angle) && angle >= -180.0f && angle <= 180.0f;
}

// What a record holds, but for its skill, which is drawn for all 32.
std::string ftxRecord(const tstBotStatus& s) {
    std::string image;
    const auto add = [&image](const void* data, std::size_t size) {
        image.append(static_cast<const char*>(data), size);
    };
    const bool flags[] = {s.vboWalking,       s.vboDuck,
                          s.vboNoJump,        s.vboHoldStill,
                          s.vboBurstActive,   s.vboBurstPause,
                          s.vboNoCombatMoves, s.vboKnifeAttack,
                          s.vboNadeAttack,    s.vboHoldsBomb,
                          s.vboScopeIn,       s.vboScopedFire,
                          s.vboFarTarget,     s.vboTargetThisFrame,
                          s.vboShieldFire};
    const int ints[] = {s.vinAimBone,   s.vinIndex,  s.vinScanCursor, s.vinKnifeMode,
                        s.vinNadeStage, s.vinTarget, s.vinMoney};
    const float floats[] = {s.vflMaxSpeed,      s.vflBurstFireMin,   s.vflBurstFireMax,
                            s.vflBurstPauseMin, s.vflBurstPauseMax,  s.vflTargetHoldMin,
                            s.vflTargetHoldMax, s.vflTargetDistance, s.vflLastHealth};
    const tstTimer* timers[] = {&s.vclWalkTimer,      &s.vclSkillTimer, &s.vclNadeTimer,
                                &s.vclNoJumpTimer,    &s.vclDuckTimer,  &s.vclHoldStillTimer,
                                &s.vclBurstTimer,     &s.vclScopeTimer, &s.vclTargetTimer,
                                &s.vclFireDelayTimer, &s.vclBlindTimer, &s.vclShieldTimer};
    add(flags, sizeof flags);
    add(ints, sizeof ints);
    add(floats, sizeof floats);
    for (const tstTimer* timer : timers) {
        add(&timer->vflStart, sizeof timer->vflStart);
        add(&timer->vflEnd, sizeof timer->vflEnd);
    }
    add(&s.pst_ptrModelText, sizeof s.pst_ptrModelText);
    add(&s.pst_ptrPlayerClassText, sizeof s.pst_ptrPlayerClassText);
    add(&s.vboWeaponKnown, sizeof s.vboWeaponKnown);
    add(&s.vstWeapon, sizeof s.vstWeapon);
    return image + s.vtxWeaponModel + '\n' + s.vtxCompactName;
}

zorv_fuzz::tclRecordsOutOfBounds vclOutOfBounds(&ftxRecord);

void fvoStart(int maxClients) {
    vinMaxClients = maxClients;
    zorv_fuzz::fvoStartQuietServer(vclServer, maxClients);
    vinMoneyId = zorv_fuzz::finMessageId("Money");
    vinScreenFadeId = zorv_fuzz::finMessageId("ScreenFade");
    vinTextMsgId = zorv_fuzz::finMessageId("TextMsg");
    if (vinMoneyId == 0 || vinScreenFadeId == 0 || vinTextMsgId == 0) fvoFail("no messages");
    // Every move the library passes on is seen first.
    vfnEngineMove = vstEngineFuncs.pfnRunPlayerMove;
    vstEngineFuncs.pfnRunPlayerMove = &fvoSeeMove;
    vclOutOfBounds.fvoNote(maxClients);
}

int finAddPlayer(bool bot, tstBytes& bytes) {
    const char* model = ctxTeamModels[bytes.finNext() % std::size(ctxTeamModels)];
    const std::string name = bot ? "Bot" + std::to_string(bytes.finNext() % 4) : "Human";
    return zorv_fuzz::finAddPlayer(vclServer, bot, name, model);
}

bool fboIsBotEdict(edict_t* edict) {
    const tstClient* client = vclSimEngine.vclEdicts.fptClientOf(edict);
    return client != nullptr && client->vboInUse && client->vboFake;
}

// One move through the hooked table, as a bot library makes it, and what reached the engine.
void fvoMove(tstBytes& bytes) {
    edict_t* edict = fptEdict(finClientIndex(bytes));
    const auto buttons = static_cast<unsigned short>(bytes.finNext() << 8 | bytes.finNext());
    const float forward = fflValue(bytes);
    const float side = fflValue(bytes);
    const int index = edict != nullptr ? vclSimEngine.finIndexOf(edict) : -1;
    const bool live = edict != nullptr && edict->free == 0;
    float before[8] = {};
    float speed = 0.0f;
    if (live) {
        fvoTakeAngles(edict, before);
        speed = edict->v.maxspeed;
    }
    vstSeen = tstSeenMove{};
    {
        tclFreeEdictsPoisoned poisoned;
        vclSimEngine.vstEngineTable.pfnRunPlayerMove(edict, live ? edict->v.v_angle : nullptr,
                                                     forward, side, 0.0f, buttons, 0, 10);
    }
    if (!vstSeen.vboSeen || vstSeen.pst_ptrEdict != edict)
        fvoFail("the move did not reach the engine");
    if (!live) return;
    for (int i = 0; i < 8; ++i) {
        if (!fboSameBits(before[i], vstSeen.vflAngles[i]) && !fboInRange(vstSeen.vflAngles[i])) {
            fvoFail("a corrected angle out of -180 .. 180");
        }
    }
    // Only bots of the records' players are corrected.
    if (fboIsBotEdict(edict) && index >= 1 && index <= finRecordLimit()) return;
    if (vstSeen.vinButtons != buttons || !fboSameBits(vstSeen.vflForward, forward) ||
        !fboSameBits(vstSeen.vflSide, side) || !fboSameBits(vstSeen.vflMaxSpeed, speed)) {
        fvoFail("the move of a player beyond the records, or of a human, was changed");
    }
    for (int i = 0; i < 8; ++i) {
        if (!fboSameBits(before[i], vstSeen.vflAngles[i])) {
            fvoFail("a player beyond the records, or a human, was turned");
        }
    }
}

void fvoTrace(tstBytes& bytes) {
    float start[3], end[3];
    for (float& value : start) value = fflValue(bytes);
    for (float& value : end) value = fflValue(bytes);
    edict_t* skip = fptAnyEdict(bytes);
    const int noMonsters = bytes.finNext() % 3;
    TraceResult result{};
    tclFreeEdictsPoisoned poisoned;
    vclSimEngine.vstEngineTable.pfnTraceLine(start, end, noMonsters, skip, &result);
}

// The next trace that skips the entity ends on any edict, at any fraction.
void fvoScriptTrace(tstBytes& bytes) {
    const int skip = finClientIndex(bytes);
    const int pick = bytes.finNext();
    const int hit = pick % 3 == 0 ? vinMaxClients + 1 + pick / 3 % 12 : pick % (vinMaxClients + 2);
    const float fraction = bytes.finNext() % 2 == 0 ? 0.5f : fflValue(bytes);
    vclSimEngine.vstScriptedTraces.push_back({skip, hit, fraction});
    if (vclSimEngine.vstScriptedTraces.size() > 8) {
        vclSimEngine.vstScriptedTraces.erase(vclSimEngine.vstScriptedTraces.begin());
    }
}

// A Money or ScreenFade message to any edict, with arbitrary values of arbitrary types.
void fvoMessage(tstBytes& bytes) {
    const int pick = bytes.finNext() % 3;
    const int id = pick == 0 ? vinMoneyId : pick == 1 ? vinScreenFadeId : vinTextMsgId;
    edict_t* to = fptAnyEdict(bytes);
    const enginefuncs_t& engine = vclSimEngine.vstEngineTable;
    tclFreeEdictsPoisoned poisoned;
    engine.pfnMessageBegin(cinDestOne, id, nullptr, to);
    const int count = bytes.finNext() % 10;
    for (int i = 0; i < count; ++i) {
        const int type = bytes.finNext() % 9;
        const int value =
            bytes.finNext() % 4 == 0 ? 255 : bytes.finSigned() * (bytes.finNext() + 1);
        switch (type) {
            case 0:
            case 1:
                engine.pfnWriteByte(value);
                break;
            case 2:
                engine.pfnWriteChar(value);
                break;
            case 3:
                engine.pfnWriteShort(value);
                break;
            case 4:
                engine.pfnWriteLong(value);
                break;
            case 5:
                engine.pfnWriteAngle(fflValue(bytes));
                break;
            case 6:
                engine.pfnWriteCoord(fflValue(bytes));
                break;
            case 7: {
                const std::string text =
                    bytes.finNext() % 2 == 0 ? std::string("%!MRAD_BOMBPL") : bytes.ftxText();
                engine.pfnWriteString(text.c_str());
                break;
            }
            default:
                engine.pfnWriteEntity(value);
                break;
        }
    }
    engine.pfnMessageEnd();
}

void fvoSetting(tstBytes& bytes) {
    const int pick =
        bytes.finNext() % (cinCvarCount + static_cast<int>(std::size(ctxGameVariables)));
    const char* name = pick < cinCvarCount ? ftxCvarName(static_cast<tenCvar>(pick))
                                           : ctxGameVariables[pick - cinCvarCount];
    const std::string value = bytes.finNext() % 4 == 0
                                  ? bytes.ftxText()
                                  : std::string(ctxValues[bytes.finNext() % std::size(ctxValues)]);
    // Through the engine's variable, as a console line would set it.
    vclSimEngine.vstEngineTable.pfnCVarSetString(name, value.c_str());
    for (short group = 1; group <= 4; ++group) vclBotControl.finRefreshSettings(group);
}

void fvoSetFields(tstBytes& bytes) {
    edict_t* edict = fptEdict(finClientIndex(bytes));
    if (edict == nullptr || edict->free != 0) return;
    switch (bytes.finNext() % 8) {
        case 0:
            edict->v.health = bytes.finNext() % 2 == 0 ? 100.0f : fflValue(bytes);
            break;
        case 1:
            edict->v.deadflag = bytes.finNext() % 3;
            break;
        case 2:
            edict->v.fov = fflValue(bytes);
            break;
        case 3:
            edict->v.maxspeed = fflValue(bytes);
            break;
        case 4:
            edict->v.weaponanim = bytes.finNext() % 8;
            break;
        case 5:
            for (float& value : edict->v.view_ofs) value = fflValue(bytes);
            break;
        case 6: {
            tstClient* client = vclSimEngine.vclEdicts.fptClient(vclSimEngine.finIndexOf(edict));
            const char* model = ctxTeamModels[bytes.finNext() % std::size(ctxTeamModels)];
            if (client != nullptr) client->vclInfo.fvoSet("model", model);
            break;
        }
        default:
            edict->v.flags ^= FL_SPECTATOR;
            break;
    }
}

void fvoPlace(tstBytes& bytes) {
    const int index = finClientIndex(bytes);
    float origin[3], view[3];
    // Mostly a row along x, so that bots see each other; sometimes anywhere at all.
    const bool row = bytes.finNext() % 2 == 0;
    for (int i = 0; i < 3; ++i) {
        origin[i] = row ? (i == 0 ? index * static_cast<float>(bytes.finNext() % 64 * 20) : 0.0f)
                        : fflValue(bytes);
        view[i] =
            bytes.finNext() % 2 == 0 ? static_cast<float>(bytes.finSigned()) : fflValue(bytes);
    }
    vclServer.fboPlace(index, origin, view);
}

// A hostage or a breakable, or an entity past the clients freed.
void fvoEntity(tstBytes& bytes) {
    const int pick = bytes.finNext() % 3;
    if (pick == 2) {
        edict_t* edict = fptEdict(vinMaxClients + 1 + bytes.finNext() % 12);
        if (edict != nullptr && edict->free == 0) vclSimEngine.fvoFreeEntity(edict);
        return;
    }
    std::vector<bool> wasFree;
    for (int index = 0; index < tclEdictTable::cinMaxEntities; ++index) {
        wasFree.push_back(fptEdict(index)->free != 0);
    }
    // The spawn hook reads the entity the engine has just taken: nothing is poisoned here.
    vclServer.fvoSpawn(pick == 0 ? "hostage_entity" : "func_breakable");
    for (int index = 0; index < tclEdictTable::cinMaxEntities; ++index) {
        edict_t* edict = fptEdict(index);
        if (!wasFree[static_cast<std::size_t>(index)] || edict->free != 0) continue;
        edict->v.takedamage = static_cast<float>(bytes.finNext() % 3);
        edict->v.health = bytes.finNext() % 2 == 0 ? 50.0f : fflValue(bytes);
        edict->v.impulse = bytes.finNext() % 4 == 0 ? 1 : 0;
        edict->v.spawnflags = bytes.finNext() % 4 == 0 ? 1 : 0;
        for (float& value : edict->v.origin) value = static_cast<float>(bytes.finSigned() * 20);
        break;
    }
}

void fvoStep(tstBytes& bytes) {
    switch (bytes.finNext() % 24) {
        case 0:
        case 1:
            finAddPlayer(true, bytes);
            break;
        case 2:
            finAddPlayer(false, bytes);
            break;
        case 3:
            vclServer.fboDisconnect(finClientIndex(bytes));
            break;
        case 4:
        case 5:
            fvoPlace(bytes);
            break;
        case 6: {
            edict_t* edict = fptEdict(finClientIndex(bytes));
            if (edict != nullptr && edict->free == 0) {
                edict->v.weaponmodel = vclSimEngine.finAllocString(ftxWeaponModel(bytes));
            }
            break;
        }
        case 7:
            fvoSetFields(bytes);
            break;
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
            fvoMove(bytes);
            break;
        case 13:
            fvoTrace(bytes);
            break;
        case 14:
            fvoScriptTrace(bytes);
            break;
        case 15:
            fvoEntity(bytes);
            break;
        case 16:
            fvoMessage(bytes);
            break;
        case 17: {
            // The game sets the speed of entities in use only, as the engine does it: the
            // hook writes the entity's maxspeed like the engine.
            edict_t* edict = fptAnyEdict(bytes);
            const float speed = fflValue(bytes);
            if (edict != nullptr && edict->free != 0) break;
            tclFreeEdictsPoisoned poisoned;
            vclSimEngine.vstEngineTable.pfnSetClientMaxspeed(edict, speed);
            break;
        }
        case 18:
            fvoSetting(bytes);
            break;
        case 19:
            vclServer.fvoGameAction("roundstart");
            vclServer.fvoRunFrames(1 + bytes.finNext() % 3);
            break;
        case 20:
            vclServer.fvoAdvance(bytes.finNext() % 32 * 0.1);
            break;
        case 21:
            vclBotControl.fvoSetSkill(bytes.finSigned(), bytes.finSigned(),
                                      bytes.finNext() % 40 - 2);
            break;
        case 22:
            // A named skill, insane every other time.
            tstBotAccess::fvoStoreSkillCode(vclBot, bytes.finNext() % 2 == 0
                                                        ? cinSkillInsane
                                                        : cinNamedSkills[bytes.finNext() % 7]);
            break;
        default: {
            vclPlayerUtil.fvoSetHeadshotMode(bytes.finNext() % 7 - 1);
            vclWeapon.fvoSetBotDamageReduction(static_cast<float>(bytes.finNext() % 3) * 0.5f);
            const float angle = fflValue(bytes);
            const float normal = fflNormalizeAngle(angle);
            if (!fboInRange(normal)) fvoFail("a normalised angle out of -180 .. 180");
            if (fboInRange(angle) && !fboSameBits(normal, angle)) {
                fvoFail("an angle within -180 .. 180 changed by the normalisation");
            }
            break;
        }
    }
    vclOutOfBounds.fvoCheck();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    zorv_fuzz::fvoPrepareServerFolder(vclFolder, "bot_control_fuzz");
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    tstBytes bytes{data, size};
    fvoStart(bytes.finNext() % 40 + 1);
    for (int steps = 0; bytes.fboMore() && steps < 96; ++steps) fvoStep(bytes);
    return 0;
}
