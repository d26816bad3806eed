// The program's own bots: fake clients that it creates itself and that join a side through
// the game's team and class menus. They get no player slot; the frame loop moves them.
#include <string>

#include "base/header_constants.h"
#include "base/player_types.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"
#include "engine/fake_commands.h"
#include "engine/interface_l1.h"
#include "players/player_util.h"

namespace {

// The attack button.
constexpr int cinAttackButton = 1;
constexpr byte cinFirstMoveMsec = 10;

constexpr const char* ctxOwnBotKeys[][2] = {
    {"model", "gina"},
    {"rate", "3500.000000"},
    {"cl_updaterate", "20"},
    {"cl_lw", "1"},
    {"cl_lc", "1"},
    {"tracker", "0"},
    {"cl_dlmax", "128"},
    {"lefthand", "1"},
    {"friends", "0"},
    {"dm", "0"},
    {"ah", "1"},
};

}  // namespace

bool tclPlayerUtil::fboAddOwnBot(const std::string& name, int team) {
    const bool sideAsked = team == cinTeamTerrorist || team == cinTeamCounterTerrorist;
    const int side = sideAsked ? team : finGetRandomTeam();
    // "Either side" is the game's own answer 5; any other number answers with the side drawn,
    // so that the class fits it.
    const std::string sideWord = ftxIntToText(team == cinTeamAny ? team : side);
    const std::string classWord = side == cinTeamTerrorist ? "2" : "4";

    edict_t* bot = vstHookedEngineFuncs.pfnCreateFakeClient(name.c_str());
    if (bot == nullptr) {
        fvoServerPrintLine(std::string(ctxChatTag) + "Cannot add bot - server may be full.");
        return false;
    }
    vclInterfaceL1.fvoCallPlayerFunction(bot);
    for (const auto& key : ctxOwnBotKeys) fboSetPlayerInfoKey(bot, key[0], key[1]);
    bot->v.flags |= FL_FAKECLIENT;
    bot->v.spawnflags |= FL_FAKECLIENT;

    char reject[128] = {};
    vstHookedGameFuncs.pfnClientConnect(bot, name.c_str(), "127.0.0.1", reject);
    // Past the put-in-server hook: the program's own bots get no player slot.
    vstGameFuncs.pfnClientPutInServer(bot);
    // A bot from here on, whatever flags and id it carries, until its slot changes hands. The
    // connect above would have forgotten it.
    vinOwnBots |= finOwnBotBit(bot);
    fvoForgetClient(bot);

    bot->v.flags = (bot->v.flags & ~FL_FAKECLIENT) | FL_MONSTER;
    bot->v.spawnflags = (bot->v.spawnflags & ~FL_FAKECLIENT) | FL_MONSTER;
    bot->v.button |= cinAttackButton;
    bot->v.maxspeed = fflGetCvarFloat("sv_maxspeed");

    const auto buttons = static_cast<unsigned short>(bot->v.button);
    fvoScheduleRunPlayerMove(2.0f, bot, 0.0f, 0.0f, 0.0f, buttons, 0, cinFirstMoveMsec);
    fvoScheduleFakeClientCommand(3.0f, bot, "menuselect", sideWord, "", "");
    fvoScheduleRunPlayerMove(4.0f, bot, 0.0f, 0.0f, 0.0f, buttons, 0, cinFirstMoveMsec);
    fvoScheduleFakeClientCommand(5.0f, bot, "menuselect", classWord, "", "");
    fvoScheduleRunPlayerMove(6.0f, bot, 0.0f, 0.0f, 0.0f, buttons, 0, cinFirstMoveMsec);
    fvoScheduleRunPlayerMove(6.1f, bot, 0.0f, 0.0f, 0.0f, buttons, 0, cinFirstMoveMsec);
    return true;
}
