// A test with the simulated engine installed in a server folder of its own (cstrike/zorv and
// its logs), with what the users, the lock and the ban list ask of it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "players/security.h"
#include "tests/unit/sim_test_engine.h"
#include "tests/unit/test_folder.h"

class tclSimEngineTest : public ::testing::Test {
public:
    void SetUp() override {
        vclFolder.fvoEnter("zorv_unit_");
        vclEngine.fvoInstall();
    }
    void TearDown() override {
        vclEngine.fvoRestore();
        vclFolder.fvoLeave();
    }

    void fvoWriteFile(const std::string& name, const std::string& bytes) const {
        vclFolder.fvoWriteFile("cstrike/zorv/" + name, bytes);
    }

    // The users file with these bytes, loaded; what the load printed.
    std::vector<std::string> fstLoadUsers(const std::string& bytes) {
        fvoWriteFile("users.cfg", bytes);
        vclEngine.vstServerPrints.clear();
        vclSecurity.fvoLoadUsers(nullptr);
        return vclEngine.vstServerPrints;
    }

    std::string ftxGeneralLogText() const {
        std::ifstream in(vclFolder.fpaLog("general.log"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // A human in a client slot with a name, a Steam id and, when given, a "zorv_pw" key.
    edict_t* fptAddClient(int index, const std::string& name, const std::string& steamId,
                          const std::string* password = nullptr, const std::string& model = "") {
        edict_t* entity = vclEngine.fptAddPlayer(index, 100 + index, name, model, steamId);
        if (password != nullptr) vclEngine.fvoSetInfoKey(index, "zorv_pw", *password);
        return entity;
    }
    void fvoSetInfoKey(int index, const std::string& key, const std::string& value) {
        vclEngine.fvoSetInfoKey(index, key, value);
    }

    tclSimTestEngine vclEngine;
    tclTestFolder vclFolder;
};
