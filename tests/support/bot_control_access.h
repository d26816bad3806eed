// The tests' way into bot control: each setting by the console variable that the refresh reads
// it from, the walk and freeze phases, and the records. A setting is stored as the refresh
// stores a value of its variable (held within the variable's bounds), so the state stays one
// the program can reach; a variable the refresh does not read is a fault of the test.
// Test programs and the benchmarks alone compile this; the library never links it.
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "bots/bot_control.h"
#include "services/cvar_registry.h"
#include "tests/support/require_reachable.h"

struct tstBotControlAccess {
    // The setting filled from the variable: a switch as 1 or 0, a number as it is.
    static float fflSetting(const tclBotControl& control, std::string_view variable) {
        const tstField& field = fstField(variable);
        if (field.vboField != nullptr) return control.*field.vboField ? 1.0f : 0.0f;
        if (field.vflField != nullptr) return control.*field.vflField;
        return static_cast<float>(control.*field.vinField);
    }
    static bool fboSwitch(const tclBotControl& control, std::string_view variable) {
        return fflSetting(control, variable) != 0.0f;
    }
    // The setting as the refresh fills it from a variable that reads as the value.
    static void fvoSetSetting(tclBotControl& control, std::string_view variable, float value) {
        const tstField& field = fstField(variable);
        const tstCvarRow& row = cstCvarRows[field.venVariable];
        if (field.vboField != nullptr) {
            control.*field.vboField = value != 0.0f;
        } else if (field.vflField != nullptr) {
            control.*field.vflField = std::clamp(value, row.vflLow, row.vflHigh);
        } else {
            control.*field.vinField = static_cast<int>(std::clamp(value, row.vflLow, row.vflHigh));
        }
    }
    static void fvoSetSwitch(tclBotControl& control, std::string_view variable, bool on) {
        fvoSetSetting(control, variable, on ? 1.0f : 0.0f);
    }
    // Every switch off, as the library starts until the first refresh.
    static void fvoSwitchesOff(tclBotControl& control) {
        for (const tstField& field : fstFields()) {
            if (field.vboField != nullptr) control.*field.vboField = false;
        }
    }

    // The bots walk, as the walk and run cycle turns them; the counter-terrorists run once the
    // bomb is planted.
    static bool fboWalkPhase(const tclBotControl& control) { return control.vboWalkPhase; }
    static void fvoSetWalkPhase(tclBotControl& control, bool walking) {
        control.vboWalkPhase = walking;
    }
    // The end of the rush, walk or run phase.
    static const tstTimer& fstWalkRunTimer(const tclBotControl& control) {
        return control.vclWalkRunTimer;
    }
    // The freeze time that a round start under the jump fix begins.
    static const tstTimer& fstFreezeTimer(const tclBotControl& control) {
        return control.vclFreezeTimer;
    }
    static void fvoStartFreezeTime(tclBotControl& control, double seconds) {
        control.vclFreezeTimer.fvoStart(seconds);
    }

