// The engine function table: one small function per slot that the library or the game
// calls, and the wiring of slots to functions in one table. Every other slot gets a stub
// that reports its first call.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "devserver/sim_engine.h"

namespace {

// The single route from the slot functions to the global engine.
tclSimEngine& fclEngine() {
    return vclSimEngine;
}

// Builds a channel such as "client 3 talk"; an edict outside the table shows as -1.
std::string ftxClientChannel(const edict_t* edict, const char* what) {
    return "client " + std::to_string(fclEngine().finIndexOf(edict)) + " " + what;
}

// Resources -------------------------------------------------------------------------------

int finPrecacheModel(char* name) {
    // Records the name in the engine's model list and returns the index that finPrecache gives it.
    return fclEngine().finPrecache("model", name, fclEngine().vtxPrecachedModels);
}

int finPrecacheSound(char* name) {
    return fclEngine().finPrecache("sound", name, fclEngine().vtxPrecachedSounds);
}

// Maps ------------------------------------------------------------------------------------

void fvoChangeLevel(char* map, char*) {
    // A null map name becomes an empty string, so the request is still passed on.
    fclEngine().fvoRequestLevelChange(map != nullptr ? map : "");
}

int finIsMapValid(char* map) {
    return fclEngine().fboIsMapValid(map != nullptr ? map : "") ? 1 : 0;
}

// Vectors ---------------------------------------------------------------------------------

constexpr double cflDegrees = 180.0 / 3.14159265358979323846;

// A float where the simulated geometry goes on in double.
constexpr double fflWiden(float value) {
    return static_cast<double>(value);
}

// The yaw is atan2 of y over x in degrees, moved into 0 to 360. The pitch is the climb over the
// horizontal length, positive upward, also moved into 0 to 360. Example: (1, 1, 0) gives yaw 45
// and pitch 0, and (1, 0, -1) gives pitch 315.
void fvoVecToAngles(const float* in, float* out) {
    if (in == nullptr || out == nullptr) return;
    double yaw = 0.0;
    double pitch = 0.0;
    if (in[0] != 0.0f || in[1] != 0.0f) {
        yaw = fflWiden(std::atan2(in[1], in[0])) * cflDegrees;
        if (yaw < 0.0) yaw += 360.0;
        pitch = fflWiden(std::atan2(in[2], std::hypot(in[0], in[1]))) * cflDegrees;
        if (pitch < 0.0) pitch += 360.0;
    } else {
        // A straight-up vector gives pitch 90. Straight down, and the zero vector, give 270 with
        // yaw 0.
        pitch = in[2] > 0.0f ? 90.0 : 270.0;
    }
    out[0] = static_cast<float>(pitch);
    out[1] = static_cast<float>(yaw);
    out[2] = 0.0f;
}

// Writes the forward, right and up vectors of the angles into the engine globals instead of
// returning them. A positive pitch tips forward downward, since forward's z is -sin(pitch).
// Example: angles (0, 90, 0) give forward (0, 1, 0), right (1, 0, 0) and up (0, 0, 1).
void fvoMakeVectors(const float* angles) {
    if (angles == nullptr) return;
    const double pitch = fflWiden(angles[0]) / cflDegrees;
    const double yaw = fflWiden(angles[1]) / cflDegrees;
    const double roll = fflWiden(angles[2]) / cflDegrees;
    const double sp = std::sin(pitch), cp = std::cos(pitch);
    const double sy = std::sin(yaw), cy = std::cos(yaw);
    const double sr = std::sin(roll), cr = std::cos(roll);
    globalvars_t& globals = fclEngine().vstGlobals;
    globals.v_forward[0] = static_cast<float>(cp * cy);
    globals.v_forward[1] = static_cast<float>(cp * sy);
    globals.v_forward[2] = static_cast<float>(-sp);
    globals.v_right[0] = static_cast<float>(-sr * sp * cy + cr * sy);
    globals.v_right[1] = static_cast<float>(-sr * sp * sy - cr * cy);
    globals.v_right[2] = static_cast<float>(-sr * cp);
    globals.v_up[0] = static_cast<float>(cr * sp * cy + sr * sy);
    globals.v_up[1] = static_cast<float>(cr * sp * sy - sr * cy);
    globals.v_up[2] = static_cast<float>(cr * cp);
}

// Entities --------------------------------------------------------------------------------

// The text fields that FindEntityByString searches.
struct tstStringField {
    const char* vtxName;
    string_t entvars_t::*vinField;
};
constexpr tstStringField cstStringFields[] = {
    {"classname", &entvars_t::classname},  {"targetname", &entvars_t::targetname},
    {"target", &entvars_t::target},        {"netname", &entvars_t::netname},
    {"model", &entvars_t::model},          {"message", &entvars_t::message},
    {"globalname", &entvars_t::globalname}};

// An unknown field name, or a null field or value, finds nothing. The search runs to the
// high-water mark, skips free edicts and compares whole strings exactly.
edict_t* fptFindEntityByString(edict_t* startAfter, const char* field, const char* value) {
    if (field == nullptr || value == nullptr) return nullptr;
    string_t entvars_t::*member = nullptr;
    for (const tstStringField& known : cstStringFields) {
        if (std::strcmp(known.vtxName, field) == 0) member = known.vinField;
    }
    if (member == nullptr) return nullptr;
    tclSimEngine& engine = fclEngine();
    // With no start the search begins at 1, past the world. A start that is not an edict gives
    // index -1 and so begins at 0.
    const int start = startAfter != nullptr ? engine.finIndexOf(startAfter) + 1 : 1;
    for (int index = start; index < engine.vclEdicts.finHighWater(); ++index) {
        edict_t* edict = engine.vclEdicts.fptEdict(index);
        if (edict->free != 0) continue;
        if (std::strcmp(engine.ftxString(edict->v.*member), value) == 0) return edict;
    }
    return nullptr;
}

// Refuses the world, every client edict and any pointer outside the table, since all of these give
// an index of at most maxClients.
void fvoRemoveEntity(edict_t* edict) {
    tclSimEngine& engine = fclEngine();
    const int index = engine.finIndexOf(edict);
    if (index <= engine.vclEdicts.finMaxClients()) {
        engine.fvoNote("RemoveEntity of edict " + std::to_string(index) + " refused");
        return;
    }
    engine.fvoFreeEntity(edict);
}

void* fptPvAllocEntPrivateData(edict_t* edict, int size) {
    // A size of 0 or less returns null and leaves any earlier private data in place.
    if (edict == nullptr || size <= 0) return nullptr;
    // Any earlier block is released first, so each edict holds at most one. The new block is
    // zero-filled.
    std::free(edict->pvPrivateData);
    edict->pvPrivateData = std::calloc(1, static_cast<std::size_t>(size));
    return edict->pvPrivateData;
}

void fvoFreeEntPrivateData(edict_t* edict) {
    if (edict == nullptr) return;
    std::free(edict->pvPrivateData);
    edict->pvPrivateData = nullptr;
}

const char* ftxSzFromIndex(int offset) {
    return fclEngine().ftxString(offset);
}

// The engine creates the entity through the game library it loaded; the transcript shows
// whether the game made its object for it.
edict_t* fptCreateNamedEntity(int className) {
    // The transcript line is written only when the engine managed to create an edict.
    tclSimEngine& engine = fclEngine();
    const std::string name = engine.ftxString(className);
    edict_t* edict = engine.fptCreateNamedEntity(name);
    if (edict != nullptr) {
        engine.vclTranscript.fvoLine(
            "devserver", "CreateNamedEntity " + name + ": " +
                             (edict->pvPrivateData != nullptr ? "created" : "no private data"));
    }
    return edict;
}

int finAllocString(const char* text) {
    return fclEngine().finAllocString(text != nullptr ? text : "");
}

int finIndexOfEdict(const edict_t* edict) {
    const int index = fclEngine().finIndexOf(edict);
    // The world and pointers outside the table both answer 0.
    return index > 0 ? index : 0;
}

edict_t* fptEntityOfEntIndex(int index) {
    tclSimEngine& engine = fclEngine();
    // Null for an index outside the table.
    edict_t* edict = engine.vclEdicts.fptEdict(index);
    if (edict == nullptr) return nullptr;
    // Client edicts are always answered; other free edicts are not.
    if (edict->free != 0 && !engine.vclEdicts.fboIsClientIndex(index)) return nullptr;
    return edict;
}

// Where the bones sit on an upright player, from its origin: the head (7) just below the
// top, the chest, arms and thighs around it; any other bone at the origin.
struct tstBoneOffset {
    int vinBone;
    float vflOffset[3];
};
// Offsets are in world axes: they are added to the origin without being turned by the entity's
// angles.
constexpr tstBoneOffset cstBoneOffsets[] = {
    {7, {0.0f, 0.0f, 30.0f}},   {1, {0.0f, 0.0f, 0.0f}},     {9, {0.0f, 0.0f, 20.0f}},
    {23, {0.0f, 10.0f, 14.0f}}, {11, {0.0f, -10.0f, 14.0f}}, {25, {0.0f, 12.0f, 4.0f}},
    {42, {0.0f, 5.0f, -20.0f}}, {48, {0.0f, -5.0f, -20.0f}}, {12, {0.0f, -12.0f, 4.0f}},
    {26, {0.0f, 0.0f, 10.0f}},
};

// An unknown bone sits at the origin. A null edict gives zeros for both the position and the
// angles, and either output may be null.
void fvoGetBonePosition(const edict_t* edict, int bone, float* origin, float* angles) {
    const float* offset = nullptr;
    for (const tstBoneOffset& row : cstBoneOffsets) {
        // The last matching row wins; the table lists each bone once.
        if (row.vinBone == bone) offset = row.vflOffset;
    }
    for (int i = 0; i < 3; ++i) {
        const float shift = edict != nullptr && offset != nullptr ? offset[i] : 0.0f;
        if (origin != nullptr) origin[i] = (edict != nullptr ? edict->v.origin[i] : 0.0f) + shift;
        if (angles != nullptr) angles[i] = edict != nullptr ? edict->v.angles[i] : 0.0f;
    }
}

// Sounds and traces -----------------------------------------------------------------------

void fvoEmitSound(edict_t* edict, int channel, const char* sample, float volume, float attenuation,
                  int flags, int pitch) {
    // The description is cut at 511 characters.
    char text[512];
    std::snprintf(text, sizeof text,
                  "entity %d channel %d \"%s\" volume %g attenuation %g flags %d pitch %d",
                  fclEngine().finIndexOf(edict), channel, sample != nullptr ? sample : "",
                  static_cast<double>(volume), static_cast<double>(attenuation), flags, pitch);
    fclEngine().vclTranscript.fvoLine("sound", text);
}

// No world geometry. Players, and entities solid as a slide box (hostages), are upright
// cylinders around their origins; other solid entities (breakables) are boxes of their bounds.
// A trace that enters one stops there and hits it, a player or hostage in the body part of
// that height; a trace that hits nothing runs its full length.
constexpr float cflPlayerRadius = 16.0f;
// A player's cylinder spans 36 units below and above its origin, with a radius of 16.
constexpr float cflPlayerHalfHeight = 36.0f;

// The engine's solid types, and the trace flags: the low byte 1 ignores monsters (everything
// but solid BSP entities), 256 ignores glass (entities not drawn normally).
constexpr int cinSolidNot = 0;
constexpr int cinSolidTrigger = 1;
constexpr int cinSolidSlideBox = 3;
constexpr int cinSolidBsp = 4;
constexpr int cinIgnoreMonsters = 1;
constexpr int cinIgnoreGlass = 256;

// The body part by the height above the player's origin where the trace entered, highest
// first (hit groups 1 head, 2 chest, 3 stomach, 6 left leg).
struct tstHitGroupBand {
    float vflFromHeight;
    int vinHitGroup;
};
// Checked from the top down, so the first band the height reaches wins. Example: 10 units above
// the origin is below 20 but at least 4, so it is the chest (2); exactly -36 is the left leg (6).
constexpr tstHitGroupBand cstHitGroupBands[] = {
    {20.0f, 1}, {4.0f, 2}, {-10.0f, 3}, {-cflPlayerHalfHeight, 6}};

// Where along the segment (0 to 1) it enters the upright cylinder; false when it misses.
bool fboEntersCylinder(const float* start, const float* delta, const edict_t& body, float& fraction,
                       int& hitGroup) {
    // Solves the segment against the circle of radius 16 in the horizontal plane for the entry
    // time t, then checks the height at that point. Example: start (-100, 0, 0) and delta (200, 0,
    // 0) against an origin at 0 give a = 40000, b = -40000 and c = 9744. The square root of the
    // discriminant is 6400, so t = 0.42, entering at x = -16 with height 0, which is the stomach.
    const float* origin = body.v.origin;
    const double px = start[0] - origin[0];
    const double py = start[1] - origin[1];
    const double a =
        fflWiden(delta[0]) * fflWiden(delta[0]) + fflWiden(delta[1]) * fflWiden(delta[1]);
    const double b = 2.0 * (px * fflWiden(delta[0]) + py * fflWiden(delta[1]));
    const double c = px * px + py * py - fflWiden(cflPlayerRadius) * fflWiden(cflPlayerRadius);
    double t = 0.0;
    // When the start already lies within the radius (c <= 0), the entry is at t = 0 and only the
    // height check remains. Outside it, a purely vertical trace (a == 0) never reaches the wall.
    if (c > 0.0) {
        const double discriminant = b * b - 4.0 * a * c;
        if (a == 0.0 || discriminant < 0.0) return false;
        t = (-b - std::sqrt(discriminant)) / (2.0 * a);
        if (t < 0.0 || t > 1.0) return false;
    }
    const double height = fflWiden(start[2]) + t * fflWiden(delta[2]) - fflWiden(origin[2]);
    if (height < fflWiden(-cflPlayerHalfHeight) || height > fflWiden(cflPlayerHalfHeight)) {
        return false;
    }
    fraction = static_cast<float>(t);
    for (const tstHitGroupBand& band : cstHitGroupBands) {
        if (height >= fflWiden(band.vflFromHeight)) {
            hitGroup = band.vinHitGroup;
            break;
        }
    }
    return true;
}

// Where along the segment it enters the entity's box (origin plus its bounds); false when it
// misses. A trace that starts inside enters at 0.
bool fboEntersBox(const float* start, const float* delta, const edict_t& entity, float& fraction) {
    // Narrows the entry and leave times axis by axis, starting from the whole segment 0..1. An
    // axis the trace does not move along must already hold the start inside its bounds. Example:
    // box x from -10 to 10, start x -30 and delta x 40 give times 0.5 and 1, so the trace enters
    // at 0.5.
    double enter = 0.0;
    double leave = 1.0;
    for (int i = 0; i < 3; ++i) {
        const double low = entity.v.origin[i] + entity.v.mins[i];
        const double high = entity.v.origin[i] + entity.v.maxs[i];
        if (delta[i] == 0.0f) {
            if (fflWiden(start[i]) < low || fflWiden(start[i]) > high) return false;
            continue;
        }
        double lowAt = (low - fflWiden(start[i])) / fflWiden(delta[i]);
        double highAt = (high - fflWiden(start[i])) / fflWiden(delta[i]);
        if (lowAt > highAt) std::swap(lowAt, highAt);
        enter = std::max(enter, lowAt);
        leave = std::min(leave, highAt);
        if (enter > leave) return false;
    }
    fraction = static_cast<float>(enter);
    return true;
}

// Whether the trace passes the entity by its flags, whatever lies in its way.
bool fboTracePasses(const edict_t& entity, int flags) {
    // Entities that are not solid, and triggers, never stop a trace.
    if (entity.v.solid == cinSolidNot || entity.v.solid == cinSolidTrigger) return true;
    // Ignoring monsters requires the low byte to be exactly 1, and then lets everything but solid
    // BSP entities through. Ignoring glass lets through any entity whose rendermode is not 0.
    if ((flags & 0xFF) == cinIgnoreMonsters && entity.v.solid != cinSolidBsp) return true;
    return (flags & cinIgnoreGlass) != 0 && entity.v.rendermode != 0;
}

// Keeps the nearest hit.
void fvoTakeHit(TraceResult* result, edict_t* hit, float fraction, int hitGroup) {
    // On an equal fraction the earlier hit stays. Players are tested before entities, so a player
    // wins such a tie.
    if (result->pHit != nullptr && fraction >= result->flFraction) return;
    result->flFraction = fraction;
    result->pHit = hit;
    result->iHitgroup = hitGroup;
}

void fvoTraceLine(const float* start, const float* end, int flags, edict_t* skip,
                  TraceResult* result) {
    // The result is reset to no hit at the full length before anything is tested.
    if (result == nullptr) return;
    *result = TraceResult{};
    result->flFraction = 1.0f;
    // A null start or end falls back to the other point, which gives a zero-length trace. When
    // both are null, only a scripted trace can change the result, and the end position stays zero.
    const float* from = start != nullptr ? start : end;
    const float* to = end != nullptr ? end : start;
    float delta[3] = {0.0f, 0.0f, 0.0f};
    if (from != nullptr) {
        for (int i = 0; i < 3; ++i) delta[i] = to[i] - from[i];
    }
    tclSimEngine& engine = fclEngine();
    tclSimEngine::tstScriptedTrace scripted{};
    // A queued scripted trace whose skip index matches this trace's skipped entity replaces all
    // geometry.
    if (!engine.vstScriptedTraces.empty() &&
        engine.fboTakeScriptedTrace(engine.finIndexOf(skip), scripted)) {
        result->flFraction = scripted.vflFraction;
        // A scripted hit of 0 means nothing was hit. Any other hit reports the chest (2) as its
        // hit group.
        result->pHit = scripted.vinHit != 0 ? engine.vclEdicts.fptEdict(scripted.vinHit) : nullptr;
        result->iHitgroup = scripted.vinHit != 0 ? 2 : 0;
    } else if (from != nullptr) {
        // Players are monsters: a trace that ignores monsters passes through them.
        if ((flags & 0xFF) != cinIgnoreMonsters) {
            for (int index = 1; index <= engine.vclEdicts.finMaxClients(); ++index) {
                const tstClient* client = engine.vclEdicts.fptClient(index);
                edict_t* player = engine.vclEdicts.fptEdict(index);
                // Skips unused client slots, the skipped edict and free edicts.
                if (!client->vboInUse || player == skip || player->free != 0) continue;
                float fraction = 1.0f;
                int hitGroup = 0;
                if (fboEntersCylinder(from, delta, *player, fraction, hitGroup)) {
                    fvoTakeHit(result, player, fraction, hitGroup);
                }
            }
        }
        // Entities are tested from past the clients up to the high-water mark.
        for (int index = engine.vclEdicts.finMaxClients() + 1;
             index < engine.vclEdicts.finHighWater(); ++index) {
            edict_t* entity = engine.vclEdicts.fptEdict(index);
            if (entity->free != 0 || entity == skip || fboTracePasses(*entity, flags)) continue;
            float fraction = 1.0f;
            int hitGroup = 0;
            // Entities solid as a slide box are tested with the player cylinder; every other
            // blocking entity is tested with its bounding box.
            const bool entered = entity->v.solid == cinSolidSlideBox
                                     ? fboEntersCylinder(from, delta, *entity, fraction, hitGroup)
                                     : fboEntersBox(from, delta, *entity, fraction);
            if (entered) fvoTakeHit(result, entity, fraction, hitGroup);
        }
    }
    // The end position follows the kept fraction: with fraction 0.42 it lies 42 percent of the way
    // from start to end.
    if (from != nullptr) {
        for (int i = 0; i < 3; ++i) result->vecEndPos[i] = from[i] + result->flFraction * delta[i];
    }
    globalvars_t& globals = engine.vstGlobals;
    // The result is mirrored into the engine globals, which also carry the trace.
    globals.trace_fraction = result->flFraction;
    globals.trace_ent = result->pHit;
    globals.trace_hitgroup = result->iHitgroup;
    for (int i = 0; i < 3; ++i) globals.trace_endpos[i] = result->vecEndPos[i];
}

// Commands --------------------------------------------------------------------------------

void fvoServerCommand(char* text) {
    // A null text is treated as empty and so refused.
    const std::string command = text != nullptr ? text : "";
    // The engine takes only commands that end their line.
    if (command.empty() || (command.back() != '\n' && command.back() != ';')) {
        fclEngine().fvoNote("bad server command (no line end): \"" + command + "\"");
        return;
    }
    // The accepted command is appended to the console buffer rather than run within this call.
    fclEngine().vclConsole.fvoAppendToBuffer(command);
}

// The client command is only written to the transcript, cut at 1023 characters.
[[gnu::format(printf, 2, 3)]] void fvoClientCommand(edict_t* edict, char* format, ...) {
    char text[1024] = "";
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    fclEngine().vclTranscript.fvoLine(ftxClientChannel(edict, "command"), text);
}

void fvoAddServerCommand(char* name, tfnServerCommandCallback callback) {
    // A refusal covers an empty name, a name already taken and a null callback, as the note says.
    if (!fclEngine().vclConsole.fboAddLibraryCommand(name != nullptr ? name : "", callback)) {
        fclEngine().fvoNote(std::string("AddServerCommand: \"") + (name != nullptr ? name : "") +
                            "\" refused (empty, taken or without a function)");
    }
}

// These three read the argument set the console holds at the moment of the call.
const char* ftxCmdArgs() {
    return fclEngine().vclConsole.fclArgs().ftxArgs();
}

const char* ftxCmdArgv(int index) {
    return fclEngine().vclConsole.fclArgs().ftxArgv(index);
}

int finCmdArgc() {
    return fclEngine().vclConsole.fclArgs().finArgc();
}

// Messages --------------------------------------------------------------------------------

void fvoMessageBegin(int dest, int type, const float* origin, edict_t* edict) {
    tclSimEngine& engine = fclEngine();
    // A message number at or above the first user message id that nobody registered gets a note,
    // but the message is still begun.
    if (type >= tclUserMessages::cinFirstUserId && !engine.vclMessages.fboIsRegistered(type)) {
        engine.fvoNote("MessageBegin of unregistered message " + std::to_string(type));
    }
    // A message without an edict carries -1 as its entity.
    const int entity = edict != nullptr ? engine.finIndexOf(edict) : -1;
    // A second begin while one is open still opens the new message; only the old one is lost.
    if (!engine.vclMessages.fboBegin(dest, type, origin, entity)) {
        engine.fvoNote("MessageBegin while a message is open: the open one is lost");
    }
}

void fvoMessageEnd() {
    tclSimEngine& engine = fclEngine();
    tstMessage message;
    if (!engine.vclMessages.fboEnd(message)) {
        engine.fvoNote("MessageEnd without MessageBegin");
        return;
    }
    // Without recording, a closed message leaves no trace on the transcript.
    if (!engine.vclMessages.fboRecording()) return;
    std::string channel;
    std::string text;
    // A message with a readable description is written on its own channel; any other goes raw on
    // "usermsg".
    if (engine.vclMessages.fboDescribeReadable(message, channel, text)) {
        engine.vclTranscript.fvoLine(channel, text);
    } else {
        engine.vclTranscript.fvoLine("usermsg", engine.vclMessages.ftxDescribe(message));
    }
}

// Quiet, a write only checks that a message is open: nothing is stored or built.
bool fboWriteRecorded() {
    // Returns true only while messages are recorded. When they are not, it only checks for an open
    // message and notes a write without one.
    tclUserMessages& messages = fclEngine().vclMessages;
    if (messages.fboRecording()) return true;
    if (!messages.fboIsOpen()) fclEngine().fvoNote("message write without MessageBegin");
    return false;
}

void fvoAddValue(tstMessageValue&& value) {
    // The queue of tclUserMessages refuses the value when no message is open.
    if (!fclEngine().vclMessages.fboAdd(value)) {
        fclEngine().fvoNote("message write without MessageBegin");
    }
}

void fvoWriteInt(tenMessageValueType type, int value) {
    // Each typed write builds the value only after the recording check has passed.
    if (!fboWriteRecorded()) return;
    tstMessageValue written;
    written.venType = type;
    written.vinValue = value;
    fvoAddValue(std::move(written));
}

void fvoWriteFloat(tenMessageValueType type, float value) {
    if (!fboWriteRecorded()) return;
    tstMessageValue written;
    written.venType = type;
    written.vflValue = value;
    fvoAddValue(std::move(written));
}

void fvoWriteByte(int value) {
    fvoWriteInt(vt_byte, value);
}
void fvoWriteChar(int value) {
    fvoWriteInt(vt_char, value);
}
void fvoWriteShort(int value) {
    fvoWriteInt(vt_short, value);
}
void fvoWriteLong(int value) {
    fvoWriteInt(vt_long, value);
}
void fvoWriteAngle(float value) {
    fvoWriteFloat(vt_angle, value);
}
void fvoWriteCoord(float value) {
    fvoWriteFloat(vt_coord, value);
}
void fvoWriteEntity(int value) {
    fvoWriteInt(vt_entity, value);
}

void fvoWriteString(const char* value) {
    if (!fboWriteRecorded()) return;
    tstMessageValue written;
    written.venType = vt_string;
    // A null string is written as empty.
    written.vtxValue = value != nullptr ? value : "";
    fvoAddValue(std::move(written));
}

int finRegUserMsg(const char* name, int size) {
    const int id = fclEngine().vclMessages.finRegister(name, size);
    // RegUserMsg answers 0 for a refused name, and that 0 goes back to the caller.
    if (id == 0) {
        fclEngine().fvoNote(std::string("RegUserMsg refused \"") + (name != nullptr ? name : "") +
                            "\"");
    }
    return id;
}

// Console variables -----------------------------------------------------------------------

void fvoCVarRegister(cvar_t* variable) {
    // The caller's cvar_t itself is handed to the registry.
    if (!fclEngine().vclVariables.fboRegister(variable)) {
        fclEngine().fvoNote("CVarRegister of a variable without a name");
    }
}

float fflCVarGetFloat(const char* name) {
    return fclEngine().vclVariables.fflGetFloat(name != nullptr ? name : "");
}

const char* ftxCVarGetString(const char* name) {
    return fclEngine().vclVariables.ftxGetString(name != nullptr ? name : "");
}

void fvoCVarSetString(const char* name, const char* value) {
    const char* shown = name != nullptr ? name : "";
    // Setting an unknown variable does not create it; it only leaves a note.
    if (!fclEngine().vclVariables.fboSet(shown, value != nullptr ? value : "")) {
        fclEngine().fvoNote(std::string("CVarSet of unknown variable \"") + shown + "\"");
    }
}

void fvoCVarSetFloat(const char* name, float value) {
    char text[64];
    // The float is set as text with %g, which keeps six significant digits: 0.5f gives "0.5" and
    // 1234567.0f gives "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    fvoCVarSetString(name, text);
}

// Output ----------------------------------------------------------------------------------

constexpr const char* ctxAlertNames[] = {"notice",  "console", "aiconsole",
                                         "warning", "error",   "logged"};

// The message is cut at 2047 characters.
[[gnu::format(printf, 2, 3)]] void fvoAlertMessage(int type, char* format, ...) {
    char text[2048] = "";
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
    }
    std::string channel = "alert ";
    // Types 0 to 5 are named as in the table; any other type appears as its number, as in "alert
    // 9".
    if (type >= 0 && type < static_cast<int>(std::size(ctxAlertNames))) {
        channel += ctxAlertNames[type];
    } else {
        channel += std::to_string(type);
    }
    fclEngine().vclTranscript.fvoLine(channel, text);
}

