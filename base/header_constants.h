// The texts and numbers that several modules compare against, show or build paths from.
// Constant-initialised, so they exist before any other static code of the library runs.
#pragma once

#include <cstdint>

// Library and folders.
inline constexpr float cflMinTime = 0.0f;
inline constexpr float cflMaxTime = 36000.0f;
inline constexpr char ctxGameDllKey[] = "zgamedll";
inline constexpr char ctxBotModKey[] = "zbotmod";
inline constexpr char ctxGameDir[] = "cstrike";
inline constexpr int cinBotLibraryPaths = 3;
// Taken as they stand, not placed inside the game folder; compared in this order.
inline constexpr const char* ctxBotLibraryPaths[cinBotLibraryPaths] = {
    "teambot/teambot.dll", "realbot/dll/realbot.dll", "racc/release/cstrike/release/racc.dll"};
inline constexpr char ctxDefaultGameDll[] = "cstrike\\dlls\\mp.dll";
inline constexpr char ctxHomeFolder[] = "zorv";

// Tag and version.
inline constexpr char ctxChatTag[] = "(zORv) ";
inline constexpr char ctxVersion[] = "5.50.13";
inline constexpr char ctxBuild[] = "20040408.01";
// Where the program is published; a neutral address until there is a real one.
inline constexpr char ctxModAddress[] = "http://zorvbot.example.org/";

// Team and player-kind words.
struct tstTeamNames {
    const char* ctxInvalidShort;
    const char* ctxInvalidLong;
    const char* ctxEither;
    const char* ctxShort[2];
    const char* ctxLong[2];
};
inline constexpr tstTeamNames ctxTeamNames = {
    "?", "unknown", "any", {"TE", "CT"}, {"terrorist", "counter-terrorist"}};

struct tstPlayerKindNames {
    const char* ctxInvalid;
    const char* ctxNames[2];
};
inline constexpr tstPlayerKindNames ctxPlayerKindNames = {"?", {"bot", "human"}};

// Bot manager words.
inline constexpr float cflDefaultBotsPerHuman = 1.75f;
inline constexpr float cflDefaultSwitchProbability = 0.2f;
inline constexpr int cinBotKindWords = 19;
struct tstBotKindNames {
    const char* ctxUnknown;
    const char* ctxWords[cinBotKindWords];
};
inline constexpr tstBotKindNames ctxBotKindNames = {
    "unknown",
    {"plbot", "joebot", "podbot", "podbot_mm", "realbot_ai", "realbot_mm", "bocbot", "cbbot",
     "raccbot", "wbot", "akimbot", "poxbot", "epodbot", "zorvbot", "plpodmix", "cbpodmix",
     "pljoemix", "cbjoemix", "plcbmix"}};
struct tstSkillNames {
    const char* ctxWords[7];
    const char* ctxDefault;
    const char* ctxInvalid;
};
inline constexpr tstSkillNames ctxSkillNames = {
    {"low", "lowest", "medium", "high", "highest", "insane", "random"}, "default", "invalid"};

// HUD text styles.
inline constexpr int cinHudStyles = 4;
inline constexpr const char* ctxHudStyleNames[cinHudStyles] = {"status", "center", "red", "blue"};

// Map words.
inline constexpr char ctxNoTimeLimit[] = "99:99:99";
struct tstFolderNames {
    const char* ctxScenarios;
    const char* ctxModelPrefix;
    const char* ctxModelSuffix;
};
inline constexpr tstFolderNames ctxFolderNames = {"scenarios", "models/", ".mdl"};

// Sound words.
inline constexpr int cinSoundLists = 5;
inline constexpr const char* ctxSoundListNames[cinSoundLists] = {"[system]", "[admin]", "[damage]",
                                                                 "[bot]", "[public]"};
struct tstEventSoundNames {
    const char* ctxDamageEqualProb;
    const char* ctxDamageHighProb;
    const char* ctxDamageLowProb;
    const char* ctxSlapBitch;
    const char* ctxSlapHand;
    const char* ctxDeath;
    const char* ctxNull;
};
inline constexpr tstEventSoundNames ctxEventSoundNames = {"damage_equalprob",
                                                          "damage_highprob",
                                                          "damage_lowprob",
                                                          "slapbitch",
                                                          "slaphand",
                                                          "death",
                                                          "null"};

