/*
 * Reads the weapon-ban penalty from its cvars and applies it to a player, and drops some bot shots
 * at humans by a damage-reduction chance. The penalty word is lowered and matched against a word
 * table, and the amount cvar is clamped to a range table indexed by the mode found.
 * fvoApplyBanPenalty replaces a random mode with a drawn mode and amount, then lowers or sets
 * health, plants a time bomb, slaps or slays by user id. The chance that fvoBotDamageTraceFilter
 * uses is whatever fvoSetBotDamageReduction last set.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "platform/random.h"
#include "players/player_util.h"
#include "players/time_bomb.h"
#include "services/cvar_registry.h"
#include "weapons/weapon_table.h"

namespace {

constexpr const char* ctxHealthText = "You have lost health for picking up a banned weapon.";
constexpr const char* ctxTimeBombText =
    "You have picked up a banned weapon - the penalty is death by timed explosion!";
constexpr const char* ctxFoolText = "You have picked up a banned weapon - fool!";
constexpr const char* ctxBitchText = "You have picked up a banned weapon - bitch!";
constexpr const char* ctxExplodeText =
    "You have picked up a banned weapon - the penalty is death by explosion!";

// Maps one accepted cvar word to a penalty mode; both "death" and "explode" give the explode mode.
struct tstPenaltyWord {
    const char* vtxWord;
    int vinMode;
};

// The words are lower case, and finGetBanPenaltyMode lowers the cvar before comparing, so any case
// of a word matches.
constexpr tstPenaltyWord cstPenaltyWords[] = {
    {"off", cinPenaltyOff},
    {"health_reduced", cinPenaltyHealthReduced},
    {"health_dropped", cinPenaltyHealthDropped},
    {"timebomb", cinPenaltyTimeBomb},
    {"slap_soft", cinPenaltySlapSoft},
    {"slap_hard", cinPenaltySlapHard},
    {"slap_bitch", cinPenaltySlapBitch},
    {"death", cinPenaltyExplode},
    {"explode", cinPenaltyExplode},
    {"random", cinPenaltyRandom},
};

// vinLow and vinHigh clamp the amount cvar; the random pair bounds the amount drawn in random
// mode, so a random slap gets at most 100 where the cvar allows up to 1000.
struct tstPenaltyRange {
    int vinLow;
    int vinHigh;
    // The range of a random draw.
    int vinRandomLow;
    int vinRandomHigh;
};

// By mode; modes without an amount have 0 .. 0.
constexpr tstPenaltyRange cstPenaltyRanges[] = {
    {0, 0, 0, 0},      {1, 99, 1, 99},    {1, 99, 1, 99}, {1, 180, 1, 180}, {1, 1000, 1, 100},
    {1, 1000, 1, 100}, {1, 1000, 1, 100}, {0, 0, 0, 0},   {0, 0, 0, 0},
};

}  // namespace

// A value of 1.5 is stored as 1.0 and -0.2 as 0.0; only exactly 0 turns the reduction off.
void tclWeapon::fvoSetBotDamageReduction(float value) {
    vflBotDamageReduction = fflClamp(value, 0.0f, 1.0f);
    vboBotDamageReductionOn = vflBotDamageReduction != 0.0f;
}

// Turns the shot into a miss by setting the trace fraction to 1, as if it hit nothing; the early
// returns leave misses, world hits, freed entities and every case other than a bot hitting a human
// untouched.
void tclWeapon::fvoBotDamageTraceFilter(edict_t* shooter, TraceResult* result) const {
    if (vflBotDamageReduction == 0.0f) return;
    if (result == nullptr || result->pHit == nullptr || result->flFraction == 1.0f) return;
    // The class name first: it costs no engine call, and most traces end on the world.
    edict_t* hit = result->pHit;
    // A freed edict is skipped before its class name is read.
    if (hit->free != 0) return;
    if (std::strcmp(vclEngineGlobals.fptGetString(hit->v.classname), "player") != 0) return;
    if (shooter == nullptr || !vclPlayerUtil.fboIsBot(shooter)) return;
    if (!vclPlayerUtil.fboIsHuman(hit)) return;
    // A draw at or below reduction × 99999 cancels the hit: at 0.25 the bound is 24999.75, so
    // draws up to 24999 do.
    const int draw = finRandom() % 100000;
    if (!(static_cast<double>(vflBotDamageReduction) * 99999.0 < draw)) result->flFraction = 1.0f;
}

// An empty, unknown or misspelt word gives the off mode.
int tclWeapon::finGetBanPenaltyMode() const {
    const std::string word = ftxToLower(ftxGetCvarString(cinCvarWeaponBanPenalty));
    for (const tstPenaltyWord& entry : cstPenaltyWords) {
        if (word == entry.vtxWord) return entry.vinMode;
    }
    return cinPenaltyOff;
}

int tclWeapon::finGetBanPenaltyAmount() const {
    // The mode indexes the range table directly; a mode whose high bound is 0 takes no amount,
    // whatever the cvar says.
    const tstPenaltyRange& range = cstPenaltyRanges[finGetBanPenaltyMode()];
    if (range.vinHigh == 0) return 0;
    // A health_reduced amount of 0 becomes 1, and a slap amount of 5000 becomes 1000.
    return finClamp(finGetCvarInt(cinCvarWeaponBanPenaltyAmount), range.vinLow, range.vinHigh);
}

void tclWeapon::fvoGetBanPenalty(int& mode, int& amount) const {
    mode = finGetBanPenaltyMode();
    amount = finGetBanPenaltyAmount();
}

void tclWeapon::fvoGetRandomBanPenalty(int& mode, int& amount) const {
    // The random mode is drawn from cinPenaltyHealthReduced to cinPenaltyExplode, so random never
    // yields off or random again.
    mode = finRandomRange(cinPenaltyHealthReduced, cinPenaltyExplode);
    const tstPenaltyRange& range = cstPenaltyRanges[mode];
    amount = range.vinRandomHigh == 0 ? 0 : finRandomRange(range.vinRandomLow, range.vinRandomHigh);
}

void tclWeapon::fvoApplyBanPenalty(edict_t* player) const {
    int mode = 0;
    int amount = 0;
    // The user id is read once, before the switch, for the time-bomb, slap and explode cases.
    fvoGetBanPenalty(mode, amount);
    if (mode == cinPenaltyOff) return;
    if (mode == cinPenaltyRandom) fvoGetRandomBanPenalty(mode, amount);
    const int userId = vclPlayerUtil.finGetUserId(player);
    switch (mode) {
        case cinPenaltyHealthReduced: {
            if (player == nullptr) return;
            // Health 57.5 with amount 20 leaves 37.5, cut to 37; the result is clamped to 0..100,
            // and at 0 the player is slain with an empty message.
            const float left = std::trunc(player->v.health - static_cast<float>(amount));
            player->v.health = fflClamp(left, 0.0f, 100.0f);
            fvoChatToPlayer(player, ctxHealthText);
            if (player->v.health <= 0.0f) fvoSlayWithMessage(player, "");
            break;
        }
        case cinPenaltyHealthDropped:
            // Only lowers health: amount 10 with health 80 sets 10, while health 5 is left alone
            // and no message is sent.
            if (player == nullptr || !(static_cast<float>(amount) < player->v.health)) return;
            player->v.health = static_cast<float>(amount);
            fvoChatToPlayer(player, ctxHealthText);
            break;
        case cinPenaltyTimeBomb:
            // The amount, clamped to 1..180, is passed to the time bomb with the warning text.
            vclTimeBomb.fboPlant(userId, amount, ctxTimeBombText);
            break;
        case cinPenaltySlapSoft:
        case cinPenaltySlapHard:
        case cinPenaltySlapBitch: {
            // The slaps themselves stay silent: the player alone is told once, when they start.
            const bool bitch = mode == cinPenaltySlapBitch;
            // The second argument is true for the hard and bitch slaps, the third is 1 only for
            // the bitch slap; the player is told only if the slap call reports success.
            if (vclPlayerUtil.fboSlapPlayerByUserId(userId, mode != cinPenaltySlapSoft,
                                                    bitch ? 1 : 0, amount, "")) {
                fvoChatToPlayer(player, bitch ? ctxBitchText : ctxFoolText);
            }
            break;
        }
        case cinPenaltyExplode:
            vclPlayerUtil.fboSlayPlayerByUserId(userId, ctxExplodeText);
            break;
        default:
            break;
    }
}
