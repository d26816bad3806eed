// The program's console variables: one row per variable, in the order the engine registers
// them, with its name, default text, engine flags, how its text becomes a value, its bounds and
// what it does. A variable's name stands here alone; everybody else names the variable by its
// index and reads it through the functions below.
#pragma once

#include <string>

#include "base/header_constants.h"
#include "platform/engine_abi.h"

// The index of each variable, in the order of the table.
enum tenCvar : int {
    // Each enumerator is the position of its row in cstCvarRows and of its record in the registry.
    // A new variable needs an enumerator before cinCvarCount and a row at the same position, or
    // the static_assert below fails.
    cinCvarSrvOpPassword,
    cinCvarGuestPassword,
    cinCvarAutoBalanceDisplay,
    cinCvarBotEffectsWhenHit,
    cinCvarBotsMakeSparksWhenHit,
    cinCvarBotsMakeSoundsWhenHit,
    cinCvarWeaponBanPenalty,
    cinCvarWeaponBanPenaltyAmount,
    cinCvarTkBan,
    cinCvarTkBotBan,
    cinCvarTkHumanBan,
    cinCvarTkBotsShootBack,
    cinCvarTkBotsInsult,
    cinCvarTkBotPunish,
    cinCvarTkHumanPunish,
    cinCvarWeaponSelectBan,
    cinCvarPodFixes,
    cinCvarPodHostageFix,
    cinCvarBotBombFix,
    cinCvarBotJumpFix,
    cinCvarBotAimFix,
    cinCvarBotScopeFix,
    cinCvarBotZoomDelay,
    cinCvarBotScopeDelay,
    cinCvarBotScopeDelayAwp,
    cinCvarBotBurstFireFix,
    cinCvarBotKnifeFix,
    cinCvarBotNadeFix,
    cinCvarBotNadeThrowDelay,
    cinCvarFieldOfView,
    cinCvarBotLogFix,
    cinCvarBotCombatFix,
    cinCvarBotsShootThroughWalls,
    cinCvarBotsBuyDefuseKit,
    cinCvarBotsBuyHeNade,
    cinCvarBotsBuyFlashNade,
    cinCvarBotsBuySmokeNade,
    cinCvarBotBuyDelay,
    cinCvarBotSkillDelay,
    cinCvarBotTargetFrameScanRate,
    cinCvarBotTargetPlayerScanRate,
    cinCvarBotSilentWalk,
    cinCvarBotWalkSpeed,
    cinCvarBotRunSpeed,
    cinCvarBotRushTimeMin,
    cinCvarBotRushTimeMax,
    cinCvarBotWalkTimeMin,
    cinCvarBotWalkTimeMax,
    cinCvarBotRunTimeMin,
    cinCvarBotRunTimeMax,
    cinCvarBotFightTimeMin,
    cinCvarBotFightTimeMax,
    cinCvarBotBurstOnMin,
    cinCvarBotBurstOnMax,
    cinCvarBotBurstOffMin,
    cinCvarBotBurstOffMax,
    cinCvarClanTag,
    // Must stay last. It sizes both the row table and the array of records.
    cinCvarCount
};

// Stored in each row. The factories below give text and switch rows bounds of 0 and 0, so only
// float and integer rows carry real bounds.
enum class tenCvarConversion {
    // Read by its own user, by rules of its own.
    cinText,
    // On for "on", "enabled", "1" or "true" in any case.
    cinSwitch,
    // The engine's float value, clamped to the bounds.
    cinFloat,
    // The float value truncated toward zero, clamped to the bounds.
    cinInteger,
    // The float value as it is.
    cinPlainFloat,
};

// The engine's flags: a variable of a game library, and one whose value the engine never
// hands out to anybody asking the server.
inline constexpr int cinCvarExtDll = 8;
// The flags are combined with a bitwise or, as the two password rows do.
inline constexpr int cinCvarProtected = 32;