    // The record of a client index, 1 .. 32.
    static tstBotStatus& fstRecord(tclBotControl& control, int index) {
        fvoRequire(index >= 1 && index <= 32, "a client index outside 1 .. 32");
        return control.vstBotStatus[index - 1];
    }
    // A record's state that the bot's own moves leave: a bone aimed at, a burst going on, a
    // walk, and the blindness a flash left in the slot (a bot's, kept for whoever takes the
    // slot until the next round).
    static void fvoSetAimBone(tclBotControl& control, int index, int bone) {
        fvoRequire(bone >= -1 && bone <= 7, "an aim bone outside -1 .. 7");
        fstRecord(control, index).vinAimBone = bone;
    }
    static void fvoSetBurstActive(tclBotControl& control, int index, bool active) {
        fstRecord(control, index).vboBurstActive = active;
    }
    static void fvoSetWalking(tclBotControl& control, int index, bool walking) {
        fstRecord(control, index).vboWalking = walking;
    }
    static void fvoBlind(tclBotControl& control, int index, double seconds) {
        fstRecord(control, index).vclBlindTimer.fvoStart(seconds);
    }

private:
    using tclBC = tclBotControl;
    // A variable of the refresh and the field it fills.
    struct tstField {
        tenCvar venVariable;
        bool tclBC::*vboField;
        float tclBC::*vflField;
        int tclBC::*vinField;
    };
    static constexpr tstField fstOn(tenCvar variable, bool tclBC::*field) {
        return {variable, field, nullptr, nullptr};
    }
    static constexpr tstField fstReal(tenCvar variable, float tclBC::*field) {
        return {variable, nullptr, field, nullptr};
    }
    static constexpr tstField fstWhole(tenCvar variable, int tclBC::*field) {
        return {variable, nullptr, nullptr, field};
    }
    static std::span<const tstField> fstFields() {
        static constexpr tstField cstFields[] = {
            fstOn(cinCvarPodFixes, &tclBC::vboPodFixes),
            fstOn(cinCvarPodHostageFix, &tclBC::vboPodHostageFix),
            fstOn(cinCvarBotBombFix, &tclBC::vboBombFix),
            fstOn(cinCvarBotJumpFix, &tclBC::vboJumpFix),
            fstOn(cinCvarBotAimFix, &tclBC::vboAimFix),
            fstOn(cinCvarBotScopeFix, &tclBC::vboScopeFix),
            fstOn(cinCvarBotBurstFireFix, &tclBC::vboBurstFireFix),
            fstOn(cinCvarBotKnifeFix, &tclBC::vboKnifeFix),
            fstOn(cinCvarBotNadeFix, &tclBC::vboNadeFix),
            fstOn(cinCvarBotLogFix, &tclBC::vboLogFix),
            fstOn(cinCvarBotCombatFix, &tclBC::vboCombatFix),
            fstOn(cinCvarBotsShootThroughWalls, &tclBC::vboShootThroughWalls),
            fstOn(cinCvarBotSilentWalk, &tclBC::vboSilentWalk),
            fstReal(cinCvarBotZoomDelay, &tclBC::vflZoomInDelay),
            fstReal(cinCvarBotScopeDelay, &tclBC::vflScopeInDelay),
            fstReal(cinCvarBotScopeDelayAwp, &tclBC::vflScopeInDelayAwp),
            fstReal(cinCvarBotNadeThrowDelay, &tclBC::vflNadeThrowDelay),
            fstReal(cinCvarFieldOfView, &tclBC::vflFieldOfView),
            fstReal(cinCvarBotWalkSpeed, &tclBC::vflWalkSpeed),
            fstReal(cinCvarBotRunSpeed, &tclBC::vflRunSpeed),
            fstReal(cinCvarBotBurstOnMin, &tclBC::vflBurstOnMin),
            fstReal(cinCvarBotBurstOnMax, &tclBC::vflBurstOnMax),
            fstReal(cinCvarBotBurstOffMin, &tclBC::vflBurstOffMin),
            fstReal(cinCvarBotBurstOffMax, &tclBC::vflBurstOffMax),
            fstWhole(cinCvarBotTargetFrameScanRate, &tclBC::vinTargetFrameScanRate),
            fstWhole(cinCvarBotTargetPlayerScanRate, &tclBC::vinTargetPlayerScanRate),
            fstWhole(cinCvarBotRushTimeMin, &tclBC::vinRushTimeMin),
            fstWhole(cinCvarBotRushTimeMax, &tclBC::vinRushTimeMax),
            fstWhole(cinCvarBotWalkTimeMin, &tclBC::vinWalkTimeMin),
            fstWhole(cinCvarBotWalkTimeMax, &tclBC::vinWalkTimeMax),
            fstWhole(cinCvarBotRunTimeMin, &tclBC::vinRunTimeMin),
            fstWhole(cinCvarBotRunTimeMax, &tclBC::vinRunTimeMax),
            fstWhole(cinCvarBotFightTimeMin, &tclBC::vinFightTimeMin),
            fstWhole(cinCvarBotFightTimeMax, &tclBC::vinFightTimeMax),
        };
        return cstFields;
    }
    static const tstField& fstField(std::string_view variable) {
        for (const tstField& field : fstFields()) {
            if (variable == ftxCvarName(field.venVariable)) return field;
        }
        fvoRequire(false, "a variable that the refresh does not read");
        return fstFields()[0];
    }
    static void fvoRequire(bool holds, const char* fault) {
        fvoRequireReachable(holds, "tstBotControlAccess", fault);
    }
};
