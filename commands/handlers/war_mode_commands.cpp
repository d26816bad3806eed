// The war-mode commands and the single weapon bans: each puts its bans in force and tells
// everybody what is now banned.
#include <string>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/handlers/setting_handlers.h"
#include "weapons/weapon_table.h"

namespace {

struct tstBanToggle {
    const char* vtxClassName;
    const char* vtxStatusPrefix;
};

constexpr tstBanToggle cstBanAwp{"weapon_awp", "AWP weapon is "};
constexpr tstBanToggle cstBanFlash{"weapon_flashbang", "Flash Grenade is "};
constexpr tstBanToggle cstBanSmoke{"weapon_smokegrenade", "Smoke Grenade is "};
constexpr tstBanToggle cstBanHeNade{"weapon_hegrenade", "HE Grenade is "};
constexpr tstBanToggle cstBanShield{"weapon_shield", "The Shield is "};

// Word 1 an on word bans, an off word frees, anything else leaves the ban; the state is
// announced every time.
void fvoRunBanToggle(edict_t* caller, const std::string* argv, const tstBanToggle& toggle) {
    if (fboIsOnWord(argv[1])) {
        vclWeapon.fvoBanWeapon(toggle.vtxClassName);
    } else if (fboIsOffWord(argv[1])) {
        vclWeapon.fvoUnbanWeapon(toggle.vtxClassName);
    }
    const char* state = vclWeapon.fboIsWeaponBanned(toggle.vtxClassName) ? "banned." : "available.";
    fvoAnnounce(caller, std::string(ctxChatTag) + toggle.vtxStatusPrefix + state);
}

}  // namespace

void fvoRunWarMode(edict_t* caller, void (tclWeapon::*preset)()) {
    (vclWeapon.*preset)();
    fvoAnnounceWeaponRestrictions(caller);
}

void fvoCmdBanAwp(edict_t* caller, const std::string* argv, std::string) {
    fvoRunBanToggle(caller, argv, cstBanAwp);
}

void fvoCmdBanFlash(edict_t* caller, const std::string* argv, std::string) {
    fvoRunBanToggle(caller, argv, cstBanFlash);
}

void fvoCmdBanSmoke(edict_t* caller, const std::string* argv, std::string) {
    fvoRunBanToggle(caller, argv, cstBanSmoke);
}

void fvoCmdBanHeNade(edict_t* caller, const std::string* argv, std::string) {
    fvoRunBanToggle(caller, argv, cstBanHeNade);
}

void fvoCmdBanShield(edict_t* caller, const std::string* argv, std::string) {
    fvoRunBanToggle(caller, argv, cstBanShield);
}
