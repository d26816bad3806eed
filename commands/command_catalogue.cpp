// The catalogue of the program's 139 commands, in table order: a command's index in the table
// is its row here. Adding a command is one handler and one row.
#include <string_view>

#include "commands/bot_command_handlers.h"
#include "commands/command_table.h"
#include "commands/commands.h"
#include "commands/handlers/admin_handlers.h"
#include "commands/handlers/setting_handlers.h"
#include "engine/header_constants.h"
#include "players/security.h"

namespace {

struct tstCatalogueRow {
    const char* vtxWord;
    tfnCommandHandler vfnHandler;
    int vinWhere;
    int vinAccess;
};

constexpr tstCatalogueRow cstCatalogue[] = {
    {"botteam", &fvoCmdBotTeam, cinWhereChat, cinLevelPublic},
    {"humanteam", &fvoCmdHumanTeam, cinWhereChat, cinLevelPublic},
    {"clanteam", &fvoCmdClanTeam, cinWhereChat, cinLevelPublic},
    {"botskill", &fvoChatBotSkill, cinWhereChat, cinLevelPublic},
    {"botsystem", &fvoCmdBotSystem, cinWhereChat, cinLevelPublic},
    {"botyell", &fvoCmdBotYell, cinWhereChat, cinLevelAdmin2},
    {"nextmap", &fvoCmdNextMap, cinWhereChat, cinLevelPublic},
    {"mapname", &fvoCmdMapName, cinWhereChat, cinLevelPublic},
    {"currentmap", &fvoCmdMapName, cinWhereChat, cinLevelPublic},
    {"maxplayers", &fvoCmdMaxPlayers, cinWhereChat, cinLevelPublic},
    {"timeleft", &fvoCmdTimeLeft, cinWhereChat, cinLevelPublic},
    {"serverip", &fvoCmdServerIP, cinWhereChat, cinLevelPublic},
    {"whoisadmin", &fvoChatWhoIsAdmin, cinWhereChat, cinLevelPublic},
    {"warmode", &fvoCmdWarModeChat, cinWhereChat, cinLevelPublic},
    {"ff", &fvoChatFriendlyFire, cinWhereChat, cinLevelPublic},
    {"sounds", &fvoChatSounds, cinWhereChat, cinLevelPublic},
    {"botdamage", &fvoCmdBotDamageChat, cinWhereChat, cinLevelPublic},
    {"headshot", &fvoCmdHeadShotChat, cinWhereChat, cinLevelPublic},
    {"z_enforceclanteam", &fvoCmdEnforceClanTeam, cinWhereEither, cinLevelClan},
    {"z_allowonclanteam", &fvoCmdAllowOnClanTeam, cinWhereEither, cinLevelClan},
    {"z_allowoffclanteam", &fvoCmdAllowOffClanTeam, cinWhereEither, cinLevelClan},
    {"z_botsystem", &fvoCmdBotSystem, cinWhereEither, cinLevelAdmin2},
    {"z_enforcebotteam", &fvoCmdEnforceBotTeam, cinWhereEither, cinLevelAdmin2},
    {"z_enforcehumanteam", &fvoCmdEnforceHumanTeam, cinWhereEither, cinLevelAdmin2},
    {"z_autobalancebots", &fvoCmdAutoBalanceBots, cinWhereEither, cinLevelAdmin2},
    {"z_allowonbotteam", &fvoCmdAllowOnBotTeam, cinWhereEither, cinLevelClan},
    {"z_switchbotteam", &fvoCmdSwitchBotTeam, cinWhereEither, cinLevelClan},
    {"z_addbot", &fvoCmdAddBot, cinWhereEither, cinLevelAdmin2},
    {"z_addbots", &fvoCmdAddBots, cinWhereEither, cinLevelAdmin2},
    {"z_kickbot", &fvoCmdKickBot, cinWhereEither, cinLevelAdmin2},
    {"z_kickbots", &fvoCmdKickBots, cinWhereEither, cinLevelAdmin2},
    {"z_botskill", &fvoCmdBotSkill, cinWhereEither, cinLevelClan},
    {"z_botyell", &fvoCmdBotYell, cinWhereEither, cinLevelAdmin2},
    {"z_botteam", &fvoCmdBotTeam, cinWhereEither, cinLevelPublic},
    {"z_humanteam", &fvoCmdHumanTeam, cinWhereEither, cinLevelPublic},
    {"z_clanteam", &fvoCmdClanTeam, cinWhereEither, cinLevelPublic},
    {"z_botenhance", &fvoCmdBotEnhance, cinWhereEither, cinLevelSrvOp},
    {"z_botmode", &fvoCmdBotMode, cinWhereEither, cinLevelAdmin2},
    {"z_gamemode", &fvoCmdGameMode, cinWhereEither, cinLevelAdmin2},
    {"z_autokickafk", &fvoCmdAutoKickAfk, cinWhereEither, cinLevelAdmin2},
    {"z_ff", &fvoCmdFriendlyFire, cinWhereEither, cinLevelAdmin2},
    {"z_bots", &fvoCmdListBots, cinWhereEither, cinLevelPublic},
    {"z_humans", &fvoCmdListHumans, cinWhereEither, cinLevelPublic},
    {"z_users", &fvoCmdListUsers, cinWhereEither, cinLevelPublic},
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
    {"z_nextmap", &fvoCmdNextMap, cinWhereEither, cinLevelPublic},
    {"z_mapname", &fvoCmdMapName, cinWhereEither, cinLevelPublic},
    {"z_maplist", &fvoCmdMapList, cinWhereEither, cinLevelPublic},
    {"z_maxplayers", &fvoCmdMaxPlayers, cinWhereEither, cinLevelPublic},
    {"z_timeleft", &fvoCmdTimeLeft, cinWhereEither, cinLevelPublic},
    {"z_serverip", &fvoCmdServerIP, cinWhereEither, cinLevelPublic},
    {"z_whoisadmin", &fvoCmdWhoIsAdmin, cinWhereEither, cinLevelPublic},
    {"z_regularwar", &fvoCmdWarMode<&tclWeapon::fvoSetRegularWar>, cinWhereEither, cinLevelClan},
    {"z_useweaponrank", &fvoCmdUseWeaponRank, cinWhereEither, cinLevelClan},
    {"z_knifewar", &fvoCmdWarMode<&tclWeapon::fvoSetKnifeWar>, cinWhereEither, cinLevelClan},
    {"z_nadewar", &fvoCmdWarMode<&tclWeapon::fvoSetNadeWar>, cinWhereEither, cinLevelClan},
    {"z_pistolwar", &fvoCmdWarMode<&tclWeapon::fvoSetPistolWar>, cinWhereEither, cinLevelClan},
    {"z_deaglewar", &fvoCmdWarMode<&tclWeapon::fvoSetDeagleWar>, cinWhereEither, cinLevelClan},
    {"z_glockuspwar", &fvoCmdWarMode<&tclWeapon::fvoSetGlockUspWar>, cinWhereEither, cinLevelClan},
    {"z_glockwar", &fvoCmdWarMode<&tclWeapon::fvoSetGlockWar>, cinWhereEither, cinLevelClan},
    {"z_uspwar", &fvoCmdWarMode<&tclWeapon::fvoSetUspWar>, cinWhereEither, cinLevelClan},
    {"z_dual57war", &fvoCmdWarMode<&tclWeapon::fvoSetDual57War>, cinWhereEither, cinLevelClan},
    {"z_p228war", &fvoCmdWarMode<&tclWeapon::fvoSetP228War>, cinWhereEither, cinLevelClan},
    {"z_lightpistolwar", &fvoCmdWarMode<&tclWeapon::fvoSetLightPistolWar>, cinWhereEither,
     cinLevelClan},
    {"z_subwar", &fvoCmdWarMode<&tclWeapon::fvoSetSubWar>, cinWhereEither, cinLevelClan},
    {"z_lightsubwar", &fvoCmdWarMode<&tclWeapon::fvoSetLightSubWar>, cinWhereEither, cinLevelClan},
    {"z_uziwar", &fvoCmdWarMode<&tclWeapon::fvoSetUziWar>, cinWhereEither, cinLevelClan},
    {"z_umpwar", &fvoCmdWarMode<&tclWeapon::fvoSetUmpWar>, cinWhereEither, cinLevelClan},
    {"z_p90war", &fvoCmdWarMode<&tclWeapon::fvoSetP90War>, cinWhereEither, cinLevelClan},
    {"z_mp5war", &fvoCmdWarMode<&tclWeapon::fvoSetMp5War>, cinWhereEither, cinLevelClan},
    {"z_shotgunwar", &fvoCmdWarMode<&tclWeapon::fvoSetShotgunWar>, cinWhereEither, cinLevelClan},
    {"z_autoshotgunwar", &fvoCmdWarMode<&tclWeapon::fvoSetAutoShotgunWar>, cinWhereEither,
     cinLevelClan},
    {"z_pumpwar", &fvoCmdWarMode<&tclWeapon::fvoSetPumpWar>, cinWhereEither, cinLevelClan},
    {"z_snipewar", &fvoCmdWarMode<&tclWeapon::fvoSetSnipeWar>, cinWhereEither, cinLevelClan},
    {"z_lightsnipewar", &fvoCmdWarMode<&tclWeapon::fvoSetLightSnipeWar>, cinWhereEither,
     cinLevelClan},
    {"z_scoutwar", &fvoCmdWarMode<&tclWeapon::fvoSetScoutWar>, cinWhereEither, cinLevelClan},
    {"z_hk550snipewar", &fvoCmdWarMode<&tclWeapon::fvoSetHk550SnipeWar>, cinWhereEither,
     cinLevelClan},
    {"z_awpwar", &fvoCmdWarMode<&tclWeapon::fvoSetAwpWar>, cinWhereEither, cinLevelClan},
    {"z_parawar", &fvoCmdWarMode<&tclWeapon::fvoSetParaWar>, cinWhereEither, cinLevelClan},
    {"z_smallarmswar", &fvoCmdWarMode<&tclWeapon::fvoSetSmallArmsWar>, cinWhereEither,
     cinLevelClan},
    {"z_lightarmswar", &fvoCmdWarMode<&tclWeapon::fvoSetLightArmsWar>, cinWhereEither,
     cinLevelClan},
    {"z_heavyarmswar", &fvoCmdWarMode<&tclWeapon::fvoSetHeavyArmsWar>, cinWhereEither,
     cinLevelClan},
    {"z_ak47coltwar", &fvoCmdWarMode<&tclWeapon::fvoSetAk47ColtWar>, cinWhereEither, cinLevelClan},
    {"z_sg522augwar", &fvoCmdWarMode<&tclWeapon::fvoSetSg522AugWar>, cinWhereEither, cinLevelClan},
    {"z_famasgalilwar", &fvoCmdWarMode<&tclWeapon::fvoSetFamasGalilWar>, cinWhereEither,
     cinLevelClan},
    {"z_banawp", &fvoCmdBanAwp, cinWhereEither, cinLevelClan},
    {"z_banflash", &fvoCmdBanFlash, cinWhereEither, cinLevelClan},
    {"z_bansmoke", &fvoCmdBanSmoke, cinWhereEither, cinLevelClan},
    {"z_banhenade", &fvoCmdBanHeNade, cinWhereEither, cinLevelClan},
    {"z_banshield", &fvoCmdBanShield, cinWhereEither, cinLevelClan},
    {"z_warmode", &fvoCmdWarModeTargets, cinWhereEither, cinLevelClan},
    {"z_botdamage", &fvoCmdBotDamage, cinWhereEither, cinLevelClan},
    {"z_headshot", &fvoCmdHeadShot, cinWhereEither, cinLevelClan},
    {"z_banpenalty", &fvoCmdBanPenalty, cinWhereEither, cinLevelClan},
    {"z_livein3", &fvoCmdLiveIn3, cinWhereEither, cinLevelClan},
    {"z_serverlock", &fvoCmdServerLock, cinWhereEither, cinLevelAdmin2},
    {"z_cmdlock", &fvoCmdCmdLock, cinWhereEither, cinLevelAdmin2},
    {"z_exec", &fvoCmdExec, cinWhereEither, cinLevelSrvOp},
    {"z_maptimeout", &fvoCmdMapTimeout, cinWhereEither, cinLevelClan},
    {"z_endmap", &fvoCmdEndMap, cinWhereEither, cinLevelClan},
    {"z_loadmap", &fvoCmdLoadMap, cinWhereEither, cinLevelClan},
    {"z_endround", &fvoCmdEndRound, cinWhereEither, cinLevelClan},
    {"z_version", &fvoCmdVersion, cinWhereEither, cinLevelPublic},
    {"z_popupdelay", &fvoCmdPopupDelay, cinWhereEither, cinLevelSrvOp},
    {"z_sounds", &fvoCmdSounds, cinWhereEither, cinLevelSrvOp},
    {"z_turnsound", &fvoCmdTurnSound, cinWhereEither, cinLevelSrvOp},
    {"z_autoskillswitch", &fvoCmdAutoSkillSwitch, cinWhereEither, cinLevelSrvOp},
    {"z_autoteamswitch", &fvoCmdAutoTeamSwitch, cinWhereEither, cinLevelSrvOp},
    {"z_autobalanceteams", &fvoCmdAutoBalanceTeams, cinWhereEither, cinLevelAdmin2},
    {"z_autokillbots", &fvoCmdAutoKillBots, cinWhereEither, cinLevelAdmin2},
    {ctxHeaderCommands.ctxHelpCommand, &fvoCmdHelp, cinWhereEither, cinLevelPublic},
    {"z_loadusers", &fvoCmdLoadUsers, cinWhereEither, cinLevelSrvOp},
    {"z_loadconnmsg", &fvoCmdLoadConnMsg, cinWhereEither, cinLevelSrvOp},
    {"z_loadpopupmsg", &fvoCmdLoadPopupMsg, cinWhereEither, cinLevelSrvOp},
    {"z_loadipbanlist", &fvoCmdLoadIPBanList, cinWhereEither, cinLevelSrvOp},
    {"z_userinfo", &fvoCmdUserInfo, cinWhereEither, cinLevelAdmin2},
    {"z_myuserinfo", &fvoCmdMyUserInfo, cinWhereClient, cinLevelPublic},
    {"z_dumpuserinfo", &fvoCmdDumpUserInfo, cinWhereEither, cinLevelSrvOp},
    {"z_statsprotect", &fvoCmdStatsProtect, cinWhereEither, cinLevelSrvOp},
    {"z_podfixprotect", &fvoCmdPodFixProtect, cinWhereEither, cinLevelSrvOp},
    {"z_kickdupbots", &fvoCmdKickDupBots, cinWhereEither, cinLevelSrvOp},
    {"z_setcommand", &fvoCmdSetCommand, cinWhereEither, cinLevelSrvOp},
    {"z_maxhumans", &fvoCmdMaxHumans, cinWhereEither, cinLevelSrvOp},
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
