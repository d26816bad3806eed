// The bot manager's kind, mode, team and skill.
#include "bots/bot_manager.h"

#include "base/debug_trace.h"
#include "base/event_scheduler.h"
#include "base/header_constants.h"
#include "base/player_types.h"
#include "base/text_helpers.h"
#include "bots/bot_control.h"
#include "engine/engine_calls.h"
#include "platform/random.h"
#include "players/player_util.h"

namespace {

// The code of each bot-kind word, in the order of ctxBotKindNames. "cbjoemix" shares the
// code of "pljoemix" and keeps its own name.
constexpr int cinBotKindCodes[cinBotKindWords] = {
    cinBotSystemPlbot,     cinBotSystemJoebot,    cinBotSystemPodbot,   cinBotSystemPodbotMm,
    cinBotSystemRealbotAi, cinBotSystemRealbotMm, cinBotSystemBocbot,   cinBotSystemCbbot,
    cinBotSystemRaccbot,   cinBotSystemWbot,      cinBotSystemAkimbot,  cinBotSystemPoxbot,
    cinBotSystemEpodbot,   cinBotSystemOwnBots,   cinBotSystemPlPodMix, cinBotSystemCbPodMix,
    cinBotSystemPlJoeMix,  cinBotSystemPlJoeMix,  cinBotSystemPlCbMix};

// A row of the skill table: a skill code, its display name, and the range of the variable skill
// that setting the code stores.
struct tstSkillCode {
    int vinCode;
    const char* vtxName;
    // The range that the code sets.
    int vinMin;
    int vinMax;
};

// Rows are found by code, so their order does not matter. Each row's range is one that
// fboIsSkillRangeValid accepts for its code, so a code set through fboSetBotSkill passes the check
// in ftxGetActualBotSkill; the default row is the exception, since that method rejects default
// anyway.
constexpr tstSkillCode cstSkillCodes[] = {
    {cinSkillLowest, ctxSkillNames.ctxWords[1], 0, 0},
    {cinSkillHigh, ctxSkillNames.ctxWords[3], 67, 100},
    {cinSkillMedium, ctxSkillNames.ctxWords[2], 34, 66},
    {cinSkillLow, ctxSkillNames.ctxWords[0], 1, 33},
    {cinSkillDefault, ctxSkillNames.ctxDefault, 0, 0},
    {cinSkillRandom, ctxSkillNames.ctxWords[6], 1, 100},
    {cinSkillInsane, ctxSkillNames.ctxWords[5], 100, 100},
    {cinSkillHighest, ctxSkillNames.ctxWords[4], 100, 100},
};

// A linear search that answers null for any code without a row, such as a positive number or a
// code below -7.
const tstSkillCode* fptFindSkillCode(int code) {
    for (const tstSkillCode& entry : cstSkillCodes) {
        if (entry.vinCode == code) return &entry;
    }
    return nullptr;
}

const char* ctxYesNo(bool value) {
    return value ? "yes" : "no";
}

// The prefix of every log line that ftxGetActualBotSkill writes when it resets settings that do
// not agree.
constexpr const char* ctxSkillDebug = "DEBUG (tclBot::ftxGetActualBotSkill) ";

// The kinds whose skill the cbbot library is told by its own command.
bool fboTellsCbbotSkill(int kind) {
    return kind == cinBotSystemCbbot || kind == cinBotSystemCbPodMix ||
           kind == cinBotSystemPlJoeMix || kind == cinBotSystemPlCbMix;
}

}  // namespace

tclBot::tclBot() {
    // Picks terrorist or counter-terrorist by the parity of one random draw, in place of the -1
    // initializer. finGetBotTeam keeps this side unless the bot system is none or the team is
    // later set to none.
    vinBotTeam = (finRandom() % 2 == 0) ? cinTeamTerrorist : cinTeamCounterTerrorist;
}

// Each switch maps to its own field. A value outside the enum falls through the switch and answers
// null, which the reader treats as off and the setter ignores.
bool* tclBot::fpbSwitchFlag(tenSwitch which) {
    switch (which) {
        case cinSwitchStatsProtect:
            return &vboStatsProtect;
        case cinSwitchPodFixProtect:
            return &vboPodFixProtect;
        case cinSwitchKickDupBots:
            return &vboKickDupBots;
        case cinSwitchAutoKillBots:
            return &vboAutoKillBots;
        case cinSwitchAutoSkill:
            return &vboAutoSkillSwitch;
        case cinSwitchAutoTeam:
            return &vboAutoTeamSwitch;
    }
    return nullptr;
}

