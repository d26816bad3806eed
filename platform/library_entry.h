// The operating system's entry into the library hands on to these two, which the library
// defines: the work at load, and at unload.
#pragma once

void fvoOnLibraryLoad();
// While the process ends, the operating system releases the loaded libraries itself.
void fvoOnLibraryUnload(bool processEnding);
