#include "services/sound_lists.h"

tclSoundCmdList vclSystemSounds;
tclSoundCmdList vclAdminSounds;
tclSoundCmdList vclPublicSounds;
tclSoundCmdList vclBotSounds;
tclSoundCmdList vclDamageSounds;
