/*
 * Tracks the user messages a game registers, giving each new name the next id from cinFirstUserId,
 * and records the message being built between begin, its values and end. A finished message can be
 * written out value by value, or, for a TextMsg of a known print type or a HUD text temporary
 * entity, as the text a player would read. Begin must come first, and values and end are accepted
 * only while a message is open; when recording is off, only the open state is tracked.
 */
#include "devserver/user_messages.h"

#include <cstdio>

namespace {

// The engine's message destinations by code.
constexpr const char* ctxDestNames[] = {"broadcast", "one",   "all",   "init",           "pvs",
                                        "pas",       "pvs_r", "pas_r", "one_unreliable", "spec"};

// The engine's own messages that a game sends through the same calls.
struct tstEngineMessage {
    int vinType;
    const char* vtxName;
};
// Used for names only when the type is not a registered user message.
constexpr tstEngineMessage cstEngineMessages[] = {
    {9, "svc_stufftext"}, {23, "svc_temp_entity"}, {30, "svc_intermission"}};

constexpr const char* ctxValueNames[] = {"byte",  "char",  "short",  "long",
                                         "angle", "coord", "string", "entity"};

constexpr int cinDestOne = 1;
constexpr int cinDestOneUnreliable = 8;
constexpr int cinTempEntity = 23;
constexpr int cinTeTextMessage = 29;
// The HUD text's fixed-point scales: positions in 1/8192, times in 1/256 seconds.
constexpr float cflPositionScale = 8192.0f;
constexpr float cflTimeScale = 256.0f;
// Only this effect carries the extra effect-time field in a HUD text.
constexpr int cinEffectWithTime = 2;

// The print types of the game's TextMsg that have a readable channel.
struct tstTextChannel {
    int vinPrintType;
    const char* vtxChannel;
};
// Other print types are not rewritten, so fboDescribeReadable returns false and the message stays
// in its full form.
constexpr tstTextChannel cstTextChannels[] = {{3, "talk"}, {4, "centre"}};
// A TextMsg carries its text and up to four texts put in for its %s.
constexpr int cinTextArguments = 4;

// "%g" gives 0.5 as "0.5" and 1000000 as "1e+06".
std::string ftxNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Reads the message's values in order, each of the type asked for.
class tclValueReader {
public:
    // A value of the wrong type stops the reader without advancing, so every later read fails too
    // and the describers give up.
    explicit tclValueReader(const tstMessage& message) : vst_ptrMessage(&message) {}

    bool fboInt(tenMessageValueType type, int& value) {
        const tstMessageValue* next = fptNext(type);
        if (next != nullptr) value = next->vinValue;
        return next != nullptr;
    }
    bool fboText(std::string& value) {
        const tstMessageValue* next = fptNext(vt_string);
        if (next != nullptr) value = next->vtxValue;
        return next != nullptr;
    }
    bool fboAtEnd() const { return vinAt == vst_ptrMessage->vstValues.size(); }

private:
    const tstMessageValue* fptNext(tenMessageValueType type) {
        if (vinAt >= vst_ptrMessage->vstValues.size()) return nullptr;
        const tstMessageValue& value = vst_ptrMessage->vstValues[vinAt];
        if (value.venType != type) return nullptr;
        ++vinAt;
        return &value;
    }

