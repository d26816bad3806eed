// The operator files' loads with the library linked in and the simulated engine running: a
// read that fails part-way leaves each list exactly as a file that cannot be opened leaves it,
// with the same reports, never half of the file.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/line_reader.h"
#include "base/line_source.h"
#include "players/ip_ban_list.h"
#include "players/security.h"
#include "services/command_files.h"
#include "services/connection_messages.h"
#include "services/map_cycle.h"
#include "services/sound_lists.h"
#include "services/sound_manager.h"
#include "tests/e2e/inprocess_server.h"
#include "tests/support/connection_messages_access.h"
#include "tests/support/security_access.h"

namespace {

using tstList = std::vector<std::string>;

// A command file of its own, so that no map's scenario runs what it loads.
tclConfigFile vclCommandFile;

tstList fvtxUsers() {
    tstList users;
    for (const tclUser* user = tstSecurityAccess::fptFirstUser(vclSecurity); user != nullptr;
         user = user->vcl_ptrNext) {
        users.push_back(user->vtxSteamId + "/" + user->vtxName + "/" + user->ftxGetLevelName());
    }
    return users;
}

tstList fvtxBans() {
    tstList bans;
    for (const tclIPBan* ban = vclIPBanList.vcl_ptrFirstBan; ban != nullptr;
         ban = ban->vcl_ptrNext) {
        bans.push_back(ban->vtxFilter);
    }
    return bans;
}

tstList fvtxMaps() {
    tstList maps;
    const tstMapCycle* first = vclMap.pst_ptrFirstMap;
    for (const tstMapCycle* map = first; map != nullptr;
         map = map->pst_ptrNext == first ? nullptr : map->pst_ptrNext) {
        maps.push_back(std::to_string(map->vinMapNumber) + " " + map->vtxMapName);
    }
    maps.push_back("next " + vclMap.ftxGetNextMap());
    return maps;
}

tstList fvtxCommands() {
    tstList lines;
    for (const tclCmdLine* line = vclCommandFile.vcl_ptrFirstLine; line != nullptr;
         line = line->vcl_ptrNext) {
        lines.push_back(line->vtxCommand);
    }
    lines.push_back("count " + std::to_string(vclCommandFile.vinNumLines));
    return lines;
}

// The lines of either message list, through its accessor.
template <typename tstAccess, typename tclList>
tstList fvtxTextLines(const tclList& list) {
    tstList lines;
    for (const tclTextLine* line = tstAccess::fptFirstLine(list); line != nullptr;
         line = line->vcl_ptrNext) {
        lines.push_back(line->vtxText);
    }
    lines.push_back("count " + std::to_string(tstAccess::finNumLines(list)));
    return lines;
}

tstList fvtxSounds() {
    tstList sounds;
    for (const tclSoundCmdList* list :
         {&vclSystemSounds, &vclAdminSounds, &vclBotSounds, &vclDamageSounds, &vclPublicSounds}) {
        for (int index = 0; index < list->vinNumCommands; ++index) {
            const tclSoundCmd& command = list->vclCommands[index];
            std::string text = list->vtxHeader + " " + command.vtxName + ":";
            for (int file = 0; file < command.vinNumFiles; ++file) {
                text += " " + vclSndFileList.ftxGetFile(command.vinFileIndex[file]);
            }
            sounds.push_back(text);
        }
    }
    sounds.push_back("files " + std::to_string(vclSndFileList.vinNumFiles));
    return sounds;
}

// The four console lines of a load whose file was readable but could not be opened.
tstList fvtxNotOpened(const std::string& loading, const std::string& shownPath,
                      const std::string& error) {
    return {"(zORv) " + loading, shownPath, error, "(zORv) Load was aborted due to an error."};
}

struct tstLoadCase {
    std::string vtxLabel;
    // In the server folder, and as the program names it.
    std::string vtxFile;
    std::string vtxProgramPath;
    // The list in force before, and the file whose read fails.
    std::string vtxBefore;
    std::string vtxFailing;
    // Bytes of the failing file read before the failure: some of its lines are read.
    long vinFailAfter;
    std::function<void()> fvoLoad;
    std::function<tstList()> fvtxList;
    // What a file that cannot be opened leaves (the list in force before, when kept), and
    // its reports.
    tstList vtxNotOpenedList;
    tstList vtxNotOpenedReports;
    bool vboKeepsList = false;
};

const std::string ctxSomeUsers = "\"STEAM_0:0:1\" \"\" \"\" \"o\"\n\"\" \"Clanner\" \"pw\" \"c\"\n";
const std::string ctxSomeSounds = "[public]\n!gg\nzorv/gg.wav\n[admin]\n!death\nzorv/death1.wav\n";

const tstLoadCase ctxLoadCases[] = {
    {"Users",
     "cstrike/zorv/users.cfg",
     "cstrike\\zorv\\users.cfg",
     ctxSomeUsers,
     "\"STEAM_0:0:7\" \"\" \"\" \"1\"\n\"\" \"Guest\" \"gpw\" \"g\"\n\"\" \"Last\" \"\" \"2\"\n",
     60,
     [] { vclSecurity.fvoLoadUsers(nullptr); },
     fvtxUsers,
     {},
     fvtxNotOpened("Loading security information from file:", "  cstrike\\zorv\\users.cfg",
                   "** ERROR: cannot open security file")},
    {"IpBans",
     "cstrike/zorv/ipbanlist.cfg",
     "cstrike\\zorv\\ipbanlist.cfg",
     "10.0.0.1\n",
     "192.168.1.*\n172.16.\n203\n",
     16,
     [] { vclIPBanList.fvoLoadBanList(nullptr); },
     fvtxBans,
     {},
     fvtxNotOpened("Loading ip ban list from file:", "cstrike\\zorv\\ipbanlist.cfg",
                   "** ERROR: cannot open ip ban list file")},
    {"MapCycle",
     "cstrike/mapcycle.txt",
     "cstrike\\mapcycle.txt",
     "de_dust\n",
     "de_aztec\ncs_italy\ncs_office\n",
     14,
     [] { vclMap.fvoLoadMapCycle(); },
     fvtxMaps,
     {"next "},
     fvtxNotOpened("Loading mapcycle from file:", "  cstrike\\mapcycle.txt",
                   "...error - cannot open mapcycle file: cstrike\\mapcycle.txt")},
    {"CommandFile",
     "cstrike/zorv/scenarios/loads.cfg",
     "cstrike\\zorv\\scenarios\\loads.cfg",
     "echo before\n",
     "echo one\n[botteam_ct]\necho two\n",
     20,
     [] {
         vclCommandFile.vtxFileName = "cstrike\\zorv\\scenarios\\loads.cfg";
         vclCommandFile.fboLoadFile();
     },
     fvtxCommands,
     {"count 0"},
     fvtxNotOpened("Loading configuration file:", "  cstrike\\zorv\\scenarios\\loads.cfg",
                   "** ERROR: cannot open cstrike\\zorv\\scenarios\\loads.cfg ")},
    {"ConnectionMessage",
     "cstrike/zorv/connmsg.txt",
     "cstrike\\zorv\\connmsg.txt",
     "Hello\n",
     "Welcome\n\nRules\nMore\n",
     10,
     [] { vclConnMsg.fvoLoadFile(nullptr); },
     [] { return fvtxTextLines<tstConnMsgAccess>(vclConnMsg); },
     {"count 0"},
     fvtxNotOpened("Loading user connection message from file:", "  cstrike\\zorv\\connmsg.txt",
                   "** ERROR: cannot open connmsg.txt ")},
    {"PopupMessages",
     "cstrike/zorv/popupmsg.txt",
     "cstrike\\zorv\\popupmsg.txt",
     "old tip\n",
     "tip one\ntip two\ntip three\n",
     10,
     [] { vclPopupMsg.fvoLoadFile(nullptr); },
     [] { return fvtxTextLines<tstPopupMsgAccess>(vclPopupMsg); },
     {"This server is powered by the (zORv) Fieldhand Mod", "count 1"},
     fvtxNotOpened("Loading popup message list from file:", "  cstrike\\zorv\\popupmsg.txt",
                   "** ERROR: cannot open popupmsg.txt ")},
    // The sound lists are read once; a file that cannot be opened leaves them as they were.
    {"Sounds",
     "cstrike/zorv/sounds.cfg",
     "cstrike\\zorv\\sounds.cfg",
     ctxSomeSounds,
     "[bot]\n!hit\nzorv/death2.wav\n[public]\n!gg\nzorv/c4_plant.wav\n",
     30,
     [] { vclSoundManager.fvoLoadFile(nullptr); },
     fvtxSounds,
     {},
     fvtxNotOpened("Loading sound commands from file:", "  cstrike\\zorv\\sounds.cfg",
                   "** ERROR: cannot open file"),
     true},
};

void PrintTo(const tstLoadCase& test, std::ostream* out) {
    *out << test.vtxLabel;
}

class FileLoads : public tclInProcessTest, public ::testing::WithParamInterface<tstLoadCase> {
protected:
    static void SetUpTestSuite() { fvoStartServer({.vtxFolderName = "zorv-file-loads"}); }
    // A fault that no reader met goes with its case.
    void TearDown() override { fvoClearReadFault(); }

