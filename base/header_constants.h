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
    "zorv_pw",
    "hostx748150",
    "visit617285",
    "",
    "srvop",
    "guest",
    {"SrvOp", "Admin1", "Admin2", "Clan", "Guest", "Public"},
    "Unknown"};

// Message files.
struct tstMessageFiles {
    const char* ctxConnectionMessage;
    const char* ctxPopupMessages;
};
inline constexpr tstMessageFiles ctxMessageFiles = {"connmsg.txt", "popupmsg.txt"};
inline constexpr float cflDefaultPopupInterval = 600.0f;

// Seconds between the refreshes of bot control's console-variable groups.
inline constexpr float cflSettingsRefreshSeconds = 7.0f;

// Clock units.
inline constexpr std::int64_t cinClockWrap = 2147483648LL;
inline constexpr double cflMsPerSecond = 1000.0;