void fvoServerPrint(const char* text) {
    if (text != nullptr) fclEngine().vclTranscript.fvoText("console", text);
}

void fvoClientPrintf(edict_t* edict, int type, const char* text) {
    tclSimEngine& engine = fclEngine();
    // The connection check comes before the null text check, so a null text to an unconnected
    // edict still leaves a note.
    const tstClient* client = engine.vclEdicts.fptClientOf(edict);
    if (client == nullptr || !client->vboInUse) {
        engine.fvoNote("ClientPrintf to edict " + std::to_string(engine.finIndexOf(edict)) +
                       ", which is no connected client");
        return;
    }
    if (text == nullptr) return;
    // Centre and chat prints go out as lines; every other type goes to the client's console
    // channel as text.
    switch (type) {
        case print_center:
            engine.vclTranscript.fvoLine(ftxClientChannel(edict, "centre"), text);
            break;
        case print_chat:
            engine.vclTranscript.fvoLine(ftxClientChannel(edict, "talk"), text);
            break;
        default:
            engine.vclTranscript.fvoText(ftxClientChannel(edict, "console"), text);
            break;
    }
}

// Time, random numbers and the game folder -------------------------------------------------

float fflRandomFloat(float low, float high) {
    return fclEngine().fflRandomFloat(low, high);
}

