// The catalogue of the program's commands, in table order: a command's index in the table is
// its row here. Adding a command is its handler, declared in a handler header, and one row.
#include "commands/command_catalogue.h"

#include "base/header_constants.h"
#include "commands/commands.h"
#include "commands/handlers/admin_handlers.h"
#include "commands/handlers/setting_handlers.h"
#include "players/security.h"

namespace {

constexpr bool cboHelpTest = true;
constexpr bool cboNoHelpTest = false;

constexpr tstCatalogueRow cstCatalogue[] = {
    {"botteam", &fvoCmdBotTeam, cinWhereChat, cinLevelPublic},
    {"humanteam", &fvoCmdHumanTeam, cinWhereChat, cinLevelPublic, cboHelpTest},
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
    {"z_enforceclanteam", &fvoCmdEnforceClanTeam, cinWhereEither, cinLevelClan, cboHelpTest,
     "(zORv) Usage: z_enforceclanteam [ on < ct | te > | off ]\n"},
    {"z_allowonclanteam", &fvoCmdAllowOnClanTeam, cinWhereEither, cinLevelClan, cboHelpTest,
     "(zORv) Usage: z_allowonclanteam < userid > [ yes | no ]\n"},
    {"z_allowoffclanteam", &fvoCmdAllowOffClanTeam, cinWhereEither, cinLevelClan, cboHelpTest,
     "(zORv) Usage: z_allowoffclanteam < userid > [ yes | no ]\n"},
    {"z_botsystem", &fvoCmdBotSystem, cinWhereEither, cinLevelAdmin2},
    {"z_enforcebotteam", &fvoCmdEnforceBotTeam, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_enforcebotteam [ on < ct | te > | off ]\n"},
    {"z_enforcehumanteam", &fvoCmdEnforceHumanTeam, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_enforcehumanteam [ on [ ct|te|any ] | off ]\n"},
    {"z_autobalancebots", &fvoCmdAutoBalanceBots, cinWhereEither, cinLevelAdmin2, cboNoHelpTest,
     "Usage: z_autobalancebots on|off minbots maxbots ratio\n"
     "       ratio = is the number of bots for every one human player\n"},
    {"z_allowonbotteam", &fvoCmdAllowOnBotTeam, cinWhereEither, cinLevelClan, cboHelpTest,
     "(zORv) Usage: z_allowonbotteam < userid > [ yes | no ]\n"},
    {"z_switchbotteam", &fvoCmdSwitchBotTeam, cinWhereEither, cinLevelClan},
    {"z_addbot", &fvoCmdAddBot, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_addbot [ number_of_bots ] [ ct | te ]\n\n"
     "or(zORv) Usage: z_addbot [ ct | te ] [ number_of_bots ]\n\n"},
    {"z_addbots", &fvoCmdAddBots, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_addbots [ number_of_bots ] [ ct | te ]\n\n"
     "or(zORv) Usage: z_addbots [ ct | te ] [ number_of_bots ]\n\n"},
    {"z_kickbot", &fvoCmdKickBot, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_kickbot < number_of_bots > [ ct | te ]\n"},
    {"z_kickbots", &fvoCmdKickBots, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_kickbots [ ct | te ]\n"},
    {"z_botskill", &fvoCmdBotSkill, cinWhereEither, cinLevelClan, cboHelpTest,
     "(zORv) Usage: z_botskill [< lowest | low | medium | high | highest | random | insane > | < 0 "
     "- 100 >]\n"},
    {"z_botyell", &fvoCmdBotYell, cinWhereEither, cinLevelAdmin2},
    {"z_botteam", &fvoCmdBotTeam, cinWhereEither, cinLevelPublic},
    {"z_humanteam", &fvoCmdHumanTeam, cinWhereEither, cinLevelPublic, cboHelpTest,
     "(zORv) Usage: z_humanteam< no arguments >\n"
     "To turn enforcement on|off or specify the team,\n"
     "use the command z_enforcehumanteam\n"},
    {"z_clanteam", &fvoCmdClanTeam, cinWhereEither, cinLevelPublic},
    {"z_botenhance", &fvoCmdBotEnhance, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "(zORv) Usage: z_botenhance < on | off >\n"},
    {"z_botmode", &fvoCmdBotMode, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "Usage: z_botmode <option> \n"
     "(zORv) Options:\n"
     "  botvshuman\n"
     "  botvsbot\n"
     "  humanvshuman\n"
     "  botswhenxplayers <xplayers>\n"
     "  botsfillserver\n\n"},
    {"z_gamemode", &fvoCmdGameMode, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_gamemode < config_filename > \n"},
    {"z_autokickafk", &fvoCmdAutoKickAfk, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_autokickafk [ on < seconds > | off ] \n"},
    {"z_ff", &fvoCmdFriendlyFire, cinWhereEither, cinLevelAdmin2},
    {"z_bots", &fvoCmdListBots, cinWhereEither, cinLevelPublic, cboHelpTest,
     "(zORv) Usage: z_bots[ ct | te ]\n"},
    {"z_humans", &fvoCmdListHumans, cinWhereEither, cinLevelPublic, cboHelpTest,
     "(zORv) Usage: z_humans[ ct | te ]\n"},
    {"z_users", &fvoCmdListUsers, cinWhereEither, cinLevelPublic, cboHelpTest,
     "(zORv) Usage: z_users[ ct | te ]\n"},
    {"z_silence", &fvoCmdSilence, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_silence < userid > < on | off > [ \"reason\" ]\n"},
    {"z_mute", &fvoCmdMute, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_mute <userid> < on | off > [ \"reason\" ]\n"},
    {"z_timebomb", &fvoCmdTimeBomb, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_timebomb < userid > < seconds > [ \"reason\" ]\n"},
    {"z_slap", &fvoCmdSlap, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_slap < userid | all | bots | humans > [ soft | hard | bitch ] [numslaps] "
     "[\"reason\"]\n"},
    {"z_kill", &fvoCmdKill, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_kill < userid | all | ct | te > [ \"reason\" ]\n"},
    {"z_killbots", &fvoCmdKillBots, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_killbots < all | ct | te >\n"},
    {"z_killhumans", &fvoCmdKillHumans, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_killhumans < all | ct | te > [ \"reason\" ]\n"},
    {"z_kick", &fvoCmdKick, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_kick < userid | all | ct | te > [ \"reason\" ]\n"},
    {"z_ban", &fvoCmdBan, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_ban < userid > < mins > [ \"reason\" ]\n"},
    {"z_unban", &fvoCmdUnban, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_unban < \"FullSteamId\" >\n"},
    {"z_adminspeak", &fvoCmdAdminSpeak, cinWhereEither, cinLevelAdmin2, cboNoHelpTest,
     "(zORv) Usage: z_adminspeak < userid > < \"sound_command\" >\n"},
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
    {"z_useweaponrank", &fvoCmdUseWeaponRank, cinWhereEither, cinLevelClan, cboHelpTest,
     "(zORv) Usage: z_useweaponrank [ on | off ]\n"},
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
    {"z_warmode", &fvoCmdWarModeTargets, cinWhereEither, cinLevelClan, cboHelpTest,
     "(zORv) Usage: z_warmode [ all | noone | bots | humans | clan | world | clanteam | worldteam "
     "]\n"
     "To accumulate who is restricted, place + in front of the tag, example: z_warmode +humans\n"},
    {"z_botdamage", &fvoCmdBotDamage, cinWhereEither, cinLevelClan, cboHelpTest,
     "(zORv) Usage: z_botdamage [ 0.0 - 1.0 ]\n"},
    {"z_headshot", &fvoCmdHeadShot, cinWhereEither, cinLevelClan, cboHelpTest,
     "(zORv) Usage: z_headshot [off | bot | human | clan | world | all]\n"},
    {"z_banpenalty", &fvoCmdBanPenalty, cinWhereEither, cinLevelClan, cboHelpTest,
     "(zORv) Usage: z_banpenalty <option> [amount}\n"
     "(zORv) Options:\n"
     "  off\n"
     "  health_reduced\n"
     "  health_dropped\n"
     "  timebomb\n"
     "  slap_soft\n"
     "  slap_hard\n"
     "  slap_bitch\n"
     "  explode\n"
     "  random\n"},
    {"z_livein3", &fvoCmdLiveIn3, cinWhereEither, cinLevelClan},
    {"z_serverlock", &fvoCmdServerLock, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_serverlock < on \"password\" | off >\n"},
    {"z_cmdlock", &fvoCmdCmdLock, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_cmdlock < on | off >\n"},
    {"z_exec", &fvoCmdExec, cinWhereEither, cinLevelSrvOp},
    {"z_maptimeout", &fvoCmdMapTimeout, cinWhereEither, cinLevelClan},
    {"z_endmap", &fvoCmdEndMap, cinWhereEither, cinLevelClan},
    {"z_loadmap", &fvoCmdLoadMap, cinWhereEither, cinLevelClan},
    {"z_endround", &fvoCmdEndRound, cinWhereEither, cinLevelClan, cboHelpTest,
     "(zORv) Usage: z_endround [ seconds ]\n"},
    {"z_version", &fvoCmdVersion, cinWhereEither, cinLevelPublic},
    {"z_popupdelay", &fvoCmdPopupDelay, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "(zORv) Usage: z_popupdelay < minutes >\n"},
    {"z_sounds", &fvoCmdSounds, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "Usage: z_sounds <all|system|admin|bot|damage|public> [on|off|enabled|disabled]\n"},
    {"z_turnsound", &fvoCmdTurnSound, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "Usage: z_turnsound <system|admin|bot|damage|public> <sound_cmd> [on|off]\n"},
    {"z_autoskillswitch", &fvoCmdAutoSkillSwitch, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "(zORv) Usage: z_autoskillswitch [on|off] | [0-100%]\n"},
    {"z_autoteamswitch", &fvoCmdAutoTeamSwitch, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "(zORv) Usage: z_autoteamswitch [on|off] | [ probability ]\n"},
    {"z_autobalanceteams", &fvoCmdAutoBalanceTeams, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_autobalanceteams [on|off]\n"},
    {"z_autokillbots", &fvoCmdAutoKillBots, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_autokillbots [on|off]\n"},
    {ctxHeaderCommands.ctxHelpCommand, &fvoCmdHelp, cinWhereEither, cinLevelPublic},
    {"z_loadusers", &fvoCmdLoadUsers, cinWhereEither, cinLevelSrvOp},
    {"z_loadconnmsg", &fvoCmdLoadConnMsg, cinWhereEither, cinLevelSrvOp},
    {"z_loadpopupmsg", &fvoCmdLoadPopupMsg, cinWhereEither, cinLevelSrvOp},
    {"z_loadipbanlist", &fvoCmdLoadIPBanList, cinWhereEither, cinLevelSrvOp},
    {"z_userinfo", &fvoCmdUserInfo, cinWhereEither, cinLevelAdmin2, cboHelpTest,
     "(zORv) Usage: z_userinfo < userid >\n"},
    {"z_myuserinfo", &fvoCmdMyUserInfo, cinWhereClient, cinLevelPublic, cboHelpTest,
     "(zORv) Usage: z_myuserinfo\n"},
    {"z_dumpuserinfo", &fvoCmdDumpUserInfo, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "(zORv) Usage: z_dumpuserinfo\n"},
    {"z_statsprotect", &fvoCmdStatsProtect, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "(zORv) Usage: z_statsprotect [ on | off ]\n"},
    {"z_podfixprotect", &fvoCmdPodFixProtect, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "(zORv) Usage: z_podfixprotect [ on | off ]\n"},
    {"z_kickdupbots", &fvoCmdKickDupBots, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "(zORv) Usage: z_kickdupbots [ on | off ]\n"},
    {"z_setcommand", &fvoCmdSetCommand, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "(zORv) Usage: z_setcommand <command> [enabled|disabled|access_code]\n"
     "Access Codes are: ServerOp, Admin1, Admin2, Clan, Guest and Public\n"},
    {"z_maxhumans", &fvoCmdMaxHumans, cinWhereEither, cinLevelSrvOp, cboHelpTest,
     "(zORv) Usage: z_maxhumans < number_of_humans >\n"},
    {"z_addzorv", &fvoCmdAddZorv, cinWhereEither, cinLevelSrvOp},
};

// The table holds them all.
static_assert(sizeof cstCatalogue / sizeof cstCatalogue[0] <= cinMaxCommands);

}  // namespace

std::span<const tstCatalogueRow> fspCatalogue() {
    return cstCatalogue;
}

std::string_view ftxCatalogueUsage(std::string_view word) {
    for (const tstCatalogueRow& row : cstCatalogue) {
        if (word == row.vtxWord) return row.vtxUsage;
    }
    return {};
}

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
