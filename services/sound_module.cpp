// The sound module's objects, defined together so that they are built in this order when the
// library is loaded: the shared file list, the five lists, then the reader, whose constructor
// touches three of the lists.
#include "engine/header_constants.h"
#include "services/sound_lists.h"
#include "services/sound_manager.h"

tclSndFileList vclSndFileList;
tclSoundCmdList vclSystemSounds(ctxSoundListNames[cinSystemListName]);
tclSoundCmdList vclAdminSounds(ctxSoundListNames[cinAdminListName]);
tclSoundCmdList vclPublicSounds(ctxSoundListNames[cinPublicListName]);
tclSoundCmdList vclBotSounds(ctxSoundListNames[cinBotListName]);
tclSoundCmdList vclDamageSounds(ctxSoundListNames[cinDamageListName]);
tclSoundManager vclSoundManager;