float fflTime() {
    return fclEngine().vclClock.fflServerTime();
}

void fvoGetGameDir(char* out) {
    if (out == nullptr) return;
    const std::string& dir = fclEngine().vstSettings.vtxGameDir;
    // At most 255 characters are copied, followed by the terminator, so the caller's buffer must
    // hold 256.
    const std::size_t size = std::min<std::size_t>(dir.size(), 255);
    std::memcpy(out, dir.data(), size);
    out[size] = '\0';
}

// Clients ---------------------------------------------------------------------------------

void fvoSetClientMaxspeed(const edict_t* edict, float speed) {
    // Any edict in the table can have its maximum speed set, clients or not. A pointer outside the
    // table gives index -1, so fptEdict returns null and the call does nothing.
    edict_t* client = fclEngine().vclEdicts.fptEdict(fclEngine().finIndexOf(edict));
    if (client != nullptr) client->v.maxspeed = speed;
}

edict_t* fptCreateFakeClient(const char* name) {
    tclSimEngine& engine = fclEngine();
    const char* shown = name != nullptr ? name : "";
    // A fake client has the address "loopback", the configured Steam id for fake clients, no
    // information keys and the fake flag set.
    edict_t* edict = engine.fptPrepareClient(shown, "loopback",
                                             engine.vstSettings.vtxFakeClientAuthId, {}, true);
    if (edict == nullptr) {
        engine.fvoNote(std::string("CreateFakeClient \"") + shown + "\": the server is full");
        return nullptr;
    }
    const tstClient* client = engine.vclEdicts.fptClientOf(edict);
    engine.fvoNote("fake client " + std::to_string(engine.finIndexOf(edict)) + " \"" + shown +
                   "\" (user id " + std::to_string(client->vinUserId) + ")");
    return edict;
}

