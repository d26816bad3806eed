// What the fuzz targets that run the library in-process on the simulated engine share: the
// server folder, a quiet start, players, free edicts poisoned, and the check that the records
// above the client slots stay as they were. Needs ZORV_FUZZ_SAMPLE_DIR and ZORV_FUZZ_STANDIN_DIR.
#pragma once

#include <dlfcn.h>
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "bots/bot_control.h"
#include "devserver/sim_engine.h"
#include "devserver/sim_server.h"
#include "hooks/library_entry.h"
#include "program/program.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/bot_control_access.h"

namespace zorv_fuzz {

inline void* fptLinkedExport(const char* name) {
    return dlsym(RTLD_DEFAULT, name);
}

inline edict_t* fptEdict(int index) {
    return vclSimEngine.vclEdicts.fptEdict(index);
}

// The sample server with the stand-in game in a fresh working folder; without its logs
// folder unless asked, as millions of runs would fill the disk.
inline void fvoPrepareServerFolder(tclWorkFolder& folder, const char* name, bool keepLogs = false) {
    namespace fs = std::filesystem;
    folder.fvoCreate(name, "");
    std::error_code code;
    fs::copy(ZORV_FUZZ_SAMPLE_DIR, folder.fpaPath(), fs::copy_options::recursive, code);
    fs::create_directories(folder.fpaPath() / "cstrike/dlls", code);
    fs::copy_file(fs::path(ZORV_FUZZ_STANDIN_DIR) / "cstrike/dlls/mp.dll",
                  folder.fpaPath() / "cstrike/dlls/mp.dll", code);
    if (!keepLogs) fs::remove_all(folder.fpaPath() / "cstrike/zorv/logs", code);
    if (code) fvoFail("no server folder");
}

// A library just loaded on a muted engine of the given slots, two frames in, recording no
// messages.
inline void fvoStartQuietServer(tclSimServer& server, int maxClients) {
    server.fvoShutdown();
    fvoResetProgram();
    tstEngineSettings settings;
    settings.vinMaxClients = maxClients;
    settings.vboQuiet = true;
    vclSimEngine.fvoReset(settings);
    vclSimEngine.vclTranscript.fvoSetMuted(true);
    tstServerOptions options;
    options.vfnLinkedExport = &fptLinkedExport;
    options.vboRealTimeWithoutClock = false;
    if (server.finStart(options) != 0) fvoFail("the server did not start");
    server.fvoRunFrames(2);
    vclSimEngine.vclMessages.fvoSetRecording(false);
}

// The id the game registered the message under, 0 if none.
inline int finMessageId(const char* name) {
    const tclUserMessages& messages = vclSimEngine.vclMessages;
    for (int id = tclUserMessages::cinFirstUserId; messages.fboIsRegistered(id); ++id) {
        if (messages.ftxName(id) == name) return id;
    }
    return 0;
}

// A bot of the name, or a human of the name put in the server, alive with the model; its
// client index, 0 if none.
inline int finAddPlayer(tclSimServer& server, bool bot, const std::string& name,
                        const char* model) {
    int index = 0;
    if (bot) {
        index = server.finAddBot(name);
    } else {
        tstClientSpec client;
        client.vtxName = name;
        index = server.finConnect(client);
        if (index != 0) server.fboPutInServer(index);
    }
    if (index == 0) return 0;
    vclSimEngine.vclEdicts.fptClient(index)->vclInfo.fvoSet("model", model);
    fptEdict(index)->v.health = 100.0f;
    fptEdict(index)->v.deadflag = 0;
    return index;
}

// Any edict by index: a client, an entity, the world, a free one; null past the table.
inline edict_t* fptAnyEdict(tstBytes& bytes, int maxClients) {
    const int pick = bytes.finNext();
    if (pick % 8 == 0) return nullptr;
    return fptEdict(pick % 4 == 0 ? maxClients + 1 + pick / 4 % 12 : pick % (maxClients + 1));
}

// The variables of every free edict poisoned while the library runs: a read of one stops the
// run. The simulated engine is not instrumented, so it may still clear and reuse them.
class tclFreeEdictsPoisoned {
public:
    tclFreeEdictsPoisoned() {
        for (int index = 0; index < tclEdictTable::cinMaxEntities; ++index) {
            edict_t* edict = fptEdict(index);
            if (edict == nullptr || edict->free == 0) continue;
            ASAN_POISON_MEMORY_REGION(&edict->v, sizeof edict->v);
            vst_ptrPoisoned.push_back(edict);
        }
    }
    ~tclFreeEdictsPoisoned() {
        for (edict_t* edict : vst_ptrPoisoned)
            ASAN_UNPOISON_MEMORY_REGION(&edict->v, sizeof edict->v);
    }
    tclFreeEdictsPoisoned(const tclFreeEdictsPoisoned&) = delete;
    tclFreeEdictsPoisoned& operator=(const tclFreeEdictsPoisoned&) = delete;

private:
    std::vector<edict_t*> vst_ptrPoisoned;
};

// The records of bot control above min(maxClients, 32), as images of what the target
// watches, noted once and compared after every step.
class tclRecordsOutOfBounds {
public:
    static constexpr int cinRecords = 32;
    using tfnImage = std::string (*)(const tstBotStatus&);

    explicit tclRecordsOutOfBounds(tfnImage image) : vfnImage(image) {}

    static int finLimit(int maxClients) {
        return maxClients < cinRecords ? maxClients : cinRecords;
    }

    void fvoNote(int maxClients) {
        vinLimit = finLimit(maxClients);
        vtxImages.clear();
        for (int record = vinLimit; record < cinRecords; ++record) {
            vtxImages.push_back(
                vfnImage(tstBotControlAccess::fstRecord(vclBotControl, record + 1)));
        }
    }
    void fvoCheck() const {
        for (int record = vinLimit; record < cinRecords; ++record) {
            if (vfnImage(tstBotControlAccess::fstRecord(vclBotControl, record + 1)) !=
                vtxImages[static_cast<std::size_t>(record - vinLimit)]) {
                fvoFail("a record above min(maxClients, 32) changed");
            }
        }
    }

private:
    tfnImage vfnImage;
    int vinLimit = cinRecords;
    std::vector<std::string> vtxImages;
};

}  // namespace zorv_fuzz