    const tstMessage* vst_ptrMessage;
    std::size_t vinAt = 0;
};

// "client 3 talk" for a message to one client, else the channel alone.
std::string ftxReadableChannel(const tstMessage& message, const char* channel) {
    // A negative entity means none is known, so even a message to one client keeps the bare
    // channel.
    const bool toOne = message.vinDest == cinDestOne || message.vinDest == cinDestOneUnreliable;
    if (!toOne || message.vinEntity < 0) return channel;
    return "client " + std::to_string(message.vinEntity) + " " + channel;
}

// A position of 4096 at scale 8192 prints as 0.5; a time of 640 at scale 256 prints as 2.5.
std::string ftxFixed(int value, float scale) {
    return ftxNumber(static_cast<float>(value) / scale);
}

// The game's TextMsg: print type, the text, then the texts for %s1 .. %s4.
bool fboDescribeTextMsg(const tstMessage& message, std::string& channel, std::string& text) {
    tclValueReader reader(message);
    int printType = 0;
    std::string format;
    // A print type outside the table, or values after the fourth argument, also make the message
    // unreadable.
    if (!reader.fboInt(vt_byte, printType) || !reader.fboText(format)) return false;
    const char* readable = nullptr;
    for (const tstTextChannel& known : cstTextChannels) {
        if (known.vinPrintType == printType) readable = known.vtxChannel;
    }
    if (readable == nullptr) return false;
    std::string arguments[cinTextArguments];
    for (int i = 0; i < cinTextArguments && !reader.fboAtEnd(); ++i) {
        if (!reader.fboText(arguments[i])) return false;
    }
    if (!reader.fboAtEnd()) return false;
    text.clear();
    // "%s1" .. "%s4" name their text; a plain "%s" takes the next one, as the client's
    // formatting does.
    int next = 0;
    // "%s1 wins" with argument "CT" gives "CT wins". "%s5" is a plain "%s" followed by "5". Plain
    // "%s" count apart from numbered ones, and after the fourth add nothing.
    for (std::size_t at = 0; at < format.size(); ++at) {
        if (format.compare(at, 2, "%s") != 0) {
            text += format[at];
            continue;
        }
        const bool numbered =
            at + 2 < format.size() && format[at + 2] >= '1' && format[at + 2] <= '4';
        if (numbered) {
            text += arguments[format[at + 2] - '1'];
            at += 2;
        } else {
            if (next < cinTextArguments) text += arguments[next++];
            at += 1;
        }
    }
    channel = ftxReadableChannel(message, readable);
    return true;
}

// The HUD text temporary entity, its fixed-point fields turned back into numbers.
bool fboDescribeHudText(const tstMessage& message, std::string& channel, std::string& text) {
    tclValueReader reader(message);
    int kind = 0;
    if (!reader.fboInt(vt_byte, kind) || kind != cinTeTextMessage) return false;
    int hudChannel = 0, x = 0, y = 0, effect = 0;
    int colours[8] = {};
    int fadeIn = 0, fadeOut = 0, hold = 0, effectTime = 0;
    bool read = reader.fboInt(vt_byte, hudChannel) && reader.fboInt(vt_short, x) &&
                reader.fboInt(vt_short, y) && reader.fboInt(vt_byte, effect);
    for (int& colour : colours) read = read && reader.fboInt(vt_byte, colour);
    read = read && reader.fboInt(vt_short, fadeIn) && reader.fboInt(vt_short, fadeOut) &&
           reader.fboInt(vt_short, hold);
    if (read && effect == cinEffectWithTime) read = reader.fboInt(vt_short, effectTime);
    std::string body;
    if (!read || !reader.fboText(body) || !reader.fboAtEnd()) return false;

    // Positions are read as signed 16-bit and times as unsigned: a stored 57344 is x -1, while a
    // time of 65535 is about 256 seconds.
    auto signed16 = [](int value) { return static_cast<int>(static_cast<short>(value)); };
    auto unsigned16 = [](int value) { return value & 0xFFFF; };
    auto colour = [&](int first) {
        return std::to_string(colours[first] & 0xFF) + "," +
               std::to_string(colours[first + 1] & 0xFF) + "," +
               std::to_string(colours[first + 2] & 0xFF) + "," +
               std::to_string(colours[first + 3] & 0xFF);
    };
    text = "x=" + ftxFixed(signed16(x), cflPositionScale) +
           " y=" + ftxFixed(signed16(y), cflPositionScale) + " effect=" + std::to_string(effect) +
           " colour1=" + colour(0) + " colour2=" + colour(4) +
           " fadein=" + ftxFixed(unsigned16(fadeIn), cflTimeScale) +
           " fadeout=" + ftxFixed(unsigned16(fadeOut), cflTimeScale) +
           " hold=" + ftxFixed(unsigned16(hold), cflTimeScale);
    if (effect == cinEffectWithTime)
        text += " fx=" + ftxFixed(unsigned16(effectTime), cflTimeScale);
    text += " channel=" + std::to_string(hudChannel & 0xFF) + " text=\"" + body + "\"";
    channel = ftxReadableChannel(message, "hud");
    return true;
}

}  // namespace

// Registrations are forgotten, so ids are given out again from cinFirstUserId.
void tclUserMessages::fvoReset() {
    vstRegistered.clear();
    vboOpen = false;
    vstCurrent = tstMessage{};
}