// The speed the player's physics would give the move: the wished one, held to the server's
// maximum speed and to the player's own (0: none of its own).
float fflMoveSpeed(const edict_t* edict, float forward, float side) {
    // Example: a server maximum of 320, a player maxspeed of 250, forward 400 and side 300 give a
    // wished 500, held to 250. A negative wish cannot occur, since hypot is never negative. The
    // edict must not be null.
    float limit = fclEngine().fflServerMaxSpeed();
    if (edict->v.maxspeed != 0.0f && edict->v.maxspeed < limit) limit = edict->v.maxspeed;
    const float wished = std::hypot(forward, side);
    return std::max(0.0f, std::min(wished, limit));
}

// The engine runs the player's command: the game thinks before and after it, as around the
// player's physics; there is no world to walk in, so the player keeps his place.
void fvoRunPlayerMove(edict_t* edict, const float* viewAngles, float forward, float side, float up,
                      unsigned short buttons, byte impulse, byte msec) {
    tclSimEngine& engine = fclEngine();
    tstClient* client = engine.vclEdicts.fptClientOf(edict);
    if (client == nullptr) {
        engine.fvoNote("RunPlayerMove of edict " + std::to_string(engine.finIndexOf(edict)) +
                       ", which is no client");
        return;
    }
    // The move is counted and stored even when the game has neither think function.
    client->vinMoves++;
    tstPlayerMove& move = client->vstLastMove;
    move.fvoTake(viewAngles, forward, side, up, buttons, impulse, msec);
    // The view angles and the buttons are on the edict before PreThink runs, so the game sees this
    // move's input.
    if (viewAngles != nullptr) {
        for (int i = 0; i < 3; ++i) edict->v.v_angle[i] = viewAngles[i];
    }
    edict->v.button = buttons;
    if (engine.vstGameTable.pfnPlayerPreThink != nullptr)
        engine.vstGameTable.pfnPlayerPreThink(edict);
    // The speed is taken between the two thinks, so a maximum speed that PreThink changed already
    // applies. The origin is never moved.
    move.vflSpeed = fflMoveSpeed(edict, forward, side);
    if (engine.vstGameTable.pfnPlayerPostThink != nullptr) {
        engine.vstGameTable.pfnPlayerPostThink(edict);
    }
    // The move is written to the transcript only in verbose mode.
    if (!engine.vstSettings.vboVerbose) return;
    engine.vclTranscript.fvoLine(ftxClientChannel(edict, "move"), ftxDescribeMove(move, true));
}

