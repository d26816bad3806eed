#include "devserver/standin/standin_shop.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "build_config.h"
#include "devserver/standin/standin_menus.h"
#include "devserver/standin/standin_recorder.h"
#include "devserver/standin/standin_round.h"
#include "devserver/standin/standin_teams.h"
#include "devserver/standin/standin_text.h"

namespace {

struct tstShopWeapon {
    const char* vtxClass;
    const char* vtxAlias;
    const char* vtxModel;
    int vinPrice;
    // 1 terrorist, 2 counter-terrorist, 5 both.
    int vinTeam;
    int vinCtMenu, vinCtItem, vinTeMenu, vinTeItem;
    int vinAmmo, vinAmmoMax, vinSlot, vinPosition, vinId;
    // The player's maximum speed with it in hand.
    int vinSpeed;
    // The fields of view of its zoom levels on the secondary attack; 0 for none.
    int vinZoomFirst, vinZoomSecond;
};

// The classic game's weapons as it sells them.
constexpr tstShopWeapon cstClassicWeapons[] = {
    {"weapon_knife", "", "p_knife", 0, 5, 0, 0, 0, 0, -1, -1, 2, 1, 29, 250, 0, 0},
    {"weapon_c4", "", "p_c4", 0, 1, 0, 0, 0, 0, 14, 1, 4, 3, 6, 250, 0, 0},
    {"weapon_glock18", "glock", "p_glock18", 400, 5, 1, 1, 1, 1, 10, 120, 1, 2, 17, 250, 0, 0},
    {"weapon_usp", "usp", "p_usp", 500, 5, 1, 2, 1, 2, 6, 100, 1, 4, 16, 250, 0, 0},
    {"weapon_deagle", "deagle", "p_deagle", 650, 5, 1, 3, 1, 3, 8, 35, 1, 1, 26, 250, 0, 0},
    {"weapon_p228", "p228", "p_p228", 600, 5, 1, 4, 1, 4, 9, 52, 1, 3, 1, 250, 0, 0},
    {"weapon_elite", "elites", "p_elite", 1000, 1, 0, 0, 1, 5, 10, 120, 1, 5, 10, 250, 0, 0},
    {"weapon_fiveseven", "fn57", "p_fiveseven", 750, 2, 1, 6, 0, 0, 7, 100, 1, 6, 11, 250, 0, 0},
    {"weapon_m3", "m3", "p_m3", 1700, 5, 2, 1, 2, 1, 5, 32, 0, 5, 21, 230, 0, 0},
    {"weapon_xm1014", "xm1014", "p_xm1014", 3000, 5, 2, 2, 2, 2, 5, 32, 0, 12, 5, 240, 0, 0},
    {"weapon_mp5navy", "mp5", "p_mp5", 1500, 5, 3, 1, 3, 1, 10, 120, 0, 7, 19, 250, 0, 0},
    {"weapon_tmp", "tmp", "p_tmp", 1250, 2, 3, 2, 0, 0, 10, 120, 0, 11, 23, 250, 0, 0},
    {"weapon_p90", "p90", "p_p90", 2350, 5, 3, 3, 3, 3, 7, 100, 0, 8, 30, 245, 0, 0},
    {"weapon_mac10", "mac10", "p_mac10", 1400, 1, 0, 0, 3, 4, 6, 100, 0, 13, 7, 250, 0, 0},
    {"weapon_ump45", "ump45", "p_ump45", 1700, 5, 3, 5, 3, 5, 6, 100, 0, 15, 12, 250, 0, 0},
    {"weapon_ak47", "ak47", "p_ak47", 2500, 1, 0, 0, 4, 1, 2, 90, 0, 1, 28, 221, 0, 0},
    {"weapon_m4a1", "m4a1", "p_m4a1", 3100, 2, 4, 3, 0, 0, 4, 90, 0, 6, 22, 230, 0, 0},
    {"weapon_sg552", "sg552", "p_sg552", 3500, 1, 0, 0, 4, 2, 4, 90, 0, 10, 27, 235, 55, 0},
    {"weapon_aug", "aug", "p_aug", 3500, 2, 4, 4, 0, 0, 4, 90, 0, 14, 8, 240, 55, 0},
    {"weapon_scout", "scout", "p_scout", 2750, 5, 4, 5, 4, 5, 2, 90, 0, 9, 3, 260, 40, 15},
    {"weapon_awp", "awp", "p_awp", 4750, 5, 4, 6, 4, 6, 1, 30, 0, 2, 18, 210, 40, 10},
    {"weapon_g3sg1", "g3sg1", "p_g3sg1", 5000, 1, 0, 0, 4, 7, 2, 90, 0, 3, 24, 210, 40, 15},
    {"weapon_sg550", "sg550", "p_sg550", 4200, 2, 4, 8, 0, 0, 4, 90, 0, 16, 13, 210, 40, 15},
    {"weapon_m249", "m249", "p_m249", 5750, 5, 5, 1, 5, 1, 3, 200, 0, 4, 20, 220, 0, 0},
    {"weapon_flashbang", "flash", "p_flashbang", 200, 5, 8, 3, 8, 3, 11, 2, 3, 2, 25, 250, 0, 0},
    {"weapon_hegrenade", "hegren", "p_hegrenade", 300, 5, 8, 4, 8, 4, 12, 1, 3, 1, 4, 250, 0, 0},
    {"weapon_smokegrenade", "sgren", "p_smokegrenade", 300, 5, 8, 5, 8, 5, 13, 1, 3, 3, 9, 250, 0,
     0},
};

// The newer game's weapons as it sells them: Galil, Famas and the shield added, its own menus
// and prices.
constexpr tstShopWeapon cstNewerWeapons[] = {
    {"weapon_knife", "", "p_knife", 0, 5, 0, 0, 0, 0, -1, -1, 2, 1, 29, 250, 0, 0},
    {"weapon_c4", "", "p_c4", 0, 1, 0, 0, 0, 0, 14, 1, 4, 3, 6, 250, 0, 0},
    {"weapon_glock18", "glock", "p_glock18", 400, 5, 1, 1, 1, 1, 10, 120, 1, 2, 17, 250, 0, 0},
    {"weapon_usp", "usp", "p_usp", 500, 5, 1, 2, 1, 2, 6, 100, 1, 4, 16, 250, 0, 0},
    {"weapon_deagle", "deagle", "p_deagle", 650, 5, 1, 4, 1, 4, 8, 35, 1, 1, 26, 250, 0, 0},
    {"weapon_p228", "p228", "p_p228", 600, 5, 1, 3, 1, 3, 9, 52, 1, 3, 1, 250, 0, 0},
    {"weapon_elite", "elites", "p_elite", 800, 1, 0, 0, 1, 5, 10, 120, 1, 5, 10, 250, 0, 0},
    {"weapon_fiveseven", "fn57", "p_fiveseven", 750, 2, 1, 5, 0, 0, 7, 100, 1, 6, 11, 250, 0, 0},
    {"weapon_m3", "m3", "p_m3", 1700, 5, 2, 1, 2, 1, 5, 32, 0, 5, 21, 230, 0, 0},
    {"weapon_xm1014", "xm1014", "p_xm1014", 3000, 5, 2, 2, 2, 2, 5, 32, 0, 12, 5, 240, 0, 0},
    {"weapon_tmp", "tmp", "p_tmp", 1250, 2, 3, 1, 0, 0, 10, 120, 0, 11, 23, 250, 0, 0},
    {"weapon_mac10", "mac10", "p_mac10", 1400, 1, 0, 0, 3, 1, 6, 100, 0, 13, 7, 250, 0, 0},
    {"weapon_mp5navy", "mp5", "p_mp5", 1500, 5, 3, 2, 3, 2, 10, 120, 0, 7, 19, 250, 0, 0},
    {"weapon_ump45", "ump45", "p_ump45", 1700, 5, 3, 3, 3, 3, 6, 100, 0, 15, 12, 250, 0, 0},
    {"weapon_p90", "p90", "p_p90", 2350, 5, 3, 4, 3, 4, 7, 100, 0, 8, 30, 245, 0, 0},
    {"weapon_galil", "galil", "p_galil", 2250, 1, 0, 0, 4, 1, 4, 90, 0, 17, 14, 240, 0, 0},
    {"weapon_famas", "famas", "p_famas", 2000, 2, 4, 1, 0, 0, 4, 90, 0, 18, 15, 240, 0, 0},
    {"weapon_ak47", "ak47", "p_ak47", 2500, 1, 0, 0, 4, 2, 2, 90, 0, 1, 28, 221, 0, 0},
    {"weapon_m4a1", "m4a1", "p_m4a1", 3100, 2, 4, 3, 0, 0, 4, 90, 0, 6, 22, 230, 0, 0},
    {"weapon_sg552", "sg552", "p_sg552", 3500, 1, 0, 0, 4, 4, 4, 90, 0, 10, 27, 235, 55, 0},
    {"weapon_aug", "aug", "p_aug", 3500, 2, 4, 4, 0, 0, 4, 90, 0, 14, 8, 240, 55, 0},
    {"weapon_scout", "scout", "p_scout", 2750, 5, 4, 2, 4, 3, 2, 90, 0, 9, 3, 260, 40, 15},
    {"weapon_awp", "awp", "p_awp", 4750, 5, 4, 6, 4, 5, 1, 30, 0, 2, 18, 210, 40, 10},
    {"weapon_g3sg1", "g3sg1", "p_g3sg1", 5000, 1, 0, 0, 4, 6, 2, 90, 0, 3, 24, 210, 40, 15},
    {"weapon_sg550", "sg550", "p_sg550", 4200, 2, 4, 5, 0, 0, 4, 90, 0, 16, 13, 210, 40, 15},
    {"weapon_m249", "m249", "p_m249", 5750, 5, 5, 1, 5, 1, 3, 200, 0, 4, 20, 220, 0, 0},
    {"weapon_flashbang", "flash", "p_flashbang", 200, 5, 8, 3, 8, 3, 11, 2, 3, 2, 25, 250, 0, 0},
    {"weapon_hegrenade", "hegren", "p_hegrenade", 300, 5, 8, 4, 8, 4, 12, 1, 3, 1, 4, 250, 0, 0},
    {"weapon_smokegrenade", "sgren", "p_smokegrenade", 300, 5, 8, 5, 8, 5, 13, 1, 3, 3, 9, 250, 0,
     0},
    {"weapon_shield", "shield", "p_shield", 2200, 2, 8, 8, 0, 0, -1, -1, 0, 19, 2, 250, 0, 0},
};

// The game of the engine the library is built for. Both start with the knife, the C4, the
// Glock and the USP.
std::span<const tstShopWeapon> fspWeapons() {
    if constexpr (cboNewerEngine) return cstNewerWeapons;
    return cstClassicWeapons;
}

// Equipment that is not a weapon: sold, not created. Its kind is what an autobuy buys once.
enum tenEquipmentKind { ek_Armour, ek_Defuser, ek_PrimaryAmmo, ek_SecondaryAmmo };
struct tstShopEquipment {
    const char* vtxAlias;
    // Its item on the equipment page (0: none).
    int vinItem;
    int vinPrice;
    tenEquipmentKind venKind;
};
constexpr tstShopEquipment cstEquipment[] = {
    {"vest", 1, 650, ek_Armour},          {"vesthelm", 2, 1000, ek_Armour},
    {"defuser", 7, 200, ek_Defuser},      {"primammo", 0, 60, ek_PrimaryAmmo},
    {"secammo", 0, 50, ek_SecondaryAmmo},
};
constexpr int cinEquipmentMenu = 8;
constexpr int cinLastWeaponMenu = 5;
constexpr int cinPrimaryAmmoChoice = 6;
constexpr int cinSecondaryAmmoChoice = 7;
constexpr int cinStartMoney = 800;
constexpr float cflNormalFieldOfView = 90.0f;
constexpr float cflEmptyHandsSpeed = 250.0f;
constexpr float cflFrozenSpeed = 1.0f;
constexpr int cinSecondaryAttack = 2048;

// What a player held at his last purchase, for a rebuy.
struct tstRebuyRecord {
    std::vector<int> vinCarried;
    int vinArmour = 0;
    bool vboDefuser = false;
};

struct tstShopPlayer {
    bool vboSpawned = false;
    bool vboInBuyZone = false;
    int vinMoney = cinStartMoney;
    // -1 no buy menu, 0 the top buy menu, otherwise the page open.
    int vinMenu = -1;
    std::vector<int> vinCarried;
    const tstShopWeapon* vptInHand = nullptr;
    // 0 unzoomed, else the zoom level of the weapon in hand.
    int vinZoomLevel = 0;
    bool vboSecondaryHeld = false;
    // 0 none, else the armour's item: the vest or the vest and helmet.
    int vinArmour = 0;
    bool vboDefuser = false;
    tstRebuyRecord vstRebuy;
    // The newer game's kept autobuy line and rebuy text.
    std::string vtxAutoBuyLine;
    std::string vtxRebuyText;
};

enginefuncs_t* vst_ptrEngine = nullptr;
globalvars_t* vst_ptrGlobals = nullptr;
tstShopMessages vstMessages{};
tstShopPlayer vstPlayers[33];
bool vboBombGiven = false;

int finIndexOf(edict_t* player) {
    return vst_ptrEngine != nullptr && player != nullptr ? vst_ptrEngine->pfnIndexOfEdict(player)
                                                         : 0;
}

tstShopPlayer* fptState(edict_t* player) {
    const int index = finIndexOf(player);
    return index >= 1 && index <= 32 ? &vstPlayers[index] : nullptr;
}

int finTeam(edict_t* player) {
    return finStandInTeam(player);
}

void fvoSendMoney(edict_t* player, int amount) {
    vst_ptrEngine->pfnMessageBegin(1, vstMessages.vinMoney, nullptr, player);
    vst_ptrEngine->pfnWriteLong(amount);
    vst_ptrEngine->pfnWriteByte(1);
    vst_ptrEngine->pfnMessageEnd();
}

// The weapon goes into the player's hands: its model, no zoom, and the speed it allows.
void fvoHold(edict_t* player, const tstShopWeapon& weapon) {
    auto allocate = reinterpret_cast<int (*)(const char*)>(vst_ptrEngine->pfnAllocString);
    player->v.weaponmodel = allocate((std::string("models/") + weapon.vtxModel + ".mdl").c_str());
    player->v.fov = cflNormalFieldOfView;
    tstShopPlayer* state = fptState(player);
    if (state != nullptr) {
        state->vptInHand = &weapon;
        state->vinZoomLevel = 0;
    }
    fvoShopResetSpeed(player);
}

// As the game gives an item: an entity of its class, kept only when the game's entity
// function made its object.
bool fboGive(edict_t* player, const tstShopWeapon& weapon) {
    const int index = finIndexOf(player);
    auto create = reinterpret_cast<edict_t* (*)(int)>(vst_ptrEngine->pfnCreateNamedEntity);
    auto allocate = reinterpret_cast<int (*)(const char*)>(vst_ptrEngine->pfnAllocString);
    edict_t* item = create(allocate(weapon.vtxClass));
    if (item == nullptr || item->pvPrivateData == nullptr) {
        fvoRecord("no " + std::string(weapon.vtxClass) + " for " + std::to_string(index));
        return false;
    }
    fvoRecord("give " + std::to_string(index) + " " + weapon.vtxClass);
    tstShopPlayer* state = fptState(player);
    if (state != nullptr) state->vinCarried.push_back(weapon.vinId);
    vst_ptrEngine->pfnMessageBegin(1, vstMessages.vinWeapPickup, nullptr, player);
    vst_ptrEngine->pfnWriteByte(weapon.vinId);
    vst_ptrEngine->pfnMessageEnd();
    // The player takes it in hand when it is better than what he holds: a primary weapon
    // before a pistol, a pistol before the knife; grenades and the C4 stay in the pack.
    if (state != nullptr &&
        (state->vptInHand == nullptr || weapon.vinSlot < state->vptInHand->vinSlot)) {
        fvoHold(player, weapon);
    }
    return true;
}

bool fboPay(edict_t* player, tstShopPlayer& state, const std::string& what, int price) {
    const int index = finIndexOf(player);
    if (state.vinMoney < price) {
        fvoRecord("not enough money for " + what + " (" + std::to_string(index) + ")");
        return false;
    }
    state.vinMoney -= price;
    fvoRecord("bought " + std::to_string(index) + " " + what + " for " + std::to_string(price));
    fvoSendMoney(player, state.vinMoney);
    return true;
}

// What he holds after a purchase is what a rebuy buys again.
void fvoKeepForRebuy(tstShopPlayer& state) {
    state.vstRebuy = {state.vinCarried, state.vinArmour, state.vboDefuser};
}

void fvoBuyWeapon(edict_t* player, tstShopPlayer& state, const tstShopWeapon& weapon) {
    const int team = finTeam(player);
    if (weapon.vinTeam != 5 && weapon.vinTeam != team) {
        fvoRecord("not for sale to " + std::to_string(finIndexOf(player)) + ": " + weapon.vtxClass);
        return;
    }
    if (!fboPay(player, state, weapon.vtxClass, weapon.vinPrice)) return;
    fboGive(player, weapon);
    fvoKeepForRebuy(state);
}

void fvoBuyEquipment(edict_t* player, tstShopPlayer& state, const tstShopEquipment& item) {
    if (!fboPay(player, state, item.vtxAlias, item.vinPrice)) return;
    if (item.venKind == ek_Armour) state.vinArmour = std::max(state.vinArmour, item.vinItem);
    if (item.venKind == ek_Defuser) state.vboDefuser = true;
    fvoKeepForRebuy(state);
}

// The game sells only to a living player put in the server, on a side and in his buy zone;
// with a record, it says why it sells nothing.
bool fboMaySell(edict_t* player, const tstShopPlayer& state, bool record) {
    const char* reason = nullptr;
    if (!fboTeamsInServer(player)) {
        reason = "not in the server";
    } else if (!fboTeamsLiving(player)) {
        reason = "dead";
    } else if (finTeam(player) == 0 || (player->v.flags & FL_SPECTATOR) != 0) {
        reason = "on no side";
    }
    const std::string index = std::to_string(finIndexOf(player));
    if (reason != nullptr) {
        if (record) fvoRecord("no sale to " + index + ": " + reason);
        return false;
    }
    if (!state.vboInBuyZone) {
        if (record) fvoRecord("not in a buy zone: " + index);
        return false;
    }
    return true;
}

// The choice of an item in a menu of the player's side.
void fvoMenuItem(edict_t* player, tstShopPlayer& state, int menu, int item) {
    const int team = finTeam(player);
    for (const tstShopWeapon& weapon : fspWeapons()) {
        const int ownMenu = team == 1 ? weapon.vinTeMenu : weapon.vinCtMenu;
        const int ownItem = team == 1 ? weapon.vinTeItem : weapon.vinCtItem;
        if (team != 0 && ownMenu == menu && ownItem == item) {
            fvoBuyWeapon(player, state, weapon);
            return;
        }
    }
    if (menu == cinEquipmentMenu) {
        for (const tstShopEquipment& equipment : cstEquipment) {
            if (equipment.vinItem == item && item != 0) {
                fvoBuyEquipment(player, state, equipment);
                return;
            }
        }
    }
    fvoRecord("nothing at menu " + std::to_string(menu) + " item " + std::to_string(item));
}

// The weapon of a buy alias (lower-cased), or null.
const tstShopWeapon* fptWeaponOfAlias(const std::string& alias) {
    for (const tstShopWeapon& weapon : fspWeapons()) {
        if (weapon.vtxAlias[0] != '\0' && alias == weapon.vtxAlias) return &weapon;
    }
    return nullptr;
}

const tstShopEquipment* fptEquipmentOfAlias(const std::string& alias) {
    for (const tstShopEquipment& item : cstEquipment) {
        if (alias == item.vtxAlias) return &item;
    }
    return nullptr;
}

const tstShopWeapon* fptWeaponOfId(int id) {
    for (const tstShopWeapon& weapon : fspWeapons()) {
        if (weapon.vinId == id) return &weapon;
    }
    return nullptr;
}

// What an autobuy buys at most once: the primary weapon (the shield is one), the pistol, each
// grenade, the armour, the defuser and each ammunition.
constexpr int cinGrenadeSlot = 3;
int finAutoBuyKind(const tstShopWeapon& weapon) {
    return weapon.vinSlot == cinGrenadeSlot ? 100 + weapon.vinId : weapon.vinSlot;
}
int finAutoBuyKind(const tstShopEquipment& item) {
    return 10 + item.venKind;
}

// The newer game's autobuy line: at most 255 characters, split at blanks (' ') alone, each word
// read in pieces of at most 31 characters.
constexpr std::size_t cinAutoBuyLineMax = 255;
constexpr std::size_t cinAutoBuyPieceMax = 31;

std::vector<std::string> fvtxAutoBuyPieces(const std::string& line) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at <= line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        for (std::size_t piece = at; piece < end; piece += cinAutoBuyPieceMax) {
            pieces.push_back(line.substr(piece, std::min(cinAutoBuyPieceMax, end - piece)));
        }
        at = end + 1;
    }
    return pieces;
}

