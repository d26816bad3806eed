// The operating system's library loader, as the development server uses it: loading the
// game library, finding its exports, and finding libraries that it loaded in turn.
#pragma once

#include <string>
#include <vector>

using tptHostLibrary = void*;

// Loads a library by a path relative to the working folder (now, with local symbols);
// null with a reason on failure.
tptHostLibrary fptHostLoad(const std::string& path, std::string& error);
void* fptHostSymbol(tptHostLibrary library, const char* name);
void fvoHostUnload(tptHostLibrary library);

// The handle of an already loaded library, without loading it; release it with
// fvoHostUnload. Null when it is not loaded.
tptHostLibrary fptHostFindLoaded(const std::string& path);

// The paths of every loaded library that exports the name, in load order.
std::vector<std::string> fvtxLoadedLibrariesExporting(const char* name);

// The path of the library that holds the address; empty when none does.
std::string ftxLibraryOfAddress(const void* address);

#if defined(_WIN32) && defined(__i386__)
// Calls a two-argument export that the engine calls as __stdcall and answers how many bytes of
// its arguments it left on the stack: 0 when it pops them itself, as __stdcall does.
int finCallStdcallExport(void* function, void* first, void* second);
#endif