char* fptGetInfoKeyBuffer(edict_t* edict) {
    static char vtxNoBuffer[1] = {'\0'};
    tclSimEngine& engine = fclEngine();
    // A null edict asks for the server's local information buffer.
    if (edict == nullptr) return engine.vclLocalInfo.fptText();
    tstClient* client = engine.vclEdicts.fptClientOf(edict);
    // An edict that is no client slot gets a shared empty buffer.
    return client != nullptr ? client->vclInfo.fptText() : vtxNoBuffer;
}

char* fptInfoKeyValue(char* buffer, char* key) {
    // The engine answers from a few rotating buffers; callers copy the text at once.
    static char vtxAnswers[4][tclInfoBuffer::cinTextSize];
    static int vinNext = 0;
    // Four buffers are used in turn, so a fifth call overwrites the first answer.
    char* answer = vtxAnswers[vinNext];
    vinNext = (vinNext + 1) % 4;
    answer[0] = '\0';
    // A null buffer or key answers an empty string.
    if (buffer == nullptr || key == nullptr) return answer;
    tclSimEngine& engine = fclEngine();
    std::string value;
    // The buffer is matched by ownership: the local buffer first, then each client's. Only a
    // buffer that nobody owns is parsed as raw text.
    if (engine.vclLocalInfo.fboOwns(buffer)) {
        value = engine.vclLocalInfo.ftxValue(key);
    } else {
        bool found = false;
        for (int index = 1; index <= engine.vclEdicts.finMaxClients() && !found; ++index) {
            tstClient* client = engine.vclEdicts.fptClient(index);
            if (client->vclInfo.fboOwns(buffer)) {
                value = client->vclInfo.ftxValue(key);
                found = true;
            }
        }
        if (!found) value = ftxParseInfoValue(buffer, key);
    }
    // Values are cut to fit a buffer of cinTextSize characters with its terminator.
    const std::size_t size = std::min<std::size_t>(value.size(), tclInfoBuffer::cinTextSize - 1);
    value.copy(answer, size);
    answer[size] = '\0';
    return answer;
}

