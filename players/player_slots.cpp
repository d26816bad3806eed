/*
 * Keeps a fixed table of 32 per-user records keyed by the engine's user id, where user id 0 marks
 * a free record. finAssignSlot puts a joining player back into the record its id already holds, or
 * into the lowest free, usable one; when none is free it first flushes records of users no longer
 * in the game. The accessors check the slot index and answer false, -1 or an empty text for a bad
 * one, except the team-kill and pain-timer members, which expect a valid index. fboSampleOrigin
 * feeds the idle check by comparing each sampled origin with the one before.
 */
#include "players/player_slots.h"

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"

namespace {

// Negative results, so that any answer of 0 or more is a slot index.
constexpr int cinNoSuchSlot = -2;
constexpr int cinNoEntity = -3;
constexpr int cinNoName = -4;
constexpr int cinInvalidSlotIndex = -7;
constexpr int cinTableFull = -1;

// Where a dead player's origin is parked, so that it never equals a living one's.
constexpr float cflDeadOrigin[3] = {99999.0f, -99999.0f, 99999.0f};

}  // namespace

// Setting the user id to 0 is what frees the slot; finFindSlotByUserId(0) and finFindFreeSlot can
// then pick it.
void tclSlot::fvoClear() {
    pst_ptrEdict = nullptr;
    vinUserId = 0;
    vtxName.clear();
    vboSilenced = false;
    vboMuted = false;
    vboAllowedOnBotTeam = false;
    vinAllowedOnClanTeam = -1;
    vinAllowedOffClanTeam = -1;
    vboOriginNotSampled = false;
    vinTeamKillsBots = 0;
    vinTeamKillsHumans = 0;
}

// The entity and name are stored before the name check but the user id only after it, so a -4
// leaves the slot's id, and with it its free or held state, untouched.
int tclSlot::finAssign(edict_t* entity) {
    if (entity == nullptr) return cinNoEntity;
    pst_ptrEdict = entity;
    vtxName = vclPlayerUtil.ftxGetPlayerName(entity);
    if (vtxName.empty()) return cinNoName;
    const int userId = vclPlayerUtil.finGetUserId(entity);
    // A free slot holds 0, which no real user id equals, so every newly taken slot starts with
    // cleared flags and a fresh pain timer.
    if (userId != vinUserId) {
        // A new user inherits nothing that was stored in the slot while it was free or held by
        // someone else; the same user put in again keeps its flags and allowances.
        vboSilenced = false;
        vboMuted = false;
        vboAllowedOnBotTeam = false;
        vinAllowedOnClanTeam = -1;
        vinAllowedOffClanTeam = -1;
        vclPainTimer.fvoClear();
    }
    vinUserId = userId;
    // The starting origin is recorded and marked so the first idle sample cannot find the player
    // idle; team kills restart on every assignment, even for the same user.
    for (int axis = 0; axis < 3; ++axis) vflLastOrigin[axis] = entity->v.origin[axis];
    vboOriginNotSampled = true;
    vinTeamKillsBots = 0;
    vinTeamKillsHumans = 0;
    return 0;
}

// Answers true when the living player moved, or when this is the first sample since assignment,
// death or loss of the player; only two living samples in a row at the same origin give false.
bool tclSlot::fboSampleOrigin(bool& valid, bool& alive) {
    // An entity that now holds someone else counts as no entity: that player is not this
    // slot's to judge.
    if (fboIsFree() || !fboIsSamePlayer(pst_ptrEdict, vinUserId)) {
        valid = false;
        alive = false;
        vboOriginNotSampled = true;
        return false;
    }
    valid = true;
    if (!vclPlayerUtil.fboIsPlayerAlive(pst_ptrEdict)) {
        alive = false;
        vboOriginNotSampled = true;
        // The parked origin differs from any living one, so the sample after a respawn also shows
        // as moved.
        for (int axis = 0; axis < 3; ++axis) vflLastOrigin[axis] = cflDeadOrigin[axis];
        return false;
    }
    alive = true;
    bool moved = false;
    for (int axis = 0; axis < 3; ++axis) {
        const float now = pst_ptrEdict->v.origin[axis];
        if (now != vflLastOrigin[axis]) moved = true;
        vflLastOrigin[axis] = now;
    }
    if (vboOriginNotSampled) {
        vboOriginNotSampled = false;
        return true;
    }
    return moved;
}

