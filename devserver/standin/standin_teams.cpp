#include "devserver/standin/standin_teams.h"

#include "devserver/standin/standin_recorder.h"

namespace {

enum tenMenu { cinNoMenu, cinTeamMenu, cinClassMenu };

struct tstTeamPlayer {
    tenMenu venMenu = cinNoMenu;
    int vinSide = 0;
};

constexpr const char* ctxClassModels[2][4] = {{"terror", "leet", "arctic", "guerilla"},
                                              {"urban", "gsg9", "sas", "gign"}};

enginefuncs_t* vst_ptrEngine = nullptr;
tstTeamPlayer vstPlayers[33];

int finIndexOf(edict_t* player) {
    return vst_ptrEngine != nullptr && player != nullptr ? vst_ptrEngine->pfnIndexOfEdict(player)
                                                         : 0;
}

tstTeamPlayer* fptState(edict_t* player) {
    const int index = finIndexOf(player);
    return index >= 1 && index <= 32 ? &vstPlayers[index] : nullptr;
}

int finSideOfModel(const std::string& model);

std::string ftxModel(edict_t* player) {
    char* buffer = vst_ptrEngine->pfnGetInfoKeyBuffer(player);
    const char* model = vst_ptrEngine->pfnInfoKeyValue(buffer, const_cast<char*>("model"));
    return model != nullptr ? model : "";
}

int finSideOfModel(const std::string& model) {
    for (int side = 0; side < 2; ++side) {
        for (const char* name : ctxClassModels[side]) {
            if (model == name) return side + 1;
        }
    }
    return 0;
}

// "Either side" joins the side with fewer players, the terrorists on a tie.
int finAutomaticSide() {
    int players[3] = {};
    for (int index = 1; index <= 32; ++index) {
        edict_t* player = vst_ptrEngine->pfnPEntityOfEntIndex(index);
        if (player == nullptr) continue;
        players[finSideOfModel(ftxModel(player))]++;
    }
    return players[2] < players[1] ? 2 : 1;
}

}  // namespace

void fvoTeamsAttach(enginefuncs_t* engine) {
    vst_ptrEngine = engine;
    for (tstTeamPlayer& player : vstPlayers) player = {};
}

void fvoTeamsPutInServer(edict_t* player) {
    tstTeamPlayer* state = fptState(player);
    if (state == nullptr) return;
    // A player whose model already gives a side sees no team menu.
    *state = {finSideOfModel(ftxModel(player)) == 0 ? cinTeamMenu : cinNoMenu, 0};
}

void fvoTeamsForget(edict_t* player) {
    tstTeamPlayer* state = fptState(player);
    if (state != nullptr) *state = {};
}

void fvoTeamsOpenMenu(edict_t* player) {
    tstTeamPlayer* state = fptState(player);
    if (state != nullptr) *state = {cinTeamMenu, 0};
}

void fvoTeamsCloseMenu(edict_t* player) {
    tstTeamPlayer* state = fptState(player);
    if (state != nullptr) *state = {};
}

bool fboTeamsChoice(edict_t* player, int choice) {
    tstTeamPlayer* state = fptState(player);
    if (state == nullptr || state->venMenu == cinNoMenu) return false;
    const int index = finIndexOf(player);
    // A choice the menu does not hold leaves it open.
    if (state->venMenu == cinTeamMenu) {
        const int side = choice == 5 ? finAutomaticSide() : choice;
        if (side != 1 && side != 2) return true;
        *state = {cinClassMenu, side};
        fvoRecord("team menu " + std::to_string(index) + ": side " + std::to_string(side));
        return true;
    }
    if (choice < 1 || choice > 4) return true;
    const char* model = ctxClassModels[state->vinSide - 1][choice - 1];
    vst_ptrEngine->pfnSetClientKeyValue(index, vst_ptrEngine->pfnGetInfoKeyBuffer(player),
                                        const_cast<char*>("model"), const_cast<char*>(model));
    *state = {};
    fvoRecord("class menu " + std::to_string(index) + ": model " + model);
    return true;
}

int finStandInTeam(edict_t* player) {
    if (vst_ptrEngine == nullptr || player == nullptr) return 0;
    const std::string model = ftxModel(player);
    return model == "vip" ? 2 : finSideOfModel(model);
}
