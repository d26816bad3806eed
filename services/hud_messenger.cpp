/*
 * Sends text to players in two ways: HUD text messages broadcast with style parameters, and client
 * prints to each named player. Four fixed styles are picked by enum or, for scheduled messages, by
 * name. fvoScheduleMessage queues the style name and text as two string arguments, and
 * fvoHudMessageEvent reads them back when the event runs. Styled and say texts are cut to 79
 * characters, then logged and encoded by fvoHudTextToAll. Player prints resolve a slot index to a
 * game object, then to an entity with a user id and a non-empty name.
 */
#include "services/hud_messenger.h"

#include "base/debug_trace.h"
#include "base/event_scheduler.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "engine/engine_globals.h"
#include "engine/engine_tables.h"
#include "platform/game_data.h"

namespace {

// Only this effect value adds an effect-time field to the message.
constexpr int cinEffectWithTime = 2;
constexpr float cflPositionScale = 8192.0f;
constexpr float cflTimeScale = 256.0f;
// The engine takes at most 511 characters of a HUD text.
constexpr std::size_t cinMaxMessageText = 511;
// Every styled text is cut to this before it is logged and sent.
constexpr std::size_t cinMaxStyledText = 79;

constexpr char ctxSaysSuffix[] = " says:";
constexpr char ctxServerSpeaker[] = "Server Operator";

// The values index vstHudStyles, so their order must match that table and ctxHudStyleNames.
enum tenHudStyle { cinStyleStatus = 0, cinStyleCenter, cinStyleRed, cinStyleBlue };

// Styles with vboUpperCase are upper-cased before the text is cut and logged.
struct tstHudStyle {
    tstHudTextParms vstParms;
    bool vboUpperCase;
};

// The four styles, in the order of ctxHudStyleNames.
constexpr tstHudStyle vstHudStyles[cinHudStyles] = {
    {{0.02f, 0.84f, 0, 0, 255, 0, 0, 0, 255, 0, 0, 2.0f, 2.0f, 7.0f, 0.2f, 2}, false},
    {{0.05f, 0.7f, 2, 255, 250, 0, 0, 255, 255, 250, 0, 0.02f, 0.0f, 7.0f, 0.07f, 1}, false},
    {{0.05f, 0.6f, 0, 255, 0, 0, 0, 255, 0, 0, 0, 1.0f, 5.0f, 7.0f, 0.2f, 3}, true},
    {{0.1f, 0.4f, 0, 50, 50, 255, 0, 50, 50, 255, 0, 1.0f, 5.0f, 15.0f, 0.2f, 4}, false},
};

// A speaker's two lines share the channels of the center and status styles.
constexpr tstHudTextParms vstSayHeaderParms = {0.05f, 0.7f, 2, 0,     255,  0,    0,     0,
                                               255,   0,    0, 0.02f, 0.0f, 7.0f, 0.07f, 1};
constexpr tstHudTextParms vstSayTextParms = {0.05f, 0.72f, 2, 255,   250,  0,    0,     255,
                                             255,   250,   0, 0.02f, 0.0f, 7.0f, 0.07f, 2};

std::string ftxCutStyled(const std::string& text) {
    return text.substr(0, cinMaxStyledText);
}

void fvoSendStyled(tenHudStyle style, std::string text, bool log) {
    // Empty text sends and logs nothing.
    if (text.empty()) return;
    const tstHudStyle& hudStyle = vstHudStyles[style];
    if (hudStyle.vboUpperCase) fvoToUpper(text);
    const std::string styled = ftxCutStyled(text);
    if (log) vclGeneralLog.fvoWrite(styled);
    fvoSendHudText(hudStyle.vstParms, styled);
}

// The entity of a game object that belongs to a connected player with a name, or null.
edict_t* fptNamedPlayerEntity(void* object) {
    // Each link must hold (variables, containing entity, non-world index, positive user id,
    // non-empty netname); otherwise the answer is null.
    entvars_t* vars = fptEntVarsOfPrivateData(object);
    if (vars == nullptr || vars->pContainingEntity == nullptr) return nullptr;
    edict_t* entity = vars->pContainingEntity;
    // The world is entity 0; it is no player.
    if (finIndexOfEdict(entity) == 0) return nullptr;
    if (finGetPlayerUserId(entity) <= 0) return nullptr;
    if (vclEngineGlobals.fptGetString(vars->netname)[0] == '\0') return nullptr;
    return entity;
}

}  // namespace

void tclHudMessenger::fvoSendStatus(const std::string& text, bool log) const {
    fvoSendStyled(cinStyleStatus, text, log);
}

void tclHudMessenger::fvoSendCenter(const std::string& text, bool log) const {
    fvoSendStyled(cinStyleCenter, text, log);
}

void tclHudMessenger::fvoSendRed(const std::string& text, bool log) const {
    fvoSendStyled(cinStyleRed, text, log);
}

void tclHudMessenger::fvoSendBlue(const std::string& text, bool log) const {
    fvoSendStyled(cinStyleBlue, text, log);
}

