/*
 * Sends one player a menu, either as a VGUI menu or as a text menu, chosen per menu and per
 * player. fvoMenusAttach must run first: it stores the engine table and the two message numbers,
 * and until then fvoShowMenu sends nothing. cstMenuForms gives each tenStandInMenu value its VGUI
 * number and its text for each side. fenBuyPage turns a top buy menu choice into the page that the
 * caller passes back to fvoShowMenu.
 */
#include "devserver/standin/standin_menus.h"

#include <cstdlib>

namespace {

// A menu's two forms: its VGUI menu number (0: none) and its texts for a terrorist and a
// counter-terrorist.
struct tstMenuForm {
    int vinVgui;
    const char* vtxTerrorist;
    const char* vtxCounter;
};
// Indexed by tenStandInMenu, so the rows must keep the enum's order. A row with VGUI number 0
// always goes out as text.
constexpr tstMenuForm cstMenuForms[sm_Count] = {
    {2, "#Team_Select", "#Team_Select"},
    {26, "#Terrorist_Select", "#CT_Select"},
    {28, "#Buy", "#Buy"},
    {29, "#T_BuyPistol", "#CT_BuyPistol"},
    {30, "#BuyShotgun", "#BuyShotgun"},
    {32, "#T_BuySubMachineGun", "#CT_BuySubMachineGun"},
    {31, "#T_BuyRifle", "#CT_BuyRifle"},
    {33, "#BuyMachineGun", "#BuyMachineGun"},
    {34, "#T_BuyItem", "#DCT_BuyItem"},
    {0, "#RadioA", "#RadioA"},
    {0, "#RadioB", "#RadioB"},
    {0, "#RadioC", "#RadioC"},
};
// The counter-terrorists' class menu has its own number.
constexpr int cinCounterClassVgui = 27;
// Every key of the ten.
constexpr int cinAllKeys = 1023;
// Shown until another replaces it.
constexpr int cinNoTimeLimit = -1;
constexpr int cinDestOne = 1;

enginefuncs_t* vst_ptrEngine = nullptr;
int vinShowMenu = 0;
int vinVguiMenu = 0;

// An absent key yields false. std::atoi reads non-numeric text as 0, so a value such as "yes" also
// means text menus.
bool fboWantsVgui(edict_t* player) {
    char* buffer = vst_ptrEngine->pfnGetInfoKeyBuffer(player);
    const char* value = vst_ptrEngine->pfnInfoKeyValue(buffer, const_cast<char*>("_vgui_menus"));
    return value != nullptr && std::atoi(value) != 0;
}

}  // namespace

void fvoMenusAttach(enginefuncs_t* engine, int showMenuMessage, int vguiMenuMessage) {
    vst_ptrEngine = engine;
    vinShowMenu = showMenuMessage;
    vinVguiMenu = vguiMenuMessage;
}

void fvoShowMenu(edict_t* player, tenStandInMenu menu, int side) {
    // Does nothing before the attach, and for a null player or a value outside the table.
    if (vst_ptrEngine == nullptr || player == nullptr || menu < 0 || menu >= sm_Count) return;
    const tstMenuForm& form = cstMenuForms[menu];
    if (form.vinVgui != 0 && fboWantsVgui(player)) {
        // Only the class menu differs by side: side 2 gets 27, side 1 keeps 26.
        const int number = menu == sm_Class && side == 2 ? cinCounterClassVgui : form.vinVgui;
        vst_ptrEngine->pfnMessageBegin(cinDestOne, vinVguiMenu, nullptr, player);
        vst_ptrEngine->pfnWriteByte(number);
        vst_ptrEngine->pfnWriteShort(cinAllKeys);
        vst_ptrEngine->pfnWriteChar(cinNoTimeLimit);
        // The "more" byte is 0 and the text is a single blank.
        vst_ptrEngine->pfnWriteByte(0);
        vst_ptrEngine->pfnWriteString(" ");
        vst_ptrEngine->pfnMessageEnd();
        return;
    }
    vst_ptrEngine->pfnMessageBegin(cinDestOne, vinShowMenu, nullptr, player);
    vst_ptrEngine->pfnWriteShort(cinAllKeys);
    vst_ptrEngine->pfnWriteChar(cinNoTimeLimit);
    vst_ptrEngine->pfnWriteByte(0);
    // Any side other than 2, including 0, gets the terrorist text.
    vst_ptrEngine->pfnWriteString(side == 2 ? form.vtxCounter : form.vtxTerrorist);
    vst_ptrEngine->pfnMessageEnd();
}

tenStandInMenu fenBuyPage(int choice) {
    constexpr tenStandInMenu cenPages[] = {sm_BuyPistol, sm_BuyShotgun, sm_BuySubMachineGun,
                                           sm_BuyRifle, sm_BuyMachineGun};
    // Choice 3 gives cenPages[2], sm_BuySubMachineGun. Any value outside 1 to 5 gives the
    // equipment page: 8, but also 0 or 6.
    if (choice >= 1 && choice <= 5) return cenPages[choice - 1];
    return sm_BuyItem;
}