// Of the pieces that are exactly a buy alias or an equipment word, the first item of each kind
// that the player may buy and can pay for.
void fvoAutoBuy(edict_t* player, tstShopPlayer& state, const std::string& line) {
    const int team = finTeam(player);
    std::vector<int> bought;
    for (const std::string& piece : fvtxAutoBuyPieces(line)) {
        const tstShopWeapon* weapon = fptWeaponOfAlias(piece);
        const tstShopEquipment* item = weapon == nullptr ? fptEquipmentOfAlias(piece) : nullptr;
        if (weapon == nullptr && item == nullptr) continue;
        const int kind = weapon != nullptr ? finAutoBuyKind(*weapon) : finAutoBuyKind(*item);
        const int price = weapon != nullptr ? weapon->vinPrice : item->vinPrice;
        const bool forHisSide =
            weapon == nullptr || weapon->vinTeam == 5 || weapon->vinTeam == team;
        if (!forHisSide || price > state.vinMoney ||
            std::find(bought.begin(), bought.end(), kind) != bought.end()) {
            continue;
        }
        bought.push_back(kind);
        if (weapon != nullptr) {
            fvoBuyWeapon(player, state, *weapon);
        } else {
            fvoBuyEquipment(player, state, *item);
        }
    }
}

// The longest rebuy text the newer game keeps.
constexpr std::size_t cinRebuyTextMax = 256;

