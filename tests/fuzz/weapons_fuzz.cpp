// Drives the weapon table's look-ups with arbitrary class names, buy aliases, model paths,
// weapon ids and menu choices, and its WeaponList intake with arbitrary messages, and checks
// after every step:
// - no look-up answers an index outside the table (only -1 or 0 .. count - 1), and the bots'
//   weapon choice neither;
// - a display name is "?" exactly for an index outside the table;
// - the names, buy data and bot data never change, and the values of a class's first
//   WeaponList message stay once stored.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/weapon_table_access.h"
#include "weapons/weapon_table.h"

namespace {

using zorv_fuzz::fvoFail;
using zorv_fuzz::tstBytes;

// A text near the table's own: one of its texts, arbitrary bytes, or one of its texts with
// arbitrary bytes before or after it.
std::string ftxNear(tstBytes& bytes, const tclWeapon& table, int field) {
    const int how = bytes.finNext() % 4;
    const tstWeapon& weapon =
        tstWeaponAccess::fstWeapon(table, bytes.finNext() % tstWeaponAccess::finNumWeapons(table));
    const std::string& own = field == 0   ? weapon.vtxClassName
                             : field == 1 ? weapon.vtxBuyAlias
                                          : "models/" + weapon.vtxModelName + ".mdl";
    switch (how) {
        case 0:
            return own;
        case 1:
            return bytes.ftxText();
        case 2:
            return bytes.ftxText() + own;
        default:
            return own + bytes.ftxText();
    }
}

void fvoCheckIndex(const tclWeapon& table, int index) {
    if (index != -1 && (index < 0 || index >= tstWeaponAccess::finNumWeapons(table))) {
        fvoFail("a look-up answered an index outside the table");
    }
}

bool fboSameData(const tstWeapon& a, const tstWeapon& b) {
    return a.vtxClassName == b.vtxClassName && a.vtxDisplayName == b.vtxDisplayName &&
           a.vtxModelName == b.vtxModelName && a.vtxBuyAlias == b.vtxBuyAlias &&
           a.vinPrice == b.vinPrice && a.vinTeam == b.vinTeam && a.vinCategory == b.vinCategory &&
           a.vinRank == b.vinRank && a.vboBuyable == b.vboBuyable &&
           a.vboDefaultWeapon == b.vboDefaultWeapon && a.vinCtMenu == b.vinCtMenu &&
           a.vinCtItem == b.vinCtItem && a.vinTeMenu == b.vinTeMenu && a.vinTeItem == b.vinTeItem;
}

}  // namespace

// The table writes its errors to the general log, which finds no logs folder in here.
zorv_fuzz::tclWorkFolder vclFolder;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    zorv_fuzz::fvoKeepArtifactsHere(argc, argv);
    vclFolder.fvoCreate("weapons_fuzz", "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zorv_fuzz::tclWorkFolder::tclInside inside(vclFolder);
    static const tclWeapon vclReference;

    tclWeapon table;
    int stored[cinMaxWeapons][8];
    bool known[cinMaxWeapons] = {};
    tstBytes bytes{data, size};
    while (bytes.fboMore()) {
        switch (bytes.finNext() % 8) {
            case 0:
                fvoCheckIndex(table, table.finFindWeaponByClassName(ftxNear(bytes, table, 0)));
                break;
            case 1:
                fvoCheckIndex(table, table.finFindWeaponByAlias(ftxNear(bytes, table, 1)));
                break;
            case 2:
                fvoCheckIndex(table, table.finFindWeaponByModel(ftxNear(bytes, table, 2)));
                break;
            case 3:
                fvoCheckIndex(table, table.finFindWeaponById(bytes.finNext() - 2));
                break;
            case 4: {
                const int team = bytes.finNext() % 7 - 1;
                const int menu = bytes.finNext() % 10 - 1;
                fvoCheckIndex(table,
                              table.finFindWeaponByMenu(team, menu, bytes.finNext() % 10 - 1));
                break;
            }
            case 5: {
                const int index = bytes.finNext() - 64;
                const bool valid = index >= 0 && index < tstWeaponAccess::finNumWeapons(table);
                if ((table.ftxGetWeaponName(index) == "?") == valid)
                    fvoFail("a wrong display name");
                break;
            }
            case 6: {
                // A WeaponList message: the class name and eight values in byte range.
                const std::string className = ftxNear(bytes, table, 0);
                int values[8];
                for (int& value : values) value = static_cast<std::int8_t>(bytes.finNext());
                const int index = table.finFindWeaponByClassName(className);
                const bool stored_ok = table.fboInitWeapon(className, values);
                if (stored_ok != (index >= 0)) fvoFail("the intake answered for a wrong class");
                if (index >= 0 && !known[index]) {
                    known[index] = true;
                    for (int i = 0; i < 8; ++i) stored[index][i] = values[i];
                }
                break;
            }
            default: {
                const int money = bytes.finNext() * 100;
                const int hand = bytes.finNext() % 30 - 1;
                table.fvoSetUseWeaponRank(bytes.finNext() % 2 == 0);
                fvoCheckIndex(table, table.finGetRandomArm(bytes.finNext() % 6, bytes.finNext() % 7,
                                                           hand, money));
                break;
            }
        }
        for (int index = 0; index < tstWeaponAccess::finNumWeapons(table); ++index) {
            const tstWeapon& weapon = tstWeaponAccess::fstWeapon(table, index);
            if (!fboSameData(weapon, tstWeaponAccess::fstWeapon(vclReference, index)))
                fvoFail("the table changed");
            if (weapon.vboInitialised != known[index]) fvoFail("a class announced by no message");
            for (int i = 0; known[index] && i < 8; ++i) {
                if (weapon.vinWeaponList[i] != stored[index][i]) fvoFail("a first WeaponList lost");
            }
        }
        if (tstWeaponAccess::finNumWeapons(table) != tstWeaponAccess::finNumWeapons(vclReference))
            fvoFail("the count changed");
    }
    return 0;
}
