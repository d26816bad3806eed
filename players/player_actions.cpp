// What punishments and effects do to one player's entity: health, pushes, slaps, slays,
// sparks, sounds.
// Temporary entities go through the engine's unhooked table, so the program's own message
// capture never sees them.
#include <cmath>
#include <string>

#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"
#include "services/sound_lists.h"

namespace {

constexpr int cinChannelVoice = 2;
constexpr int cinChannelStream = 5;

constexpr int cinMaxHealth = 100;
constexpr int cinSlapDamage = 5;
constexpr int cinSlapHealthFloor = 15;

struct tstPushRange {
    float vflSideMax;
    float vflUpMin;
    float vflUpMax;
};
constexpr tstPushRange cstStrongPush = {800.0f, 400.0f, 800.0f};
constexpr tstPushRange cstNormalPush = {800.0f, 100.0f, 300.0f};

// How far sparks scatter from the player's origin on x, y and z.
constexpr float cflSparkScatter[3] = {3.0f, 3.0f, 8.0f};

// One temporary entity at a point, to the players who may see or hear it.
void fvoTempEntityAt(int destination, int effect, const float* messageOrigin, const float* point) {
    fvoMessageBegin(destination, SVC_TEMPENTITY, messageOrigin, nullptr);
    fvoMessageWriteByte(effect);
    fvoMessageWriteCoord(point[0]);
    fvoMessageWriteCoord(point[1]);
    fvoMessageWriteCoord(point[2]);
    fvoMessageEnd();
}

}  // namespace

bool tclPlayerUtil::fboChangeHealth(edict_t* player, int change, int floor) {
    if (!fboIsPlayerAlive(player)) return false;
    int health =
        finClamp(finTruncateToInt(static_cast<double>(player->v.health) + change), 0, cinMaxHealth);
    if (health < floor) health = floor;
    // A player already at or below the floor is left as it is.
    if (player->v.health > static_cast<float>(floor)) player->v.health = static_cast<float>(health);
    return true;
}

bool tclPlayerUtil::fboPushPlayer(edict_t* player, bool strong) {
    if (!fboIsPlayerAlive(player)) return false;
    const tstPushRange& range = strong ? cstStrongPush : cstNormalPush;
    // Drawn in this order: x, y, then up.
    player->v.velocity[0] += std::floor(fflRandomFloat(-range.vflSideMax, range.vflSideMax));
    player->v.velocity[1] += std::floor(fflRandomFloat(-range.vflSideMax, range.vflSideMax));
    player->v.velocity[2] += std::floor(fflRandomFloat(range.vflUpMin, range.vflUpMax));
    return true;
}

bool tclPlayerUtil::fboSlapPlayer(edict_t* player, bool strongPush, int style,
                                  const std::string& message) {
    if (!fboIsPlayerAlive(player)) return false;
    if (!fboChangeHealth(player, -cinSlapDamage, cinSlapHealthFloor)) return false;
    const int sound = (style == 1 || style == 3) ? vinSlapBitchSound : vinSlapHandSound;
    fvoEmitSound(player, cinChannelVoice, vclSystemSounds.ftxGetRandomFile(sound));
    fvoChatToAll(message);
    return fboPushPlayer(player, strongPush);
}

bool tclPlayerUtil::fboSlayPlayer(edict_t* player, const std::string& message, bool keepFrags) {
    if (!fboIsPlayerAlive(player)) return false;
    if (!fboPushPlayer(player, true)) return false;
    const float origin[3] = {player->v.origin[0], player->v.origin[1], player->v.origin[2]};
    fvoTempEntityAt(MSG_PAS, TE_TAREXPLOSION, origin, origin);
    fvoTempEntityAt(MSG_PVS, TE_LAVASPLASH, origin, origin);
    // The game's kill counts as a suicide and costs a frag.
    if (!keepFrags) player->v.frags += 1.0f;
    fvoSlayWithMessage(player, message);
    return true;
}

bool tclPlayerUtil::fboMakeSparks(edict_t* player) {
    if (!fboIsPlayerAlive(player)) return false;
    const float origin[3] = {player->v.origin[0], player->v.origin[1], player->v.origin[2]};
    float point[3];
    for (int axis = 0; axis < 3; ++axis) {
        point[axis] = origin[axis] + fflRandomFloat(-cflSparkScatter[axis], cflSparkScatter[axis]);
    }
    fvoTempEntityAt(MSG_PVS, TE_SPARKS, origin, point);
    return true;
}

bool tclPlayerUtil::fboPlaySoundAtPlayer(edict_t* player, const std::string& file, bool aliveOnly) {
    if (!fboIsPlayerValid(player)) return false;
    if (aliveOnly && !fboIsPlayerAlive(player)) return false;
    fvoEmitSound(player, cinChannelStream, file);
    return true;
}
