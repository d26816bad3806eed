#include "services/sound_manager.h"

tclSoundManager vclSoundManager;