// Only the two automatic switches have a chance. Every other switch gets null, which reads as 0
// and makes a set do nothing.
float* tclBot::fpfSwitchChance(tenSwitch which) {
    if (which == cinSwitchAutoSkill) return &vflSkillSwitchProb;
    if (which == cinSwitchAutoTeam) return &vflTeamSwitchProb;
    return nullptr;
}

bool tclBot::fboIsSwitchOn(tenSwitch which) const {
    // The const_cast only lets this const reader reuse the non-const lookup; the field is read
    // here, never written.
    const bool* flag = const_cast<tclBot*>(this)->fpbSwitchFlag(which);
    return flag != nullptr && *flag;
}

void tclBot::fvoSetSwitch(tenSwitch which, bool on) {
    if (bool* flag = fpbSwitchFlag(which)) *flag = on;
}

float tclBot::fflSwitchChance(tenSwitch which) const {
    const float* chance = const_cast<tclBot*>(this)->fpfSwitchChance(which);
    return chance != nullptr ? *chance : 0.0f;
}

void tclBot::fvoSetSwitchChance(tenSwitch which, float chance) {
    if (float* field = fpfSwitchChance(which)) *field = chance;
}

// Compares the keyword with each kind word in table order and takes the code at the same index. So
// "cbjoemix" and "pljoemix" give one code, while the stored name keeps the word as given. A failed
// match resets both the code and the name, so an earlier kind does not outlive a bad keyword.
bool tclBot::fboSetBotSystem(const std::string& keyword) {
    for (int i = 0; i < cinBotKindWords; ++i) {
        if (keyword == ctxBotKindNames.ctxWords[i]) {
            vinBotSystem = cinBotKindCodes[i];
            vtxBotSystem = keyword;
            return true;
        }
    }
    vinBotSystem = cinBotSystemNone;
    vtxBotSystem = ctxBotKindNames.ctxUnknown;
    return false;
}

bool tclBot::fboIsPodbotSystem() const {
    return vinBotSystem == cinBotSystemPodbot || vinBotSystem == cinBotSystemPlPodMix ||
           vinBotSystem == cinBotSystemCbPodMix;
}

void tclBot::fvoSetBotMode(int mode) {
    if (mode < cinBotModeNoBots || mode > cinBotModeBotsVsBots) return;
    // Every bot is kicked before any setting changes, even when the new mode equals the current
    // one.
    finKickAllBots();
    switch (mode) {
        case cinBotModeNoBots:
            vboEnforceBotTeam = false;
            vinBotTeam = cinTeamNone;
            vboAutoBalanceBots = false;
            break;
        case cinBotModeWhenFewHumans:
            vboEnforceBotTeam = false;
            vinBotTeam = vclPlayerUtil.finGetRandomTeam();
            vboAutoBalanceBots = true;
            break;
        case cinBotModeBotsVsHumans:
            vboEnforceBotTeam = true;
            // Bots versus humans keeps a side already chosen (1 or 2) and draws a new one only
            // when the team is none or any.
            if (vinBotTeam != cinTeamTerrorist && vinBotTeam != cinTeamCounterTerrorist) {
                vinBotTeam = vclPlayerUtil.finGetRandomTeam();
            }
            vboAutoBalanceBots = true;
            break;
        default:
            vboEnforceBotTeam = false;
            // Modes 3 and 4 let the bots join either side.
            vinBotTeam = cinTeamAny;
            vboAutoBalanceBots = true;
            break;
    }
    // Any mode with bots turns off the game's own mp_autoteambalance, which leaves balancing to
    // vboAutoBalanceBots.
    if (mode != cinBotModeNoBots) fvoSetCvarString("mp_autoteambalance", "0");
    // Only the few-humans mode clamps its human threshold, to 0..32.
    if (mode == cinBotModeWhenFewHumans) vinBotsWhenHumans = finClamp(vinBotsWhenHumans, 0, 32);
    vinBotMode = mode;
}

