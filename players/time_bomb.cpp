#include "players/time_bomb.h"

#include <cmath>

#include "base/header_constants.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "services/sound_lists.h"

// Constant-initialised: it holds no text, so it exists before any other object of the library.

namespace {

constexpr int cinMinFuseSeconds = 10;
constexpr int cinMaxFuseSeconds = 180;
constexpr double cflFirstBeepSeconds = 2.0;
constexpr double cflBeepIntervalSeconds = 1.0;
constexpr char ctxExplosionText[] = "You were killed by the timebomb!";

// The sound commands of the system list, in look-up order: the five beeps, the plant, "null".
constexpr const char* ctxBeepSoundNames[tclTimeBomb::cinBeepSounds] = {
    "c4_beep1", "c4_beep2", "c4_beep3", "c4_beep4", "c4_beep5"};
constexpr char ctxPlantSoundName[] = "c4_plant";
constexpr char ctxNullSoundName[] = "null";

// Which beep sounds while more than this many seconds are left on the fuse.
constexpr double cflBeepThresholds[tclTimeBomb::cinBeepSounds] = {60.0, 30.0, 15.0, 5.0, 0.0};

void fvoLookUp(int& index, const char* name) {
    // An index once found stays; a list is filled once, at start-up.
    if (index == -1) index = vclSystemSounds.finFindCommand(name);
}

}  // namespace

void tclTimeBomb::fvoLookUpSounds() {
    for (int beep = 0; beep < cinBeepSounds; ++beep) {
        fvoLookUp(vinBeepSounds[beep], ctxBeepSoundNames[beep]);
    }
    fvoLookUp(vinPlantSound, ctxPlantSoundName);
    fvoLookUp(vinNullSound, ctxNullSoundName);
}

bool tclTimeBomb::fboPlant(int userId, int& seconds, const std::string& message) {
    if (!vclPlayerUtil.fboIsPlayerAliveByUserId(userId)) return false;
    // The former carrier, if any, keeps its silenced flag.
    vinCarrierUserId = userId;
    if (seconds <= 0) {
        seconds = 0;
        fvoReset();
        return true;
    }
    if (seconds < cinMinFuseSeconds) seconds = cinMinFuseSeconds;
    if (seconds > cinMaxFuseSeconds) seconds = cinMaxFuseSeconds;
    vclFuseTimer.fvoStart(seconds);
    vclBeepTimer.fvoStart(cflFirstBeepSeconds);
    vclPlayerSlot.fboSetSilenced(userId, true, message);
    return fboPlaySound(vinPlantSound);
}

void tclTimeBomb::fvoReset() {
    if (vinCarrierUserId > 0) vclPlayerSlot.fboSetSilenced(vinCarrierUserId, false, "");
    vinCarrierUserId = 0;
    vclFuseTimer.fvoClear();
    vclBeepTimer.fvoClear();
}

void tclTimeBomb::fvoUpdate() {
    if (!fboIsArmed()) return;
    if (vclFuseTimer.fboExpired()) {
        fvoStopSound();
        vclPlayerUtil.fboSlayPlayerByUserId(vinCarrierUserId, ctxExplosionText);
        fvoReset();
        return;
    }
    if (!vclBeepTimer.fboExpired()) return;
    // The clock counts whole milliseconds: rounded to them, a beep due with exactly 5 s left
    // reads 5 and not 5 plus the rounding noise of the seconds' binary fractions.
    const double remaining =
        std::round(vclFuseTimer.fflRemaining() * cflMsPerSecond) / cflMsPerSecond;
    for (int beep = 0; beep < cinBeepSounds; ++beep) {
        if (remaining <= cflBeepThresholds[beep]) continue;
        if (!fboPlaySound(vinBeepSounds[beep])) return;
        vclBeepTimer.fvoStart(cflBeepIntervalSeconds);
        return;
    }
    // The fuse ran out between the two readings of the clock: the explosion comes next frame.
}

bool tclTimeBomb::fboPlaySound(int sound) {
    const bool reached = vclPlayerUtil.fboPlaySoundAtPlayerByUserId(
        vinCarrierUserId, vclSystemSounds.ftxGetRandomFile(sound));
    if (!reached) {
        fvoStopSound();
        fvoReset();
    }
    return reached;
}

void tclTimeBomb::fvoStopSound() {
    vclPlayerUtil.fboPlaySoundAtUserId(vinCarrierUserId,
                                       vclSystemSounds.ftxGetRandomFile(vinNullSound), false);
}