// The words of a text as the game's file reader reads them: a word ends at every character up
// to the blank and before each of its single-character words; a double quote quotes a word;
// "//" leaves out the rest of its line.
std::vector<std::string> fvtxFileWords(std::string_view text) {
    constexpr std::string_view singles = "{}()',";
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::vector<std::string> words;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && blank(text[at])) ++at;
        if (at >= text.size()) break;
        if (text.compare(at, 2, "//") == 0) {
            at = std::min(text.find('\n', at), text.size());
            continue;
        }
        if (text[at] == '"') {
            const std::size_t end = std::min(text.find('"', at + 1), text.size());
            words.emplace_back(text.substr(at + 1, end - at - 1));
            at = end + 1;
            continue;
        }
        if (singles.find(text[at]) != std::string_view::npos) {
            words.emplace_back(1, text[at++]);
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && !blank(text[at]) &&
               singles.find(text[at]) == std::string_view::npos) {
            ++at;
        }
        words.emplace_back(text.substr(start, at - start));
    }
    return words;
}

// A living player's autobuy line or rebuy text replaces the one kept; a dead player's is kept
// only when none is.
void fvoKeepLine(edict_t* player, std::string& kept, const std::string& line) {
    if (kept.empty() || fboTeamsLiving(player)) kept = line;
}