// An aggregate row. The factories leave out trailing fields, which then take their default
// initialisers, such as the empty texts of vtxReadAs and vtxBoundsText.
struct tstCvarRow {
    // The row's own index, so that the table cannot drift from the enumeration.
    tenCvar venIndex;
    const char* vtxName;
    const char* vtxDefault;
    // Copied into the engine record by the registry's constructor.
    int vinFlags;
    // Tells how the variable's text becomes a value; it does not change how the record is
    // registered.
    tenCvarConversion venConversion;
    // Floats even for integer rows. The integer readers truncate them, so 100.0f becomes 100.
    float vflLow;
    float vflHigh;
    // What it does, in one line for the operator.
    const char* vtxDescription;
    // For a variable whose user reads the text by rules of its own: how it reads it and the
    // bounds it holds it to, as the operator's reference shows them.
    const char* vtxReadAs = "";
    // Only text rows fill these two fields; every other factory leaves them empty.
    const char* vtxBoundsText = "";
};

// Without further arguments, reads the text as "text", has no bounds text and gets only the
// game-library flag. The password rows pass the protected flag as well.
constexpr tstCvarRow fstCvarText(tenCvar index, const char* name, const char* text,
                                 const char* description, const char* readAs = "text",
                                 const char* bounds = "", int flags = cinCvarExtDll) {
    return {index, name, text,        flags,  tenCvarConversion::cinText,
            0.0f,  0.0f, description, readAs, bounds};
}
// A switch has no numeric bounds, so low and high stay 0.
constexpr tstCvarRow fstCvarSwitch(tenCvar index, const char* name, const char* text,
                                   const char* description) {
    return {index, name, text,       cinCvarExtDll, tenCvarConversion::cinSwitch,
            0.0f,  0.0f, description};
}
// The bounds the float readers clamp to.
constexpr tstCvarRow fstCvarFloat(tenCvar index, const char* name, const char* text, float low,
                                  float high, const char* description) {
    return {index, name, text, cinCvarExtDll, tenCvarConversion::cinFloat, low, high, description};
}
// Stored as floats; the integer readers truncate them.
constexpr tstCvarRow fstCvarInteger(tenCvar index, const char* name, const char* text, float low,
                                    float high, const char* description) {
    return {index, name, text,       cinCvarExtDll, tenCvarConversion::cinInteger,
            low,   high, description};
}

// The upper bound shared by the phase-time and burst-time rows, in seconds.
inline constexpr float cflCvarSeconds = 300.0f;

