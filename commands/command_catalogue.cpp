// The catalogue of the program's commands, in table order: a command's index in the table is
// its row here. Adding a command is its handler, declared in a handler header, and one row.
#include "commands/command_catalogue.h"

#include "base/header_constants.h"
#include "commands/commands.h"
#include "commands/handlers/admin_handlers.h"
#include "commands/handlers/setting_handlers.h"
#include "players/security.h"

namespace {

// Passed as a row's sixth field, right after the description and always followed by that row's
// usage text. ftxCatalogueUsage hands out that text by word. A named constant keeps the flag
// readable among the row's positional fields, where a bare true would say nothing.
constexpr bool cboHelpTest = true;
// The opposite flag. Only z_autobalancebots and z_adminspeak pass it, and both still give a usage
// text, so ftxCatalogueUsage finds a usage for a row whichever of the two flags it carries.
constexpr bool cboNoHelpTest = false;

// Each row gives, in order: the command word; its handler; where it may be typed (cinWhereChat for
// the bare chat words, cinWhereEither, or cinWhereClient for z_myuserinfo); the level it needs;
// and the description shown in the operator's reference. A row may add the help flag and a usage
// text. Several words share a handler, as botteam and z_botteam share fvoCmdBotTeam. Each war mode
// instantiates fvoCmdWarMode with the tclWeapon setter it applies, so those rows differ only in
// that template argument and their texts. Inserting a row shifts the table index of every row
// after it.
constexpr tstCatalogueRow cstCatalogue[] = {
    {"botteam", &fvoCmdBotTeam, cinWhereChat, cinLevelPublic,
     "Shows everybody the bots' team and whether humans are kept off it."},
    {"humanteam", &fvoCmdHumanTeam, cinWhereChat, cinLevelPublic,
     "Shows everybody the team humans must join and whether that is enforced (z_enforcehumanteam "
     "sets it).",
     cboHelpTest},
    {"clanteam", &fvoCmdClanTeam, cinWhereChat, cinLevelPublic,
     "Shows everybody the clan members' team and whether it is enforced."},
    {"botskill", &fvoChatBotSkill, cinWhereChat, cinLevelPublic,
     "Shows everybody the bots' skill."},
    {"botsystem", &fvoCmdBotSystem, cinWhereChat, cinLevelPublic,
     "Shows everybody the bot system the server drives: the word of zbotmod, or \"unknown\" when "
     "none is recognised."},
    {"botyell", &fvoCmdBotYell, cinWhereChat, cinLevelAdmin2,
     "A randomly chosen living bot plays a battle cry (the system sound command \"botyell\"); "
     "nothing is heard without a living bot or while the system sounds do not play (z_sounds)."},
    {"nextmap", &fvoCmdNextMap, cinWhereChat, cinLevelPublic,
     "Shows everybody the next map of the map cycle, on the screen and in the chat."},
    {"mapname", &fvoCmdMapName, cinWhereChat, cinLevelPublic, "Shows everybody the current map."},
    {"currentmap", &fvoCmdMapName, cinWhereChat, cinLevelPublic,
     "Shows everybody the current map (the same as mapname)."},
    {"maxplayers", &fvoCmdMaxPlayers, cinWhereChat, cinLevelPublic,
     "Shows everybody the server's number of player slots."},
    {"timeleft", &fvoCmdTimeLeft, cinWhereChat, cinLevelPublic,
     "The game answers the speaker with its own time left on the map; the program only hands the "
     "question on."},
    {"serverip", &fvoCmdServerIP, cinWhereChat, cinLevelPublic,
     "Shows everybody the server's address (ip and port, else net_address), on the screen and in "
     "the chat."},
    {"whoisadmin", &fvoChatWhoIsAdmin, cinWhereChat, cinLevelPublic,
     "Lists the admins in the game (Admin1 and Admin2) on the speaker's console and tells "
     "everybody how many there are."},
    {"warmode", &fvoCmdWarModeChat, cinWhereChat, cinLevelPublic,
     "Shows everybody whom weapon bans restrict (z_warmode) and the war mode in force."},
    {"ff", &fvoChatFriendlyFire, cinWhereChat, cinLevelPublic,
     "Shows everybody whether friendly fire is on."},
    {"sounds", &fvoChatSounds, cinWhereChat, cinLevelPublic,
     "Shows everybody whether the public (fun) sounds are allowed and switched on."},
    {"botdamage", &fvoCmdBotDamageChat, cinWhereChat, cinLevelPublic,
     "Shows everybody the bot damage reduction (z_botdamage) in percent."},
    {"headshot", &fvoCmdHeadShotChat, cinWhereChat, cinLevelPublic,
     "Shows everybody the head-shot rule (z_headshot)."},
    {"z_enforceclanteam", &fvoCmdEnforceClanTeam, cinWhereEither, cinLevelClan,
     "Without a word, shows everybody the clan members' team and its enforcement. \"on te\" or "
     "\"on ct\" names the clan members' team and, at regular checks, slays every living human on "
     "it who is no clan member and has no leave (z_allowonclanteam); \"on\" alone switches "
     "enforcement on and answers the usage; \"off\" switches it off. Enforcement switches itself "
     "off while no clan member is in the game.",
     cboHelpTest, "(zORv) Usage: z_enforceclanteam [ on < ct | te > | off ]\n"},
    {"z_allowonclanteam", &fvoCmdAllowOnClanTeam, cinWhereEither, cinLevelClan,
     "Gives one player, by user id, leave to stand on the enforced clan team (yes) or takes it "
     "back (no), and shows everybody whether he may; bots and clan members always may.",
     cboHelpTest, "(zORv) Usage: z_allowonclanteam < userid > [ yes | no ]\n"},
    {"z_allowoffclanteam", &fvoCmdAllowOffClanTeam, cinWhereEither, cinLevelClan,
     "Records whether one player, by user id, may play off the clan team (yes or no) and shows "
     "everybody his standing; no rule acts on it. Bots and players who are no clan members always "
     "may.",
     cboHelpTest, "(zORv) Usage: z_allowoffclanteam < userid > [ yes | no ]\n"},
    {"z_botsystem", &fvoCmdBotSystem, cinWhereEither, cinLevelAdmin2, "The same as botsystem."},
    {"z_enforcebotteam", &fvoCmdEnforceBotTeam, cinWhereEither, cinLevelAdmin2,
     "Without a word, shows everybody the bots' team and its enforcement; \"on\" slays, at regular "
     "checks while bots are in the game, every living human on the bots' team who has no leave "
     "(z_allowonbotteam); \"off\" stops it. A team word after \"on\" is ignored: z_switchbotteam "
     "sets the bots' team.",
     cboHelpTest, "(zORv) Usage: z_enforcebotteam [ on < ct | te > | off ]\n"},
    {"z_enforcehumanteam", &fvoCmdEnforceHumanTeam, cinWhereEither, cinLevelAdmin2,
     "Without a word, shows everybody the humans' team and its enforcement. \"on te\" or \"on ct\" "
     "fixes the humans' team and, at regular checks while bots are in the game, slays every living "
     "human on the other team; \"on\" or \"on any\" enforces the team the humans are found on; "
     "\"off\" lets them choose.",
     cboHelpTest, "(zORv) Usage: z_enforcehumanteam [ on [ ct|te|any ] | off ]\n"},
    {"z_autobalancebots", &fvoCmdAutoBalanceBots, cinWhereEither, cinLevelAdmin2,
     "Switches the periodic bot balance on or off and sets its limits: at least minbots and at "
     "most maxbots bots, ratio bots for every human player. A word left out keeps its value; the "
     "numbers are stored as given, unchecked. Without words, shows everybody the settings. "
     "z_botmode switches the balance too.",
     cboNoHelpTest,
     "Usage: z_autobalancebots on|off minbots maxbots ratio\n"
     "       ratio = is the number of bots for every one human player\n"},
    {"z_allowonbotteam", &fvoCmdAllowOnBotTeam, cinWhereEither, cinLevelClan,
     "Gives one player, by user id, leave to stand on the enforced bots' team (yes) or takes it "
     "back (no), and shows everybody whether he may.",
     cboHelpTest, "(zORv) Usage: z_allowonbotteam < userid > [ yes | no ]\n"},
    {"z_switchbotteam", &fvoCmdSwitchBotTeam, cinWhereEither, cinLevelClan,
     "Sets the bots' team, where new bots join and which z_enforcebotteam guards: no word swaps "
     "it, \"te\" or \"ct\" names it, \"any\" puts bots on both teams; bots in the game are not "
     "moved. Refused without a bot system, and without a word while the bots are on both teams."},
    {"z_addbot", &fvoCmdAddBot, cinWhereEither, cinLevelAdmin2,
     "Adds bots: the number given (1 when left out, at most 32) to te or ct, or to the bots' team "
     "when no team is named (to both teams by turns while the bots play on both); the number and "
     "the team may come in either order. One bot joins every 1.25 seconds.",
     cboHelpTest,
     "(zORv) Usage: z_addbot [ number_of_bots ] [ ct | te ]\n\n"
     "or(zORv) Usage: z_addbot [ ct | te ] [ number_of_bots ]\n\n"},
    {"z_addbots", &fvoCmdAddBots, cinWhereEither, cinLevelAdmin2, "The same as z_addbot.",
     cboHelpTest,
     "(zORv) Usage: z_addbots [ number_of_bots ] [ ct | te ]\n\n"
     "or(zORv) Usage: z_addbots [ ct | te ] [ number_of_bots ]\n\n"},
    {"z_kickbot", &fvoCmdKickBot, cinWhereEither, cinLevelAdmin2,
     "Kicks up to the number of bots given (1 to 32) from te or ct, or from the bots' team when no "
     "team is named; dead bots go first. The number comes before the team.",
     cboHelpTest, "(zORv) Usage: z_kickbot < number_of_bots > [ ct | te ]\n"},
    {"z_kickbots", &fvoCmdKickBots, cinWhereEither, cinLevelAdmin2,
     "Kicks every bot, or every bot of te or ct.", cboHelpTest,
     "(zORv) Usage: z_kickbots [ ct | te ]\n"},
    {"z_botskill", &fvoCmdBotSkill, cinWhereEither, cinLevelClan,
     "Sets the bots' skill: lowest, low, medium, high, highest, random, insane, or a number from 0 "
     "(lowest) to 100. Unless the program's aiming system (z_botaimfix) is on, the bots are kicked "
     "and as many added again 5 seconds later. Without a word, shows everybody the skill.",
     cboHelpTest,
     "(zORv) Usage: z_botskill [< lowest | low | medium | high | highest | random | insane > | < 0 "
     "- 100 >]\n"},
    {"z_botyell", &fvoCmdBotYell, cinWhereEither, cinLevelAdmin2, "The same as botyell."},
    {"z_botteam", &fvoCmdBotTeam, cinWhereEither, cinLevelPublic, "The same as botteam."},
    {"z_humanteam", &fvoCmdHumanTeam, cinWhereEither, cinLevelPublic, "The same as humanteam.",
     cboHelpTest,
     "(zORv) Usage: z_humanteam< no arguments >\n"
     "To turn enforcement on|off or specify the team,\n"
     "use the command z_enforcehumanteam\n"},
    {"z_clanteam", &fvoCmdClanTeam, cinWhereEither, cinLevelPublic, "The same as clanteam."},
    {"z_botenhance", &fvoCmdBotEnhance, cinWhereEither, cinLevelSrvOp,
     "Switches every bot enhancement on or off at once: the console variables z_botaimfix, "
     "z_botscopefix, z_botknifefix, z_botnadefix, z_botbombfix, z_botjumpfix, z_botsbuydefusekit, "
     "z_botsbuyhenade, z_botsbuyflashnade, z_botcombatfix, z_botsshootthroughwalls, "
     "z_botburstfirefix and z_botsilentwalk (not z_botsbuysmokenade), and the bots' buying by "
     "weapon rank (z_useweaponrank).",
     cboHelpTest, "(zORv) Usage: z_botenhance < on | off >\n"},
    {"z_botmode", &fvoCmdBotMode, cinWhereEither, cinLevelAdmin2,
     "Sets how bots play: botvshuman (bots against humans, the default), botvsbot (bots on both "
     "teams), humanvshuman (no bots), botswhenxplayers N (bots while at most N humans, 0 to 32, "
     "play), botsfillserver (bots fill the server and leave as humans join). Each option kicks "
     "every bot first; the balance adds bots again. Without a word, shows everybody the mode.",
     cboHelpTest,
     "Usage: z_botmode <option> \n"
     "(zORv) Options:\n"
     "  botvshuman\n"
     "  botvsbot\n"
     "  humanvshuman\n"
     "  botswhenxplayers <xplayers>\n"
     "  botsfillserver\n\n"},
    {"z_gamemode", &fvoCmdGameMode, cinWhereEither, cinLevelAdmin2,
     "Applies a fixed set of game settings: fun (start money 16000, friendly fire off, freeze time "
     "10 s, buy time 4 min, round time 5 min) or serious (800, on, 6 s, 0.5 min, 5 min); it reads "
     "no file, whatever its usage says. Switched off at start: z_setcommand z_gamemode enabled "
     "allows it.",
     cboHelpTest, "(zORv) Usage: z_gamemode < config_filename > \n"},
    {"z_autokickafk", &fvoCmdAutoKickAfk, cinWhereEither, cinLevelAdmin2,
     "Switches the kicking of idle humans on or off: a living human who has not moved between two "
     "checks is kicked, but only while the map has a time limit. \"on\" with a number also sets "
     "the seconds between checks (held to 60 to 300). On with 120 at start. Without a word, shows "
     "everybody the setting.",
     cboHelpTest, "(zORv) Usage: z_autokickafk [ on < seconds > | off ] \n"},
    {"z_ff", &fvoCmdFriendlyFire, cinWhereEither, cinLevelAdmin2,
     "Switches friendly fire (mp_friendlyfire) on or off; with any other word or none, only shows "
     "everybody whether it is on."},
    {"z_bots", &fvoCmdListBots, cinWhereEither, cinLevelPublic,
     "Lists the bots in the game, or those of te or ct, on the caller's console.", cboHelpTest,
     "(zORv) Usage: z_bots[ ct | te ]\n"},
    {"z_humans", &fvoCmdListHumans, cinWhereEither, cinLevelPublic,
     "Lists the humans in the game, or those of te or ct, on the caller's console.", cboHelpTest,
     "(zORv) Usage: z_humans[ ct | te ]\n"},
    {"z_users", &fvoCmdListUsers, cinWhereEither, cinLevelPublic,
     "Lists every player in the game, or those of te or ct, on the caller's console.", cboHelpTest,
     "(zORv) Usage: z_users[ ct | te ]\n"},
    {"z_silence", &fvoCmdSilence, cinWhereEither, cinLevelAdmin2,
     "Silences a player, by user id (on), or lets him be heard again (off): his one-word chat "
     "lines no longer play public sounds, while his chat still shows. The reason, when given, is "
     "shown to him. Without on or off, tells the caller whether he is silenced.",
     cboHelpTest, "(zORv) Usage: z_silence < userid > < on | off > [ \"reason\" ]\n"},
    {"z_mute", &fvoCmdMute, cinWhereEither, cinLevelAdmin2,
     "Mutes a player, by user id (on), or unmutes him (off): his chat lines are swallowed, seen by "
     "nobody, and run no command. The reason, when given, is shown to him. Without on or off, "
     "tells the caller whether he is muted.",
     cboHelpTest, "(zORv) Usage: z_mute <userid> < on | off > [ \"reason\" ]\n"},
    {"z_timebomb", &fvoCmdTimeBomb, cinWhereEither, cinLevelAdmin2,
     "Plants the server's one time bomb on a living player, by user id: it beeps, silences him and "
     "slays him when its fuse (held to 10 to 180 seconds) runs out; 0 seconds, or none, removes "
     "it, and planting it on another player moves it. The reason, when given, is shown to him.",
     cboHelpTest, "(zORv) Usage: z_timebomb < userid > < seconds > [ \"reason\" ]\n"},
    {"z_slap", &fvoCmdSlap, cinWhereEither, cinLevelAdmin2,
     "Slaps one living player, by user id, or every living player, bot or human, the number of "
     "times given (1 when left out, no upper limit): soft (the default), hard, or hard with the "
     "bitch sound; a slap takes 5 health but never kills. The reason needs the strength and the "
     "number before it, and is shown to everybody with the slaps.",
     cboHelpTest,
     "(zORv) Usage: z_slap < userid | all | bots | humans > [ soft | hard | bitch ] [numslaps] "
     "[\"reason\"]\n"},
    {"z_kill", &fvoCmdKill, cinWhereEither, cinLevelAdmin2,
     "Slays one living player, by user id, or everybody, or every player of ct or te, bots "
     "included; the reason, when given, is shown to each one slain.",
     cboHelpTest, "(zORv) Usage: z_kill < userid | all | ct | te > [ \"reason\" ]\n"},
    {"z_killbots", &fvoCmdKillBots, cinWhereEither, cinLevelAdmin2,
     "Slays every living bot, or the bots of ct or te (no word: all); their frags are left alone.",
     cboHelpTest, "(zORv) Usage: z_killbots < all | ct | te >\n"},
    {"z_killhumans", &fvoCmdKillHumans, cinWhereEither, cinLevelAdmin2,
     "Slays every living human, or the humans of ct or te (no word: all); the reason, when given, "
     "is shown to each one slain.",
     cboHelpTest, "(zORv) Usage: z_killhumans < all | ct | te > [ \"reason\" ]\n"},
    {"z_kick", &fvoCmdKick, cinWhereEither, cinLevelAdmin2,
     "Kicks one player, by user id, or everybody, or every player of ct or te, bots and the caller "
     "included (a group half a second after the announcement); each kicked human sees the reason.",
     cboHelpTest, "(zORv) Usage: z_kick < userid | all | ct | te > [ \"reason\" ]\n"},
    {"z_ban", &fvoCmdBan, cinWhereEither, cinLevelAdmin2,
     "Bans a human player, by user id, through the engine's Steam-id ban list for the minutes "
     "given, at most 2880 (two days); 0 bans him for good. The engine kicks him and saves its "
     "list, he sees the reason, and the ban log records it. Bots cannot be banned.",
     cboHelpTest, "(zORv) Usage: z_ban < userid > < mins > [ \"reason\" ]\n"},
    {"z_unban", &fvoCmdUnban, cinWhereEither, cinLevelAdmin2,
     "Takes a Steam id (in any case) off the engine's ban list and saves the list; it does not "
     "check that the id was banned.",
     cboHelpTest, "(zORv) Usage: z_unban < \"FullSteamId\" >\n"},
    {"z_adminspeak", &fvoCmdAdminSpeak, cinWhereEither, cinLevelAdmin2,
     "Plays a sound command of the admin sound list from where the player with the user id stands; "
     "the admin sounds must be allowed and on (z_sounds) and precached at this map's start. With a "
     "word missing, shows the usage and the admin sound commands.",
     cboNoHelpTest, "(zORv) Usage: z_adminspeak < userid > < \"sound_command\" >\n"},
    {"z_say", &fvoCmdSay, cinWhereEither, cinLevelClan,
     "Shows the text after the command to everybody as yellow screen text for 7 seconds, and "
     "writes it with the sender's name to the general log; no text does nothing."},
    {"z_sayred", &fvoCmdSayRed, cinWhereEither, cinLevelClan, "The same as z_say in red capitals."},
    {"z_sayblue", &fvoCmdSayBlue, cinWhereEither, cinLevelClan,
     "The same as z_say in blue, held 15 seconds."},
    {"z_saygreen", &fvoCmdSayGreen, cinWhereEither, cinLevelClan,
     "The same as z_say in green, on the status line low on the screen."},
    {"z_sayi", &fvoCmdSayI, cinWhereEither, cinLevelClan,
     "Shows the text after the command to everybody under a header with the sender's name (\"NAME "
     "says:\"; \"Server Operator\" from the server console)."},
    {"z_nextmap", &fvoCmdNextMap, cinWhereEither, cinLevelPublic, "The same as nextmap."},
    {"z_mapname", &fvoCmdMapName, cinWhereEither, cinLevelPublic, "The same as mapname."},
    {"z_maplist", &fvoCmdMapList, cinWhereEither, cinLevelPublic,
     "Lists the map cycle on the caller's console."},
    {"z_maxplayers", &fvoCmdMaxPlayers, cinWhereEither, cinLevelPublic, "The same as maxplayers."},
    {"z_timeleft", &fvoCmdTimeLeft, cinWhereEither, cinLevelPublic,
     "At the server console, prints the time left on the map; from a player, the game answers him "
     "with its own time left."},
    {"z_serverip", &fvoCmdServerIP, cinWhereEither, cinLevelPublic, "The same as serverip."},
    {"z_whoisadmin", &fvoCmdWhoIsAdmin, cinWhereEither, cinLevelPublic,
     "Lists the admins in the game (Admin1 and Admin2) on the caller's console."},
    {"z_regularwar", &fvoCmdWarMode<&tclWeapon::fvoSetRegularWar>, cinWhereEither, cinLevelClan,
     "Lifts every weapon ban and returns to the regular war mode; bots buy by weapon rank again."},
    {"z_useweaponrank", &fvoCmdUseWeaponRank, cinWhereEither, cinLevelClan,
     "Switches whether bots buy the highest-ranking weapons they can, and tells the caller. Every "
     "war mode switches it too (on for z_regularwar, off for the others), and so does "
     "z_botenhance.",
     cboHelpTest, "(zORv) Usage: z_useweaponrank [ on | off ]\n"},
    {"z_knifewar", &fvoCmdWarMode<&tclWeapon::fvoSetKnifeWar>, cinWhereEither, cinLevelClan,
     "War mode, knife only: every gun is banned."},
    {"z_nadewar", &fvoCmdWarMode<&tclWeapon::fvoSetNadeWar>, cinWhereEither, cinLevelClan,
     "War mode, grenades only: every other weapon, the knife and the C4 included, is banned."},
    {"z_pistolwar", &fvoCmdWarMode<&tclWeapon::fvoSetPistolWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: every pistol."},
    {"z_deaglewar", &fvoCmdWarMode<&tclWeapon::fvoSetDeagleWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the Desert Eagle."},
    {"z_glockuspwar", &fvoCmdWarMode<&tclWeapon::fvoSetGlockUspWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the Glock and the USP."},
    {"z_glockwar", &fvoCmdWarMode<&tclWeapon::fvoSetGlockWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the Glock."},
    {"z_uspwar", &fvoCmdWarMode<&tclWeapon::fvoSetUspWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the USP."},
    {"z_dual57war", &fvoCmdWarMode<&tclWeapon::fvoSetDual57War>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the Dual Berettas and the Five-SeveN."},
    {"z_p228war", &fvoCmdWarMode<&tclWeapon::fvoSetP228War>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the P228."},
    {"z_lightpistolwar", &fvoCmdWarMode<&tclWeapon::fvoSetLightPistolWar>, cinWhereEither,
     cinLevelClan, "War mode, guns left: the pistols but the Desert Eagle."},
    {"z_subwar", &fvoCmdWarMode<&tclWeapon::fvoSetSubWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the pistols and the submachine guns."},
    {"z_lightsubwar", &fvoCmdWarMode<&tclWeapon::fvoSetLightSubWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the pistols but the Desert Eagle, and the MAC-10, TMP and UMP45."},
    {"z_uziwar", &fvoCmdWarMode<&tclWeapon::fvoSetUziWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the Glock, USP, MAC-10 and TMP."},
    {"z_umpwar", &fvoCmdWarMode<&tclWeapon::fvoSetUmpWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the Glock, USP and UMP45."},
    {"z_p90war", &fvoCmdWarMode<&tclWeapon::fvoSetP90War>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the Glock, USP and P90."},
    {"z_mp5war", &fvoCmdWarMode<&tclWeapon::fvoSetMp5War>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the Glock, USP and MP5 Navy."},
    {"z_shotgunwar", &fvoCmdWarMode<&tclWeapon::fvoSetShotgunWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the pistols but the Desert Eagle, and both shotguns."},
    {"z_autoshotgunwar", &fvoCmdWarMode<&tclWeapon::fvoSetAutoShotgunWar>, cinWhereEither,
     cinLevelClan,
     "War mode, guns left: the pistols but the Desert Eagle, and the auto shotgun (XM1014)."},
    {"z_pumpwar", &fvoCmdWarMode<&tclWeapon::fvoSetPumpWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the pistols but the Desert Eagle, and the pump shotgun (M3)."},
    {"z_snipewar", &fvoCmdWarMode<&tclWeapon::fvoSetSnipeWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the pistols and every sniper rifle."},
    {"z_lightsnipewar", &fvoCmdWarMode<&tclWeapon::fvoSetLightSnipeWar>, cinWhereEither,
     cinLevelClan, "War mode, guns left: the pistols and the sniper rifles but the AWP."},
    {"z_scoutwar", &fvoCmdWarMode<&tclWeapon::fvoSetScoutWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the pistols and the Scout."},
    {"z_hk550snipewar", &fvoCmdWarMode<&tclWeapon::fvoSetHk550SnipeWar>, cinWhereEither,
     cinLevelClan, "War mode, guns left: the pistols, the G3SG1 and the SG550."},
    {"z_awpwar", &fvoCmdWarMode<&tclWeapon::fvoSetAwpWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the Glock, USP and AWP."},
    {"z_parawar", &fvoCmdWarMode<&tclWeapon::fvoSetParaWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the pistols and the M249 machine gun."},
    {"z_smallarmswar", &fvoCmdWarMode<&tclWeapon::fvoSetSmallArmsWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: every gun but the rifles and the AWP: pistols, submachine guns, "
     "shotguns, Scout, G3SG1, SG550 and M249."},
    {"z_lightarmswar", &fvoCmdWarMode<&tclWeapon::fvoSetLightArmsWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the pistols but the Desert Eagle, the MAC-10, TMP and UMP45, both "
     "shotguns and the Scout."},
    {"z_heavyarmswar", &fvoCmdWarMode<&tclWeapon::fvoSetHeavyArmsWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the pistols, the rifles (AK-47, M4A1, SG552, AUG; Famas and Galil where "
     "the game has them), the AWP and the M249."},
    {"z_ak47coltwar", &fvoCmdWarMode<&tclWeapon::fvoSetAk47ColtWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the pistols, the AK-47 and the M4A1."},
    {"z_sg522augwar", &fvoCmdWarMode<&tclWeapon::fvoSetSg522AugWar>, cinWhereEither, cinLevelClan,
     "War mode, guns left: the pistols, the SG552 and the AUG."},
    {"z_famasgalilwar", &fvoCmdWarMode<&tclWeapon::fvoSetFamasGalilWar>, cinWhereEither,
     cinLevelClan,
     "War mode, guns left: the pistols, the Famas and the Galil (the classic-engine build has "
     "neither: the pistols only)."},
    {"z_banawp", &fvoCmdBanAwp, cinWhereEither, cinLevelClan,
     "Bans (on) or frees (off) the AWP; with any other word or none, only shows everybody whether "
     "it is banned."},
    {"z_banflash", &fvoCmdBanFlash, cinWhereEither, cinLevelClan,
     "Bans (on) or frees (off) the flashbang; with any other word or none, only shows everybody "
     "whether it is banned."},
    {"z_bansmoke", &fvoCmdBanSmoke, cinWhereEither, cinLevelClan,
     "Bans (on) or frees (off) the smoke grenade; with any other word or none, only shows "
     "everybody whether it is banned."},
    {"z_banhenade", &fvoCmdBanHeNade, cinWhereEither, cinLevelClan,
     "Bans (on) or frees (off) the HE grenade; with any other word or none, only shows everybody "
     "whether it is banned."},
    {"z_banshield", &fvoCmdBanShield, cinWhereEither, cinLevelClan,
     "Bans (on) or frees (off) the tactical shield (the classic-engine build has none: always "
     "shown available); with any other word or none, only shows everybody whether it is banned."},
    {"z_warmode", &fvoCmdWarModeTargets, cinWhereEither, cinLevelClan,
     "Names whom weapon bans and war modes restrict: all, noone (the start), bots, humans, clan "
     "(clan members), world (humans who are no clan members), clanteam or worldteam (humans on or "
     "off the clan's team); a + before a word adds that group. Without a word, shows everybody the "
     "targets and the war mode. The targets stay across map changes.",
     cboHelpTest,
     "(zORv) Usage: z_warmode [ all | noone | bots | humans | clan | world | clanteam | worldteam "
     "]\n"
     "To accumulate who is restricted, place + in front of the tag, example: z_warmode +humans\n"},
    {"z_botdamage", &fvoCmdBotDamage, cinWhereEither, cinLevelClan,
     "Sets the share of the bots' hits on humans that turn into misses, from 0.0 (none) to 1.0 "
     "(all; a value outside is held to the nearer end). Without a word, shows everybody the share "
     "in percent.",
     cboHelpTest, "(zORv) Usage: z_botdamage [ 0.0 - 1.0 ]\n"},
    {"z_headshot", &fvoCmdHeadShot, cinWhereEither, cinLevelClan,
     "Lets a group take damage only from hits in the head: bot, human, clan (players on the clan "
     "team), world (players on the other team) or all; off (or 0) ends the rule. Without a word, "
     "shows everybody the rule.",
     cboHelpTest, "(zORv) Usage: z_headshot [off | bot | human | clan | world | all]\n"},
    {"z_banpenalty", &fvoCmdBanPenalty, cinWhereEither, cinLevelClan,
     "Sets what a human who picks up a weapon banned for him gets: health_reduced N (he loses N "
     "health, 1 to 99), health_dropped N (his health drops to N), timebomb N (a bomb of N seconds, "
     "10 to 180), slap_soft, slap_hard or slap_bitch N (N slaps, up to 1000), explode (slain by an "
     "explosion), random (a penalty drawn each time) or off. It sets z_WeaponBanPenalty and "
     "z_WeaponBanPenalty_amount; without a word, shows everybody the penalty.",
     cboHelpTest,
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
    {"z_livein3", &fvoCmdLiveIn3, cinWhereEither, cinLevelClan,
     "Starts a match: over 37 seconds it shows \"MATCH WILL BE LIVE IN 3\", 2 and 1 (through "
     "z_say), restarting the game after each (sv_restart), then \"MATCH IS NOW LIVE - GO GO GO\". "
     "It answers nothing and cannot be stopped."},
    {"z_serverlock", &fvoCmdServerLock, cinWhereEither, cinLevelAdmin2,
     "\"on\" with a password locks the server: the engine's sv_password becomes the password, "
     "which every joining client must give, and of the players below Clan level only guests get in "
     "(a client whose zorv_pw key holds the password counts as one). \"off\" opens the server. The "
     "password is required, and a console lower-cases it (said in the game it keeps its case). "
     "Without a word, shows the caller the state and the password. The lock holds across map "
     "changes.",
     cboHelpTest, "(zORv) Usage: z_serverlock < on \"password\" | off >\n"},
    {"z_cmdlock", &fvoCmdCmdLock, cinWhereEither, cinLevelAdmin2,
     "Locks (on) or unlocks (off) the setting commands z_enforcebotteam, z_enforceclanteam, "
     "z_enforcehumanteam, z_autobalancebots, z_switchbotteam, z_botmode, z_gamemode, z_autokickafk "
     "and z_ff. A locked command is refused to everybody, the server console and scenario files "
     "included, so their settings survive a map's scenario file.",
     cboHelpTest, "(zORv) Usage: z_cmdlock < on | off >\n"},
    {"z_exec", &fvoCmdExec, cinWhereEither, cinLevelSrvOp,
     "Runs the rest of the line, in its typed case, as a server console command; it checks "
     "nothing."},
    {"z_maptimeout", &fvoCmdMapTimeout, cinWhereEither, cinLevelClan,
     "Sets the map's time limit to the minutes given, counted from now (at most 600; 0 removes the "
     "limit), and shows everybody the time left; without a word, only shows it."},
    {"z_endmap", &fvoCmdEndMap, cinWhereEither, cinLevelClan,
     "Ends the map 15 seconds from now and shows everybody the next map; the game then changes the "
     "map as at its time limit."},
    {"z_loadmap", &fvoCmdLoadMap, cinWhereEither, cinLevelClan,
     "Changes the map at once to the map named, or to the map with that number in the map cycle; a "
     "map outside the cycle is loaded only when the engine has it. Unlike a change at the time "
     "limit, it does not move the program's place in the cycle or switch the bots' team or skill."},
    {"z_endround", &fvoCmdEndRound, cinWhereEither, cinLevelClan,
     "Restarts the round after the seconds given (10 when left out), through the game's "
     "sv_restartround.",
     cboHelpTest, "(zORv) Usage: z_endround [ seconds ]\n"},
    {"z_version", &fvoCmdVersion, cinWhereEither, cinLevelPublic,
     "Shows the caller the program's version and build."},
    {"z_popupdelay", &fvoCmdPopupDelay, cinWhereEither, cinLevelSrvOp,
     "Sets the minutes between two popup messages (popupmsg.txt; above 0, fractions allowed) and "
     "starts the countdown anew; without a word, shows the setting (10 minutes at start).",
     cboHelpTest, "(zORv) Usage: z_popupdelay < minutes >\n"},
    {"z_sounds", &fvoCmdSounds, cinWhereEither, cinLevelSrvOp,
     "Allows (enabled) or forbids (disabled) one sound list or all of them, or switches it on or "
     "off; without a switch, shows the caller every list. A list plays only once it is allowed and "
     "switched on and a map has started since it was allowed (its files are precached then). Every "
     "list starts forbidden and off.",
     cboHelpTest,
     "Usage: z_sounds <all|system|admin|bot|damage|public> [on|off|enabled|disabled]\n"},
    {"z_turnsound", &fvoCmdTurnSound, cinWhereEither, cinLevelSrvOp,
     "Switches one sound command of a list on or off (its name as in sounds.cfg; a console "
     "lower-cases it), or shows the caller whether it is on.",
     cboHelpTest, "Usage: z_turnsound <system|admin|bot|damage|public> <sound_cmd> [on|off]\n"},
    {"z_autoskillswitch", &fvoCmdAutoSkillSwitch, cinWhereEither, cinLevelSrvOp,
     "Switches the random change of the bots' skill at a time-limit map change on or off, or sets "
     "its chance in percent (0 to 100); shows the caller the setting. On with 20 percent at start.",
     cboHelpTest, "(zORv) Usage: z_autoskillswitch [on|off] | [0-100%]\n"},
    {"z_autoteamswitch", &fvoCmdAutoTeamSwitch, cinWhereEither, cinLevelSrvOp,
     "Switches the move of the bots' team to the other side at a time-limit map change on or off, "
     "or sets its chance in percent (0 to 100); shows the caller the setting. On with 20 percent "
     "at start.",
     cboHelpTest, "(zORv) Usage: z_autoteamswitch [on|off] | [ probability ]\n"},
    {"z_autobalanceteams", &fvoCmdAutoBalanceTeams, cinWhereEither, cinLevelAdmin2,
     "Switches the game's own team balance (mp_autoteambalance) on or off and tells the caller; a "
     "bot mode with bots switches it off.",
     cboHelpTest, "(zORv) Usage: z_autobalanceteams [on|off]\n"},
    {"z_autokillbots", &fvoCmdAutoKillBots, cinWhereEither, cinLevelAdmin2,
     "Switches the ending of rounds in which only bots, on both teams, are left alive: the bots of "
     "the smaller team, or all on a tie, are slain. Off at start; tells the caller.",
     cboHelpTest, "(zORv) Usage: z_autokillbots [on|off]\n"},
    {ctxHeaderCommands.ctxHelpCommand, &fvoCmdHelp, cinWhereEither, cinLevelPublic,
     "Without a word, shows the help index. With public, guest, clan, admin1, admin2 or srvop, "
     "lists the console words that are switched on and whose level is exactly that one, both as "
     "z_setcommand left them (so z_gamemode, switched off at start, is not listed); a level above "
     "the caller's is refused. With say, the chat words switched on whose level is Public; with "
     "sounds, the public sound commands."},
    {"z_loadusers", &fvoCmdLoadUsers, cinWhereEither, cinLevelSrvOp,
     "Reads users.cfg again; players in the game get their new access at their next command."},
    {"z_loadconnmsg", &fvoCmdLoadConnMsg, cinWhereEither, cinLevelSrvOp,
     "Reads connmsg.txt, the message shown to connecting players, again."},
    {"z_loadpopupmsg", &fvoCmdLoadPopupMsg, cinWhereEither, cinLevelSrvOp,
     "Reads popupmsg.txt, the popup messages, again."},
    {"z_loadipbanlist", &fvoCmdLoadIPBanList, cinWhereEither, cinLevelSrvOp,
     "Reads ipbanlist.cfg, the banned addresses, again."},
    {"z_userinfo", &fvoCmdUserInfo, cinWhereEither, cinLevelAdmin2,
     "Shows the caller what the server knows of the player with the user id: name, Steam id, user "
     "id, ping and access flags (the password only to the player himself).",
     cboHelpTest, "(zORv) Usage: z_userinfo < userid >\n"},
    {"z_myuserinfo", &fvoCmdMyUserInfo, cinWhereClient, cinLevelPublic,
     "Shows the caller what the server knows of him, his password included.", cboHelpTest,
     "(zORv) Usage: z_myuserinfo\n"},
    {"z_dumpuserinfo", &fvoCmdDumpUserInfo, cinWhereEither, cinLevelSrvOp,
     "Writes every user of users.cfg, with Steam id, name and access flags (a password only as "
     "****), to the general log.",
     cboHelpTest, "(zORv) Usage: z_dumpuserinfo\n"},
    {"z_statsprotect", &fvoCmdStatsProtect, cinWhereEither, cinLevelSrvOp,
     "Switches stats protection: while on, the game's file logging (mp_logfile) is held off while "
     "bots are in the game and on while none are. Off at start; tells the caller.",
     cboHelpTest, "(zORv) Usage: z_statsprotect [ on | off ]\n"},
    {"z_podfixprotect", &fvoCmdPodFixProtect, cinWhereEither, cinLevelSrvOp,
     "Switches the POD-fix protection: while on, z_podfixes is held on while the bots of a POD-bot "
     "system are in the game and off otherwise. On at start; tells the caller.",
     cboHelpTest, "(zORv) Usage: z_podfixprotect [ on | off ]\n"},
    {"z_kickdupbots", &fvoCmdKickDupBots, cinWhereEither, cinLevelSrvOp,
     "Switches the kicking of bots whose names begin with a copy mark such as (1) or (12). Off at "
     "start; tells the caller.",
     cboHelpTest, "(zORv) Usage: z_kickdupbots [ on | off ]\n"},
    {"z_setcommand", &fvoCmdSetCommand, cinWhereEither, cinLevelSrvOp,
     "Switches any command, chat words included, on (enabled) or off (disabled), or sets the level "
     "it needs (SrvOp, Admin1, Admin2, Clan, Guest or Public; the usage's ServerOp is not taken), "
     "and shows the caller its settings. A command switched off is refused to everybody, the "
     "server console included; switched off, z_setcommand stays off until the server restarts.",
     cboHelpTest,
     "(zORv) Usage: z_setcommand <command> [enabled|disabled|access_code]\n"
     "Access Codes are: ServerOp, Admin1, Admin2, Clan, Guest and Public\n"},
    {"z_maxhumans", &fvoCmdMaxHumans, cinWhereEither, cinLevelSrvOp,
     "Sets the most humans the server lets in, 1 to its number of player slots: a human who "
     "connects beyond it is turned away. Without a word, shows the caller the limit.",
     cboHelpTest, "(zORv) Usage: z_maxhumans < number_of_humans >\n"},
    {"z_addzorv", &fvoCmdAddZorv, cinWhereEither, cinLevelSrvOp,
     "Adds one of the program's own bots (a test dummy) to te or ct, or to a random team, whatever "
     "bot system is in use; answers nothing."},
};

// The table holds them all.
static_assert(sizeof cstCatalogue / sizeof cstCatalogue[0] <= cinMaxCommands);

// The operator's reference shows each row's description; a row without one would leave a gap.
constexpr bool fboEveryRowDescribed() {
    // A range-for over the constexpr array is allowed in a constexpr function, so the
    // static_assert below runs the whole scan during compilation and nothing of it is left for run
    // time. Every row is visited, the help row whose word comes from ctxHeaderCommands included.
    for (const tstCatalogueRow& row : cstCatalogue) {
        // Both a null pointer and an empty string fail. The null test comes first, and || stops
        // there, so the dereference is never reached for a null description. A one-sentence text
        // such as "The same as botyell." passes, so alias rows need no more than that.
        if (row.vtxDescription == nullptr || *row.vtxDescription == '\0') return false;
    }
    // Reached only when no row failed the test. The first failing row returns false at once, so
    // the result is the same however many rows lack a description.
    return true;
}
// A row added with a null or empty description stops the build with this message, instead of
// leaving a blank entry in the reference at run time.
static_assert(fboEveryRowDescribed(), "every command says what it does");
// A repeated word would reach only its first row; GCC shows the index of the row that repeats it.
constexpr int cinRepeatedWordRow = finRepeatedWordRow(cstCatalogue);
// The check covers words only, not handlers. Two rows may share a handler, as mapname, currentmap
// and z_mapname all share fvoCmdMapName, as long as their words differ. The help row's word is
// taken from ctxHeaderCommands.ctxHelpCommand rather than a literal. A literal row that spelled
// the same word would therefore still be caught here, even though it looks unlike that row in the
// table.
static_assert(cinRepeatedWordRow == -1, "no two commands share a word");

}  // namespace

// Hands callers a read-only view of the whole table, in table order, with no copy of the rows. The
// array lives at namespace scope with static storage, so the span never dangles for the life of
// the program. Its size is the row count, which the static_assert after the table keeps within
// cinMaxCommands.
std::span<const tstCatalogueRow> fspCatalogue() {
    // The array converts implicitly to a span of exactly its own length, so adding or removing
    // rows needs no change here.
    return cstCatalogue;
}

// Finds the usage text of a command by its word, for callers that hold only the typed word and not
// the row.
std::string_view ftxCatalogueUsage(std::string_view word) {
    // A linear scan in table order. Because the repeated-word static_assert holds, at most one row
    // can match, so the first match is the only one.
    for (const tstCatalogueRow& row : cstCatalogue) {
        // Whole-word, case-sensitive equality, with no prefix match. "z_kickbots" returns "(zORv)
        // Usage: z_kickbots [ ct | te ]\n", while "z_kick" returns the z_kick row's usage, not
        // that of z_kickbots. "Z_KICKBOTS" matches no row.
        if (word == row.vtxWord) return row.vtxUsage;
    }
    // An empty view when no row has the word. Callers can test the result with empty() instead of
    // comparing against a null pointer.
    return {};
}

// Registers every row with this command object in catalogue order, so each command's table index
// equals its row in cstCatalogue. It also switches off the command named by ctxStartsDisabled
// right after that command is added. The return value reports only whether every finAddCommand
// call succeeded.
bool tclCommand::fboAddAllCommands() {
    // Starts true and only ever turns false, so the result means "all rows added" and never the
    // reverse.
    bool allAdded = true;
    // The loop order is the registration order. Moving a row changes the index of that command and
    // of every row between its old and new place.
    for (const tstCatalogueRow& row : cstCatalogue) {
        // A negative result marks a row the table did not take. The loop keeps going, so one
        // rejected row still leaves all later rows registered, and the later ones keep the
        // positions they get from their own calls.
        if (finAddCommand(row.vtxWord, row.vfnHandler, row.vinWhere, row.vinAccess) < 0) {
            // Only recorded. The caller learns that some row failed, but not which one, and the
            // loop goes on to the next row.
            allAdded = false;
        }
        // The comparison runs for every row, after that row's own finAddCommand, so the command is
        // already registered when it is switched off by name. If ctxStartsDisabled matches no
        // row's word, nothing is disabled. The result of fboDisableByName is ignored and has no
        // effect on allAdded. The call is made even when the add of that same row failed.
        if (std::string_view(row.vtxWord) == ctxStartsDisabled) fboDisableByName(ctxStartsDisabled);
    }
    // True only when every row was added. False means at least one row was rejected, whatever
    // happened to the others.
    return allAdded;
}

// Entry point for callers that do not hold the command object. It runs the member version on the
// global vclCommand, the object whose table the catalogue fills, and passes its result back
// unchanged.
bool fboAddAllCommands() {
    return vclCommand.fboAddAllCommands();
}
