// Drives the bot manager, with the library linked in and the simulated engine running the
// stand-in game, through arbitrary sequences of adds, kicks, slays, mode, team and skill
// changes, balances, bots and humans coming, dying and leaving, and frames; each input starts
// from a library just loaded. Checks:
// - one call of finAddBots queues at most 32 adds and answers what it queued (0 .. 32);
// - every kick that reaches the engine names, by "kick #", the user id of a bot.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "base/event_scheduler.h"
#include "bots/bot_manager.h"
#include "devserver/sim_engine.h"
#include "devserver/sim_server.h"
#include "hooks/library_entry.h"
#include "program/program.h"
#include "tests/fuzz/fuzz_server.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using zorv_fuzz::fvoFail;
using zorv_fuzz::tstBytes;

constexpr int cinClients = 8;

constexpr const char* ctxKinds[] = {"plbot",   "podbot",   "cbbot",    "raccbot", "akimbot",
                                    "zorvbot", "plpodmix", "cbjoemix", "nnbot",   "wbot"};
constexpr const char* ctxModels[] = {"terror", "urban", "leet", "gign", "", "vip"};

tclSimServer vclServer;
zorv_fuzz::tclWorkFolder vclFolder;
// User ids of the fake clients the engine has reported since the last start. An id stays here
// after its bot leaves, until fvoStart clears the set.
std::set<int> vinBotIds;

// The engine's notes of new fake clients give the bots' user ids; its command buffer shows
// every kick.
void fvoWatch(const char* line) {
    const std::string text = line;
    // rfind with position 0 is a prefix test: it answers 0 only when the line begins with the
    // given text.
    if (text.rfind("devserver| fake client ", 0) == 0) {
        // The id follows "(user id ", which is 9 characters long, and atoi stops at the first
        // non-digit. For example, "(user id 12)" gives 12.
        const std::size_t at = text.rfind("(user id ");
        if (at != std::string::npos) vinBotIds.insert(std::atoi(text.c_str() + at + 9));
    } else if (text.rfind("servercmd| kick", 0) == 0) {
        // The prefix "servercmd| kick #" is 17 characters long, so substr(17) leaves exactly the
        // text after the '#'.
        if (text.rfind("servercmd| kick #", 0) != 0) fvoFail("a kick not by user id");
        const std::string id = text.substr(17);
        // Anything but digits after the '#' fails, so "#12" passes and "#12 extra" or a bare "#"
        // does not.
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) {
            fvoFail("a kick with more than the user id");
        }
        if (vinBotIds.count(std::atoi(id.c_str())) == 0)
            fvoFail("a kick of a player who is no bot");
    }
}

void fvoStart(const char* kind) {
    // The old server is shut down before the program and engine are reset. Each input therefore
    // begins from a library just loaded.
    vclServer.fvoShutdown();
    fvoResetProgram();
    tstEngineSettings settings;
    settings.vinMaxClients = cinClients;
    vclSimEngine.fvoReset(settings);
    // The sink is attached before finStart, so that fvoWatch sees the lines written while the
    // server starts as well as those after.
    vclSimEngine.vclTranscript.fvoSetSink(&fvoWatch);
    vinBotIds.clear();
    tstServerOptions options;
    options.vfnLinkedExport = &zorv_fuzz::fptLinkedExport;
    options.vboRealTimeWithoutClock = false;
    // The kind drawn by the first byte reaches the library as the local info "zbotmod".
    options.vstLocalInfo = {{"zbotmod", kind}};
    if (vclServer.finStart(options) != 0) fvoFail("the server did not start");
    vclServer.fvoRunFrames(2);
}

int finAddPlayer(bool bot, tstBytes& bytes) {
    // The model is drawn from all six entries, including the empty name.
    const std::string model = ctxModels[bytes.finNext() % 6];
    int index = 0;
    if (bot) {
        // There are only four bot names, "(0)Bot" to "(3)Bot", so the same name often comes back.
        index = vclServer.finAddBot("(" + std::to_string(bytes.finNext() % 4) + ")Bot");
    } else {
        tstClientSpec client;
        client.vtxName = "Human";
        index = vclServer.finConnect(client);
        if (index != 0) vclServer.fboPutInServer(index);
    }
    // An index of 0 means no slot was given, so no model or health is set.
    if (index == 0) return 0;
    vclSimEngine.vclEdicts.fptClient(index)->vclInfo.fvoSet("model", model);
    vclSimEngine.vclEdicts.fptEdict(index)->v.health = 100.0f;
    return index;
}

void fvoStep(tstBytes& bytes) {
    tclBot& bot = vclBot;
    // The team is drawn from -1 to 5 on every step, even where the chosen action ignores it, so
    // each step takes at least two bytes.
    const int team = bytes.finNext() % 7 - 1;
    switch (bytes.finNext() % 15) {
        case 0: {
            // The scheduler's last id rises once for each event made during the call. The
            // difference therefore counts the adds it queued.
            const int before = vclEventSched.finGetLastId();
            const int queued = bot.finAddBots(team, bytes.finSigned());
            const int events = vclEventSched.finGetLastId() - before;
            if (queued < 0 || queued > 32 || events > 32) fvoFail("more than 32 adds in one call");
            break;
        }
        case 1:
            bot.finRemoveBots(team, bytes.finSigned());
            break;
        case 2:
            bot.finKillBots(team, bytes.finNext() % 2 == 0);
            break;
        case 3:
            bot.fvoSetBotMode(bytes.finNext() % 8 - 2);
            break;
        case 4:
            bot.fboSetBotTeam(team);
            break;
        case 5:
            bot.fboSwitchBotTeam();
            break;
        case 6:
            finAddPlayer(false, bytes);
            break;
        case 7:
            finAddPlayer(true, bytes);
            break;
        case 8:
            // The slot is drawn from 1 to cinClients; an empty slot is passed on just the same.
            vclServer.fboDisconnect(bytes.finNext() % cinClients + 1);
            break;
        case 9:
            // This runs eight frames for each unit of the drawn byte.
            vclServer.fvoRunFrames(bytes.finNext() * 8);
            break;
        case 10:
            bot.fvoBalanceBots();
            break;
        case 11: {
            edict_t* player = vclSimEngine.vclEdicts.fptEdict(bytes.finNext() % cinClients + 1);
            // Zero health marks the player as dead for the manager's next look at him. A missing
            // edict is skipped.
            if (player != nullptr) player->v.health = 0.0f;
            break;
        }
        case 12:
            bot.fboSetBotSkill(bytes.finSigned());
            break;
        case 13:
            bot.finKickAllBots();
            break;
        // This branch is case 14: it sets the duplicate-bot kick switch and then runs both
        // map-change hooks.
        default:
            bot.fvoSetSwitch(tclBot::cinSwitchKickDupBots, bytes.finNext() % 2 == 0);
            bot.fboMapChangeTeamSwitch();
            bot.fboMapChangeSkillChange();
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    zorv_fuzz::fvoPrepareServerFolder(vclFolder, "bot_manager_fuzz", true);
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    tstBytes bytes{data, size};
    fvoStart(ctxKinds[bytes.finNext() % 10]);
    // At most 64 steps run, fewer if the bytes run out first.
    for (int steps = 0; bytes.fboMore() && steps < 64; ++steps) fvoStep(bytes);
    // Every kick queued so far reaches the engine.
    vclServer.fvoRunFrames(60);
    return 0;
}