void fvoSetClientKeyValue(int index, char* buffer, char* key, char* value) {
    tstClient* client = fclEngine().vclEdicts.fptClient(index);
    // Only the client's own buffer is accepted; the key is set on the client's record, not in the
    // raw text passed in.
    if (client == nullptr || key == nullptr || !client->vclInfo.fboOwns(buffer)) {
        fclEngine().fvoNote("SetClientKeyValue for client " + std::to_string(index) +
                            " with a buffer that is not its own");
        return;
    }
    client->vclInfo.fvoSet(key, value != nullptr ? value : "");
}

int finGetPlayerUserId(edict_t* edict) {
    const tstClient* client = fclEngine().vclEdicts.fptClientOf(edict);
    // Slots that are free, and edicts that are no client, answer -1.
    return client != nullptr && client->vboInUse ? client->vinUserId : -1;
}

void fvoGetPlayerStats(const edict_t* edict, int* ping, int* packetLoss) {
    const tstClient* client = fclEngine().vclEdicts.fptClientOf(edict);
    const bool known = client != nullptr && client->vboInUse;
    // Either output may be null. An unknown client reports 0 for both.
    if (ping != nullptr) *ping = known ? client->vinPing : 0;
    if (packetLoss != nullptr) *packetLoss = known ? client->vinPacketLoss : 0;
}

