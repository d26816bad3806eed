// The weapon and damage rules: bots' weapon rank, whom bans restrict, the bots' damage
// reduction, the head-shot rule and the banned-pickup penalty, with their chat words.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/handlers/setting_handlers.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"
#include "services/cvar_registry.h"
#include "services/hud_messenger.h"
#include "weapons/weapon_table.h"

namespace {

// Kept as a string_view so the handlers can compare std::string words against it directly.
constexpr std::string_view ctxHelp = "-help";

// A set row replaces the whole ban-target mask; an add row goes to fvoAddGlobalBanTarget instead.
enum tenTargetChange { cinTargetsSet, cinTargetsAdd };

struct tstTargetWord {
    const char* vtxWord;
    tenTargetChange venChange;
    std::uint16_t vinMask;
};

// Looked up in this order; "+all" and "+noone" set the whole mask like their plain forms.
constexpr tstTargetWord cstTargetWords[] = {
    {"everyone", cinTargetsSet, cinBanTargetAll},
    {"all", cinTargetsSet, cinBanTargetAll},
    {"+everyone", cinTargetsSet, cinBanTargetAll},
    {"+all", cinTargetsSet, cinBanTargetAll},
    {"noone", cinTargetsSet, cinBanTargetNone},
    {"+noone", cinTargetsSet, cinBanTargetNone},
    {"bots", cinTargetsSet, cinBanTargetBots},
    {"humans", cinTargetsSet, cinBanTargetHumans},
    {"clan", cinTargetsSet, cinBanTargetClan},
    {"world", cinTargetsSet, cinBanTargetWorld},
    {"clanteam", cinTargetsSet, cinBanTargetClanTeam},
    {"worldteam", cinTargetsSet, cinBanTargetWorldTeam},
    {"+bots", cinTargetsAdd, cinBanTargetBots},
    {"+humans", cinTargetsAdd, cinBanTargetHumans},
    {"+clan", cinTargetsAdd, cinBanTargetClan},
    {"+world", cinTargetsAdd, cinBanTargetWorld},
    {"+clanteam", cinTargetsAdd, cinBanTargetClanTeam},
    {"+worldteam", cinTargetsAdd, cinBanTargetWorldTeam},
};

// The head-shot words after the off words, mode 1 onwards.
constexpr const char* ctxHeadShotWords[] = {"bot", "human", "clan", "world", "all"};

// Indexed by head-shot mode 0 to 5, with 0 being off. The clamp in ftxHeadShotStatus relies on
// there being exactly six texts.
constexpr const char* ctxHeadShotTexts[] = {
    "Head shot restriction is turned OFF - all body parts will take damage",
    "BOTS must be hit in the head to take damage!",
    "HUMANS must be hit in the head to take damage!",
    "CLAN TEAM must be hit in the head to take damage!",
    "WORLD TEAM must be hit in the head to take damage!",
    "All players must be hit in the head to take damage!",
};

// The only penalty names accepted. A matching word is stored in the cvar exactly as typed.
constexpr const char* ctxPenaltyWords[] = {
    "off",       "health_reduced", "health_dropped", "timebomb", "slap_soft",
    "slap_hard", "slap_bitch",     "explode",        "random",
};

bool fboIsPenaltyWord(const std::string& word) {
    for (const char* penalty : ctxPenaltyWords) {
        if (word == penalty) return true;
    }
    return false;
}

// The reduction is held as a fraction and shown as a whole percent: 0.25 shows as 25.
std::string ftxBotDamageText() {
    return std::string(ctxChatTag) + "Bot damage reduction is at " +
           ftxFloatToText(vclWeapon.fflGetBotDamageReduction() * 100.0f, 0) + " percent";
}

}  // namespace

std::string ftxHeadShotStatus() {
    int mode = vclPlayerUtil.finGetHeadshotMode();
    // Modes outside 0 to 5 are shown with the off text; the stored mode itself is left unchanged.
    if (mode < 0 || mode > 5) mode = 0;
    return std::string(ctxChatTag) + ctxHeadShotTexts[mode];
}

void fvoCmdWarModeChat(edict_t* caller, const std::string*, std::string) {
    fvoAnnounceWeaponRestrictions(caller);
}

