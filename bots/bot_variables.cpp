#include "bots/bot_variables.h"

#include "engine/engine_calls.h"
#include "engine/engine_tables.h"
#include "services/event_scheduler.h"
#include "services/text_helpers.h"

namespace {

using enum tenCvarConversion;
using tclBC = tclBotControl;

constexpr tstBotVariable fstText(const char* name, const char* text) {
    return {name, text, cinText, 0.0f, 0.0f, nullptr, nullptr, nullptr, 0};
}
constexpr tstBotVariable fstSwitch(const char* name, const char* text, bool tclBC::*field = nullptr,
                                   short group = 0) {
    return {name, text, cinSwitch, 0.0f, 0.0f, field, nullptr, nullptr, group};
}
constexpr tstBotVariable fstFloat(const char* name, const char* text, float low, float high,
                                  float tclBC::*field, short group) {
    return {name, text, cinFloat, low, high, nullptr, field, nullptr, group};
}
constexpr tstBotVariable fstInteger(const char* name, const char* text, float low, float high,
                                    int tclBC::*field = nullptr, short group = 0) {
    return {name, text, cinInteger, low, high, nullptr, nullptr, field, group};
}

constexpr float cflSeconds = 300.0f;

}  // namespace

constexpr tstBotVariable cstBotVariables[cinCvarNames] = {
    fstText("z_autobalancedisplay", "on"),
    fstSwitch("z_boteffectswhenhit", "off"),
    fstSwitch("z_botsmakesparkswhenhit", "on"),
    fstSwitch("z_botsmakesoundswhenhit", "on"),
    fstText("z_WeaponBanPenalty", "off"),
    fstText("z_WeaponBanPenalty_amount", "0"),
    fstText("z_tkban", "3"),
    fstSwitch("z_tkbotban", "on"),
    fstSwitch("z_tkhumanban", "on"),
    fstInteger("z_tkbotsshootback", "60", 0.0f, 100.0f),
    fstInteger("z_tkbotsinsult", "50", 0.0f, 100.0f),
    fstSwitch("z_tkbotpunish", "on"),
    fstSwitch("z_tkhumanpunish", "on"),
    fstSwitch("z_weaponselectban", "off"),
    fstSwitch("z_podfixes", "off", &tclBC::vboPodFixes, 1),
    fstSwitch("z_podhostagefix", "on", &tclBC::vboPodHostageFix, 1),
    fstSwitch("z_botbombfix", "on", &tclBC::vboBombFix, 1),
    fstSwitch("z_botjumpfix", "on", &tclBC::vboJumpFix, 1),
    fstSwitch("z_botaimfix", "on", &tclBC::vboAimFix, 1),
    fstSwitch("z_botscopefix", "on", &tclBC::vboScopeFix, 1),
    fstFloat("z_botzoomdelay", "0.15", 0.0f, 1.0f, &tclBC::vflZoomInDelay, 4),
    fstFloat("z_botscopedelay", "0.25", 0.0f, 1.0f, &tclBC::vflScopeInDelay, 4),
    fstFloat("z_botscopedelay_awp", "0.35", 0.0f, 1.0f, &tclBC::vflScopeInDelayAwp, 4),
    fstSwitch("z_botburstfirefix", "on", &tclBC::vboBurstFireFix, 1),
    fstSwitch("z_botknifefix", "on", &tclBC::vboKnifeFix, 1),
    fstSwitch("z_botnadefix", "on", &tclBC::vboNadeFix, 1),
    fstFloat("z_botnadethrowdelay", "0.015", 0.0f, 1.0f, &tclBC::vflNadeThrowDelay, 4),
    fstFloat("z_fieldofview", "0.0", -1.0f, 1.0f, &tclBC::vflFieldOfView, 4),
    fstSwitch("z_botlogfix", "off", &tclBC::vboLogFix, 1),
    fstSwitch("z_botcombatfix", "on", &tclBC::vboCombatFix, 1),
    fstSwitch("z_botsshootthroughwalls", "on", &tclBC::vboShootThroughWalls, 1),
    fstSwitch("z_botsbuydefusekit", "on"),
    fstSwitch("z_botsbuyhenade", "off"),
    fstSwitch("z_botsbuyflashnade", "off"),
    fstSwitch("z_botsbuysmokenade", "off"),
    {"z_botbuydelay", "1.5", cinPlainFloat, 0.0f, 0.0f, nullptr, nullptr, nullptr, 0},
    fstText("z_botskilldelay", "0.25"),
    fstInteger("z_bottargetframescanrate", "1", 1.0f, 100.0f, &tclBC::vinTargetFrameScanRate, 2),
    fstInteger("z_bottargetplayerscanrate", "5", 1.0f, 32.0f, &tclBC::vinTargetPlayerScanRate, 2),
    fstSwitch("z_botsilentwalk", "on", &tclBC::vboSilentWalk, 1),
    fstFloat("z_botwalkspeed", "134", 0.0f, 320.0f, &tclBC::vflWalkSpeed, 2),
    fstFloat("z_botrunspeed", "0", 0.0f, 1000.0f, &tclBC::vflRunSpeed, 1),
    fstInteger("z_botrushtime_min", "40", 0.0f, cflSeconds, &tclBC::vinRushTimeMin, 2),
    fstInteger("z_botrushtime_max", "80", 0.0f, cflSeconds, &tclBC::vinRushTimeMax, 2),
    fstInteger("z_botwalktime_min", "5", 0.0f, cflSeconds, &tclBC::vinWalkTimeMin, 2),
    fstInteger("z_botwalktime_max", "90", 0.0f, cflSeconds, &tclBC::vinWalkTimeMax, 2),
    fstInteger("z_botruntime_min", "1", 0.0f, cflSeconds, &tclBC::vinRunTimeMin, 2),
    fstInteger("z_botruntime_max", "15", 0.0f, cflSeconds, &tclBC::vinRunTimeMax, 2),
    fstInteger("z_botfighttime_min", "5", 0.0f, cflSeconds, &tclBC::vinFightTimeMin, 2),
    fstInteger("z_botfighttime_max", "15", 0.0f, cflSeconds, &tclBC::vinFightTimeMax, 2),
    fstFloat("z_botburstfire_on_min", ".10", 0.0f, cflSeconds, &tclBC::vflBurstOnMin, 3),
    fstFloat("z_botburstfire_on_max", ".25", 0.0f, cflSeconds, &tclBC::vflBurstOnMax, 3),
    fstFloat("z_botburstfire_off_min", ".10", 0.0f, cflSeconds, &tclBC::vflBurstOffMin, 3),
    fstFloat("z_botburstfire_off_max", ".35", 0.0f, cflSeconds, &tclBC::vflBurstOffMax, 3),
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
    return group == cinLastSettingsGroup ? 1 : static_cast<short>(group + 1);
}

void fvoBotSettingsEvent(tclArgList* arguments) {
    const short group = arguments != nullptr ? arguments->finGetShort(0) : 0;
    fvoScheduleRefresh(vclBotControl.finRefreshSettings(group));
}

void fvoStartSettingsRefresh() {
    fvoScheduleRefresh(1);
}