const char* ftxGetPlayerAuthId(edict_t* edict) {
    const tstClient* client = fclEngine().vclEdicts.fptClientOf(edict);
    // Disconnected or non-client edicts answer an empty string.
    return client != nullptr && client->vboInUse ? client->vtxAuthId.c_str() : "";
}

// Slots without a function of their own ---------------------------------------------------

template <int N>
long finUnexpectedSlot() {
    tclSimEngine& engine = fclEngine();
    // Each slot number has its own instance and flag, so only the first call to each slot is
    // reported; every call returns 0.
    if (!engine.vboUnexpectedReported[N]) {
        engine.vboUnexpectedReported[N] = true;
        engine.fvoNote("unexpected engine call to slot " + std::to_string(N));
    }
    return 0;
}

// Fills every slot with the reporting stub of its own number, using a fold over the index
// sequence.
template <int... N>
void fvoFillUnexpected(tfnAnySlot* slots, std::integer_sequence<int, N...>) {
    ((slots[N] = reinterpret_cast<tfnAnySlot>(&finUnexpectedSlot<N>)), ...);
}

// Casts a function to the table's opaque slot type, for slots whose declared type differs from the
// function's.
template <typename F>
tfnOpaqueSlot fnOpaque(F function) {
    return reinterpret_cast<tfnOpaqueSlot>(function);
}