int tclBot::finGetBotTeam() {
    // Detection runs only when there is no bot system or no stored team. Bots alone on one side
    // win: 3 terrorist bots and no counter-terrorist bots give 1. With no bots, 2
    // counter-terrorist humans and no terrorist humans give 1. Bots or humans on both sides, or
    // nobody at all, give 5.
    if (vinBotSystem == cinBotSystemNone || vinBotTeam == cinTeamNone) {
        int humansNoTeam = 0, botsNoTeam = 0, humansTerrorist = 0, botsTerrorist = 0,
            humansCounterTerrorist = 0, botsCounterTerrorist = 0;
        vclPlayerUtil.fvoCountPlayers(humansNoTeam, botsNoTeam, humansTerrorist, botsTerrorist,
                                      humansCounterTerrorist, botsCounterTerrorist);
        // Bots alone on one side decide first; otherwise humans alone on one side put the bots
        // on the other one.
        // NOLINTBEGIN(bugprone-branch-clone): the rules in order of weight, two for each side
        if (botsTerrorist > 0 && botsCounterTerrorist == 0) {
            vinBotTeam = cinTeamTerrorist;
        } else if (botsCounterTerrorist > 0 && botsTerrorist == 0) {
            vinBotTeam = cinTeamCounterTerrorist;
        } else if (humansTerrorist > 0 && humansCounterTerrorist == 0) {
            vinBotTeam = cinTeamCounterTerrorist;
        } else if (humansCounterTerrorist > 0 && humansTerrorist == 0) {
            vinBotTeam = cinTeamTerrorist;
        } else {
            vinBotTeam = cinTeamAny;
        }
        // NOLINTEND(bugprone-branch-clone)
    }
    return vinBotTeam;
}

int tclBot::finGetTeamOppositeBots() {
    switch (vinBotTeam) {
        case cinTeamTerrorist:
            return cinTeamCounterTerrorist;
        case cinTeamCounterTerrorist:
            return cinTeamTerrorist;
        case cinTeamAny:
            return cinTeamAny;
        default:
            return cinTeamNone;
    }
}

// ---- Skill ----

bool tclBot::fboIsSkillInRange(int value) {
    // Accepts the named codes -7 through 0 and the percentages 1..100; -8 and 101 both fail.
    return value >= cinSkillHighest && value <= 100;
}

bool tclBot::fboIsFixedSkillValid(int code) {
    // True only for the named codes -7..0, so a plain number stored in the fixed field fails.
    return code <= cinSkillLowest && code >= cinSkillHighest;
}

// The three level codes need a range inside their band, so medium with 40..60 passes and medium
// with 30..60 fails. Default accepts any range. Lowest, random, insane and highest need their
// exact range, and unknown codes fail.
bool tclBot::fboIsSkillRangeValid(int code, int minimum, int maximum) {
    switch (code) {
        case cinSkillLowest:
            return minimum == 0 && maximum == 0;
        case cinSkillHigh:
            return minimum >= 67 && maximum <= 100;
        case cinSkillMedium:
            return minimum >= 34 && maximum <= 66;
        case cinSkillLow:
            return minimum >= 1 && maximum <= 33;
        case cinSkillDefault:
            return true;
        case cinSkillRandom:
            return minimum == 1 && maximum == 100;
        case cinSkillInsane:
        case cinSkillHighest:
            return minimum == 100 && maximum == 100;
        default:
            return false;
    }
}

// A numeric skill is stored under low, medium or high, so the name is the level's name and not the
// number.
std::string tclBot::ftxGetSkillName() const {
    const tstSkillCode* entry = fptFindSkillCode(vinBotSkill_Fixed);
    return entry != nullptr ? entry->vtxName : ctxSkillNames.ctxInvalid;
}