int tclPlayerSlot::finClearSlot(int index) {
    if (!fboIsSlotIndexValid(index)) return cinInvalidSlotIndex;
    vclSlots[index].fvoClear();
    return index;
}

int tclPlayerSlot::finResetSlot(int index) {
    return finClearSlot(index);
}

// No index check: the caller passes a valid slot. Both counts can rise in one call, and the sum is
// taken in long long so adding two large ints cannot overflow.
long long tclPlayerSlot::fllCountTeamKill(int slotIndex, bool botKilled, bool humanKilled) {
    tclSlot& slot = vclSlots[slotIndex];
    if (botKilled) ++slot.vinTeamKillsBots;
    if (humanKilled) ++slot.vinTeamKillsHumans;
    return static_cast<long long>(slot.vinTeamKillsBots) + slot.vinTeamKillsHumans;
}

void tclPlayerSlot::fvoClearTeamKills(int slotIndex) {
    vclSlots[slotIndex].vinTeamKillsBots = 0;
    vclSlots[slotIndex].vinTeamKillsHumans = 0;
}

// Linear scan from 0, so the lowest index wins.
int tclPlayerSlot::finFindSlotByUserId(int userId) const {
    for (int index = 0; index < cinSlots; ++index) {
        if (vclSlots[index].vinUserId == userId) return index;
    }
    return cinNoSuchSlot;
}

int tclPlayerSlot::finFindSlotByEdict(edict_t* entity) const {
    const int userId = vclPlayerUtil.finGetUserId(entity);
    // Keeps ids of 0 or less from matching free slots.
    if (userId <= 0) return cinNoSuchSlot;
    return finFindSlotByUserId(userId);
}

bool tclPlayerSlot::fboIsSlotFree(int index) const {
    return fboIsSlotIndexValid(index) && vclSlots[index].fboIsFree();
}

bool tclPlayerSlot::fboIsSlotUsable(int index) const {
    return fboIsSlotIndexValid(index) && vclSlots[index].fboIsUsable();
}

int tclPlayerSlot::finFindFreeSlot() const {
    for (int index = 0; index < cinSlots; ++index) {
        if (vclSlots[index].fboIsFree() && vclSlots[index].fboIsUsable()) return index;
    }
    return cinTableFull;
}

// A held slot is assigned again and answered even when finAssign reports an error. A full table is
// flushed once, then searched again.
int tclPlayerSlot::finAssignSlot(edict_t* entity) {
    const int held = finFindSlotByEdict(entity);
    if (held >= 0) {
        vclSlots[held].finAssign(entity);
        return held;
    }
    int index = finFindFreeSlot();
    if (index < 0) {
        // Frees only slots whose users left; if all 32 users are still present, the answer is -1.
        finFlushSlots();
        index = finFindFreeSlot();
        if (index < 0) return cinTableFull;
    }
    const int code = vclSlots[index].finAssign(entity);
    // -3 or -4 from finAssign; the free slot keeps user id 0 and stays free in that case.
    return code < 0 ? code : index;
}

// finGetIndexByUserId answers 0 when no valid player has the id, which marks the slot as stale;
// each freed slot gets a log line.
int tclPlayerSlot::finFlushSlots() {
    int freed = 0;
    for (int index = 0; index < cinSlots; ++index) {
        tclSlot& slot = vclSlots[index];
        if (slot.fboIsFree() || vclPlayerUtil.finGetIndexByUserId(slot.vinUserId) != 0) continue;
        vclGeneralLog.fvoWrite(std::string(ctxChatTag) + "Flushing out slot " +
                               ftxIntToText(index) + " containing User Id " +
                               ftxIntToText(slot.vinUserId) + ".");
        slot.fvoClear();
        ++freed;
    }
    return freed;
}