// The grenades a rebuy buys again, by their slot words.
struct tstRebuyGrenade {
    const char* vtxSlot;
    const char* vtxClass;
};
constexpr tstRebuyGrenade cstRebuyGrenades[] = {{"hegrenade", "weapon_hegrenade"},
                                                {"flashbang", "weapon_flashbang"},
                                                {"smokegrenade", "weapon_smokegrenade"}};
constexpr int cinPistolSlot = 1;

// For each slot word of the text, what the record holds in that slot. The ammunition and night
// vision are not kept, so their words buy nothing.
void fvoRebuy(edict_t* player, tstShopPlayer& state, const std::string& text) {
    const tstRebuyRecord record = state.vstRebuy;
    for (const std::string& word : fvtxFileWords(text)) {
        const std::string slot = ftxLower(word);
        if (slot == "primaryweapon" || slot == "secondaryweapon") {
            const int wanted = slot == "primaryweapon" ? 0 : cinPistolSlot;
            const tstShopWeapon* last = nullptr;
            for (int id : record.vinCarried) {
                const tstShopWeapon* weapon = fptWeaponOfId(id);
                if (weapon != nullptr && weapon->vinSlot == wanted) last = weapon;
            }
            if (last != nullptr) fvoBuyWeapon(player, state, *last);
            continue;
        }
        if (slot == "armor" || slot == "defuser") {
            for (const tstShopEquipment& item : cstEquipment) {
                const bool held =
                    slot == "armor" ? item.venKind == ek_Armour && item.vinItem == record.vinArmour
                                    : item.venKind == ek_Defuser && record.vboDefuser;
                if (held) fvoBuyEquipment(player, state, item);
            }
            continue;
        }
        for (const tstRebuyGrenade& grenade : cstRebuyGrenades) {
            if (slot != grenade.vtxSlot) continue;
            for (int id : record.vinCarried) {
                const tstShopWeapon* weapon = fptWeaponOfId(id);
                if (weapon != nullptr && std::string(weapon->vtxClass) == grenade.vtxClass) {
                    fvoBuyWeapon(player, state, *weapon);
                }
            }
        }
    }
}

}  // namespace

