/*
 * Keeps the table of known weapons, filled once by the constructor from the build's rows, and
 * answers look-ups by class name, buy alias, model path, weapon-list id and buy-menu slot. Each
 * added class name and alias sets a bit per first letter and length, so fboMayNameWeapon can
 * reject most typed words before any linear search. fboInitWeapon later copies a weapon's eight
 * weapon-list values and marks it in game; finFindWeaponById and finGetRandomArm only see weapons
 * marked this way. The index checks let callers pass any index and get a false, null or "?"
 * answer.
 */
#include "weapons/weapon_table.h"

#include <string>

#include "base/debug_trace.h"
#include "base/text_helpers.h"
#include "platform/random.h"

namespace {

// Lowers only ASCII A to Z; other bytes pass unchanged.
constexpr char fchToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool tstWeapon::fboIsBannedFor(std::uint16_t targets) const {
    return vboBanned && fboAllFlagsSet(vinBanTargets, targets);
}

// "models/p_ak47.mdl" gives "p_ak47"; with no slash the whole text is kept, and with no dot
// everything after the last slash is.
std::string_view ftxModelBaseName(std::string_view modelPath) {
    const std::size_t slash = modelPath.rfind('/');
    if (slash != std::string_view::npos) modelPath.remove_prefix(slash + 1);
    return modelPath.substr(0, modelPath.find('.'));
}

// Any base name of 9 or more characters with '_' at position 8 counts as a shield model.
bool fboIsShieldModel(std::string_view baseName) {
    return baseName.size() >= 9 && baseName[8] == '_';
}

// A shield name such as "p_shield_glock18" maps to "p_glock18", from what follows its last '_';
// other names are returned unchanged.
std::string ftxShieldToWeaponModel(std::string_view baseName) {
    if (!fboIsShieldModel(baseName)) return std::string(baseName);
    return "p_" + std::string(baseName.substr(baseName.rfind('_') + 1));
}

// Rows are added in order, so a weapon's index is its row's position, less any rows refused.
tclWeapon::tclWeapon() {
    for (const tstWeaponRow& row : fspWeaponRows()) fboAddWeapon(row);
}

// A repeated class name or a full table refuses the row; the ban is cleared, while the in-game
// state is left for fboInitWeapon.
bool tclWeapon::fboAddWeapon(const tstWeaponRow& row) {
    if (finFindWeaponByClassName(row.vtxClassName) >= 0) return false;
    if (vinNumWeapons < 0 || vinNumWeapons >= cinMaxWeapons) return false;
    tstWeapon& weapon = vstWeapons[vinNumWeapons];
    weapon.vtxClassName = row.vtxClassName;
    weapon.vinTeam = row.vinTeam;
    weapon.vinRank = row.vinRank;
    weapon.vboBuyable = row.vboBuyable;
    weapon.vboDefaultWeapon = row.vboDefaultWeapon;
    weapon.vinCategory = row.vinCategory;
    weapon.vflZoomDelay = row.vflZoomDelay;
    weapon.vinZoomLevels = row.vinZoomLevels;
    weapon.vinKinds = row.vinKinds;
    weapon.vflHoldTimeMin = row.vflHoldTimeMin;
    weapon.vflHoldTimeMax = row.vflHoldTimeMax;
    weapon.vtxDisplayName = row.vtxDisplayName;
    weapon.vtxModelName = row.vtxModelName;
    weapon.vinBanTargets = 0;
    weapon.vboBanned = false;
    weapon.vinTeMenu = row.vinTeMenu;
    weapon.vinTeItem = row.vinTeItem;
    weapon.vinCtMenu = row.vinCtMenu;
    weapon.vinCtItem = row.vinCtItem;
    weapon.vtxBuyAlias = row.vtxBuyAlias;
    weapon.vinPrice = row.vinPrice;
    // The knife's and the C4's "*n/a*" alias is recorded too, so that word still reaches the alias
    // look-up.
    fvoAddNameShape(weapon.vtxClassName);
    fvoAddNameShape(weapon.vtxBuyAlias);
    ++vinNumWeapons;
    return true;
}

namespace {
// A letter's upper and lower case share a row.
unsigned funShapeRow(std::string_view name) {
    // Keeps the low five bits of the first byte, so 'A' (0x41) and 'a' (0x61) both give row 1.
    return static_cast<unsigned char>(name[0]) & 31u;
}

std::uint64_t funShapeBit(std::string_view name) {
    // One bit per length, with lengths of 63 and over sharing bit 63: "usp" sets bit 3.
    return std::uint64_t{1} << (name.size() < 63 ? name.size() : 63);
}
}  // namespace

void tclWeapon::fvoAddNameShape(std::string_view name) {
    // An empty name is skipped, as it has no first byte to pick a row.
    if (!name.empty()) vinNameShapes[funShapeRow(name)] |= funShapeBit(name);
}

bool tclWeapon::fboMayNameWeapon(std::string_view word) const {
    // An empty word takes the look-ups, as rows never added hold empty names.
    return word.empty() || (vinNameShapes[funShapeRow(word)] & funShapeBit(word)) != 0;
}

int tclWeapon::finFindWeaponByClassName(std::string_view className) const {
    if (!fboCountInRange()) return -1;
    for (int index = 0; index < vinNumWeapons; ++index) {
        // Exact, case-sensitive comparison.
        if (vstWeapons[index].vtxClassName == className) return index;
    }
    return -1;
}

int tclWeapon::finFindWeaponByAlias(std::string_view alias) const {
    if (!fboCountInRange()) return -1;
    // The game takes its buy commands in any case.
    for (int index = 0; index < vinNumWeapons; ++index) {
        const std::string& own = vstWeapons[index].vtxBuyAlias;
        // The length test skips most aliases before any byte is lowered.
        if (own.size() != alias.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < own.size() && same; ++i) {
            same = fchToLowerAscii(own[i]) == fchToLowerAscii(alias[i]);
        }
        if (same) return index;
    }
    return -1;
}

int tclWeapon::finFindWeaponByModel(std::string_view model) const {
    if (vinNumWeapons <= 0) return -1;
    if (vinNumWeapons > cinMaxWeapons) {
        const std::string prefix = "ERROR (tclWeapon::finFindWeaponByModel) ";
        vclGeneralLog.fvoWrite(prefix + "Index is out of range or corrupt:");
        vclGeneralLog.fvoWrite(prefix + "vinNumWeapons = " + std::to_string(vinNumWeapons));
        vclGeneralLog.fvoWrite(prefix + "cinMaxWeapons = " + std::to_string(cinMaxWeapons));
        return -1;
    }
    const std::string_view base = ftxModelBaseName(model);
    // Only a shield model needs a text of its own.
    const std::string mapped =
        fboIsShieldModel(base) ? ftxShieldToWeaponModel(base) : std::string();
    const std::string_view name = fboIsShieldModel(base) ? std::string_view(mapped) : base;
    for (int index = 0; index < vinNumWeapons; ++index) {
        if (vstWeapons[index].vtxModelName == name) return index;
    }
    return -1;
}

int tclWeapon::finFindWeaponById(int weaponId) const {
    // A weapon not yet passed to fboInitWeapon never matches, however its values read.
    if (!fboCountInRange() || weaponId < 0) return -1;
    for (int index = 0; index < vinNumWeapons; ++index) {
        const tstWeapon& weapon = vstWeapons[index];
        if (weapon.vboInitialised &&
            weapon.vinWeaponList[tstWeapon::cinWeaponIdValue] == weaponId) {
            return index;
        }
    }
    return -1;
}

int tclWeapon::finFindWeaponByMenu(int team, int menu, int item) const {
    // Menu or item 0 means not on a menu, so it never matches; team 1 reads the terrorist columns
    // and team 2 the counter-terrorist ones.
    if (!fboCountInRange() || menu == 0 || item == 0) return -1;
    if (team != 1 && team != 2) return -1;
    for (int index = 0; index < vinNumWeapons; ++index) {
        const tstWeapon& weapon = vstWeapons[index];
        const int ownMenu = team == 1 ? weapon.vinTeMenu : weapon.vinCtMenu;
        const int ownItem = team == 1 ? weapon.vinTeItem : weapon.vinCtItem;
        if (ownMenu == menu && ownItem == item) return index;
    }
    return -1;
}

std::string tclWeapon::ftxGetWeaponName(int index) const {
    if (index < 0 || index >= vinNumWeapons) return "?";
    return vstWeapons[index].vtxDisplayName;
}

// Only the first call per weapon copies the values and marks it initialised and in game; later
// calls return true and change nothing, and an unknown class is logged and returns false.
bool tclWeapon::fboInitWeapon(std::string_view className, const int (&values)[8]) {
    const int index = finFindWeaponByClassName(className);
    if (index < 0 || index >= vinNumWeapons) {
        vclGeneralLog.fvoWrite("DEBUG (tclWeapon::fboInitWeapon) Weapon index out of range: " +
                               std::to_string(index));
        return false;
    }
    tstWeapon& weapon = vstWeapons[index];
    if (weapon.vboInitialised) return true;
    weapon.vboInitialised = true;
    weapon.vboInGame = true;
    for (int i = 0; i < 8; ++i) weapon.vinWeaponList[i] = values[i];
    return true;
}

int tclWeapon::finGetRandomArm(int team, int category, int weaponInHand, const int& money) const {
    const int hand = weaponInHand;
    if (hand >= vinNumWeapons) {
        vclGeneralLog.fvoWrite(
            "ERROR (tclWeapon::finGetRandomArm) Weapon in hand index out of range: " +
            std::to_string(hand));
        return -1;
    }
    // A negative hand index means the bot holds nothing, so no trade-up rule applies.
    const tstWeapon* held = hand >= 0 ? &vstWeapons[hand] : nullptr;
    // A held weapon of the wanted category at rank 2 or above is already the best, so nothing is
    // bought.
    if (held != nullptr && held->vinCategory == category && held->vinRank >= 2) return -1;

    int candidates[cinMaxWeapons];
    // With ranks in use the passes require rank 2, then 1, then 0, and -1 follows once 0 fails;
    // without them a single pass has no rank or trade-up filter.
    for (int threshold = vboUseWeaponRank ? 2 : -1;;) {
        int count = 0;
        for (int index = 0; index < vinNumWeapons && index < cinMaxWeapons; ++index) {
            const tstWeapon& weapon = vstWeapons[index];
            if (!weapon.vboInGame || !weapon.vboBuyable || weapon.fboIsBannedForBots()) continue;
            if (weapon.vinCategory != category) continue;
            if (weapon.vinTeam != 5 && weapon.vinTeam != team) continue;
            if (held != nullptr) {
                if (index == hand) continue;
                // A bot that holds a weapon of the kind it buys only trades up.
                if (held->vinCategory == category && threshold != -1 &&
                    weapon.vinRank <= held->vinRank) {
                    continue;
                }
            }
            if (weapon.vinRank < threshold) continue;
            // The bot keeps at least 1500 after paying.
            if (static_cast<long long>(weapon.vinPrice) + 1500 > money) continue;
            candidates[count++] = index;
        }
        if (count > 0) return candidates[finRandom() % count];
        if (--threshold <= -1) return -1;
    }
}

bool tclWeapon::fboValidIndex(int index) const {
    return fboCountInRange() && index >= 0 && index < vinNumWeapons;
}

const tstWeapon* tclWeapon::fptGetWeapon(int index) const {
    return fboValidIndex(index) ? &vstWeapons[index] : nullptr;
}

bool tclWeapon::fboIsDefaultWeapon(int index) const {
    return fboValidIndex(index) && vstWeapons[index].vboDefaultWeapon;
}

bool tclWeapon::fboIsDefaultWeaponForTeam(int index, int team) const {
    // A default weapon of team 5 counts for both teams.
    if (!fboIsDefaultWeapon(index)) return false;
    return vstWeapons[index].vinTeam == 5 || vstWeapons[index].vinTeam == team;
}

bool tclWeapon::fboIsPistol(int index) const {
    return fboValidIndex(index) && vstWeapons[index].vinCategory == cinCategoryPistol;
}

bool tclWeapon::fboIsPrimary(int index) const {
    return fboValidIndex(index) && vstWeapons[index].vinCategory == cinCategoryPrimary;
}

bool tclWeapon::fboIsBuyWindowExpired(int index) const {
    // An invalid index counts as expired, so an unknown weapon never has an open buy window.
    return !fboValidIndex(index) || vstWeapons[index].vstBuyWindow.fboExpired();
}
