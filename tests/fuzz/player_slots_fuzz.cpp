// Drives the player slot table, the idle check and the time bomb with arbitrary sequences of
// players coming, going, dying, moving, renaming and changing user id, of silencing, planting
// and time passing, and checks after every step:
// - no two held slots hold the same user id, and a held slot's user id is above 0;
// - a player put in with a user id above 0 and a name finds the slot it was given;
// - a slot given to a new user id starts unsilenced, unmuted and without allowances;
// - the bomb is armed exactly while it has a carrier; the fuse written back is 0 or 10..180;
// - a slay by the bomb hits only the carrier's entity, and only once its fuse has run out;
// - the idle check kicks only living humans who held a slot, and only by user id.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/clock.h"
#include "engine/engine_tables.h"
#include "platform/clock.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "players/time_bomb.h"
#include "services/sound_lists.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/unit/sim_test_engine.h"

namespace {

using zorv_fuzz::tstBytes;

constexpr int cinClients = 8;

tclSimTestEngine* vcl_ptrEngine = nullptr;
unsigned int vinFakeMs = 0;
unsigned int finFakeMs() {
    return vinFakeMs;
}

[[noreturn]] void fvoFail(const char* what) {
    std::fprintf(stderr, "player slot invariant broken: %s\n", what);
    std::abort();
}

void fvoCheckSlots() {
    for (int a = 0; a < tclPlayerSlot::cinSlots; ++a) {
        const tclSlot& slot = vclPlayerSlot.fclGetSlot(a);
        if (slot.fboIsFree()) continue;
        if (slot.vinUserId <= 0) fvoFail("a held slot without a user id above 0");
        for (int b = a + 1; b < tclPlayerSlot::cinSlots; ++b) {
            if (vclPlayerSlot.fclGetSlot(b).vinUserId == slot.vinUserId) fvoFail("a user id twice");
        }
    }
}

void fvoAssign(int index) {
    edict_t* entity = &vcl_ptrEngine->vstEdicts[index];
    const int userId = vcl_ptrEngine->vinUserIds[index];
    const int before = userId > 0 ? vclPlayerSlot.finFindSlotByUserId(userId) : -2;
    const int slot = vclPlayerSlot.finAssignSlot(entity);
    if (userId <= 0 || vcl_ptrEngine->ftxName(index).empty() || slot < 0) return;
    if (vclPlayerSlot.finFindSlotByEdict(entity) != slot) fvoFail("put in but not found");
    if (before >= 0) {
        if (before != slot) fvoFail("a returning user moved slots");
        return;
    }
    const tclSlot& given = vclPlayerSlot.fclGetSlot(slot);
    if (given.vboSilenced || given.vboMuted || given.vboAllowedOnBotTeam ||
        given.vinAllowedOnClanTeam != -1 || given.vinAllowedOffClanTeam != -1) {
        fvoFail("a new user inherited the slot's state");
    }
}

// Answers whether the bomb was planted with a fuse.
bool fboPlant(int userId, int& seconds) {
    const bool wasArmed = vclTimeBomb.fboIsArmed();
    const int carrier = vclTimeBomb.vinCarrierUserId;
    const bool ok = vclTimeBomb.fboPlant(userId, seconds, "");
    if (!ok && (vclTimeBomb.fboIsArmed() != wasArmed || vclTimeBomb.vinCarrierUserId != carrier)) {
        fvoFail("a refused plant changed the bomb");
    }
    if (ok && seconds != 0 && (seconds < 10 || seconds > 180)) fvoFail("fuse out of 10..180");
    return ok && seconds > 0;
}

// A player at the client index, as the engine and the game hold one.
void fvoPutPlayer(int index, int userId, const std::string& name, bool bot) {
    tclSimTestEngine& engine = *vcl_ptrEngine;
    // The engine never gives one user id to two clients at once.
    for (int other = 1; other <= cinClients; ++other) {
        if (other != index && userId > 0 && engine.vinUserIds[other] == userId) {
            engine.vstEdicts[other].free = 1;
            engine.vinUserIds[other] = 0;
        }
    }
    engine.fptAddPlayer(index, userId, name, "terror", bot ? "BOT" : "STEAM_0:1:" + name);
}

// One frame of the bomb, checked against the state before it.
void fvoBombFrame(unsigned int plantedAt, int fuseSeconds) {
    const int carrier = vclTimeBomb.vinCarrierUserId;
    const std::size_t kills = vcl_ptrEngine->vinKills.size();
    // Who holds the carrier's user id before the frame: the bomb may kill only that entity.
    int carrierIndex = 0;
    for (int index = 1; index <= cinClients; ++index) {
        if (vcl_ptrEngine->vstEdicts[index].free == 0 &&
            vcl_ptrEngine->vinUserIds[index] == carrier && !vcl_ptrEngine->ftxName(index).empty()) {
            carrierIndex = index;
            break;
        }
    }
    vclTimeBomb.fvoUpdate();
    if (vcl_ptrEngine->vinKills.size() == kills) return;
    if (carrier <= 0) fvoFail("a slay without a bomb");
    if (vcl_ptrEngine->vinKills.back() != carrierIndex) fvoFail("the slay hit someone else");
    if (vinFakeMs - plantedAt < static_cast<unsigned int>(fuseSeconds) * 1000u) {
        fvoFail("the slay came before the fuse ran out");
    }
    if (vclTimeBomb.fboIsArmed()) fvoFail("still armed after the explosion");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every run starts from the program as loaded, an empty server and a fresh engine.
    tclSimTestEngine engine;
    vcl_ptrEngine = &engine;
    engine.fvoInstall();
    fvoSetClockSource(&finFakeMs);
    vinFakeMs = 1000;
    for (const char* name :
         {"c4_beep1", "c4_beep2", "c4_beep3", "c4_beep4", "c4_beep5", "c4_plant", "null"}) {
        vclSystemSounds.finAddCommand(name);
        vclSystemSounds.fboAddFileToCurrent(std::string("zorv/") + name + ".wav");
    }
    vclSystemSounds.fboSetAllowed(true);
    vclSystemSounds.fvoSetOn(true);
    // The map start precaches the allowed list.
    vclSystemSounds.fvoPrecache();
    engine.fvoSetCvar("mp_timelimit", "30");
    engine.vstGlobals.time = 10.0f;
    vclTimeBomb.fvoLookUpSounds();
    unsigned int plantedAt = 0;
    int fuseSeconds = 0;

    tstBytes bytes{data, size};
    while (bytes.fboMore()) {
        const int op = bytes.finNext() % 10;
        const int index = bytes.finNext() % cinClients + 1;
        const int value = bytes.finNext();
        edict_t& entity = engine.vstEdicts[index];
        switch (op) {
            case 0: {
                // A player arrives at the client index: user id, name, bot or not.
                const std::string name = (value & 0x80) != 0 ? "" : "P" + std::to_string(value % 5);
                fvoPutPlayer(index, value % 12, name, (value & 0x40) != 0);
                break;
            }
            case 1:
                entity.free = 1;
                break;
            case 2:
                fvoAssign(index);
                break;
            case 3:
                vclPlayerSlot.finResetSlot(vclPlayerSlot.finFindSlotByEdict(&entity));
                break;
            case 4:
                vclPlayerSlot.fboSetSilenced(value % 12, (value & 1) != 0, "");
                vclPlayerSlot.fboSetSlotMuted(value % 33, (value & 2) != 0);
                vclPlayerSlot.fboSetAllowedOnBotTeam(value % 33, (value & 4) != 0);
                vclPlayerSlot.fboSetAllowedOnClanTeam(value % 33, value & 1);
                break;
            case 5:
                entity.v.deadflag = (value & 1) != 0 ? 2 : 0;
                entity.v.health = static_cast<float>(value % 120);
                break;
            case 6:
                entity.v.origin[value % 3] += static_cast<float>(value % 7) - 3.0f;
                break;
            case 7: {
                int seconds = (value - 40) * 2;
                if (fboPlant(value % 12, seconds)) {
                    plantedAt = vinFakeMs;
                    fuseSeconds = seconds;
                }
                break;
            }
            case 8:
                for (int frame = 0; frame < value; ++frame) {
                    vinFakeMs += 10 * static_cast<unsigned int>(index);
                    fvoBombFrame(plantedAt, fuseSeconds);
                }
                break;
            case 9: {
                vinFakeMs += 1000u * static_cast<unsigned int>(value);
                const std::size_t commands = engine.vstServerCommands.size();
                vclPlayerSlot.fvoCheckAfk();
                for (std::size_t i = commands; i < engine.vstServerCommands.size(); ++i) {
                    const std::string& command = engine.vstServerCommands[i];
                    if (command.rfind("kick #", 0) != 0) fvoFail("a kick not by user id");
                    const int userId = std::atoi(command.c_str() + 6);
                    if (vclPlayerSlot.finFindSlotByUserId(userId) < 0)
                        fvoFail("kicked without a slot");
                    if (vclPlayerUtil.fboIsBotByUserId(userId)) fvoFail("a bot kicked");
                    if (!vclPlayerUtil.fboIsPlayerAliveByUserId(userId)) fvoFail("a dead kicked");
                }
                break;
            }
        }
        fvoCheckSlots();
        if (vclTimeBomb.fboIsArmed() != (vclTimeBomb.vinCarrierUserId > 0)) fvoFail("armed state");
    }
    engine.fvoRestore();
    vcl_ptrEngine = nullptr;
    return 0;
}