void tclHudMessenger::fvoSendSay(const char* speakerName, const std::string& text) const {
    if (text.empty()) return;
    // A null speaker is shown as the server operator. The header is cut like the text, so a long
    // name loses its suffix.
    const std::string header = ftxCutStyled(
        std::string(speakerName != nullptr ? speakerName : ctxServerSpeaker) + ctxSaysSuffix);
    const std::string line = ftxCutStyled(text);
    // Both lines are a player's own words.
    vclGeneralLog.fvoWrite(ftxLogSafe(header));
    fvoSendHudText(vstSayHeaderParms, header);
    vclGeneralLog.fvoWrite(ftxLogSafe(line));
    fvoSendHudText(vstSayTextParms, line);
}

void tclHudMessenger::fvoCenterPrintAll(const std::string& text) const {
    if (text.empty()) return;
    // The text goes as a center client print to each named player, not as a HUD text message, and
    // it is not logged.
    fvoCenterPrintAllNamed(text.c_str());
}

void tclHudMessenger::fvoScheduleMessage(const std::string& style, const std::string& message,
                                         float delay) const {
    // Style and message are stored as string arguments 0 and 1, and fvoHudMessageEvent reads them
    // in that order.
    vclEventSched.fboScheduleEvent(&fvoHudMessageEvent, delay,
                                   {fstArgString(style), fstArgString(message)});
}

void fvoHudMessageEvent(tclArgList* args) {
    if (args == nullptr) return;
    const std::string style = args->ftxGetString(0);
    const std::string message = args->ftxGetString(1);
    // An unknown style name sends nothing. A match sends the message with logging on.
    for (int index = 0; index < cinHudStyles; ++index) {
        if (style == ctxHudStyleNames[index]) {
            fvoSendStyled(static_cast<tenHudStyle>(index), message, true);
            return;
        }
    }
}

void fvoHudTextToAll(const tstHudTextParms& parms, const char* text) {
    // Null text becomes empty. The cut to 511 characters here is separate from the 79-character
    // cut of styled texts.
    std::string body = text != nullptr ? text : "";
    if (body.size() > cinMaxMessageText) body.resize(cinMaxMessageText);

    // The message fields go in a fixed order: channel, x and y, effect, two colours with alpha,
    // fade in, fade out, hold, the effect time only for effect 2, then the text.
    fvoMessageBegin(MSG_BROADCAST, SVC_TEMPENTITY, nullptr, nullptr);
    fvoMessageWriteByte(TE_TEXTMESSAGE);
    // Only the low byte of the channel is sent.
    fvoMessageWriteByte(parms.vinChannel & 0xFF);
    fvoMessageWriteShort(finToFixedSigned16(parms.vflX, cflPositionScale));
    fvoMessageWriteShort(finToFixedSigned16(parms.vflY, cflPositionScale));
    fvoMessageWriteByte(parms.vinEffect);
    fvoMessageWriteByte(parms.vinRed1);
    fvoMessageWriteByte(parms.vinGreen1);
    fvoMessageWriteByte(parms.vinBlue1);
    fvoMessageWriteByte(parms.vinAlpha1);
    fvoMessageWriteByte(parms.vinRed2);
    fvoMessageWriteByte(parms.vinGreen2);
    fvoMessageWriteByte(parms.vinBlue2);
    fvoMessageWriteByte(parms.vinAlpha2);
    fvoMessageWriteShort(finToFixedUnsigned16(parms.vflFadeInTime, cflTimeScale));
    fvoMessageWriteShort(finToFixedUnsigned16(parms.vflFadeOutTime, cflTimeScale));
    fvoMessageWriteShort(finToFixedUnsigned16(parms.vflHoldTime, cflTimeScale));
    if (parms.vinEffect == cinEffectWithTime) {
        fvoMessageWriteShort(finToFixedUnsigned16(parms.vflEffectTime, cflTimeScale));
    }
    fvoMessageWriteString(body.c_str());
    fvoMessageEnd();
}

void fvoSendHudText(const tstHudTextParms& parms, const std::string& text) {
    fvoHudTextToAll(parms, text.c_str());
}

void* fptPlayerByIndex(int index) {
    // Slots run from 1 to the client count; 0 is the world.
    if (index < 1 || index > vclEngineGlobals.finGetMaxClients()) return nullptr;
    edict_t* entity = fptEntityOfIndex(index);
    if (entity == nullptr || entity->free != 0) return nullptr;
    // The answer is the game object, not the entity. fvoClientPrintNamed takes it back and
    // resolves the entity again.
    void* object = entity->pvPrivateData;
    if (fptNamedPlayerEntity(object) == nullptr) return nullptr;
    return object;
}

void fvoClientPrintNamed(void* player, int printType, const char* text) {
    edict_t* entity = fptNamedPlayerEntity(player);
    if (entity == nullptr) return;
    // Null text is sent as empty.
    vstEngineFuncs.pfnClientPrintf(entity, printType, text != nullptr ? text : "");
}

void fvoClientPrintAll(int printType, const char* text) {
    const int maxClients = vclEngineGlobals.finGetMaxClients();
    // Empty, freed or unnamed slots are skipped.
    for (int index = 1; index <= maxClients; ++index) {
        void* player = fptPlayerByIndex(index);
        if (player != nullptr) fvoClientPrintNamed(player, printType, text);
    }
}

void fvoCenterPrintAllNamed(const char* text) {
    fvoClientPrintAll(print_center, text);
}
