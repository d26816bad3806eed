#include "bots/bot_variables.h"

#include "base/event_scheduler.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "engine/engine_tables.h"

namespace {

using enum tenCvarConversion;
using tclBC = tclBotControl;

constexpr tstBotVariable fstText(const char* name, const char* text, const char* description) {
    return {name, text, cinText, 0.0f, 0.0f, nullptr, nullptr, nullptr, 0, description};
}
constexpr tstBotVariable fstSwitch(const char* name, const char* text, const char* description,
                                   bool tclBC::*field = nullptr, short group = 0) {
    return {name, text, cinSwitch, 0.0f, 0.0f, field, nullptr, nullptr, group, description};
}
constexpr tstBotVariable fstFloat(const char* name, const char* text, float low, float high,
                                  float tclBC::*field, short group, const char* description) {
    return {name, text, cinFloat, low, high, nullptr, field, nullptr, group, description};
}
constexpr tstBotVariable fstInteger(const char* name, const char* text, float low, float high,
                                    const char* description, int tclBC::*field = nullptr,
                                    short group = 0) {
    return {name, text, cinInteger, low, high, nullptr, nullptr, field, group, description};
}

constexpr float cflSeconds = 300.0f;

}  // namespace

constexpr tstBotVariable cstBotVariables[cinCvarNames] = {
    fstText("z_autobalancedisplay", "on",
            "The bot balance prints its report on the server console only while this is exactly "
            "\"on\" (any case)."),
    fstSwitch("z_boteffectswhenhit", "off",
              "Hit bots show the effects the next two switches choose; read every 3 seconds."),
    fstSwitch("z_botsmakesparkswhenhit", "on",
              "With the hit effects on: sparks fly from a hit bot."),
    fstSwitch("z_botsmakesoundswhenhit", "on",
              "With the hit effects on: a hit bot sometimes makes its pain sound."),
    fstText("z_WeaponBanPenalty", "off",
            "What a player gets for picking up a banned weapon; set by z_banpenalty."),
    fstText("z_WeaponBanPenalty_amount", "0",
            "The amount of the banned-pickup penalty; set by z_banpenalty."),
    fstText("z_tkban", "3",
            "Counted team kills that ban the killer for 60 minutes; 0 or less never bans."),
    fstSwitch("z_tkbotban", "on", "Team kills of bots count toward the team-kill ban."),
    fstSwitch("z_tkhumanban", "on", "Team kills of humans count toward the team-kill ban."),
    fstInteger("z_tkbotsshootback", "60", 0.0f, 100.0f,
               "Percent chance that a bot shot by a human team mate takes him as its target."),
    fstInteger("z_tkbotsinsult", "50", 0.0f, 100.0f,
               "Percent chance that such a bot also insults the attacker."),
    fstSwitch("z_tkbotpunish", "on", "A player who kills a bot of his own team is slain."),
    fstSwitch("z_tkhumanpunish", "on", "A player who kills a human of his own team is slain."),
    fstSwitch("z_weaponselectban", "off",
              "Also refuse a banned weapon's class name (weapon_xxx) typed by a human; banned buy "
              "words are refused always."),
    fstSwitch("z_podfixes", "off",
              "The POD-bot fixes; the POD-fix protection (z_podfixprotect) sets it by the bots in "
              "the game.",
              &tclBC::vboPodFixes, 1),
    fstSwitch("z_podhostagefix", "on",
              "With the POD-bot fixes on: hostages get an enormous health and do not block traces.",
              &tclBC::vboPodHostageFix, 1),
    fstSwitch("z_botbombfix", "on", "A bot with the C4 in hand presses attack to plant it.",
              &tclBC::vboBombFix, 1),
    fstSwitch("z_botjumpfix", "on",
              "Bots keep still, without jumping or ducking, during the freeze time.",
              &tclBC::vboJumpFix, 1),
    fstSwitch("z_botaimfix", "on",
              "The program's aiming system (BotAim) aims, scans for targets and fires for the "
              "bots; while it is on, every bot's skill percent is 100.",
              &tclBC::vboAimFix, 1),
    fstSwitch("z_botscopefix", "on", "Bots use scopes with delays before the first scoped shot.",
              &tclBC::vboScopeFix, 1),
    fstFloat("z_botzoomdelay", "0.15", 0.0f, 1.0f, &tclBC::vflZoomInDelay, 4,
             "Seconds from zooming a one-level scope to the first shot."),
    fstFloat("z_botscopedelay", "0.25", 0.0f, 1.0f, &tclBC::vflScopeInDelay, 4,
             "Seconds from zooming a two-level scope to the first shot."),
    fstFloat("z_botscopedelay_awp", "0.35", 0.0f, 1.0f, &tclBC::vflScopeInDelayAwp, 4,
             "Seconds from zooming the AWP to the first shot."),
    fstSwitch("z_botburstfirefix", "on", "Bots fire in bursts, by weapon and distance.",
              &tclBC::vboBurstFireFix, 1),
    fstSwitch("z_botknifefix", "on", "Bots with the knife in hand slash or stab by distance.",
              &tclBC::vboKnifeFix, 1),
    fstSwitch("z_botnadefix", "on", "Bots throw the grenades they hold at their targets.",
              &tclBC::vboNadeFix, 1),
    fstFloat("z_botnadethrowdelay", "0.015", 0.0f, 1.0f, &tclBC::vflNadeThrowDelay, 4,
             "Seconds the attack button is held before a bot's grenade is thrown."),
    fstFloat("z_fieldofview", "0.0", -1.0f, 1.0f, &tclBC::vflFieldOfView, 4,
             "A bot sees a target when the dot product of its view and the direction is at least "
             "this; 0.0 is the half-plane ahead."),
    fstSwitch("z_botlogfix", "off", "Bots answer the authentication id \"0\" instead of \"BOT\".",
              &tclBC::vboLogFix, 1),
    fstSwitch("z_botcombatfix", "on",
              "Bots with a target duck and keep from jumping while they fight.",
              &tclBC::vboCombatFix, 1),
    fstSwitch("z_botsshootthroughwalls", "on",
              "Bots aim at a target's eye even when no part of him is visible.",
              &tclBC::vboShootThroughWalls, 1),
    fstSwitch("z_botsbuydefusekit", "on", "Bots buy a defuse kit."),
    fstSwitch("z_botsbuyhenade", "off", "Bots buy an HE grenade."),
    fstSwitch("z_botsbuyflashnade", "off", "Bots buy a flashbang."),
    fstSwitch("z_botsbuysmokenade", "off", "Bots buy a smoke grenade."),
    {"z_botbuydelay", "1.5", cinPlainFloat, 0.0f, 0.0f, nullptr, nullptr, nullptr, 0,
     "Seconds before a bot's first buy step at round start."},
    fstText("z_botskilldelay", "0.25", "Registered only: nothing reads its value."),
    fstInteger("z_bottargetframescanrate", "1", 1.0f, 100.0f,
               "Bots scan for targets on every Nth frame.", &tclBC::vinTargetFrameScanRate, 2),
    fstInteger("z_bottargetplayerscanrate", "5", 1.0f, 32.0f,
               "Player slots a bot's target scan looks at per scan.",
               &tclBC::vinTargetPlayerScanRate, 2),
    fstSwitch("z_botsilentwalk", "on", "Bots walk (silently) and run in round-wide phases.",
              &tclBC::vboSilentWalk, 1),
    fstFloat("z_botwalkspeed", "134", 0.0f, 320.0f, &tclBC::vflWalkSpeed, 2,
             "Maximum speed of a walking bot."),
    fstFloat("z_botrunspeed", "0", 0.0f, 1000.0f, &tclBC::vflRunSpeed, 1,
             "Maximum speed of a running bot; 0 leaves the bots' own speed."),
    fstInteger("z_botrushtime_min", "40", 0.0f, cflSeconds,
               "Least seconds of the first run phase after round start.", &tclBC::vinRushTimeMin,
               2),
    fstInteger("z_botrushtime_max", "80", 0.0f, cflSeconds,
               "Most seconds of the first run phase after round start.", &tclBC::vinRushTimeMax, 2),
    fstInteger("z_botwalktime_min", "5", 0.0f, cflSeconds, "Least seconds of a walk phase.",
               &tclBC::vinWalkTimeMin, 2),
    fstInteger("z_botwalktime_max", "90", 0.0f, cflSeconds, "Most seconds of a walk phase.",
               &tclBC::vinWalkTimeMax, 2),
    fstInteger("z_botruntime_min", "1", 0.0f, cflSeconds, "Least seconds of a run phase.",
               &tclBC::vinRunTimeMin, 2),
    fstInteger("z_botruntime_max", "15", 0.0f, cflSeconds, "Most seconds of a run phase.",
               &tclBC::vinRunTimeMax, 2),
    fstInteger("z_botfighttime_min", "5", 0.0f, cflSeconds,
               "Least seconds a walking bot runs once it is hurt or ducks.",
               &tclBC::vinFightTimeMin, 2),
    fstInteger("z_botfighttime_max", "15", 0.0f, cflSeconds,
               "Most seconds a walking bot runs once it is hurt or ducks.", &tclBC::vinFightTimeMax,
               2),
    fstFloat("z_botburstfire_on_min", ".10", 0.0f, cflSeconds, &tclBC::vflBurstOnMin, 3,
             "Least seconds of a burst."),
    fstFloat("z_botburstfire_on_max", ".25", 0.0f, cflSeconds, &tclBC::vflBurstOnMax, 3,
             "Most seconds of a burst."),
    fstFloat("z_botburstfire_off_min", ".10", 0.0f, cflSeconds, &tclBC::vflBurstOffMin, 3,
             "Least seconds of a pause between bursts."),
    fstFloat("z_botburstfire_off_max", ".35", 0.0f, cflSeconds, &tclBC::vflBurstOffMax, 3,
             "Most seconds of a pause between bursts."),
};

