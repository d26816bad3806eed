// The player slot table: the administration state of every player the engine has put into the
// server (silenced, muted, leave to sit on the bot or clan team, team kills, the pain-sound
// cooldown) and the idle-player check. Slots are keyed by the engine's user id; a slot index
// (0 .. 31) has nothing to do with a client index. The program's own bots never get a slot.
#pragma once

#include <string>

#include "base/clock.h"
#include "platform/engine_abi.h"

class tclSlot {
public:
    edict_t* pst_ptrEdict = nullptr;
    // 0 marks the slot as free.
    int vinUserId = 0;
    // The name when the slot was last assigned.
    std::string vtxName;
    tstTimer vclPainTimer;
    // The origin at the last idle sample; far outside any map while the player is dead.
    float vflLastOrigin[3] = {0.0f, 0.0f, 0.0f};
    bool vboSilenced = false;
    bool vboMuted = false;
    // Nothing clears it.
    bool vboUsable = true;
    bool vboAllowedOnBotTeam = false;
    // -1 not set; otherwise what the allowance commands stored.
    int vinAllowedOnClanTeam = -1;
    int vinAllowedOffClanTeam = -1;
    // The next idle sample only records the origin.
    bool vboOriginNotSampled = false;
    int vinTeamKillsBots = 0;
    int vinTeamKillsHumans = 0;

    // Frees the slot; usable, the pain timer and the last origin stay.
    void fvoClear();
    // 0, or -3 without an entity, or -4 for a player without a name (the slot stays as free or
    // as held as it was).
    int finAssign(edict_t* entity);
    bool fboIsFree() const { return vinUserId == 0; }
    bool fboIsUsable() const { return vboUsable; }
    bool fboIsSilenced() const { return vboSilenced; }
    bool fboIsMuted() const { return vboMuted; }
    void fvoSetSilenced(bool silenced) { vboSilenced = silenced; }
    void fvoSetMuted(bool muted) { vboMuted = muted; }
    std::string ftxGetName() const { return vtxName; }
    // Records the player's origin and answers whether it moved since the last sample.
    bool fboSampleOrigin(bool& valid, bool& alive);
};

class tclPlayerSlot {
public:
    static constexpr int cinSlots = 32;

    bool fboIsSlotIndexValid(int index) const { return index >= 0 && index < cinSlots; }
    // The record of a valid index, to read.
    const tclSlot& fclGetSlot(int index) const { return vclSlots[index]; }
    // The index, or -7 for an invalid one.
    int finClearSlot(int index);
    int finResetSlot(int index);
    // The lowest slot holding the user id (so 0 finds the first free slot), or -2.
    int finFindSlotByUserId(int userId) const;
    // Only for a user id above 0; -2 otherwise or when no slot holds it.
    int finFindSlotByEdict(edict_t* entity) const;
    bool fboIsSlotFree(int index) const;
    bool fboIsSlotUsable(int index) const;
    // The lowest free, usable slot, or -1.
    int finFindFreeSlot() const;
    // The slot of a player put into the server: its own slot again when its user id holds
    // one, else a free one (after flushing a full table); -1 when none is left, or the
    // negative code of tclSlot::finAssign.
    int finAssignSlot(edict_t* entity);
    // Frees every held slot whose user id is no longer in the game; answers how many.
    int finFlushSlots();

    bool fboIsSilenced(int index) const;
    bool fboIsMuted(int index) const;
    bool fboSetSlotSilenced(int index, bool silenced);
    bool fboSetSlotMuted(int index, bool muted);
    bool fboIsPlayerSilenced(edict_t* entity) const;
    bool fboIsPlayerMuted(edict_t* entity) const;
    // Tells the player with the user id the text and sets the flag of its slot; false when
    // there is no such player, or it has no slot (the text is sent all the same).
    bool fboSetSilenced(int userId, bool silenced, const std::string& text);
    bool fboSetMuted(int userId, bool muted, const std::string& text);

    // The getters answer only for a held slot; the setters store into free slots too.
    bool fboIsAllowedOnBotTeam(int index) const;
    int finGetAllowedOnClanTeam(int index) const;
    int finGetAllowedOffClanTeam(int index) const;
    bool fboSetAllowedOnBotTeam(int index, bool allowed);
    bool fboSetAllowedOnClanTeam(int index, int value);
    bool fboSetAllowedOffClanTeam(int index, int value);

    std::string ftxGetSlotName(int index) const;
    bool fboSampleSlotOrigin(int index, bool& valid, bool& alive);

    // The idle kick (idle_kick.cpp): kicks living humans who stood still between two
    // checks; the frame loop calls it every 100 regular frames.
    void fvoCheckAfk();
    // A new map: the interval until the next idle check starts again.
    void fvoStartAfkTimer();
    bool fboIsAutoKickAfkOn() const { return vboAutoKickAfk; }
    void fvoSetAutoKickAfk(bool on) { vboAutoKickAfk = on; }
    int finGetAfkSeconds() const { return vinAfkSeconds; }
    // The interval until the next idle check starts again with the new seconds.
    void fvoSetAfkSeconds(int seconds) {
        vinAfkSeconds = seconds;
        vclAfkTimer.fvoStart(seconds);
    }

    // A team kill of the slot's player, counted by the kind of its victim where asked; answers
    // his team kills of bots and humans together.
    long long fllCountTeamKill(int slotIndex, bool botKilled, bool humanKilled);
    void fvoClearTeamKills(int slotIndex);
    // The pause between two pain sounds of the slot's player.
    bool fboPainPauseOver(int slotIndex) const {
        return vclSlots[slotIndex].vclPainTimer.fboExpired();
    }
    void fvoStartPainPause(int slotIndex, float seconds) {
        vclSlots[slotIndex].vclPainTimer.fvoStart(seconds);
    }

private:
    tclSlot vclSlots[cinSlots];
    bool vboAutoKickAfk = true;
    // Seconds between two idle checks.
    int vinAfkSeconds = 120;
    // Runs the interval between two idle checks; cleared, so expired, until the first map.
    tstTimer vclAfkTimer;
    bool fboSetFlagByUserId(int userId, bool value, const std::string& text, bool muted);
};

extern tclPlayerSlot& vclPlayerSlot;
