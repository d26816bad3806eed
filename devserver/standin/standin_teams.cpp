/*
 * Keeps one record per player slot, found by the engine's edict index, holding whether he is in
 * the server, which menu he has open, his side and the model of that side. Putting a player in the
 * server reads his model. A model that names a side settles it; otherwise the team menu opens. A
 * team choice leads to the class menu, and a class choice sets the side and the model together.
 * Round starts clear the per-round side-change mark, and information changes put the kept model
 * back while the vboSettingModel flag is clear.
 */
#include "devserver/standin/standin_teams.h"

#include "devserver/standin/standin_menus.h"
#include "devserver/standin/standin_recorder.h"

namespace {

// Which menu a player's next "menuselect" answers: the team menu leads to the class menu, and the
// class menu ends at no menu.
enum tenMenu { cinNoMenu, cinTeamMenu, cinClassMenu };

// Records are reset by assigning a default-constructed value, so every field's initializer is its
// state for a player who is not in the server.
struct tstTeamPlayer {
    bool vboInServer = false;
    tenMenu venMenu = cinNoMenu;
    // The side chosen in the team menu, while the class menu is open.
    int vinChosenSide = 0;
    int vinSide = 0;
    // Set by a class choice that moves a player from one side to the other, and cleared for
    // everybody by fvoTeamsRoundStart; while set, a dead player cannot reopen the team menu.
    bool vboChangedSideThisRound = false;
    // The model of his side: the class he chose, or the model he came with.
    std::string vtxModel;
};

// Row side-1 holds a side's class models, column choice-1 the model for "menuselect" choice; side
// 2 with choice 3 gives "sas".
constexpr const char* ctxClassModels[2][4] = {{"terror", "leet", "arctic", "guerilla"},
                                              {"urban", "gsg9", "sas", "gign"}};
// Counts as side 2 when a player arrives with it, though no class choice sets it.
constexpr const char* ctxVipModel = "vip";
constexpr int cinDeadFlagDead = 2;

enginefuncs_t* vst_ptrEngine = nullptr;
// 33 entries so that indexes 1 to 32 are used as they are; fptState never hands out entry 0.
tstTeamPlayer vstPlayers[33];
// Set while the game itself changes a client's model, whose change the engine may report back.
bool vboSettingModel = false;

// 0 stands for no player, and fptState rejects it, so every public function does nothing without
// an attached engine or a player.
int finIndexOf(edict_t* player) {
    return vst_ptrEngine != nullptr && player != nullptr ? vst_ptrEngine->pfnIndexOfEdict(player)
                                                         : 0;
}

tstTeamPlayer* fptState(edict_t* player) {
    const int index = finIndexOf(player);
    return index >= 1 && index <= 32 ? &vstPlayers[index] : nullptr;
}

// A missing "model" key reads as the empty text, which finSideOfModel maps to no side.
std::string ftxModel(edict_t* player) {
    char* buffer = vst_ptrEngine->pfnGetInfoKeyBuffer(player);
    const char* model = vst_ptrEngine->pfnInfoKeyValue(buffer, const_cast<char*>("model"));
    return model != nullptr ? model : "";
}

// Exact, case-sensitive match: "gsg9" gives 2, "leet" gives 1, "GSG9" or "" gives 0.
int finSideOfModel(const std::string& model) {
    if (model == ctxVipModel) return 2;
    for (int side = 0; side < 2; ++side) {
        for (const char* name : ctxClassModels[side]) {
            if (model == name) return side + 1;
        }
    }
    return 0;
}

// fvoTeamsInfoChanged returns at once while the flag is set, so an information report made during
// this call cannot set the model back.
void fvoSetModel(edict_t* player, const std::string& model) {
    vboSettingModel = true;
    vst_ptrEngine->pfnSetClientKeyValue(
        finIndexOf(player), vst_ptrEngine->pfnGetInfoKeyBuffer(player), const_cast<char*>("model"),
        const_cast<char*>(model.c_str()));
    vboSettingModel = false;
}

// "Either side" joins the side with fewer players, the terrorists on a tie.
int finAutomaticSide() {
    // Players without a side are counted in entry 0 and never compared; 3 terrorists against 2
    // gives side 2, and 2 against 2 gives side 1.
    int players[3] = {};
    for (const tstTeamPlayer& player : vstPlayers) {
        if (player.vboInServer) players[player.vinSide]++;
    }
    return players[2] < players[1] ? 2 : 1;
}

}  // namespace

// Forgets every player, so records from before the attach cannot leak into it.
void fvoTeamsAttach(enginefuncs_t* engine) {
    vst_ptrEngine = engine;
    for (tstTeamPlayer& player : vstPlayers) player = {};
}

