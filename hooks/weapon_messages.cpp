#include "hooks/weapon_messages.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/debug_trace.h"
#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "bots/bot_control.h"
#include "bots/bot_manager.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "engine/fake_commands.h"
#include "engine/message_capture.h"
#include "platform/random.h"
#include "players/player_slots.h"
#include "players/player_util.h"
#include "services/cvar_registry.h"
#include "services/hud_messenger.h"
#include "services/sound_lists.h"
#include "weapons/weapon_message_records.h"
#include "weapons/weapon_table.h"

namespace {
constexpr int cinTeamKillBanMinutes = 60;

void fvoCopyHeader(tclBaseMsg& record, const tclMessage& message) {
    record = message;
}

// Team mates in the sense of the team rules: both on a side, the same one.
bool fboSameSide(int first, int second) {
    return (first == cinTeamTerrorist || first == cinTeamCounterTerrorist) && first == second;
}

// The records cover the players 1 .. min(maxClients, 32).
bool fboIsRecordIndex(int index) {
    const int maxClients = vclEngineGlobals.finGetMaxClients();
    return index >= 1 && index <= maxClients && index <= 32;
}

// Kept out of the Damage handler, which every hit runs.
[[gnu::noinline]] void fvoPlayDeathSound(edict_t* player) {
    std::string file = vclSystemSounds.ftxGetRandomFileByName("death");
    if (file.empty()) file = vclSystemSounds.ftxGetRandomFileByName("null");
    vclPlayerUtil.fboPlaySoundAtPlayer(player, file, false);
}

// A bot hit by a human team mate answers: an insult by chance, and the attacker as its target.
void fvoAnswerTeamMate(edict_t* bot, edict_t* attacker) {
    const int index = finIndexOfEdict(bot);
    if (!fboIsRecordIndex(index)) {
        vclGeneralLog.fvoWrite("ERROR (ZK_Weapon::fvoDamageMsg_End): Invalid Edict Index (" +
                               ftxIntToText(index) + ")");
        return;
    }
    if (vclBotControl.fboBotHasTarget(index - 1)) return;
    if (finGetCvarIntClamped(cinCvarTkBotsInsult) > finRandom() % 100) {
        std::string text;
        switch (finRandom() % 3) {
            case 0:
                text = "die you dork";
                break;
            case 1:
                text = "eat this you fool!";
                break;
            default:
                text = "hey leave me alone " + vclPlayerUtil.ftxGetPlayerName(attacker);
                break;
        }
        fvoFakeClientCommand(bot, "say", text, "", "");
    }
    vclBotControl.fvoTargetAttacker(index - 1, bot, attacker, fflRandomFloat(5.0f, 15.0f));
}

// A living bot's hit: its effects, then the chance of an answer and the answer to a team mate.
[[gnu::noinline]] void fvoBotHit(edict_t* player) {
    if (vclBot.fboHitEffectsOn()) {
        if (vclBot.fboSparksWhenHit()) vclPlayerUtil.fboMakeSparks(player);
        if (vclBot.fboSoundsWhenHit() && finRandom() % 100 > 70) {
            vclPlayerUtil.fboPlayPainSound(player);
        }
    }
    const int draw = finRandom() % 100;
    // Read from its record: every hit of a bot asks.
    if (!(finGetCvarRecordIntClamped(cinCvarTkBotsShootBack) > draw)) return;
    edict_t* attacker = player->v.dmg_inflictor;
    // The inflictor must be a player in use: a grenade or a free edict never is.
    if (attacker == nullptr || attacker->free != 0) return;
    if (std::strcmp(vclEngineGlobals.fptGetString(attacker->v.classname), "player") != 0) return;
    if (!vclPlayerUtil.fboIsHuman(attacker)) return;
    if (!fboSameSide(vclPlayerUtil.finGetPlayerTeam(attacker),
                     vclPlayerUtil.finGetPlayerTeam(player))) {
        return;
    }
    fvoAnswerTeamMate(player, attacker);
}
}  // namespace

