/*
 * Keeps bot control's fields in step with their console variables, one group of settings at a
 * time. Each table row ties a variable to one field of tclBotControl through a member pointer and
 * gives it a group. A refresh reads every row of one group, puts each min/max pair of that group
 * in order, and answers the next group. The settings event runs a refresh and then schedules
 * itself again with that answer, so once fvoStartSettingsRefresh queues group 1 the groups cycle
 * without end, one per cflSettingsRefreshSeconds. A compile-time check makes each row's field kind
 * match the way its variable converts.
 */
#include "bots/bot_variables.h"

#include "base/event_scheduler.h"
#include "base/text_helpers.h"
#include "bots/bot_control.h"
#include "engine/engine_calls.h"

namespace {

using enum tenCvarConversion;
using tclBC = tclBotControl;

// A variable the refresh reads, the field it fills and its group.
struct tstBotSetting {
    tenCvar venVariable;
    // At most one of the three field pointers is set, and the fstSetting overload picks which one.
    bool tclBC::*vboField;
    float tclBC::*vflField;
    int tclBC::*vinField;
    // The refresh group, 1..cinLastSettingsGroup, as the static_assert below requires.
    short vinGroup;
};

// The overloads choose the slot from the type of the member pointer, so a row cannot put a float
// field in the int slot.
constexpr tstBotSetting fstSetting(tenCvar variable, bool tclBC::*field, short group) {
    return {variable, field, nullptr, nullptr, group};
}
constexpr tstBotSetting fstSetting(tenCvar variable, float tclBC::*field, short group) {
    return {variable, nullptr, field, nullptr, group};
}
constexpr tstBotSetting fstSetting(tenCvar variable, int tclBC::*field, short group) {
    return {variable, nullptr, nullptr, field, group};
}

// The pairs that a group orders after reading them: the smaller value goes to the first field.
struct tstOrderedPair {
    // Pairs are ordered only after every row of their group has been read, so both ends already
    // hold the new values. Each pair sets either its int members or its float members.
    short vinGroup;
    int tclBC::*vinMin;
    int tclBC::*vinMax;
    float tclBC::*vflMin;
    float tclBC::*vflMax;
};

}  // namespace

// The rows name bot control's own fields, which it lets this table alone see.
struct tstBotSettingRows {
    // Each group reads its variables in the order of these rows.
    static constexpr tstBotSetting cstSettings[] = {
        fstSetting(cinCvarPodFixes, &tclBC::vboPodFixes, 1),
        fstSetting(cinCvarPodHostageFix, &tclBC::vboPodHostageFix, 1),
        fstSetting(cinCvarBotBombFix, &tclBC::vboBombFix, 1),
        fstSetting(cinCvarBotJumpFix, &tclBC::vboJumpFix, 1),
        fstSetting(cinCvarBotAimFix, &tclBC::vboAimFix, 1),
        fstSetting(cinCvarBotScopeFix, &tclBC::vboScopeFix, 1),
        fstSetting(cinCvarBotZoomDelay, &tclBC::vflZoomInDelay, 4),
        fstSetting(cinCvarBotScopeDelay, &tclBC::vflScopeInDelay, 4),
        fstSetting(cinCvarBotScopeDelayAwp, &tclBC::vflScopeInDelayAwp, 4),
        fstSetting(cinCvarBotBurstFireFix, &tclBC::vboBurstFireFix, 1),
        fstSetting(cinCvarBotKnifeFix, &tclBC::vboKnifeFix, 1),
        fstSetting(cinCvarBotNadeFix, &tclBC::vboNadeFix, 1),
        fstSetting(cinCvarBotNadeThrowDelay, &tclBC::vflNadeThrowDelay, 4),
        fstSetting(cinCvarFieldOfView, &tclBC::vflFieldOfView, 4),
        fstSetting(cinCvarBotLogFix, &tclBC::vboLogFix, 1),
        fstSetting(cinCvarBotCombatFix, &tclBC::vboCombatFix, 1),
        fstSetting(cinCvarBotsShootThroughWalls, &tclBC::vboShootThroughWalls, 1),
        fstSetting(cinCvarBotTargetFrameScanRate, &tclBC::vinTargetFrameScanRate, 2),
        fstSetting(cinCvarBotTargetPlayerScanRate, &tclBC::vinTargetPlayerScanRate, 2),
        fstSetting(cinCvarBotSilentWalk, &tclBC::vboSilentWalk, 1),
        fstSetting(cinCvarBotWalkSpeed, &tclBC::vflWalkSpeed, 2),
        fstSetting(cinCvarBotRunSpeed, &tclBC::vflRunSpeed, 1),
        fstSetting(cinCvarBotRushTimeMin, &tclBC::vinRushTimeMin, 2),
        fstSetting(cinCvarBotRushTimeMax, &tclBC::vinRushTimeMax, 2),
        fstSetting(cinCvarBotWalkTimeMin, &tclBC::vinWalkTimeMin, 2),
        fstSetting(cinCvarBotWalkTimeMax, &tclBC::vinWalkTimeMax, 2),
        fstSetting(cinCvarBotRunTimeMin, &tclBC::vinRunTimeMin, 2),
        fstSetting(cinCvarBotRunTimeMax, &tclBC::vinRunTimeMax, 2),
        fstSetting(cinCvarBotFightTimeMin, &tclBC::vinFightTimeMin, 2),
        fstSetting(cinCvarBotFightTimeMax, &tclBC::vinFightTimeMax, 2),
        fstSetting(cinCvarBotBurstOnMin, &tclBC::vflBurstOnMin, 3),
        fstSetting(cinCvarBotBurstOnMax, &tclBC::vflBurstOnMax, 3),
        fstSetting(cinCvarBotBurstOffMin, &tclBC::vflBurstOffMin, 3),
        fstSetting(cinCvarBotBurstOffMax, &tclBC::vflBurstOffMax, 3),
    };
    // Each pair's group is the group of both of its rows; for example, both rush times are in
    // group 2.
    static constexpr tstOrderedPair cstPairs[] = {
        {2, &tclBC::vinRushTimeMin, &tclBC::vinRushTimeMax, nullptr, nullptr},
        {2, &tclBC::vinWalkTimeMin, &tclBC::vinWalkTimeMax, nullptr, nullptr},
        {2, &tclBC::vinRunTimeMin, &tclBC::vinRunTimeMax, nullptr, nullptr},
        {2, &tclBC::vinFightTimeMin, &tclBC::vinFightTimeMax, nullptr, nullptr},
        {3, nullptr, nullptr, &tclBC::vflBurstOnMin, &tclBC::vflBurstOnMax},
        {3, nullptr, nullptr, &tclBC::vflBurstOffMin, &tclBC::vflBurstOffMax},
    };
};