// Help words.
struct tstHeaderCommands {
    const char* ctxHelpCommand;
    const char* ctxHelpArgument;
};
inline constexpr tstHeaderCommands ctxHeaderCommands = {"z_help", "-help"};

// Access words.
struct tstAccessWords {
    const char* ctxClanTagVariable;
    const char* ctxPasswordKey;
    const char* ctxSrvOpDefaultPassword;
    const char* ctxGuestDefaultPassword;
    const char* ctxEmpty;
    const char* ctxSrvOpName;
    const char* ctxGuestName;
    const char* ctxLevelNames[6];
    const char* ctxUnknownLevel;
};
inline constexpr tstAccessWords ctxAccessWords = {
    "z_clantag", "zorv_pw", "hostx748150", "visit617285",
    "",          "srvop",   "guest",       {"SrvOp", "Admin1", "Admin2", "Clan", "Guest", "Public"},
    "Unknown"};

// Message files.
struct tstMessageFiles {
    const char* ctxConnectionMessage;
    const char* ctxPopupMessages;
};
inline constexpr tstMessageFiles ctxMessageFiles = {"connmsg.txt", "popupmsg.txt"};
inline constexpr float cflDefaultPopupInterval = 600.0f;

// Console variables of bot control, in registration order (their defaults and bounds stand
// in bot control's own table), and the seconds between the refreshes of their groups.
inline constexpr int cinCvarNames = 54;
inline constexpr const char* ctxCvarNames[cinCvarNames] = {"z_autobalancedisplay",
                                                           "z_boteffectswhenhit",
                                                           "z_botsmakesparkswhenhit",
                                                           "z_botsmakesoundswhenhit",
                                                           "z_WeaponBanPenalty",
                                                           "z_WeaponBanPenalty_amount",
                                                           "z_tkban",
                                                           "z_tkbotban",
                                                           "z_tkhumanban",
                                                           "z_tkbotsshootback",
                                                           "z_tkbotsinsult",
                                                           "z_tkbotpunish",
                                                           "z_tkhumanpunish",
                                                           "z_weaponselectban",
                                                           "z_podfixes",
                                                           "z_podhostagefix",
                                                           "z_botbombfix",
                                                           "z_botjumpfix",
                                                           "z_botaimfix",
                                                           "z_botscopefix",
                                                           "z_botzoomdelay",
                                                           "z_botscopedelay",
                                                           "z_botscopedelay_awp",
                                                           "z_botburstfirefix",
                                                           "z_botknifefix",
                                                           "z_botnadefix",
                                                           "z_botnadethrowdelay",
                                                           "z_fieldofview",
                                                           "z_botlogfix",
                                                           "z_botcombatfix",
                                                           "z_botsshootthroughwalls",
                                                           "z_botsbuydefusekit",
                                                           "z_botsbuyhenade",
                                                           "z_botsbuyflashnade",
                                                           "z_botsbuysmokenade",
                                                           "z_botbuydelay",
                                                           "z_botskilldelay",
                                                           "z_bottargetframescanrate",
                                                           "z_bottargetplayerscanrate",
                                                           "z_botsilentwalk",
                                                           "z_botwalkspeed",
                                                           "z_botrunspeed",
                                                           "z_botrushtime_min",
                                                           "z_botrushtime_max",
                                                           "z_botwalktime_min",
                                                           "z_botwalktime_max",
                                                           "z_botruntime_min",
                                                           "z_botruntime_max",
                                                           "z_botfighttime_min",
                                                           "z_botfighttime_max",
                                                           "z_botburstfire_on_min",
                                                           "z_botburstfire_on_max",
                                                           "z_botburstfire_off_min",
                                                           "z_botburstfire_off_max"};
inline constexpr float cflSettingsRefreshSeconds = 7.0f;

// Clock units.
inline constexpr std::int64_t cinClockWrap = 2147483648LL;
inline constexpr double cflMsPerSecond = 1000.0;