// The wiring: each implemented slot and its function, in slot order.
tstNewerEngineFuncs fstBuildTable() {
    tstNewerEngineFuncs table{};
    // Every slot gets a stub first, and the implemented slots then overwrite theirs, so the stub
    // fill must stay first.
    fvoFillUnexpected(fptSlots(table), std::make_integer_sequence<int, cinNewerEngineFuncSlots>{});
    table.pfnPrecacheModel = &finPrecacheModel;                            // 0
    table.pfnPrecacheSound = &finPrecacheSound;                            // 1
    table.pfnChangeLevel = &fvoChangeLevel;                                // 6
    table.pfnVecToAngles = &fvoVecToAngles;                                // 10
    table.pfnFindEntityByString = &fptFindEntityByString;                  // 14
    table.pfnMakeVectors = &fvoMakeVectors;                                // 19
    table.pfnRemoveEntity = &fvoRemoveEntity;                              // 22
    table.pfnEmitSound = &fvoEmitSound;                                    // 29
    table.pfnTraceLine = &fvoTraceLine;                                    // 31
    table.pfnServerCommand = &fvoServerCommand;                            // 39
    table.pfnClientCommand = &fvoClientCommand;                            // 41
    table.pfnMessageBegin = &fvoMessageBegin;                              // 46
    table.pfnMessageEnd = &fvoMessageEnd;                                  // 47
    table.pfnWriteByte = &fvoWriteByte;                                    // 48
    table.pfnWriteChar = &fvoWriteChar;                                    // 49
    table.pfnWriteShort = &fvoWriteShort;                                  // 50
    table.pfnWriteLong = &fvoWriteLong;                                    // 51
    table.pfnWriteAngle = &fvoWriteAngle;                                  // 52
    table.pfnWriteCoord = &fvoWriteCoord;                                  // 53
    table.pfnWriteString = &fvoWriteString;                                // 54
    table.pfnWriteEntity = &fvoWriteEntity;                                // 55
    table.pfnCVarRegister = &fvoCVarRegister;                              // 56
    table.pfnCVarGetFloat = &fflCVarGetFloat;                              // 57
    table.pfnCVarGetString = &ftxCVarGetString;                            // 58
    table.pfnCVarSetFloat = &fvoCVarSetFloat;                              // 59
    table.pfnCVarSetString = &fvoCVarSetString;                            // 60
    table.pfnAlertMessage = &fvoAlertMessage;                              // 61
    table.pfnPvAllocEntPrivateData = fnOpaque(&fptPvAllocEntPrivateData);  // 63
    table.pfnFreeEntPrivateData = fnOpaque(&fvoFreeEntPrivateData);        // 65
    table.pfnSzFromIndex = fnOpaque(&ftxSzFromIndex);                      // 66
    table.pfnCreateNamedEntity = fnOpaque(&fptCreateNamedEntity);
    table.pfnAllocString = fnOpaque(&finAllocString);    // 67
    table.pfnIndexOfEdict = &finIndexOfEdict;            // 71
    table.pfnPEntityOfEntIndex = &fptEntityOfEntIndex;   // 72
    table.pfnRegUserMsg = &finRegUserMsg;                // 75
    table.pfnGetBonePosition = &fvoGetBonePosition;      // 77
    table.pfnClientPrintf = &fvoClientPrintf;            // 80
    table.pfnServerPrint = &fvoServerPrint;              // 81
    table.pfnCmd_Args = &ftxCmdArgs;                     // 82
    table.pfnCmd_Argv = &ftxCmdArgv;                     // 83
    table.pfnCmd_Argc = &finCmdArgc;                     // 84
    table.pfnRandomFloat = &fflRandomFloat;              // 91
    table.pfnTime = &fflTime;                            // 93
    table.pfnGetGameDir = &fvoGetGameDir;                // 99
    table.pfnSetClientMaxspeed = &fvoSetClientMaxspeed;  // 102
    table.pfnCreateFakeClient = &fptCreateFakeClient;    // 103
    table.pfnRunPlayerMove = &fvoRunPlayerMove;          // 104
    table.pfnGetInfoKeyBuffer = &fptGetInfoKeyBuffer;    // 106
    table.pfnInfoKeyValue = &fptInfoKeyValue;            // 107
    table.pfnSetClientKeyValue = &fvoSetClientKeyValue;  // 109
    table.pfnIsMapValid = &finIsMapValid;                // 110
    table.pfnGetPlayerUserId = &finGetPlayerUserId;      // 113
    table.pfnGetPlayerStats = &fvoGetPlayerStats;        // 139
    table.pfnAddServerCommand = &fvoAddServerCommand;    // 140
    table.pfnGetPlayerAuthId = &ftxGetPlayerAuthId;      // 143
    return table;
}

}  // namespace

const tstNewerEngineFuncs& fstPristineEngineTable() {
    // Built once on the first call; every later call returns the same table.
    static const tstNewerEngineFuncs vstTable = fstBuildTable();
    return vstTable;
}
