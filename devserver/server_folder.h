// The server folder: where the built library, the stand-ins and the sample folder are, the
// game library that cstrike/liblist.gam names, and preparing a folder to run in.
#pragma once

#include <filesystem>
#include <string>

struct tstInstallPaths {
    std::string vtxDevLibrary;
    std::string vtxReleaseLibrary;
    // Holds cstrike/dlls/mp.dll and the other stand-in game libraries.
    std::string vtxStandInDir;
    std::string vtxSampleDir;
};

// The paths compiled in, each replaced by its environment variable when set
// (ZORV_DEV_LIBRARY, ZORV_RELEASE_LIBRARY, ZORV_STANDIN_DIR, ZORV_SAMPLE_DIR).
tstInstallPaths fstInstallPaths();

// The game library that the game folder's liblist.gam names, as a path relative to the
// server folder ("cstrike/dlls/zorvbot.so"). False with a reason when there is none.
bool fboReadLibList(const std::string& gameFolder, std::string& libraryPath, std::string& error);

// Copies the sample folder into the folder, installs the library (development form, or the
// release form) under the name liblist.gam gives and the stand-in as cstrike/dlls/mp.dll.
bool fboPrepareFolder(const std::filesystem::path& folder, const tstInstallPaths& paths,
                      bool release, std::string& report, std::string& error);

// What a prepared folder holds besides the library: the sample folder's files and folders
// (to two levels, "cstrike/maps/") and the stand-ins, as one line.
std::string ftxPreparedContents(const tstInstallPaths& paths);

// A folder inside the source checkout that the program was built from, outside its build
// folders (build*/, which git ignores): files prepared there would sit among the sources.
// False with the reason for such a folder.
bool fboMayPrepareIn(const std::filesystem::path& folder, std::string& error);

// A new empty folder under the system's temporary folder; empty on failure.
std::string ftxMakeTemporaryFolder();
