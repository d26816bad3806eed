// User messages: the names that RegUserMsg registered with their ids, and the recording of
// each message from MessageBegin to MessageEnd, printed whole when it ends. The game's talk
// and centre texts and the HUD text temporary entity are decoded into readable lines.
#pragma once

#include <string>
#include <vector>

#include "platform/engine_abi.h"

enum tenMessageValueType {
    vt_byte,
    vt_char,
    vt_short,
    vt_long,
    vt_angle,
    vt_coord,
    vt_string,
    vt_entity
};

struct tstMessageValue {
    tenMessageValueType venType = vt_byte;
    int vinValue = 0;
    float vflValue = 0.0f;
    std::string vtxValue;
};

struct tstMessage {
    int vinDest = 0;
    int vinType = 0;
    bool vboHasOrigin = false;
    float vflOrigin[3] = {0.0f, 0.0f, 0.0f};
    int vinEntity = -1;  // index of the receiving entity; -1 for none
    std::vector<tstMessageValue> vstValues;
};

class tclUserMessages {
public:
    // User message ids begin here; lower ids are the engine's own messages.
    static constexpr int cinFirstUserId = 64;
    static constexpr int cinLastUserId = 255;

    void fvoReset();
    // Without recording only the open state is kept: no value is stored (the quiet mode).
    void fvoSetRecording(bool recording) { vboRecording = recording; }
    bool fboRecording() const { return vboRecording; }

    // The id of the name: its existing one when registered before, else a new one;
    // 0 when no id is left.
    int finRegister(const char* name, int size);
    // The registered name of an id, or a readable name for the engine's own messages.
    std::string ftxName(int type) const;
    bool fboIsRegistered(int type) const;

    // False when a message is already open (it is ended unprinted first).
    bool fboBegin(int dest, int type, const float* origin, int entity);
    // False when no message is open.
    bool fboAdd(const tstMessageValue& value);
    bool fboIsOpen() const { return vboOpen; }
    // Closes the open message; false when none was open.
    bool fboEnd(tstMessage& ended);

    // "TextMsg to one (entity 3): byte 3, string "hello""
    std::string ftxDescribe(const tstMessage& message) const;
    // A talk or centre text or a HUD text as a readable line: its channel ("talk",
    // "client 3 centre", "hud") and text; false for any other message.
    bool fboDescribeReadable(const tstMessage& message, std::string& channel,
                             std::string& text) const;

private:
    struct tstRegistered {
        std::string vtxName;
        int vinSize;
    };
    std::vector<tstRegistered> vstRegistered;  // index = id - cinFirstUserId
    bool vboOpen = false;
    bool vboRecording = true;
    tstMessage vstCurrent;
};