// One row per enumerator, in enumeration order. z_botbuydelay is written out as a full braced row
// because none of the factories builds a cinPlainFloat row.
inline constexpr tstCvarRow cstCvarRows[cinCvarCount] = {
    fstCvarText(cinCvarSrvOpPassword, "z_srvoppassword", ctxAccessWords.ctxSrvOpDefaultPassword,
                "Password of the built-in server operator, who stands for the server console "
                "alone: no client is ever matched against it. Empty reads as the built-in "
                "default.",
                "text", "", cinCvarExtDll | cinCvarProtected),
    fstCvarText(cinCvarGuestPassword, "z_guestpassword", ctxAccessWords.ctxGuestDefaultPassword,
                "A client whose zorv_pw key holds this password joins as a guest while the server "
                "is open; a server locked with z_serverlock takes the lock's password instead. "
                "Empty reads as the built-in default.",
                "text", "", cinCvarExtDll | cinCvarProtected),
    fstCvarText(cinCvarAutoBalanceDisplay, "z_autobalancedisplay", "on",
                "The bot balance prints its report on the server console only while this is "
                "exactly \"on\" (any case)."),
    fstCvarSwitch(cinCvarBotEffectsWhenHit, "z_boteffectswhenhit", "off",
                  "Hit bots show the effects the next two switches choose; read every 3 "
                  "seconds."),
    fstCvarSwitch(cinCvarBotsMakeSparksWhenHit, "z_botsmakesparkswhenhit", "on",
                  "With the hit effects on: sparks fly from a hit bot."),
    fstCvarSwitch(cinCvarBotsMakeSoundsWhenHit, "z_botsmakesoundswhenhit", "on",
                  "With the hit effects on: a hit bot sometimes makes its pain sound."),
    fstCvarText(cinCvarWeaponBanPenalty, "z_WeaponBanPenalty", "off",
                "What a human gets for picking up a weapon banned for him: off, health_reduced, "
                "health_dropped, timebomb, slap_soft, slap_hard, slap_bitch, death or explode "
                "(the same), random; set by z_banpenalty.",
                "penalty word, any case; any other word is off"),
    fstCvarText(cinCvarWeaponBanPenaltyAmount, "z_WeaponBanPenalty_amount", "0",
                "The amount of the banned-pickup penalty (health, bomb seconds or slaps); set by "
                "z_banpenalty.",
                "whole number (truncated), clamped",
                "by the penalty: 1 to 99 (health), 1 to 180 (bomb seconds; a bomb lasts 10 at "
                "least), 1 to 1000 (slaps); unused by the others"),
    fstCvarText(cinCvarTkBan, "z_tkban", "3",
                "Counted team kills that ban the killer for 60 minutes; 0 or less never bans.",
                "whole number (truncated)", "none"),
    fstCvarSwitch(cinCvarTkBotBan, "z_tkbotban", "on",
                  "Team kills of bots count toward the team-kill ban."),
    fstCvarSwitch(cinCvarTkHumanBan, "z_tkhumanban", "on",
                  "Team kills of humans count toward the team-kill ban."),
    fstCvarInteger(cinCvarTkBotsShootBack, "z_tkbotsshootback", "60", 0.0f, 100.0f,
                   "Percent chance that a bot shot by a human team mate takes him as its "
                   "target."),
    fstCvarInteger(cinCvarTkBotsInsult, "z_tkbotsinsult", "50", 0.0f, 100.0f,
                   "Percent chance that such a bot also insults the attacker."),
    fstCvarSwitch(cinCvarTkBotPunish, "z_tkbotpunish", "on",
                  "A player who kills a bot of his own team is slain."),
    fstCvarSwitch(cinCvarTkHumanPunish, "z_tkhumanpunish", "on",
                  "A player who kills a human of his own team is slain."),
    fstCvarSwitch(cinCvarWeaponSelectBan, "z_weaponselectban", "off",
                  "Also refuse a banned weapon's class name (weapon_xxx) typed by a human; banned "
                  "buy words are refused always."),
    fstCvarSwitch(cinCvarPodFixes, "z_podfixes", "off",
                  "The POD-bot fixes; the POD-fix protection (z_podfixprotect) sets it by the "
                  "bots in the game."),
    fstCvarSwitch(cinCvarPodHostageFix, "z_podhostagefix", "on",
                  "With the POD-bot fixes on: hostages get an enormous health and do not block "
                  "traces."),
    fstCvarSwitch(cinCvarBotBombFix, "z_botbombfix", "on",
                  "A bot with the C4 in hand presses attack to plant it."),
    fstCvarSwitch(cinCvarBotJumpFix, "z_botjumpfix", "on",
                  "Bots keep still, without jumping or ducking, during the freeze time."),
    fstCvarSwitch(cinCvarBotAimFix, "z_botaimfix", "on",
                  "The program's aiming system (BotAim) aims, scans for targets and fires for the "
                  "bots; while it is on, every bot's skill percent is 100."),
    fstCvarSwitch(cinCvarBotScopeFix, "z_botscopefix", "on",
                  "Bots use scopes with delays before the first scoped shot."),
    fstCvarFloat(cinCvarBotZoomDelay, "z_botzoomdelay", "0.15", 0.0f, 1.0f,
                 "Seconds from zooming a one-level scope to the first shot."),
    fstCvarFloat(cinCvarBotScopeDelay, "z_botscopedelay", "0.25", 0.0f, 1.0f,
                 "Seconds from zooming a two-level scope to the first shot."),
    fstCvarFloat(cinCvarBotScopeDelayAwp, "z_botscopedelay_awp", "0.35", 0.0f, 1.0f,
                 "Seconds from zooming the AWP to the first shot."),
    fstCvarSwitch(cinCvarBotBurstFireFix, "z_botburstfirefix", "on",
                  "Bots fire in bursts, by weapon and distance."),
    fstCvarSwitch(cinCvarBotKnifeFix, "z_botknifefix", "on",
                  "Bots with the knife in hand slash or stab by distance."),
    fstCvarSwitch(cinCvarBotNadeFix, "z_botnadefix", "on",
                  "Bots throw the grenades they hold at their targets."),
    fstCvarFloat(cinCvarBotNadeThrowDelay, "z_botnadethrowdelay", "0.015", 0.0f, 1.0f,
                 "Seconds the attack button is held before a bot's grenade is thrown."),
    fstCvarFloat(cinCvarFieldOfView, "z_fieldofview", "0.0", -1.0f, 1.0f,
                 "A bot sees a target when the dot product of its view and the direction is at "
                 "least this; 0.0 is the half-plane ahead."),
    fstCvarSwitch(cinCvarBotLogFix, "z_botlogfix", "off",
                  "Bots answer the authentication id \"0\" instead of \"BOT\"."),
    fstCvarSwitch(cinCvarBotCombatFix, "z_botcombatfix", "on",
                  "Bots with a target duck and keep from jumping while they fight."),
    fstCvarSwitch(cinCvarBotsShootThroughWalls, "z_botsshootthroughwalls", "on",
                  "Bots aim at a target's eye even when no part of him is visible."),
    fstCvarSwitch(cinCvarBotsBuyDefuseKit, "z_botsbuydefusekit", "on", "Bots buy a defuse kit."),
    fstCvarSwitch(cinCvarBotsBuyHeNade, "z_botsbuyhenade", "off", "Bots buy an HE grenade."),
    fstCvarSwitch(cinCvarBotsBuyFlashNade, "z_botsbuyflashnade", "off", "Bots buy a flashbang."),
    fstCvarSwitch(cinCvarBotsBuySmokeNade, "z_botsbuysmokenade", "off",
                  "Bots buy a smoke grenade."),
    {cinCvarBotBuyDelay, "z_botbuydelay", "1.5", cinCvarExtDll, tenCvarConversion::cinPlainFloat,
     0.0f, 0.0f, "Seconds before a bot's first buy step at round start."},
    fstCvarText(cinCvarBotSkillDelay, "z_botskilldelay", "0.25",
                "Registered only: nothing reads its value."),
    fstCvarInteger(cinCvarBotTargetFrameScanRate, "z_bottargetframescanrate", "1", 1.0f, 100.0f,
                   "Bots scan for targets on every Nth frame."),
    fstCvarInteger(cinCvarBotTargetPlayerScanRate, "z_bottargetplayerscanrate", "5", 1.0f, 32.0f,
                   "Player slots a bot's target scan looks at per scan."),
    fstCvarSwitch(cinCvarBotSilentWalk, "z_botsilentwalk", "on",
                  "Bots walk (silently) and run in round-wide phases."),
    fstCvarFloat(cinCvarBotWalkSpeed, "z_botwalkspeed", "134", 0.0f, 320.0f,
                 "Maximum speed of a walking bot."),
    fstCvarFloat(cinCvarBotRunSpeed, "z_botrunspeed", "0", 0.0f, 1000.0f,
                 "Maximum speed of a running bot; 0 leaves the bots' own speed."),
    fstCvarInteger(cinCvarBotRushTimeMin, "z_botrushtime_min", "40", 0.0f, cflCvarSeconds,
                   "Least seconds of the first run phase after round start."),
    fstCvarInteger(cinCvarBotRushTimeMax, "z_botrushtime_max", "80", 0.0f, cflCvarSeconds,
                   "Most seconds of the first run phase after round start."),
    fstCvarInteger(cinCvarBotWalkTimeMin, "z_botwalktime_min", "5", 0.0f, cflCvarSeconds,
                   "Least seconds of a walk phase."),
    fstCvarInteger(cinCvarBotWalkTimeMax, "z_botwalktime_max", "90", 0.0f, cflCvarSeconds,
                   "Most seconds of a walk phase."),
    fstCvarInteger(cinCvarBotRunTimeMin, "z_botruntime_min", "1", 0.0f, cflCvarSeconds,
                   "Least seconds of a run phase."),
    fstCvarInteger(cinCvarBotRunTimeMax, "z_botruntime_max", "15", 0.0f, cflCvarSeconds,
                   "Most seconds of a run phase."),
    fstCvarInteger(cinCvarBotFightTimeMin, "z_botfighttime_min", "5", 0.0f, cflCvarSeconds,
                   "Least seconds a walking bot runs once it is hurt or ducks."),
    fstCvarInteger(cinCvarBotFightTimeMax, "z_botfighttime_max", "15", 0.0f, cflCvarSeconds,
                   "Most seconds a walking bot runs once it is hurt or ducks."),
    fstCvarFloat(cinCvarBotBurstOnMin, "z_botburstfire_on_min", ".10", 0.0f, cflCvarSeconds,
                 "Least seconds of a burst."),
    fstCvarFloat(cinCvarBotBurstOnMax, "z_botburstfire_on_max", ".25", 0.0f, cflCvarSeconds,
                 "Most seconds of a burst."),
    fstCvarFloat(cinCvarBotBurstOffMin, "z_botburstfire_off_min", ".10", 0.0f, cflCvarSeconds,
                 "Least seconds of a pause between bursts."),
    fstCvarFloat(cinCvarBotBurstOffMax, "z_botburstfire_off_max", ".35", 0.0f, cflCvarSeconds,
                 "Most seconds of a pause between bursts."),
    fstCvarText(cinCvarClanTag, "z_clantag", ctxAccessWords.ctxEmpty,
                "A human whose name holds this text, in any case, counts as a clan member for the "
                "clan-team enforcement (z_enforceclanteam); empty: nobody."),
};

