// The time bomb: a punishment planted on one living player, who is silenced while carrying
// it, hears it beep once a second (faster-sounding beeps as the fuse runs down) and is slain
// when the fuse runs out. There is one bomb, so at most one carrier at a time.
#pragma once

#include <string>

#include "base/clock.h"

class tclTimeBomb {
public:
    static constexpr int cinBeepSounds = 5;

    tstTimer vclFuseTimer;
    tstTimer vclBeepTimer;
    // 0 while no bomb is planted.
    int vinCarrierUserId = 0;
    // Indexes of the sound commands in the system sound list; -1 for a command not found.
    int vinBeepSounds[cinBeepSounds] = {-1, -1, -1, -1, -1};
    int vinNullSound = -1;
    int vinPlantSound = -1;

    constexpr tclTimeBomb() = default;

    // At every map start: looks up each sound command not found yet.
    void fvoLookUpSounds();
    // Plants the bomb on the living player with the user id, taking it from any other carrier.
    // Seconds of 0 or less remove the bomb instead; otherwise they are kept within 10 .. 180
    // and written back. False when that player is not alive.
    bool fboPlant(int userId, int& seconds, const std::string& message);
    void fvoReset();
    bool fboIsArmed() const { return vinCarrierUserId > 0; }
    // Once per regular frame: the beep that is due, or the explosion.
    void fvoUpdate();
    // Plays a file of the sound command at the carrier; when the carrier is gone or dead the
    // bomb is stopped and removed. Answers whether the carrier was reached.
    bool fboPlaySound(int sound);
    // Silences the carrier's bomb sound, dead or alive.
    void fvoStopSound();
};

extern tclTimeBomb& vclTimeBomb;
