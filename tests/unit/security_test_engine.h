// The tests' fake engine with what the users, the lock and the ban list also ask of it: any
// information key of a client (a client's "zorv_pw"), console variables that are set and
// registered, and a server folder of the test's own with the program's files and logs.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fake_engine.h"
#include "players/ip_ban_list.h"
#include "players/security.h"
#include "test_folder.h"

class tclSecurityTestEngine : public ::testing::Test {
public:
    // What reached the engine's CVarRegister: the name, the flags and the default text.
    struct tstRegistered {
        std::string vtxName;
        int vinFlags;
        std::string vtxDefault;
    };

    void SetUp() override {
        vclFolder.fvoEnter("zorv_security_");
        vclEngine.fvoInstall();
        vcl_ptrCurrent = this;
        vfnFakeInfoKeyValue = vstEngineFuncs.pfnInfoKeyValue;
        vstEngineFuncs.pfnInfoKeyValue = &fptInfoKeyValue;
        vstEngineFuncs.pfnCVarSetString = &fvoCvarSetString;
        vstEngineFuncs.pfnCVarRegister = &fvoCvarRegister;
        fvoResetSecurity();
    }

    void TearDown() override {
        fvoResetSecurity();
        vclIPBanList.fvoClearBanList();
        vclEngine.fvoRestore();
        vcl_ptrCurrent = nullptr;
        vclFolder.fvoLeave();
    }

    // The global security object back as the library's load leaves it.
    static void fvoResetSecurity() {
        vclSecurity.fvoClearUsers();
        vclSecurity.vinNumUsers = 0;
        vclSecurity.vinLockLevel = cinLevelPublic;
        vclSecurity.vboLockPasswordGiven = false;
        vclSecurity.vtxLockPassword = ctxAccessWords.ctxGuestDefaultPassword;
    }

    void fvoWriteFile(const std::string& name, const std::string& bytes) const {
        vclFolder.fvoWriteFile("cstrike/zorv/" + name, bytes);
    }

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
        if (password != nullptr) vstInfoKeys[index]["zorv_pw"] = *password;
        return entity;
    }
    void fvoSetInfoKey(int index, const std::string& key, const std::string& value) {
        vstInfoKeys[index][key] = value;
    }

    tclFakeEngine vclEngine;
    tclTestFolder vclFolder;
    std::map<int, std::map<std::string, std::string>> vstInfoKeys;
    std::vector<std::pair<std::string, std::string>> vstCvarSets;
    std::vector<tstRegistered> vstRegistered;

private:
    static inline tclSecurityTestEngine* vcl_ptrCurrent = nullptr;
    static inline char* (*vfnFakeInfoKeyValue)(char*, char*) = nullptr;

    std::string vtxReturned;

    static char* fptInfoKeyValue(char* buffer, char* key) {
        tclSecurityTestEngine& self = *vcl_ptrCurrent;
        const int index = static_cast<int>(buffer - self.vclEngine.vtxInfoTokens);
        const auto client = self.vstInfoKeys.find(index);
        if (client != self.vstInfoKeys.end()) {
            const auto found = client->second.find(key);
            if (found != client->second.end()) {
                self.vtxReturned = found->second;
                return self.vtxReturned.data();
            }
        }
        if (std::strcmp(key, "name") == 0 || std::strcmp(key, "model") == 0) {
            return vfnFakeInfoKeyValue(buffer, key);
        }
        self.vtxReturned.clear();
        return self.vtxReturned.data();
    }
    static void fvoCvarSetString(const char* name, const char* value) {
        vcl_ptrCurrent->vstCvarSets.emplace_back(name, value);
        vcl_ptrCurrent->vclEngine.vstCvarStrings[name] = value;
    }
    static void fvoCvarRegister(cvar_t* variable) {
        vcl_ptrCurrent->vstRegistered.push_back(
            {variable->name, variable->flags, variable->string});
        vcl_ptrCurrent->vclEngine.vstCvarStrings[variable->name] = variable->string;
    }
};
