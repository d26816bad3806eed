// The sound switches: whether the fun sounds play, the on and allowed flags of the five sound
// lists, and single sound commands of a list.
#include <string>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/handlers/setting_handlers.h"
#include "engine/engine_calls.h"
#include "services/sound_lists.h"

namespace {

struct tstSoundListWord {
    const char* vtxWord;
    const char* vtxLabel;
    tclSoundCmdList& (*vfnList)();
};

// The five lists in the order the handlers visit and report them.
const tstSoundListWord cstSoundLists[] = {
    {"system", "SYSTEM", []() -> tclSoundCmdList& { return vclSystemSounds; }},
    {"admin", "ADMIN", []() -> tclSoundCmdList& { return vclAdminSounds; }},
    {"bot", "BOT", []() -> tclSoundCmdList& { return vclBotSounds; }},
    {"damage", "DAMAGE", []() -> tclSoundCmdList& { return vclDamageSounds; }},
    {"public", "PUBLIC", []() -> tclSoundCmdList& { return vclPublicSounds; }},
};

constexpr const char* ctxSoundsWord = "z_sounds";
constexpr const char* ctxTurnSoundWord = "z_turnsound";
constexpr const char* ctxBadSystem = "You must specify a valid sound system - check usage.\n";
constexpr const char* ctxBadSwitch = "You must specify a valid switch setting - check usage.\n";
constexpr const char* ctxNoCommand = "You must specify a sound command - check usage.\n";

// Compares the word exactly, case included, with each list's vtxWord in table order. It returns
// the table entry's own address, so callers can compare pointers against the table. An unmatched
// word, including "all" or an empty word, gives nullptr.
const tstSoundListWord* fptFindList(const std::string& word) {
    for (const tstSoundListWord& list : cstSoundLists) {
        if (word == list.vtxWord) return &list;
    }
    return nullptr;
}

// Sends the specific error first and then the usage text for the named command, so the caller sees
// both, in that order.
void fvoRefuse(edict_t* caller, const char* error, const char* word) {
    fvoReply(caller, error);
    fvoReplyUsage(caller, word);
}

// Exactly "on" and "off" switch the on flag; every other on or off word allows or disallows.
void fvoSwitchList(tclSoundCmdList& list, const std::string& word) {
    if (word == "on" || word == "off") {
        list.fvoSetOn(word == "on");
    } else {
        // Callers have already checked that the word is an on or off word, so false here always
        // means an off word. The result of fboSetAllowed is not used.
        list.fboSetAllowed(fboIsOnWord(word));
    }
}

}  // namespace

// Adds one indented line per list. A disallowed list shows only "disabled"; its on and precache
// states are reported only while it is allowed. For example, an allowed BOT list that is on but
// not ready gives "   BOT enabled, on, not precached".
void fvoAppendSoundListStatus(std::string& text, const std::string& label,
                              const tclSoundCmdList& list) {
    text += "   " + label;
    if (list.fboIsNotAllowed()) {
        text += " disabled";
    } else {
        text += " enabled";
        text += list.fboIsOn() ? ", on" : ", off";
        text += list.vboReady ? ", precached" : ", not precached";
    }
    text += "\n";
}

void fvoAppendSoundCmdStatus(std::string& text, const std::string& name,
                             const tclSoundCmdList& list) {
    // A negative index means the list has no command of that name, so its enabled state is never
    // asked for.
    if (list.finFindCommand(name) < 0) {
        text += "not found.\n";
    } else {
        text += list.fboIsCommandEnabled(name) ? "on.\n" : "off.\n";
    }
}

// Reports the public list only and changes nothing; the arguments are ignored.
void fvoChatSounds(edict_t* caller, const std::string*, std::string) {
    std::string text = std::string(ctxChatTag) + "Fun sounds are ";
    if (vclPublicSounds.fboIsNotAllowed()) {
        text += "disabled and cannot be turned on.";
    } else {
        text += std::string("enabled and have been turned ") +
                (vclPublicSounds.fboIsOn() ? "on" : "off");
    }
    fvoAnnounce(caller, text);
}

void fvoCmdSounds(edict_t* caller, const std::string* argv, std::string) {
    if (argv[1] == "-help") return fvoReplyUsage(caller, ctxSoundsWord);
    // An empty first word selects every list, the same as "all".
    const std::string selector = argv[1].empty() ? "all" : argv[1];
    const std::string& word = argv[2];
    const tstSoundListWord* only = fptFindList(selector);
    // Both "all" and an unknown word leave only null, so the selector text is what tells them
    // apart.
    if (only == nullptr && selector != "all") {
        return fvoRefuse(caller, ctxBadSystem, ctxSoundsWord);
    }
    if (!word.empty()) {
        // The word is checked before any list is touched, so a bad word leaves every list
        // unchanged.
        if (!fboIsOnWord(word) && !fboIsOffWord(word)) {
            return fvoRefuse(caller, ctxBadSwitch, ctxSoundsWord);
        }
        for (const tstSoundListWord& list : cstSoundLists) {
            // With no single list chosen, every list gets the same word; otherwise only the
            // matching entry does.
            if (only == nullptr || only == &list) fvoSwitchList(list.vfnList(), word);
        }
    }
    std::string report = std::string(ctxChatTag) + "Sounds for:\n";
    // The report always covers all five lists, even when only one was switched.
    for (const tstSoundListWord& list : cstSoundLists) {
        fvoAppendSoundListStatus(report, list.vtxLabel, list.vfnList());
    }
    fvoReply(caller, report);
}

void fvoCmdTurnSound(edict_t* caller, const std::string* argv, std::string) {
    if (argv[1] == "-help") return fvoReplyUsage(caller, ctxTurnSoundWord);
    const std::string& listWord = argv[1];
    const std::string& name = argv[2];
    const std::string& word = argv[3];
    // The list word is checked before the command name, so a command with no arguments reports a
    // bad sound system, not a missing command.
    if (listWord.empty()) return fvoRefuse(caller, ctxBadSystem, ctxTurnSoundWord);
    if (name.empty()) return fvoRefuse(caller, ctxNoCommand, ctxTurnSoundWord);
    const tstSoundListWord* list = fptFindList(listWord);
    if (list == nullptr) return fvoRefuse(caller, ctxBadSystem, ctxTurnSoundWord);
    if (!word.empty()) {
        // Only exact "on" or "off" is accepted here, unlike z_sounds, which takes any on or off
        // word.
        if (word != "on" && word != "off") {
            return fvoRefuse(caller, ctxBadSwitch, ctxTurnSoundWord);
        }
        list->vfnList().fvoSetCommandEnabled(word == "on", name);
    }
    std::string report = std::string(ctxChatTag) + "Sound command is ";
    // The state is read back after any change. A name the list does not know reports "not found."
    fvoAppendSoundCmdStatus(report, name, list->vfnList());
    fvoReply(caller, report);
}
