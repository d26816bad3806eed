// Enumerations shared by every module that talks about players.
#pragma once

// A side of the game. The word "any" parses to 5; naming a team never produces it.
enum tenTeam : int {
    cinTeamNone = -1,
    cinTeamTerrorist = 1,
    cinTeamCounterTerrorist = 2,
    cinTeamAny = 5,
};

// 0 stands for every kind where a kind is taken as a filter.
enum tenPlayerKind : int {
    cinKindInvalid = -1,
    cinKindAll = 0,
    cinKindBot = 1,
    cinKindHuman = 2,
};

// The two presets of the game's console variables.
enum tenGameMode : int {
    cinGameModeFun = 0,
    cinGameModeSerious = 1,
};
