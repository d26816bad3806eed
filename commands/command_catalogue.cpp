// The catalogue of the program's 139 commands, in table order: a command's index in the table
// is its row here. Adding a command is one handler and one row.
#include <string_view>

#include "commands/bot_command_handlers.h"
#include "commands/command_table.h"
#include "commands/commands.h"
#include "commands/handlers/admin_handlers.h"
#include "engine/header_constants.h"
#include "players/security.h"

namespace {

// Stands in for a handler that has not been written yet: the command passes its run checks
// and does nothing.
void fvoCmdNotBuilt(edict_t*, const std::string*, std::string) {}

struct tstCatalogueRow {
    const char* vtxWord;
    tfnCommandHandler vfnHandler;
    int vinWhere;
    int vinAccess;
};

constexpr tstCatalogueRow cstCatalogue[] = {
    {"botteam", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"humanteam", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"clanteam", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"botskill", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"botsystem", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"botyell", &fvoCmdNotBuilt, cinWhereChat, cinLevelAdmin2},
    {"nextmap", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"mapname", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"currentmap", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"maxplayers", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"timeleft", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"serverip", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"whoisadmin", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"warmode", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"ff", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"sounds", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"botdamage", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"headshot", &fvoCmdNotBuilt, cinWhereChat, cinLevelPublic},
    {"z_enforceclanteam", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_allowonclanteam", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_allowoffclanteam", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_botsystem", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_enforcebotteam", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_enforcehumanteam", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_autobalancebots", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_allowonbotteam", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_switchbotteam", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_addbot", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_addbots", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_kickbot", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_kickbots", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_botskill", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_botyell", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_botteam", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_humanteam", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_clanteam", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_botenhance", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_botmode", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_gamemode", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_autokickafk", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_ff", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_bots", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_humans", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_users", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_silence", &fvoCmdSilence, cinWhereEither, cinLevelAdmin2},
    {"z_mute", &fvoCmdMute, cinWhereEither, cinLevelAdmin2},
    {"z_timebomb", &fvoCmdTimeBomb, cinWhereEither, cinLevelAdmin2},
    {"z_slap", &fvoCmdSlap, cinWhereEither, cinLevelAdmin2},
    {"z_kill", &fvoCmdKill, cinWhereEither, cinLevelAdmin2},
    {"z_killbots", &fvoCmdKillBots, cinWhereEither, cinLevelAdmin2},
    {"z_killhumans", &fvoCmdKillHumans, cinWhereEither, cinLevelAdmin2},
    {"z_kick", &fvoCmdKick, cinWhereEither, cinLevelAdmin2},
    {"z_ban", &fvoCmdBan, cinWhereEither, cinLevelAdmin2},
    {"z_unban", &fvoCmdUnban, cinWhereEither, cinLevelAdmin2},
    {"z_adminspeak", &fvoCmdAdminSpeak, cinWhereEither, cinLevelAdmin2},
    {"z_say", &fvoCmdSay, cinWhereEither, cinLevelClan},
    {"z_sayred", &fvoCmdSayRed, cinWhereEither, cinLevelClan},
    {"z_sayblue", &fvoCmdSayBlue, cinWhereEither, cinLevelClan},
    {"z_saygreen", &fvoCmdSayGreen, cinWhereEither, cinLevelClan},
    {"z_sayi", &fvoCmdSayI, cinWhereEither, cinLevelClan},
    {"z_nextmap", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_mapname", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_maplist", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_maxplayers", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_timeleft", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_serverip", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_whoisadmin", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_regularwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_useweaponrank", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_knifewar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_nadewar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_pistolwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_deaglewar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_glockuspwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_glockwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_uspwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_dual57war", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_p228war", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_lightpistolwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_subwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_lightsubwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_uziwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_umpwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_p90war", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_mp5war", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_shotgunwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_autoshotgunwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_pumpwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_snipewar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_lightsnipewar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_scoutwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_hk550snipewar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_awpwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_parawar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_smallarmswar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_lightarmswar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_heavyarmswar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_ak47coltwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_sg522augwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_famasgalilwar", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_banawp", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_banflash", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_bansmoke", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_banhenade", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_banshield", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_warmode", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_botdamage", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_headshot", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_banpenalty", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_livein3", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_serverlock", &fvoCmdServerLock, cinWhereEither, cinLevelAdmin2},
    {"z_cmdlock", &fvoCmdCmdLock, cinWhereEither, cinLevelAdmin2},
    {"z_exec", &fvoCmdExec, cinWhereEither, cinLevelSrvOp},
    {"z_maptimeout", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_endmap", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_loadmap", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_endround", &fvoCmdNotBuilt, cinWhereEither, cinLevelClan},
    {"z_version", &fvoCmdNotBuilt, cinWhereEither, cinLevelPublic},
    {"z_popupdelay", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_sounds", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_turnsound", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_autoskillswitch", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_autoteamswitch", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_autobalanceteams", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_autokillbots", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {ctxHeaderCommands.ctxHelpCommand, &fvoCmdHelp, cinWhereEither, cinLevelPublic},
    {"z_loadusers", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_loadconnmsg", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_loadpopupmsg", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_loadipbanlist", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_userinfo", &fvoCmdNotBuilt, cinWhereEither, cinLevelAdmin2},
    {"z_myuserinfo", &fvoCmdNotBuilt, cinWhereClient, cinLevelPublic},
    {"z_dumpuserinfo", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_statsprotect", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_podfixprotect", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_kickdupbots", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_setcommand", &fvoCmdSetCommand, cinWhereEither, cinLevelSrvOp},
    {"z_maxhumans", &fvoCmdNotBuilt, cinWhereEither, cinLevelSrvOp},
    {"z_addzorv", &fvoCmdAddZorv, cinWhereEither, cinLevelSrvOp},
};

static_assert(sizeof cstCatalogue / sizeof cstCatalogue[0] == 139);

// Registered with the engine, but refused until z_setcommand enables it.
constexpr const char* ctxStartsDisabled = "z_gamemode";

}  // namespace

bool tclCommand::fboAddAllCommands() {
    bool allAdded = true;
    for (const tstCatalogueRow& row : cstCatalogue) {
        if (finAddCommand(row.vtxWord, row.vfnHandler, row.vinWhere, row.vinAccess) < 0) {
            allAdded = false;
        }
        if (std::string_view(row.vtxWord) == ctxStartsDisabled) fboDisableByName(ctxStartsDisabled);
    }
    return allAdded;
}

bool fboAddAllCommands() {
    return vclCommand.fboAddAllCommands();
}