bool tclPlayerSlot::fboIsSilenced(int index) const {
    return fboIsSlotIndexValid(index) && vclSlots[index].fboIsSilenced();
}

bool tclPlayerSlot::fboIsMuted(int index) const {
    return fboIsSlotIndexValid(index) && vclSlots[index].fboIsMuted();
}

bool tclPlayerSlot::fboSetSlotSilenced(int index, bool silenced) {
    if (!fboIsSlotIndexValid(index)) return false;
    vclSlots[index].fvoSetSilenced(silenced);
    return true;
}

bool tclPlayerSlot::fboSetSlotMuted(int index, bool muted) {
    if (!fboIsSlotIndexValid(index)) return false;
    vclSlots[index].fvoSetMuted(muted);
    return true;
}

// A player without a slot gives -2, so the answer is false.
bool tclPlayerSlot::fboIsPlayerSilenced(edict_t* entity) const {
    return fboIsSilenced(finFindSlotByEdict(entity));
}

bool tclPlayerSlot::fboIsPlayerMuted(edict_t* entity) const {
    return fboIsMuted(finFindSlotByEdict(entity));
}

// The text goes out before the slot lookup, so a player without a slot still receives it while the
// call answers false.
bool tclPlayerSlot::fboSetFlagByUserId(int userId, bool value, const std::string& text,
                                       bool muted) {
    // User id 0 would find the first free slot, never a player.
    if (userId <= 0) return false;
    edict_t* player = vclPlayerUtil.fptGetPlayerByUserId(userId);
    if (player == nullptr) return false;
    fvoChatToPlayer(player, text);
    const int index = finFindSlotByUserId(userId);
    return muted ? fboSetSlotMuted(index, value) : fboSetSlotSilenced(index, value);
}

bool tclPlayerSlot::fboSetSilenced(int userId, bool silenced, const std::string& text) {
    return fboSetFlagByUserId(userId, silenced, text, false);
}

bool tclPlayerSlot::fboSetMuted(int userId, bool muted, const std::string& text) {
    return fboSetFlagByUserId(userId, muted, text, true);
}

// Values stored into a free slot stay hidden here until a user takes it, and finAssign resets them
// for any new user id.
bool tclPlayerSlot::fboIsAllowedOnBotTeam(int index) const {
    return fboIsSlotIndexValid(index) && !vclSlots[index].fboIsFree() &&
           vclSlots[index].vboAllowedOnBotTeam;
}

int tclPlayerSlot::finGetAllowedOnClanTeam(int index) const {
    if (!fboIsSlotIndexValid(index) || vclSlots[index].fboIsFree()) return -1;
    return vclSlots[index].vinAllowedOnClanTeam;
}

int tclPlayerSlot::finGetAllowedOffClanTeam(int index) const {
    if (!fboIsSlotIndexValid(index) || vclSlots[index].fboIsFree()) return -1;
    return vclSlots[index].vinAllowedOffClanTeam;
}

bool tclPlayerSlot::fboSetAllowedOnBotTeam(int index, bool allowed) {
    if (!fboIsSlotIndexValid(index)) return false;
    vclSlots[index].vboAllowedOnBotTeam = allowed;
    return true;
}

bool tclPlayerSlot::fboSetAllowedOnClanTeam(int index, int value) {
    if (!fboIsSlotIndexValid(index)) return false;
    vclSlots[index].vinAllowedOnClanTeam = value;
    return true;
}

bool tclPlayerSlot::fboSetAllowedOffClanTeam(int index, int value) {
    if (!fboIsSlotIndexValid(index)) return false;
    vclSlots[index].vinAllowedOffClanTeam = value;
    return true;
}

std::string tclPlayerSlot::ftxGetSlotName(int index) const {
    if (!fboIsSlotIndexValid(index)) return {};
    return vclSlots[index].ftxGetName();
}

// A bad index reports no player, no living player and no movement.
bool tclPlayerSlot::fboSampleSlotOrigin(int index, bool& valid, bool& alive) {
    if (!fboIsSlotIndexValid(index)) {
        valid = false;
        alive = false;
        return false;
    }
    return vclSlots[index].fboSampleOrigin(valid, alive);
}
