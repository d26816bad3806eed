// The operating system's library loader. Paths are given as the program writes them
// (backslashes); on platforms other than Windows each backslash is read as "/".
#pragma once

#include <string>

using tptLibrary = void*;

tptLibrary fptLoadLibrary(const std::string& path);
void* fptFindExport(tptLibrary library, const char* name);
void fvoFreeLibrary(tptLibrary library);

// The handle of the module that holds this code, for telling a library apart from ourselves.
bool fboIsOwnLibrary(tptLibrary library);
