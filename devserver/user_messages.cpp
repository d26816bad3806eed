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
constexpr tstEngineMessage cstEngineMessages[] = {
    {9, "svc_stufftext"}, {23, "svc_temp_entity"}, {30, "svc_intermission"}};

constexpr const char* ctxValueNames[] = {"byte",  "char",  "short",  "long",
                                         "angle", "coord", "string", "entity"};

std::string ftxNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

void tclUserMessages::fvoReset() {
    vstRegistered.clear();
    vboOpen = false;
    vstCurrent = tstMessage{};
}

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

std::string tclUserMessages::ftxName(int type) const {
    if (fboIsRegistered(type)) {
        return vstRegistered[static_cast<std::size_t>(type - cinFirstUserId)].vtxName;
    }
    for (const tstEngineMessage& known : cstEngineMessages) {
        if (known.vinType == type) return known.vtxName;
    }
    return "message " + std::to_string(type);
}

bool tclUserMessages::fboBegin(int dest, int type, const float* origin, int entity) {
    const bool wasClosed = !vboOpen;
    vboOpen = true;
    vstCurrent.vinDest = dest;
    vstCurrent.vinType = type;
    vstCurrent.vboHasOrigin = origin != nullptr;
    for (int i = 0; i < 3; ++i) vstCurrent.vflOrigin[i] = origin != nullptr ? origin[i] : 0.0f;
    vstCurrent.vinEntity = entity;
    vstCurrent.vstValues.clear();
    return wasClosed;
}

bool tclUserMessages::fboAdd(const tstMessageValue& value) {
    if (!vboOpen) return false;
    vstCurrent.vstValues.push_back(value);
    return true;
}

bool tclUserMessages::fboEnd(tstMessage& ended) {
    if (!vboOpen) return false;
    vboOpen = false;
    ended = vstCurrent;
    return true;
}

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