namespace {

constexpr const auto& cstBotSettings = tstBotSettingRows::cstSettings;
constexpr const auto& cstOrderedPairs = tstBotSettingRows::cstPairs;

// A switch fills a flag, a clamped float a float field, a clamped integer an int field.
constexpr bool fboSettingsMatchTheirVariables() {
    for (const tstBotSetting& setting : cstBotSettings) {
        // cstCvarRows is indexed by the variable's enum value.
        const tenCvarConversion conversion = cstCvarRows[setting.venVariable].venConversion;
        if ((setting.vboField != nullptr) != (conversion == cinSwitch)) return false;
        if ((setting.vflField != nullptr) != (conversion == cinFloat)) return false;
        if ((setting.vinField != nullptr) != (conversion == cinInteger)) return false;
        // Group 0 is excluded, so the 0 that finSettingsGroup answers never names a real group.
        if (setting.vinGroup < 1 || setting.vinGroup > cinLastSettingsGroup) return false;
    }
    return true;
}
static_assert(fboSettingsMatchTheirVariables(), "each field is filled as its variable reads");

void fvoReadSetting(tclBotControl& control, const tstBotSetting& setting) {
    if (setting.vboField != nullptr) control.*setting.vboField = fboGetCvarOn(setting.venVariable);
    if (setting.vflField != nullptr) {
        control.*setting.vflField = fflGetCvarFloatClamped(setting.venVariable);
    }
    if (setting.vinField != nullptr) {
        control.*setting.vinField = finGetCvarIntClamped(setting.venVariable);
    }
}

void fvoScheduleRefresh(short group) {
    // Each refresh event fires once; the group it should read travels as a short argument.
    vclEventSched.fboScheduleEvent(&fvoBotSettingsEvent, cflSettingsRefreshSeconds,
                                   {fstArgShort(group)});
}

}  // namespace

short tclBotControl::finRefreshSettings(short group) {
    // Group 0, negative groups and groups above the last all read the last group, as does the last
    // group itself. A null event argument therefore refreshes the last group, and the cycle
    // restarts at 1.
    if (group < 1 || group > cinLastSettingsGroup - 1) group = cinLastSettingsGroup;
    for (const tstBotSetting& setting : cstBotSettings) {
        if (setting.vinGroup == group) fvoReadSetting(*this, setting);
    }
    for (const tstOrderedPair& pair : cstOrderedPairs) {
        if (pair.vinGroup != group) continue;
        if (pair.vinMin != nullptr) fvoOrderInts(this->*pair.vinMin, this->*pair.vinMax);
        if (pair.vflMin != nullptr) fvoOrderFloats(this->*pair.vflMin, this->*pair.vflMax);
    }
    // After the last group comes 1; group 2 answers 3.
    return group == cinLastSettingsGroup ? short{1} : static_cast<short>(group + 1);
}

// The group of the first row that names the variable, or 0 when no row does.
short finSettingsGroup(tenCvar variable) {
    for (const tstBotSetting& setting : cstBotSettings) {
        if (setting.venVariable == variable) return setting.vinGroup;
    }
    return 0;
}

void fvoBotSettingsEvent(tclArgList* arguments) {
    // A missing argument list reads as group 0.
    const short group = arguments != nullptr ? arguments->finGetShort(0) : short{0};
    // The reschedule always follows the refresh, so once started the cycle never stops.
    fvoScheduleRefresh(vclBotControl.finRefreshSettings(group));
}

void fvoStartSettingsRefresh() {
    // The cycle starts at group 1.
    fvoScheduleRefresh(1);
}