void fvoShopMapStart() {
    vboBombGiven = false;
}

void fvoShopAttach(enginefuncs_t* engine, globalvars_t* globals, const tstShopMessages& messages) {
    vst_ptrEngine = engine;
    vst_ptrGlobals = globals;
    vstMessages = messages;
}

void fvoShopFirstSpawn(edict_t* player) {
    tstShopPlayer* state = fptState(player);
    if (state == nullptr || vst_ptrEngine == nullptr || state->vboSpawned) return;
    // A player without a side spawns once he has chosen one.
    const int team = finTeam(player);
    if (team == 0) return;
    state->vboSpawned = true;
    for (const tstShopWeapon& weapon : fspWeapons()) {
        vst_ptrEngine->pfnMessageBegin(1, vstMessages.vinWeaponList, nullptr, player);
        vst_ptrEngine->pfnWriteString(weapon.vtxClass);
        for (int value : {weapon.vinAmmo, weapon.vinAmmoMax, -1, -1, weapon.vinSlot,
                          weapon.vinPosition, weapon.vinId, 0}) {
            vst_ptrEngine->pfnWriteByte(value);
        }
        vst_ptrEngine->pfnMessageEnd();
    }
    fboGive(player, fspWeapons()[0]);
    if (team == 1 && !vboBombGiven) vboBombGiven = fboGive(player, fspWeapons()[1]);
    fboGive(player, fspWeapons()[team == 1 ? 2 : 3]);
}