// Runs at compile time. It compares each row's stored index with its position, so a row that is
// moved, left out or added twice stops the build.
constexpr bool fboCvarRowsInIndexOrder() {
    for (int index = 0; index < cinCvarCount; ++index) {
        if (cstCvarRows[index].venIndex != index) return false;
    }
    return true;
}
// With this check in place, every reader can index the table by a tenCvar and reach that
// variable's own row.
static_assert(fboCvarRowsInIndexOrder(), "each row stands at its own index");

// Plain array indexing: it costs no search and can be used in constant expressions.
constexpr const char* ftxCvarName(tenCvar variable) {
    return cstCvarRows[variable].vtxName;
}

// The records the engine keeps for the variables: it links them and writes their texts and
// values, so they live as long as the program.
class tclCvarRegistry {
public:
    // Fills every record from its row; the records are not registered yet.
    tclCvarRegistry();
    // The engine links the records it registers, and a copy would not be one of them. That is why
    // copying is refused.
    tclCvarRegistry(const tclCvarRegistry&) = delete;
    tclCvarRegistry& operator=(const tclCvarRegistry&) = delete;

    // Hands every record to the engine, in the order of the table.
    void fvoRegisterAll();
    // The value the engine keeps current in the record: no look-up by name.
    float fflRecordValue(tenCvar variable) const { return vstConsoleVariables[variable].value; }
    // The whole record as the engine last wrote it, read-only.
    const cvar_t& fstRecord(tenCvar variable) const { return vstConsoleVariables[variable]; }

private:
    // Indexed by tenCvar. These are the objects whose addresses fvoRegisterAll hands to the
    // engine.
    cvar_t vstConsoleVariables[cinCvarCount];
};

// Bound to the program's member, so the records stay at one address while the library is loaded.
extern tclCvarRegistry& vclCvarRegistry;

// The engine's readers and writers by a variable's index: the name and the bounds are its
// row's.
std::string ftxGetCvarString(tenCvar variable);
// Writes through the engine by the row's name.
void fvoSetCvarString(tenCvar variable, const std::string& value);
// On or off by the cinSwitch rule, applied through the overload that takes a name.
bool fboGetCvarOn(tenCvar variable);
float fflGetCvarFloat(tenCvar variable);
// Clamped to the row's float bounds, for example 0.0 to 1.0 for the scope delays.
float fflGetCvarFloatClamped(tenCvar variable);
// Unclamped; the row's bounds play no part.
int finGetCvarInt(tenCvar variable);
// Reads through the engine by name and clamps to the row's bounds, truncated to whole numbers.
int finGetCvarIntClamped(tenCvar variable);
// Writes the whole number through the engine by the row's name.
void fvoSetCvarInt(tenCvar variable, int value);
// For the hot paths: the record's value truncated toward zero and clamped to the row's bounds,
// as finGetCvarIntClamped reads it through the engine.
int finGetCvarRecordIntClamped(tenCvar variable);
