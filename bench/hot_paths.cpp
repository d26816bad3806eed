#include "bench/hot_paths.h"

#include "devserver/sim_engine.h"

namespace {

constexpr int cinDestOne = 1;
constexpr float cflBotSpeed = 250.0f;
constexpr unsigned char cinMoveMsec = 10;
// What a client's command line holds ("say hello there"): the game reads each word.
constexpr int cinCommandWords = 3;

// A typical frame of a full server.
constexpr int cinFrameMoves = cinBenchClients;
constexpr int cinFrameTraces = 100;
constexpr int cinFrameUnwatched = 20;
constexpr int cinUnwatchedCalls = 7;
constexpr int cinDamageCalls = 8;
constexpr int cinFrameCalls =
    1 + cinFrameMoves + cinFrameTraces + cinFrameUnwatched * cinUnwatchedCalls + cinDamageCalls;
constexpr int cinHumanFrameCalls = cinFrameCalls - cinBenchBots;

edict_t* fptClient(unsigned int iteration) {
    return vclBenchServer.pst_ptrClients[iteration % cinBenchClients];
}

// A message that nobody watches: begin, five writes, end.
void fvoUnwatchedMessage(const tstRoute& route, unsigned int iteration) {
    const enginefuncs_t& engine = *route.pst_ptrEngine;
    engine.pfnMessageBegin(cinDestOne, vclBenchServer.vinUnwatchedId, nullptr,
                           fptClient(iteration));
    engine.pfnWriteByte(1);
    engine.pfnWriteByte(28);
    engine.pfnWriteShort(30);
    engine.pfnWriteLong(90);
    engine.pfnWriteCoord(64.0f);
    engine.pfnMessageEnd();
}

// A hit, as the game sends it: two bytes, a long, three coordinates; captured, handed to its
// handlers and replayed to the engine on the hooked route.
void fvoDamageTo(const tstRoute& route, edict_t* player) {
    const enginefuncs_t& engine = *route.pst_ptrEngine;
    engine.pfnMessageBegin(cinDestOne, vclBenchServer.vinDamageId, nullptr, player);
    engine.pfnWriteByte(0);
    engine.pfnWriteByte(30);
    engine.pfnWriteLong(2);
    engine.pfnWriteCoord(100.0f);
    engine.pfnWriteCoord(200.0f);
    engine.pfnWriteCoord(-50.0f);
    engine.pfnMessageEnd();
}

void fvoDamageMessage(const tstRoute& route, unsigned int iteration) {
    fvoDamageTo(route, fptClient(iteration));
}

// A hit bot: its handler reads the answer's chance and draws whether it answers.
void fvoDamageToBot(const tstRoute& route, unsigned int iteration) {
    fvoDamageTo(route, vclBenchServer.pst_ptrClients[cinBenchHumans + iteration % cinBenchBots]);
}

// A hit human: its handler finds nothing to do.
void fvoDamageToHuman(const tstRoute& route, unsigned int iteration) {
    fvoDamageTo(route, vclBenchServer.pst_ptrClients[iteration % cinBenchHumans]);
}

// A bullet that hits a human in the chest while the head-shot rule covers humans: the rule
// asks who was hit and turns the hit into a miss.
void fvoHeadshotTrace(const tstRoute& route, unsigned int iteration) {
    const tstShot& shot = vclBenchServer.vstHumanHits[iteration % cinHumanHits];
    TraceResult result;
    route.pst_ptrEngine->pfnTraceLine(shot.vflStart, shot.vflEnd, shot.vinNoMonsters,
                                      shot.pst_ptrShooter, &result);
}

// The head-shot rule for humans, through the benchmarks' entry of the development form.
bool fboHeadshotForHumans(bool on) {
    constexpr int cinHeadshotOff = 0;
    constexpr int cinHeadshotHumans = 2;
    if (vclBenchServer.vfnSetHeadshotMode == nullptr) return false;
    vclBenchServer.vfnSetHeadshotMode(on ? cinHeadshotHumans : cinHeadshotOff);
    return true;
}

// A bot's bullet that hits a human while the bot damage reduction is on: the filter asks who
// shot and who was hit, and draws whether the hit becomes a miss.
void fvoBotDamageTrace(const tstRoute& route, unsigned int) {
    const tstShot& shot = vclBenchServer.vstBotHit;
    TraceResult result;
    route.pst_ptrEngine->pfnTraceLine(shot.vflStart, shot.vflEnd, shot.vinNoMonsters,
                                      shot.pst_ptrShooter, &result);
}

bool fboBotDamageReduction(bool on) {
    if (vclBenchServer.vfnSetBotDamageReduction == nullptr) return false;
    vclBenchServer.vfnSetBotDamageReduction(on ? 0.5f : 0.0f);
    return true;
}

// The bot manager runs the program's own bots: every frame of the hooked route moves the 16
// fake clients through the hooked RunPlayerMove; the balance, which would kick some, is held
// off. Bot control's settings are switched with it, whatever an earlier row left.
bool fboOwnBotsRunning(bool on) {
    if (vclBenchServer.vfnSetBotSystem == nullptr || vclBenchServer.vfnSetBotControl == nullptr) {
        return false;
    }
    vclBenchServer.vfnSetBotSystem(on ? "zorvbot" : "");
    vclBenchServer.vfnSetBotControl(on ? 1 : 0);
    return true;
}

// The game creates a weapon entity: through the library, its forwarder asks the weapon rules
// whether the class may be created first.
void fvoWeaponEntity(const tstRoute& route, unsigned int) {
    route.vfnWeaponEntity(&vclBenchServer.pst_ptrItem->v);
}

void fvoTraceLine(const tstRoute& route, unsigned int iteration) {
    const tstShot& shot = vclBenchServer.vstShots[iteration % cinBenchShots];
    TraceResult result;
    route.pst_ptrEngine->pfnTraceLine(shot.vflStart, shot.vflEnd, shot.vinNoMonsters,
                                      shot.pst_ptrShooter, &result);
}

// The move of a client as its client or bot library sends it: the fake clients run forward,
// the humans' moves carry no speed.
void fvoMoveClient(const tstRoute& route, int index) {
    edict_t* player = vclBenchServer.pst_ptrClients[index];
    const float forward = index >= cinBenchHumans ? cflBotSpeed : 0.0f;
    route.pst_ptrEngine->pfnRunPlayerMove(player, player->v.v_angle, forward, 0.0f, 0.0f, 0, 0,
                                          cinMoveMsec);
}

// A human's move, which no correction touches.
void fvoRunPlayerMove(const tstRoute& route, unsigned int iteration) {
    fvoMoveClient(route, static_cast<int>(iteration % cinBenchHumans));
}

// A bot's move; hooked, bot control corrects it: the bot keeps its target, aims at it and fires.
void fvoBotMove(const tstRoute& route, unsigned int iteration) {
    fvoMoveClient(route, cinBenchHumans + static_cast<int>(iteration % cinBenchBots));
}

// Bot control's settings as a server has them: the defaults of its console variables.
bool fboBotControlOn(bool on) {
    if (vclBenchServer.vfnSetBotControl == nullptr) return false;
    vclBenchServer.vfnSetBotControl(on ? 1 : 0);
    return true;
}

// The same where the form can switch them; the release form reads them through its own
// refresh, 7 to 28 s of real time after the server start.
bool fboBotControlWhereSwitchable(bool on) {
    fboBotControlOn(on);
    return true;
}

bool fboHostageFixOn(bool on) {
    if (vclBenchServer.vfnSetHostageFix == nullptr) return false;
    vclBenchServer.vfnSetHostageFix(on ? 1 : 0);
    return true;
}

void fvoCmdArgc(const tstRoute& route, unsigned int) {
    route.pst_ptrEngine->pfnCmd_Argc();
}

void fvoCmdArgv(const tstRoute& route, unsigned int iteration) {
    route.pst_ptrEngine->pfnCmd_Argv(static_cast<int>(iteration % cinCommandWords));
}

// A line a human typed in his console; hooked, it passes the library's command dispatch first.
void fvoClientCommand(const tstRoute& route, unsigned int iteration) {
    route.vfnClientCommand(vclBenchServer.pst_ptrClients[iteration % cinBenchHumans]);
}

// The line that the engine's argument slots answer while the client-command rows run: a word
// of the command table (consumed), or a word the table lacks (judged by the weapon-selection
// guard, then passed to the game).
bool fboTypeTableWord(bool on) {
    vclSimEngine.vclConsole.fvoSetArgs(on ? "z_version probe" : ctxBenchCommandLine);
    return true;
}
bool fboTypeOtherWord(bool on) {
    vclSimEngine.vclConsole.fvoSetArgs(on ? "cl_probe 1" : ctxBenchCommandLine);
    return true;
}

void fvoGetPlayerAuthId(const tstRoute& route, unsigned int iteration) {
    route.pst_ptrEngine->pfnGetPlayerAuthId(fptClient(iteration));
}

void fvoStartFrame(const tstRoute& route, unsigned int) {
    vclBenchServer.fvoRunFrame(route.vfnStartFrame);
}

// A frame of a full server; without the bots' moves, what the hooks add besides bot control's
// corrections.
void fvoFrame(const tstRoute& route, unsigned int iteration, bool botMoves) {
    vclBenchServer.fvoRunFrame(route.vfnStartFrame);
    const int moves = botMoves ? cinFrameMoves : cinBenchHumans;
    for (int move = 0; move < moves; ++move) fvoMoveClient(route, move);
    const unsigned int firstShot = iteration * cinFrameTraces;
    for (unsigned int trace = 0; trace < cinFrameTraces; ++trace) {
        fvoTraceLine(route, firstShot + trace);
    }
    const unsigned int firstMessage = iteration * cinFrameUnwatched;
    for (unsigned int message = 0; message < cinFrameUnwatched; ++message) {
        fvoUnwatchedMessage(route, firstMessage + message);
    }
    fvoDamageMessage(route, iteration);
}

void fvoTypicalFrame(const tstRoute& route, unsigned int iteration) {
    fvoFrame(route, iteration, true);
}

// The typical frame with the program's own bots: hooked, the frame loop moves them, once each;
// direct, the frame moves them as their bot library would.
void fvoBotManagerFrame(const tstRoute& route, unsigned int iteration) {
    fvoFrame(route, iteration, &route != &vclBenchServer.vstHooked);
}

void fvoFrameWithoutBotMoves(const tstRoute& route, unsigned int iteration) {
    fvoFrame(route, iteration, false);
}

constexpr tstHotPath cstHotPaths[] = {
    {"UnwatchedMessage", "unwatched message (begin, 5 writes, end)", cinUnwatchedCalls,
     tg_PassThrough, &fvoUnwatchedMessage},
    {"DamageMessage", "watched Damage message, captured and replayed", cinDamageCalls, tg_Ratio,
     &fvoDamageMessage},
    {"DamageToBot", "watched Damage message to a bot, whose handler acts", cinDamageCalls, tg_None,
     &fvoDamageToBot},
    {"DamageToHuman", "watched Damage message to a human, whose handler finds nothing to do",
     cinDamageCalls, tg_Ratio, &fvoDamageToHuman},
    {"TraceLine", "TraceLine", 1, tg_PassThrough, &fvoTraceLine},
    {"HeadshotTrace", "TraceLine hitting a human under the head-shot rule", 1, tg_None,
     &fvoHeadshotTrace, &fboHeadshotForHumans},
    {"BotDamageTrace", "TraceLine of a bot hitting a human under the bot damage reduction", 1,
     tg_None, &fvoBotDamageTrace, &fboBotDamageReduction},
    {"WeaponEntity", "a weapon entity created through the entity filter", 1, tg_None,
     &fvoWeaponEntity},
    {"FilteredTrace", "TraceLine under the hostage fix, which changes nothing", 1, tg_None,
     &fvoTraceLine, &fboHostageFixOn},
    {"RunPlayerMove", "RunPlayerMove of a human", 1, tg_PassThrough, &fvoRunPlayerMove},
    {"BotMove", "RunPlayerMove of a bot with an enemy in view, corrected", 1, tg_None, &fvoBotMove,
     &fboBotControlOn},
    {"CmdArgc", "Cmd_Argc", 1, tg_PassThrough, &fvoCmdArgc},
    {"CmdArgv", "Cmd_Argv", 1, tg_PassThrough, &fvoCmdArgv},
    {"GetPlayerAuthId", "GetPlayerAuthId", 1, tg_PassThrough, &fvoGetPlayerAuthId},
    {"ClientCommandFound", "a client line of a command-table word (ClientCommand)", 1, tg_None,
     &fvoClientCommand, &fboTypeTableWord},
    {"ClientCommandNotFound", "a client line of a word the command table lacks (ClientCommand)", 1,
     tg_None, &fvoClientCommand, &fboTypeOtherWord},
    {"StartFrame", "regular frame (StartFrame)", 1, tg_None, &fvoStartFrame},
    {"TypicalFrame", "typical frame (1 StartFrame, 32 moves, 100 traces, 21 messages)",
     cinFrameCalls, tg_Frame, &fvoTypicalFrame, &fboBotControlWhereSwitchable},
    {"FrameNoBotMoves", "typical frame without the 16 bots' moves", cinHumanFrameCalls, tg_Frame,
     &fvoFrameWithoutBotMoves, &fboBotControlWhereSwitchable},
    {"BotManagerFrame", "typical frame with the program's own 16 bots moved by the bot manager",
     cinFrameCalls, tg_Frame, &fvoBotManagerFrame, &fboOwnBotsRunning},
};

}  // namespace

std::span<const tstHotPath> fstHotPaths() {
    return cstHotPaths;
}

bool fboCanRun(const tstHotPath& path) {
    return path.vfnSetting == nullptr || path.vfnSetting(false);
}

void fvoPrepare(const tstHotPath& path) {
    if (path.vfnSetting != nullptr) path.vfnSetting(true);
}

void fvoFinish(const tstHotPath& path) {
    if (path.vfnSetting != nullptr) path.vfnSetting(false);
}

const tstHotPath* fptFindHotPath(std::string_view name) {
    for (const tstHotPath& path : cstHotPaths) {
        if (name == path.vtxName) return &path;
    }
    return nullptr;
}
