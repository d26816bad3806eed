// z_cmdlock, z_help and z_setcommand: the command table's locks, listings and per-command
// settings.
#include <string>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "commands/command_helpers.h"
#include "commands/command_table.h"
#include "commands/handlers/admin_handlers.h"
#include "engine/engine_calls.h"
#include "players/security.h"
#include "services/sound_lists.h"

namespace {

// The command lists of z_help by level, each in the level's lower-cased name; "srvop" lists
// the words of both consoles, the others the client console's.
struct tstHelpList {
    int vinLevel;
    int vinKind;
};

// fvoCmdHelp matches argv[1] against each entry's level name, lower-cased, and sends that level's
// list of the entry's kind.
constexpr tstHelpList cstLevelLists[] = {
    {cinLevelPublic, cinListClient}, {cinLevelGuest, cinListClient},  {cinLevelClan, cinListClient},
    {cinLevelAdmin1, cinListClient}, {cinLevelAdmin2, cinListClient}, {cinLevelSrvOp, cinListAny},
};

// Help menu sent when argv[1] matches no list. The level names are shown as stored, and "say" and
// "sounds" are listed apart.
std::string ftxHelpIndex() {
    const auto& names = ctxAccessWords.ctxLevelNames;
    const std::string help = "  z_help ";
    return "\n" + std::string(ctxChatTag) + "H E L P\n" + "For public say commands,\n" + help +
           "say\n" + "For public console commands,\n" + help + names[cinLevelPublic] + "\n" +
           "For Guest member console commands,\n" + help + names[cinLevelGuest] + "\n" +
           "For Clan member console commands,\n" + help + names[cinLevelClan] + "\n" +
           "For Admin level 1 console commands,\n" + help + names[cinLevelAdmin1] + "\n" +
           "For Admin level 2 console commands,\n" + help + names[cinLevelAdmin2] + "\n" +
           "For Server Operator console commands,\n" + help + names[cinLevelSrvOp] + "\n" +
           "For sound commands,\n" + help + "sounds\n" + "\n" + "For help on a console command:\n" +
           "  Enter the command with -help as the argument\n";
}

}  // namespace

void fvoCmdCmdLock(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_cmdlock");
    // Any word other than on or off, including an empty one, only gets the error and leaves the
    // locks as they are.
    if (fboIsOnWord(argv[1])) {
        fvoLockSettingCommands(caller, true);
    } else if (fboIsOffWord(argv[1])) {
        fvoLockSettingCommands(caller, false);
    } else {
        fvoReply(caller, tag + "Invalid command specifier: use ON or OFF\n");
    }
}

void fvoCmdHelp(edict_t* caller, const std::string* argv, std::string) {
    const std::string& word = argv[1];
    // "say" is tested first and always lists public chat words, whatever the caller's level.
    if (word == "say") {
        vclCommand.fvoListCommands(caller, cinLevelPublic, cinListSay);
        return;
    }
    for (const tstHelpList& list : cstLevelLists) {
        if (word != ftxToLower(ctxAccessWords.ctxLevelNames[list.vinLevel])) continue;
        // A higher level number means fewer rights. A caller at level 3 is refused the level 2
        // list but may see the level 4 list.
        if (vclSecurity.finGetAccessLevel(caller) > list.vinLevel) {
            fvoReply(caller, std::string(ctxChatTag) +
                                 "You do not have access rights to this command list.\n");
            return;
        }
        vclCommand.fvoListCommands(caller, list.vinLevel, list.vinKind);
        return;
    }
    if (word == "sounds") {
        vclPublicSounds.fvoShowList(caller);
        return;
    }
    fvoReply(caller, ftxHelpIndex());
}

void fvoCmdSetCommand(edict_t* caller, const std::string* argv, std::string) {
    const std::string tag = ctxChatTag;
    if (argv[1] == "-help") return fvoReplyUsage(caller, "z_setcommand");
    // An unknown word gives -1, so every later call on index uses a filled row.
    const int index = vclCommand.finFindCommand(argv[1]);
    if (index < 0) {
        fvoReplyLine(caller, tag + "The specified command does not exist.");
        return;
    }
    if (argv[2].empty()) {
        // Only shown.
    } else if (fboIsOnWord(argv[2])) {
        vclCommand.fboEnableCommand(index);
    } else if (fboIsOffWord(argv[2])) {
        vclCommand.fboDisableCommand(index);
    } else {
        // A word that is neither on nor off is taken as an access code, and a negative level means
        // the code is unknown.
        const int level = tclSecurity::finAccessCodeToLevel(argv[2]);
        if (level < 0) {
            fvoReplyLine(caller, tag + "The specified access code is invalid.");
            return;
        }
        vclCommand.fboSetAccess(index, level);
    }
    // The report is always sent after any change and reads the row again, so it shows the stored
    // state.
    fvoReplyLine(caller, tag + "The command settings for " + argv[1] + " are:\n" +
                             "   Command is " +
                             (vclCommand.fboIsEnabled(index) ? "enabled" : "disabled") +
                             "\n   Access is " + vclCommand.ftxGetAccessName(index));
}