namespace ZK_Weapon {

void fvoWeaponListMsg_End(const tclMessage& message) {
    const char* className = nullptr;
    int values[8];
    if (!message.fboReadString(1, className)) return;
    for (int i = 0; i < 8; ++i) {
        if (!message.fboReadByte(i + 2, values[i])) return;
    }
    tclWeaponListMsg& record = vclWeaponListMsg;
    fvoCopyHeader(record, message);
    record.vtxClassName = className;
    for (int i = 0; i < 8; ++i) record.vinWeaponList[i] = values[i];
    if (vclWeapon.fboInitWeapon(record.vtxClassName, record.vinWeaponList)) return;
    const std::string text =
        "ERROR: Weapon entity not found in weapons list: " + record.vtxClassName;
    fvoServerPrint(text + "\n");
    vclGeneralLog.fvoWrite(text);
}

void fvoWeapPickupMsg_End(const tclMessage& message) {
    int weaponId = 0;
    if (!message.fboReadByte(1, weaponId)) return;
    tclWeapPickupMsg& record = vclWeapPickupMsg;
    fvoCopyHeader(record, message);
    record.vinWeaponId = weaponId;
    const int index = vclWeapon.finFindWeaponById(weaponId);
    if (index < 0) return;
    edict_t* player = record.pst_ptrEntity;
    if (vclWeapon.fboIsBannedForHuman(player, index) && !vclWeapon.fboIsDefaultWeapon(index)) {
        vclWeapon.fvoApplyBanPenalty(player);
    }
}

void fvoDamageMsg_End(const tclMessage& message) {
    const tstValue* values = tstDamageValues::fptLeading(message);
    if (values == nullptr) return;
    tclDamageMsg& record = vclDamageMsg;
    fvoCopyHeader(record, message);
    record.vinDamageSave = values[0].vinInteger;
    record.vinDamageTake = values[1].vinInteger;
    record.vinDamageBits = values[2].vinInteger;
    for (int i = 0; i < 3; ++i) record.vflDamageOrigin[i] = values[3 + i].vflFloat;
    if (record.vinDamageTake <= 0) return;
    edict_t* player = record.pst_ptrEntity;
    // Every hit of a game passes here: whether the player is valid and a bot is what his
    // slot's events left; his health is read as the player queries would read it.
    const int kind = vclPlayerUtil.finGetKnownKind(player);
    if (kind == cinKindInvalid) return;
    // Health as the player queries count it: whole points of a living player, so a health
    // below 1 counts as none.
    if (player->v.deadflag != 0 || !(player->v.health >= 1.0f)) {
        fvoPlayDeathSound(player);
        return;
    }
    if (kind == cinKindBot) {
        fvoBotHit(player);
        return;
    }
    // The chance of an answer is drawn at every hit, though only a bot's needs it.
    finRandom();
}

void fvoDamageMsg_AfterEnd(const tclMessage&) {}

void fvoDeathMsg_End(const tclMessage& message) {
    int killerIndex = 0, victimIndex = 0;
    if (!message.fboReadByte(1, killerIndex) || !message.fboReadByte(2, victimIndex)) return;
    if (killerIndex == victimIndex) return;
    edict_t* killer = vclPlayerUtil.fptGetPlayerByIndex(killerIndex);
    if (killer == nullptr || !vclPlayerUtil.fboIsPlayerValid(killer)) return;
    if (vclPlayerUtil.fboIsBot(killer)) return;
    edict_t* victim = vclPlayerUtil.fptGetPlayerByIndex(victimIndex);
    if (victim == nullptr || !vclPlayerUtil.fboIsPlayerValid(victim)) return;
    if (!fboSameSide(vclPlayerUtil.finGetPlayerTeam(killer),
                     vclPlayerUtil.finGetPlayerTeam(victim))) {
        return;
    }
    const std::string name = vclPlayerUtil.ftxGetPlayerName(killer);
    vclHudMessenger.fvoScheduleMessage("blue", name + " is a team killer!", 1.0f);
    const bool victimBot = vclPlayerUtil.fboIsBot(victim);
    if (fboGetCvarOn(victimBot ? cinCvarTkBotPunish : cinCvarTkHumanPunish)) {
        // The game's kill takes the frag this costs him; nothing is given back.
        vclPlayerUtil.fboSlayPlayer(killer, "", true);
    }
    const int slotIndex = vclPlayerSlot.finFindSlotByEdict(killer);
    if (!vclPlayerSlot.fboIsSlotIndexValid(slotIndex)) return;
    const long long kills =
        vclPlayerSlot.fllCountTeamKill(slotIndex, victimBot && fboGetCvarOn(cinCvarTkBotBan),
                                       !victimBot && fboGetCvarOn(cinCvarTkHumanBan));
    const int limit = finGetCvarInt(cinCvarTkBan);
    if (limit <= 0) return;
    if (kills >= limit) {
        vclPlayerSlot.fvoClearTeamKills(slotIndex);
        if (vclPlayerUtil.fboBanPlayer(
                killer, cinTeamKillBanMinutes,
                std::string(ctxChatTag) + "You were banned for excessive team killing.", nullptr)) {
            vclHudMessenger.fvoScheduleMessage(
                "status",
                std::string(ctxChatTag) + name + " was banned for team killing by the server",
                4.0f);
        }
    } else if (kills == static_cast<long long>(limit) - 1) {
        vclHudMessenger.fvoScheduleMessage("blue", name + ", one more TK and you'll be banned",
                                           4.0f);
    }
}

// The game's menus reach one player: ShowMenu (short keys, char time, byte "more", text) and
// VGUIMenu (byte menu number, then the same). Another layout is no menu of the game's.
void fvoShowMenuMsg_End(const tclMessage& message) {
    int keys = 0;
    int time = 0;
    int more = 0;
    const char* text = nullptr;
    if (!message.fboReadShort(1, keys) || !message.fboReadChar(2, time) ||
        !message.fboReadByte(3, more) || !message.fboReadString(4, text)) {
        return;
    }
    if (message.pst_ptrEntity != nullptr) vclWeapon.fvoShowMenuShown(message.pst_ptrEntity, text);
}

void fvoVguiMenuMsg_End(const tclMessage& message) {
    int menu = 0;
    if (!message.fboReadByte(1, menu)) return;
    if (message.pst_ptrEntity != nullptr) vclWeapon.fvoVguiMenuShown(message.pst_ptrEntity, menu);
}

}  // namespace ZK_Weapon
