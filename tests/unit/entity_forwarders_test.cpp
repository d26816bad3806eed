/*
 * Checks the per-class entity forwarders. The class name table holds 196 names, each exactly once.
 * Forwarding with no game library set looks nothing up and records nothing. A class the library
 * lacks gets vinMissing set on the first call, and the flag then stays set, so later calls make no
 * second look-up.
 */
#include "engine/entity_forwarders.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "engine/interface_l1.h"
#include "hooks/library_entry.h"
#include "platform/library_loader.h"
#include "program/program.h"

namespace {

// A linear search that answers the first matching index, or -1. A duplicate name would answer its
// earlier index, which is what the uniqueness test relies on.
int finClassIndex(std::string_view name) {
    for (int index = 0; index < cinEntityClasses; ++index) {
        if (name == ctxEntityClassNames[index]) return index;
    }
    return -1;
}

class EntityForwardersTest : public ::testing::Test {
protected:
    void SetUp() override { fvoResetProgram(); }
    void TearDown() override { fvoResetProgram(); }
    entvars_t vars{};
};

TEST_F(EntityForwardersTest, TheListHoldsEveryClassOnce) {
    EXPECT_EQ(cinEntityClasses, 196);
    for (int index = 0; index < cinEntityClasses; ++index) {
        EXPECT_EQ(finClassIndex(ctxEntityClassNames[index]), index) << ctxEntityClassNames[index];
    }
}

TEST_F(EntityForwardersTest, WithoutALibraryNothingIsLookedUpOrRemembered) {
    // No library means no look-up at all, so neither the target nor the missing flag changes.
    vclInterfaceL1.fvoSetGameLibrary(nullptr);
    const int index = finClassIndex("weapon_ak47");
    fvoForwardEntityClass(index, &vars);
    EXPECT_EQ(vstEntityForwarders[index].vinMissing, 0);
    EXPECT_EQ(vstEntityForwarders[index].vfnTarget, nullptr);
}

TEST_F(EntityForwardersTest, AClassTheLibraryLacksIsMarkedMissingForGood) {
    // The C run time stands in for a game library without entity classes.
    Dl_info info{};
    // dladdr finds the shared object that holds puts, which gives the path of a real loadable
    // library.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::puts), &info), 0);
    tptLibrary library = fptLoadLibrary(info.dli_fname);
    ASSERT_NE(library, nullptr);
    vclInterfaceL1.fvoSetGameLibrary(library);
    const int index = finClassIndex("func_vehicle");
    fvoForwardEntityClass(index, &vars);
    EXPECT_EQ(vstEntityForwarders[index].vinMissing, 1);
    // The flag stays set whatever the library: no second look-up, no call.
    vclInterfaceL1.fvoSetGameLibrary(nullptr);
    fvoForwardEntityClass(index, &vars);
    EXPECT_EQ(vstEntityForwarders[index].vinMissing, 1);
    fvoFreeLibrary(library);
}

}  // namespace