void fvoShopForget(edict_t* player) {
    tstShopPlayer* state = fptState(player);
    if (state != nullptr) *state = tstShopPlayer{};
}

int finShopMoney(edict_t* player) {
    const tstShopPlayer* state = fptState(player);
    return state != nullptr ? state->vinMoney : 0;
}

void fvoShopResetSpeed(edict_t* player) {
    if (vst_ptrEngine == nullptr || player == nullptr) return;
    const tstShopPlayer* state = fptState(player);
    float speed = cflEmptyHandsSpeed;
    if (state != nullptr && state->vptInHand != nullptr) {
        speed = static_cast<float>(state->vptInHand->vinSpeed);
    }
    vst_ptrEngine->pfnSetClientMaxspeed(player, fboRoundFrozen() ? cflFrozenSpeed : speed);
}

void fvoShopPutInServer(edict_t* player) {
    tstShopPlayer* state = fptState(player);
    if (state == nullptr) return;
    // A new record, as the game makes a new player at every put-in (each map's too).
    *state = tstShopPlayer{};
    state->vboInBuyZone = true;
}

void fvoShopRespawn(edict_t* player) {
    tstShopPlayer* state = fptState(player);
    if (state != nullptr) {
        state->vinZoomLevel = 0;
        state->vboInBuyZone = true;
    }
    player->v.fov = cflNormalFieldOfView;
}