// Sends the status through the HUD messenger rather than to the caller, who is not used.
void fvoCmdBotDamageChat(edict_t*, const std::string*, std::string) {
    vclHudMessenger.fvoSendStatus(ftxBotDamageText(), true);
}

void fvoCmdHeadShotChat(edict_t*, const std::string*, std::string) {
    vclHudMessenger.fvoSendStatus(ftxHeadShotStatus(), true);
}

void fvoCmdUseWeaponRank(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    if (word == ctxHelp) return fvoReplyUsage(caller, "z_useweaponrank");
    if (!word.empty()) {
        if (fboIsOnWord(word)) {
            vclWeapon.fvoSetUseWeaponRank(true);
        } else if (fboIsOffWord(word)) {
            vclWeapon.fvoSetUseWeaponRank(false);
        } else {
            return fvoReplyUsage(caller, "z_useweaponrank");
        }
    }
    // The reply reads the ranking flag back after any change.
    fvoReplyLine(caller, std::string(ctxChatTag) +
                             (vclWeapon.fboUsesWeaponRank()
                                  ? "Bots will buy highest ranking weapons whenever possible."
                                  : "Bots will not use weapons rank when buying."));
}

void fvoCmdWarModeTargets(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    if (word == ctxHelp) return fvoReplyUsage(caller, "z_warmode");
    if (!word.empty()) {
        const tstTargetWord* found = nullptr;
        // The first exact match in table order is used.
        for (const tstTargetWord& row : cstTargetWords) {
            if (word == row.vtxWord) {
                found = &row;
                break;
            }
        }
        // An unknown word replies with usage and skips the announcement.
        if (found == nullptr) return fvoReplyUsage(caller, "z_warmode");
        if (found->venChange == cinTargetsSet) {
            vclWeapon.fvoSetGlobalWeaponBanFlag(found->vinMask);
        } else {
            vclWeapon.fvoAddGlobalBanTarget(found->vinMask);
        }
    }
    fvoAnnounceWeaponRestrictions(caller);
}

void fvoCmdBotDamage(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    if (word == ctxHelp) return fvoReplyUsage(caller, "z_botdamage");
    // The parsed value is passed on with no range check here. The announcement reads back whatever
    // vclWeapon then holds.
    if (!word.empty()) vclWeapon.fvoSetBotDamageReduction(fflTextToFloat(word));
    fvoAnnounce(caller, ftxBotDamageText());
}

void fvoCmdHeadShot(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    if (word == ctxHelp) return fvoReplyUsage(caller, "z_headshot");
    if (!word.empty()) {
        int mode = -1;
        // Off words give mode 0. Otherwise ctxHeadShotWords index i gives mode i + 1: "clan", at
        // index 2, gives mode 3, whose text is "CLAN TEAM must be hit in the head".
        if (fboIsOffWord(word)) mode = 0;
        for (int i = 0; mode < 0 && i < 5; ++i) {
            if (word == ctxHeadShotWords[i]) mode = i + 1;
        }
        // An unknown word replies with usage and leaves the mode unchanged.
        if (mode < 0) return fvoReplyUsage(caller, "z_headshot");
        vclPlayerUtil.fvoSetHeadshotMode(mode);
    }
    fvoAnnounce(caller, ftxHeadShotStatus());
}

void fvoCmdBanPenalty(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    if (word == ctxHelp) return fvoReplyUsage(caller, "z_banpenalty");
    if (!word.empty()) {
        // The amount is parsed before the penalty word is checked, but both cvars are written only
        // after the word passes.
        const int amount = finTextToInt(argv[2]);
        if (!fboIsPenaltyWord(word)) return fvoReplyUsage(caller, "z_banpenalty");
        fvoSetCvarString(cinCvarWeaponBanPenalty, word);
        fvoSetCvarInt(cinCvarWeaponBanPenaltyAmount, amount);
    }
    // The penalty name is read from its cvar, but the amount comes from vclWeapon's getter, not
    // from the amount cvar just written.
    fvoAnnounce(caller, "Banned weapon pickup penalty is set to " +
                            ftxGetCvarString(cinCvarWeaponBanPenalty) + " with amount of " +
                            ftxIntToText(vclWeapon.finGetBanPenaltyAmount()));
}