    static void fvoWrite(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    // Loads the file with the text, with a fault armed when asked; the console's lines.
    static tstList fvtxLoad(const tstLoadCase& test, const std::string& text, bool fault,
                            long failAfter) {
        fvoWrite(test.vtxFile, text);
        if (fault) fvoInjectReadFault(test.vtxProgramPath, failAfter);
        vtxCaptured.clear();
        test.fvoLoad();
        return fvtxChannel("console");
    }
};

TEST_P(FileLoads, AReadFailingPartWayLeavesWhatAFailedOpenLeaves) {
    const tstLoadCase& test = GetParam();
    ASSERT_LT(test.vinFailAfter, static_cast<long>(test.vtxFailing.size()));
    fvtxLoad(test, test.vtxBefore, false, 0);
    const tstList before = test.fvtxList();
    const tstList notOpenedReports = fvtxLoad(test, test.vtxFailing, true, -1);
    const tstList notOpened = test.fvtxList();
    EXPECT_EQ(notOpenedReports, test.vtxNotOpenedReports) << ftxCaptured();
    EXPECT_EQ(notOpened, test.vboKeepsList ? before : test.vtxNotOpenedList);

    fvtxLoad(test, test.vtxBefore, false, 0);
    const tstList failedReports = fvtxLoad(test, test.vtxFailing, true, test.vinFailAfter);
    EXPECT_EQ(test.fvtxList(), notOpened);
    EXPECT_EQ(failedReports, notOpenedReports) << ftxCaptured();

    // Read whole, the same file gives a list of its own.
    fvtxLoad(test, test.vtxFailing, false, 0);
    EXPECT_NE(test.fvtxList(), notOpened);
}

INSTANTIATE_TEST_SUITE_P(Files, FileLoads, ::testing::ValuesIn(ctxLoadCases),
                         [](const ::testing::TestParamInfo<tstLoadCase>& info) {
                             return info.param.vtxLabel;
                         });

}  // namespace