namespace {

constexpr bool fboSameText(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr bool fboNamesInRegistrationOrder() {
    for (int i = 0; i < cinCvarNames; ++i) {
        if (!fboSameText(cstBotVariables[i].vtxName, ctxCvarNames[i])) return false;
    }
    return true;
}
static_assert(fboNamesInRegistrationOrder(), "the registry follows ctxCvarNames");

// The pairs that a group orders after reading them: the smaller value goes to the first field.
struct tstOrderedPair {
    short vinGroup;
    int tclBC::*vinMin;
    int tclBC::*vinMax;
    float tclBC::*vflMin;
    float tclBC::*vflMax;
};
constexpr tstOrderedPair cstOrderedPairs[] = {
    {2, &tclBC::vinRushTimeMin, &tclBC::vinRushTimeMax, nullptr, nullptr},
    {2, &tclBC::vinWalkTimeMin, &tclBC::vinWalkTimeMax, nullptr, nullptr},
    {2, &tclBC::vinRunTimeMin, &tclBC::vinRunTimeMax, nullptr, nullptr},
    {2, &tclBC::vinFightTimeMin, &tclBC::vinFightTimeMax, nullptr, nullptr},
    {3, nullptr, nullptr, &tclBC::vflBurstOnMin, &tclBC::vflBurstOnMax},
    {3, nullptr, nullptr, &tclBC::vflBurstOffMin, &tclBC::vflBurstOffMax},
};

void fvoReadVariable(tclBotControl& control, const tstBotVariable& variable) {
    switch (variable.venConversion) {
        case cinSwitch:
            control.*variable.vboField = fboGetCvarOn(variable.vtxName);
            break;
        case cinFloat:
            control.*variable.vflField =
                fflGetCvarFloatClamped(variable.vtxName, variable.vflLow, variable.vflHigh);
            break;
        case cinInteger:
            control.*variable.vinField =
                finGetCvarIntClamped(variable.vtxName, static_cast<int>(variable.vflLow),
                                     static_cast<int>(variable.vflHigh));
            break;
        default:
            break;
    }
}

void fvoScheduleRefresh(short group) {
    vclEventSched.fboScheduleEvent(&fvoBotSettingsEvent, cflSettingsRefreshSeconds,
                                   {fstArgShort(group)});
}

}  // namespace

void tclBotControl::fvoRegisterVariables() {
    for (cvar_t& variable : vstConsoleVariables) vstEngineFuncs.pfnCVarRegister(&variable);
}

short tclBotControl::finRefreshSettings(short group) {
    if (group < 1 || group > cinLastSettingsGroup - 1) group = cinLastSettingsGroup;
    for (const tstBotVariable& variable : cstBotVariables) {
        if (variable.vinGroup == group) fvoReadVariable(*this, variable);
    }
    for (const tstOrderedPair& pair : cstOrderedPairs) {
        if (pair.vinGroup != group) continue;
        if (pair.vinMin != nullptr) fvoOrderInts(this->*pair.vinMin, this->*pair.vinMax);
        if (pair.vflMin != nullptr) fvoOrderFloats(this->*pair.vflMin, this->*pair.vflMax);
    }
    return group == cinLastSettingsGroup ? short{1} : static_cast<short>(group + 1);
}

int finGetBotVariableInt(int index, int low, int high) {
    if (index < 0 || index >= cinCvarNames) return finClamp(0, low, high);
    return finClamp(finTruncateToInt(vclBotControl.vstConsoleVariables[index].value), low, high);
}

void fvoBotSettingsEvent(tclArgList* arguments) {
    const short group = arguments != nullptr ? arguments->finGetShort(0) : short{0};
    fvoScheduleRefresh(vclBotControl.finRefreshSettings(group));
}

void fvoStartSettingsRefresh() {
    fvoScheduleRefresh(1);
}