// The same name gets the same id again; a null or empty name, or a new one past cinLastUserId,
// gets 0. The first two names get cinFirstUserId and cinFirstUserId+1.
int tclUserMessages::finRegister(const char* name, int size) {
    if (name == nullptr || name[0] == '\0') return 0;
    for (std::size_t i = 0; i < vstRegistered.size(); ++i) {
        if (vstRegistered[i].vtxName == name) return cinFirstUserId + static_cast<int>(i);
    }
    const int id = cinFirstUserId + static_cast<int>(vstRegistered.size());
    if (id > cinLastUserId) return 0;
    vstRegistered.push_back({name, size});
    return id;
}

bool tclUserMessages::fboIsRegistered(int type) const {
    return type >= cinFirstUserId && type - cinFirstUserId < static_cast<int>(vstRegistered.size());
}

// Unknown types read as "message" and their number, such as "message 57".
std::string tclUserMessages::ftxName(int type) const {
    if (fboIsRegistered(type)) {
        return vstRegistered[static_cast<std::size_t>(type - cinFirstUserId)].vtxName;
    }
    for (const tstEngineMessage& known : cstEngineMessages) {
        if (known.vinType == type) return known.vtxName;
    }
    return "message " + std::to_string(type);
}

// Returns false when a message was already open; it still stays open and, while recording, its
// destination and values are replaced by the new one.
bool tclUserMessages::fboBegin(int dest, int type, const float* origin, int entity) {
    const bool wasClosed = !vboOpen;
    vboOpen = true;
    if (!vboRecording) return wasClosed;
    vstCurrent.vinDest = dest;
    vstCurrent.vinType = type;
    vstCurrent.vboHasOrigin = origin != nullptr;
    for (int i = 0; i < 3; ++i) vstCurrent.vflOrigin[i] = origin != nullptr ? origin[i] : 0.0f;
    vstCurrent.vinEntity = entity;
    vstCurrent.vstValues.clear();
    return wasClosed;
}

// A value outside a message is refused; while not recording it is accepted but not kept.
bool tclUserMessages::fboAdd(const tstMessageValue& value) {
    if (!vboOpen) return false;
    if (vboRecording) vstCurrent.vstValues.push_back(value);
    return true;
}

// The ended message is written only while recording; otherwise the caller's message is left as it
// was.
bool tclUserMessages::fboEnd(tstMessage& ended) {
    if (!vboOpen) return false;
    vboOpen = false;
    if (vboRecording) ended = vstCurrent;
    return true;
}

// Gives, for example, TextMsg to one (entity 3): byte 4, string "hi".
std::string tclUserMessages::ftxDescribe(const tstMessage& message) const {
    std::string text = ftxName(message.vinType);
    text += " to ";
    if (message.vinDest >= 0 && message.vinDest < static_cast<int>(std::size(ctxDestNames))) {
        text += ctxDestNames[message.vinDest];
    } else {
        text += "dest " + std::to_string(message.vinDest);
    }
    if (message.vinEntity >= 0) text += " (entity " + std::to_string(message.vinEntity) + ")";
    if (message.vboHasOrigin) {
        text += " at (" + ftxNumber(message.vflOrigin[0]) + " " + ftxNumber(message.vflOrigin[1]) +
                " " + ftxNumber(message.vflOrigin[2]) + ")";
    }
    text += ":";
    bool first = true;
    for (const tstMessageValue& value : message.vstValues) {
        text += first ? " " : ", ";
        first = false;
        text += ctxValueNames[value.venType];
        text += ' ';
        // Angles and coordinates are floats, texts are quoted, and every other type prints its
        // integer.
        switch (value.venType) {
            case vt_angle:
            case vt_coord:
                text += ftxNumber(value.vflValue);
                break;
            case vt_string:
                text += '"' + value.vtxValue + '"';
                break;
            default:
                text += std::to_string(value.vinValue);
                break;
        }
    }
    return text;
}

bool tclUserMessages::fboDescribeReadable(const tstMessage& message, std::string& channel,
                                          std::string& text) const {
    // TextMsg is found by name because its id depends on the order in which the game registered
    // its messages.
    if (message.vinType == cinTempEntity) return fboDescribeHudText(message, channel, text);
    if (fboIsRegistered(message.vinType) && ftxName(message.vinType) == "TextMsg") {
        return fboDescribeTextMsg(message, channel, text);
    }
    return false;
}