bool fboShopSetBuyZone(edict_t* player, bool inside) {
    tstShopPlayer* state = fptState(player);
    if (state == nullptr) return false;
    state->vboInBuyZone = inside;
    return true;
}

void fvoShopPostThink(edict_t* player) {
    tstShopPlayer* state = fptState(player);
    if (state == nullptr) return;
    // A press of the secondary attack, not one held from the move before.
    const bool held = (player->v.button & cinSecondaryAttack) != 0;
    const bool pressed = held && !state->vboSecondaryHeld;
    state->vboSecondaryHeld = held;
    const tstShopWeapon* weapon = state->vptInHand;
    if (!pressed || weapon == nullptr || weapon->vinZoomFirst == 0) return;
    const int levels = weapon->vinZoomSecond != 0 ? 2 : 1;
    state->vinZoomLevel = (state->vinZoomLevel + 1) % (levels + 1);
    const int zoomed[] = {weapon->vinZoomFirst, weapon->vinZoomSecond};
    player->v.fov = state->vinZoomLevel == 0 ? cflNormalFieldOfView
                                             : static_cast<float>(zoomed[state->vinZoomLevel - 1]);
}

void fvoShopTellMoney(edict_t* player) {
    if (vst_ptrEngine != nullptr && player != nullptr) fvoSendMoney(player, finShopMoney(player));
}

