// The one check of a map name that the callers make before a map is read or loaded: a name
// that could leave the maps folder is refused before the engine is asked about it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_calls.h"
#include "sim_test_engine.h"

namespace {

class MapValidityTest : public testing::Test {
protected:
    void SetUp() override { vclEngine.fvoInstall(); }
    void TearDown() override { vclEngine.fvoRestore(); }

    tclSimTestEngine vclEngine;
};

TEST_F(MapValidityTest, RefusesAPathWithoutAskingTheEngineAndAsksAboutEveryOtherName) {
    vclEngine.vstInvalidMaps = {"de_nowhere"};
    struct tstCase {
        const char* vtxName;
        bool vboName;
        bool vboValid;
    };
    const tstCase cases[] = {
        {"de_dust", true, true},           {"de_nowhere", true, false},
        {"../maps/de_dust", false, false}, {"maps\\de_dust", false, false},
        {"c:de_dust", false, false},       {"de..dust", false, false},
        {"// de_dust", false, false},      {"de_dust/", false, false},
    };
    for (const tstCase& test : cases) {
        EXPECT_EQ(fboIsMapName(test.vtxName), test.vboName) << test.vtxName;
        EXPECT_EQ(fboIsMapValid(test.vtxName), test.vboValid) << test.vtxName;
    }
    EXPECT_EQ(vclEngine.vstAskedMaps, (std::vector<std::string>{"de_dust", "de_nowhere"}));
}

}  // namespace
