// The five sound lists. For now they hold no sounds and are never allowed, so a map start
// leaves them not ready.
#pragma once

class tclSoundCmdList {
public:
    bool vboReady = false;

    void fvoPrecache() { vboReady = false; }
};

extern tclSoundCmdList vclSystemSounds;
extern tclSoundCmdList vclAdminSounds;
extern tclSoundCmdList vclPublicSounds;
extern tclSoundCmdList vclBotSounds;
extern tclSoundCmdList vclDamageSounds;