void fvoShopSetMoney(edict_t* player, int amount) {
    tstShopPlayer* state = fptState(player);
    if (state != nullptr) state->vinMoney = amount;
}

bool fboShopOpenMenu(edict_t* player, bool equipment) {
    tstShopPlayer* state = fptState(player);
    if (state == nullptr || vst_ptrEngine == nullptr || !fboMaySell(player, *state, false)) {
        return false;
    }
    state->vinMenu = equipment ? cinEquipmentMenu : 0;
    fvoShowMenu(player, equipment ? sm_BuyItem : sm_Buy, finTeam(player));
    return true;
}

void fvoShopCloseMenu(edict_t* player) {
    tstShopPlayer* state = fptState(player);
    if (state != nullptr) state->vinMenu = -1;
}

bool fboShopChoice(edict_t* player, int choice) {
    tstShopPlayer* state = fptState(player);
    if (state == nullptr || vst_ptrEngine == nullptr || state->vinMenu < 0) return false;
    if (state->vinMenu > 0) {
        if (fboMaySell(player, *state, true)) fvoMenuItem(player, *state, state->vinMenu, choice);
        return true;
    }
    if (choice == cinPrimaryAmmoChoice || choice == cinSecondaryAmmoChoice) {
        const char* ammunition = choice == cinPrimaryAmmoChoice ? "primammo" : "secammo";
        if (fboMaySell(player, *state, true)) {
            fvoBuyEquipment(player, *state, *fptEquipmentOfAlias(ammunition));
        }
    } else if ((choice >= 1 && choice <= cinLastWeaponMenu) || choice == cinEquipmentMenu) {
        state->vinMenu = choice;
        fvoShowMenu(player, fenBuyPage(choice), finTeam(player));
    }
    return true;
}

bool fboShopCommand(edict_t* player, const std::string& command) {
    tstShopPlayer* state = fptState(player);
    if (state == nullptr || vst_ptrEngine == nullptr) return false;
    if (const tstShopWeapon* bought = fptWeaponOfAlias(command)) {
        if (fboMaySell(player, *state, true)) fvoBuyWeapon(player, *state, *bought);
        return true;
    }
    for (const tstShopWeapon& weapon : fspWeapons()) {
        if (command == weapon.vtxClass) {
            bool carried = false;
            for (int id : state->vinCarried) carried = carried || id == weapon.vinId;
            if (!carried) return true;
            fvoHold(player, weapon);
            fvoRecord("select " + std::to_string(finIndexOf(player)) + " " + weapon.vtxClass);
            return true;
        }
    }
    const tstShopEquipment* equipment = fptEquipmentOfAlias(command);
    if (equipment == nullptr) return false;
    if (fboMaySell(player, *state, true)) fvoBuyEquipment(player, *state, *equipment);
    return true;
}

void fvoShopSetAutoBuy(edict_t* player, const std::vector<std::string>& arguments) {
    tstShopPlayer* state = fptState(player);
    if (state == nullptr) return;
    std::string line;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        if (at > 0) line += ' ';
        line += arguments[at];
    }
    if (line.size() > cinAutoBuyLineMax) line.resize(cinAutoBuyLineMax);
    fvoKeepLine(player, state->vtxAutoBuyLine, line);
    fvoShopAutoBuy(player);
}

void fvoShopAutoBuy(edict_t* player) {
    tstShopPlayer* state = fptState(player);
    if (state == nullptr || vst_ptrEngine == nullptr || !fboMaySell(player, *state, true)) return;
    fvoAutoBuy(player, *state, state->vtxAutoBuyLine);
}

void fvoShopSetRebuy(edict_t* player, const std::string& text) {
    tstShopPlayer* state = fptState(player);
    if (state == nullptr) return;
    if (text.size() <= cinRebuyTextMax) fvoKeepLine(player, state->vtxRebuyText, text);
    fvoShopRebuy(player);
}

void fvoShopRebuy(edict_t* player) {
    tstShopPlayer* state = fptState(player);
    if (state == nullptr || vst_ptrEngine == nullptr || !fboMaySell(player, *state, true)) return;
    fvoRebuy(player, *state, state->vtxRebuyText);
}