// The model is read before the record is cleared; "arctic" gives side 1 with no menu, while an
// unknown model leaves the side at 0 and opens the team menu.
void fvoTeamsPutInServer(edict_t* player) {
    tstTeamPlayer* state = fptState(player);
    if (state == nullptr) return;
    const std::string model = ftxModel(player);
    const int side = finSideOfModel(model);
    *state = {};
    state->vboInServer = true;
    if (side != 0) {
        state->vinSide = side;
        state->vtxModel = model;
        return;
    }
    state->venMenu = cinTeamMenu;
    fvoShowMenu(player, sm_Team, 0);
}

void fvoTeamsForget(edict_t* player) {
    tstTeamPlayer* state = fptState(player);
    if (state != nullptr) *state = {};
}

bool fboTeamsInServer(edict_t* player) {
    const tstTeamPlayer* state = fptState(player);
    return state != nullptr && state->vboInServer;
}

// Both the dead flag and the health are checked: a positive health with a dead flag set counts as
// dead.
bool fboTeamsLiving(edict_t* player) {
    return fboTeamsInServer(player) && player->v.deadflag == 0 && player->v.health > 0.0f;
}

// Only the entity's fields are changed; a player who is unknown or already dead is left as he is.
void fvoTeamsKill(edict_t* player) {
    if (player == nullptr || !fboTeamsLiving(player)) return;
    player->v.health = 0.0f;
    player->v.deadflag = cinDeadFlagDead;
}

void fvoTeamsRoundStart() {
    for (tstTeamPlayer& player : vstPlayers) player.vboChangedSideThisRound = false;
}

// The current side (0 without one) goes to the menu shown; the record's side stays unchanged until
// a class choice.
bool fboTeamsOpenMenu(edict_t* player) {
    tstTeamPlayer* state = fptState(player);
    if (state == nullptr || !state->vboInServer) return false;
    if (state->vboChangedSideThisRound && !fboTeamsLiving(player)) return false;
    state->venMenu = cinTeamMenu;
    fvoShowMenu(player, sm_Team, state->vinSide);
    return true;
}

void fvoTeamsCloseMenu(edict_t* player) {
    tstTeamPlayer* state = fptState(player);
    if (state != nullptr) state->venMenu = cinNoMenu;
}

bool fboTeamsChoice(edict_t* player, int choice) {
    tstTeamPlayer* state = fptState(player);
    // Returning false lets the caller offer the choice to another menu.
    if (state == nullptr || state->venMenu == cinNoMenu) return false;
    const int index = finIndexOf(player);
    // A choice the menu does not hold leaves it open.
    if (state->venMenu == cinTeamMenu) {
        // Choice 5 is turned into a side here; any result other than 1 or 2 (6 for example)
        // returns true without moving on.
        const int side = choice == 5 ? finAutomaticSide() : choice;
        if (side != 1 && side != 2) return true;
        state->venMenu = cinClassMenu;
        state->vinChosenSide = side;
        fvoRecord("team menu " + std::to_string(index) + ": side " + std::to_string(side));
        fvoShowMenu(player, sm_Class, side);
        return true;
    }
    // A class menu choice outside 1 to 4 is consumed but changes nothing.
    if (choice < 1 || choice > 4) return true;
    const char* model = ctxClassModels[state->vinChosenSide - 1][choice - 1];
    // Joining a side is no change of side; going over to the other one is.
    const bool changed = state->vinSide != 0 && state->vinSide != state->vinChosenSide;
    state->venMenu = cinNoMenu;
    state->vinSide = state->vinChosenSide;
    // The kept model is set before the engine call, so a later information change compares against
    // the new model.
    state->vtxModel = model;
    fvoSetModel(player, model);
    fvoRecord("class menu " + std::to_string(index) + ": model " + model);
    // A dead player who changes side is still marked, which is what bars him from reopening the
    // team menu this round.
    if (changed) {
        state->vboChangedSideThisRound = true;
        if (fboTeamsLiving(player)) {
            fvoRecord("side change kills " + std::to_string(index));
            fvoTeamsKill(player);
        }
    }
    return true;
}

int finStandInTeam(edict_t* player) {
    const tstTeamPlayer* state = fptState(player);
    return state != nullptr && state->vboInServer ? state->vinSide : 0;
}

// When the engine's model already equals the kept one, nothing is done, so setting it back cannot
// repeat. A player without a side keeps an empty model, so his model is set to the empty text.
void fvoTeamsInfoChanged(edict_t* player) {
    tstTeamPlayer* state = fptState(player);
    if (vboSettingModel || state == nullptr || !state->vboInServer) return;
    if (ftxModel(player) == state->vtxModel) return;
    fvoSetModel(player, state->vtxModel);
    fvoRecord("model of " + std::to_string(finIndexOf(player)) + " set back to \"" +
              state->vtxModel + "\"");
}