std::string tclBot::ftxGetActualBotSkill(int kind) {
    // No bot system gives an empty argument before the settings are checked or reset.
    if (kind == cinBotSystemNone) return "";
    const bool fixedValid = fboIsFixedSkillValid(vinBotSkill_Fixed);
    const bool rangeValid =
        fboIsSkillRangeValid(vinBotSkill_Fixed, vinBotSkill_Variable_Min, vinBotSkill_Variable_Max);
    // Default counts as invalid here, so the reset also replaces a stored default.
    if (!fixedValid || vinBotSkill_Fixed == cinSkillDefault || !rangeValid) {
        const std::string tag = ctxSkillDebug;
        vclGeneralLog.fvoWrite(tag + "Invalid Skill Settings - Detals Follow ... ");
        vclGeneralLog.fvoWrite(tag +
                               "vinBotSkill_Fixed           = " + ftxIntToText(vinBotSkill_Fixed));
        vclGeneralLog.fvoWrite(
            tag + "vinBotSkill_Variable_Min    = " + ftxIntToText(vinBotSkill_Variable_Min));
        vclGeneralLog.fvoWrite(
            tag + "vinBotSkill_Variable_Max    = " + ftxIntToText(vinBotSkill_Variable_Max));
        vclGeneralLog.fvoWrite(tag + "vboBotSkillIsValid_Fixed    = " + ctxYesNo(fixedValid));
        vclGeneralLog.fvoWrite(tag + "vboBotSkillIsValid_Variable = " + ctxYesNo(rangeValid));
        // The reset rewrites the stored settings and tells bot control, so later calls do not log
        // again until the settings change.
        vinBotSkill_Fixed = cinSkillRandom;
        vinBotSkill_Variable_Min = 1;
        vinBotSkill_Variable_Max = 100;
        vclBotControl.fvoSetSkill(1, 100, 0);
    }
    // Valid settings keep the percent within 0..100, so the divisions below round down.
    const int percent = vclBotControl.fboAimFixOn()
                            ? 100
                            : finRandomRange(vinBotSkill_Variable_Min, vinBotSkill_Variable_Max);
    // With a percent of 73, plbot gets 73/20 = 3, cbbot 100-73 = 27, realbot (100-73)/10 = 2, and
    // joebot, podbot and wbot get 73. Cbbot and realbot count inverted, so a higher percent gives
    // a smaller number.
    switch (kind) {
        case cinBotSystemPlbot:
            return ftxIntToText(finClamp(percent / 20, 0, 5));
        case cinBotSystemCbbot:
            return ftxIntToText(finClamp(100 - percent, 0, 100));
        case cinBotSystemJoebot:
        case cinBotSystemPodbot:
        case cinBotSystemPoxbot:
        case cinBotSystemEpodbot:
        case cinBotSystemOwnBots:
        case cinBotSystemPodbotMm:
            return ftxIntToText(finClamp(percent, 0, 100));
        case cinBotSystemRealbotAi:
        case cinBotSystemRealbotMm:
            return ftxIntToText(finClamp((100 - percent) / 10, 0, 10));
        case cinBotSystemWbot:
            return ftxIntToText(finClamp(percent, 1, 100));
        // Kinds without a case here, among them bocbot, raccbot, akimbot and the mixtures, get an
        // empty argument.
        default:
            return "";
    }
}

bool tclBot::fboSkillSettable() const {
    switch (vinBotSystem) {
        case cinBotSystemNone:
        case cinBotSystemBocbot:
        case cinBotSystemRaccbot:
        case cinBotSystemAkimbot:
            return false;
        default:
            return true;
    }
}

bool tclBot::fboSetBotSkill(int value) {
    const bool botAim = vclBotControl.fboAimFixOn();
    // With bot control's aim fix on, the skill is set even for a kind whose skill is not settable.
    if (!fboSkillSettable() && !botAim) return false;
    if (!fboIsSkillInRange(value) || value == cinSkillDefault) return false;
    // A number keeps min equal to max and stores the fixed code as its level. 20 gives low with
    // 20..20, 50 gives medium, and 90 gives high.
    if (value > 0) {
        vinBotSkill_Variable_Min = value;
        vinBotSkill_Variable_Max = value;
        vinBotSkill_Fixed = value <= 33 ? cinSkillLow : value <= 66 ? cinSkillMedium : cinSkillHigh;
    } else {
        // A named code, including 0 for lowest, takes its range from the table: random gives
        // 1..100 and insane gives 100..100.
        const tstSkillCode* entry = fptFindSkillCode(value);
        // Every code in range has its row; a table without one changes nothing.
        if (entry == nullptr) return false;
        vinBotSkill_Fixed = value;
        vinBotSkill_Variable_Min = entry->vinMin;
        vinBotSkill_Variable_Max = entry->vinMax;
    }
    if (fboTellsCbbotSkill(vinBotSystem)) {
        // Because a number keeps min equal to max, the cbbot value is exact: 30 sends "cb_skill
        // 70". For a range, the value is one random draw within it.
        const std::string command = "cb_skill " + ftxGetActualBotSkill(cinBotSystemCbbot) + "\n";
        fvoServerPrint(command);
        fvoServerCommand(command);
    }
    if (!botAim) {
        // The running bots take the new skill only when they join again.
        const int kicked = finKickAllBots();
        // Five seconds later, the re-add event adds as many bots as were kicked. With aim fix on,
        // no bot is kicked or re-added.
        vclEventSched.fboScheduleEvent(&fvoReAddBotsEvent, 5.0f, {fstArgInt(kicked, "numbots")});
    }
    // Bot control gets the final range, including any reset that ftxGetActualBotSkill made during
    // the cbbot step.
    vclBotControl.fvoSetSkill(vinBotSkill_Variable_Min, vinBotSkill_Variable_Max, 0);
    return true;
}
