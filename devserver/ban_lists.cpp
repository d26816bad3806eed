/*
 * Keeps the development server's Steam-id and address ban lists and runs the console commands that
 * edit, list and save them. Each command checks its arguments, then changes the shared
 * vclSimEngine.vclBans through the static helpers and writes its answer to the transcript as the
 * console. A timed ban stores its end on the server clock. Lapsed bans are only dropped when a
 * list is printed, when removeid numbers it, or when ftxRefusal checks a joining client. writeid
 * saves only permanent id bans, as banid lines.
 */
#include "devserver/ban_lists.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "devserver/server_console.h"
#include "devserver/sim_engine.h"

namespace {

constexpr char ctxBanFile[] = "banned.cfg";
constexpr char ctxBannedReason[] = "You have been banned from this server.";

void fvoConsole(std::string_view text) {
    vclSimEngine.vclTranscript.fvoLine("console", text);
}

double fflNow() {
    return vclSimEngine.vclClock.fflServerTime();
}

// Minutes as the ban commands take them: a number of at least 0.
bool fboReadMinutes(const char* text, float& minutes) {
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text, &end);
    // Fails on empty text, trailing characters and range errors. It also fails on negatives, on
    // NaN (the negated comparison is false for it) and on 1e7 or more. For example, "5" gives 5,
    // while "5m" and "-1" fail.
    if (end == text || *end != '\0' || errno != 0 || !(value >= 0.0 && value < 1.0e7)) return false;
    minutes = static_cast<float>(value);
    return true;
}

// A dotted address of four numbers from 0 to 255.
bool fboIsAddress(std::string_view text) {
    int parts = 0;
    std::size_t at = 0;
    while (true) {
        // When no dot is left, find returns npos, which is clamped to the size so the last part
        // runs to the end.
        const std::size_t dot = std::min(text.find('.', at), text.size());
        const std::string_view part = text.substr(at, dot - at);
        if (part.empty() || part.size() > 3 ||
            part.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(part)) > 255) {
            return false;
        }
        ++parts;
        if (dot == text.size()) return parts == 4;
        at = dot + 1;
    }
}

std::string_view ftxWithoutPort(std::string_view address) {
    return address.substr(0, address.find(':'));
}

std::string ftxMinutesText(float minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(minutes));
    return text;
}

// Gives the slot of the first in-use client with this Steam id, or 0 when there is none; slots
// start at 1, so 0 is free to mean none.
int finClientOfAuthId(std::string_view authId) {
    tclEdictTable& edicts = vclSimEngine.vclEdicts;
    for (int index = 1; index <= edicts.finMaxClients(); ++index) {
        const tstClient* client = edicts.fptClient(index);
        if (client->vboInUse && client->vtxAuthId == authId) return index;
    }
    return 0;
}

}  // namespace

void tclBanLists::fvoClear() {
    vstIds.clear();
    vstAddresses.clear();
}

void tclBanLists::fvoAdd(tstList& list, std::string_view who, float minutes, double now) {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const tstBan& ban) { return ban.vtxWho == who; });
    // A ban of the same text is renewed in place and keeps its listed number; a new one goes to
    // the end.
    if (found == list.end()) found = list.insert(list.end(), tstBan{std::string(who)});
    found->vflMinutes = minutes;
    // Ends at now plus minutes times 60 seconds, so 5 minutes at time 100 ends at 400. Zero
    // minutes stores an end of 0, which marks the ban permanent.
    found->vflEnds = minutes > 0.0f ? now + static_cast<double>(minutes) * 60.0 : 0.0;
}

bool tclBanLists::fboRemove(tstList& list, std::string_view who) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const tstBan& ban) { return ban.vtxWho == who; });
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

void tclBanLists::fvoDropLapsed(tstList& list, double now) {
    // Only timed bans whose end is at or before now are removed; permanent bans, with an end of 0,
    // never match.
    std::erase_if(list,
                  [now](const tstBan& ban) { return ban.vflEnds > 0.0 && ban.vflEnds <= now; });
}

void tclBanLists::fvoPrintList(tstList& list, const char* title, double now) {
    fvoDropLapsed(list, now);
    if (list.empty()) {
        fvoConsole(std::string(title) + ": empty");
        return;
    }
    fvoConsole(std::string(title) + ":");
    // Numbers start at 1, the numbering that removeid's #N uses.
    int number = 0;
    for (const tstBan& ban : list) {
        char minutes[32];
        // A timed ban shows the minutes it was given, not the time left.
        std::snprintf(minutes, sizeof minutes, "%.3f min", static_cast<double>(ban.vflMinutes));
        fvoConsole(std::to_string(++number) + " " + ban.vtxWho + " : " +
                   (ban.vflEnds > 0.0 ? minutes : "permanent"));
    }
}

std::string tclBanLists::ftxRefusal(std::string_view authId, std::string_view address, double now) {
    // Lapsed bans go first, so a ban that has just run out no longer refuses anyone.
    fvoDropLapsed(vstIds, now);
    fvoDropLapsed(vstAddresses, now);
    const std::string_view ip = ftxWithoutPort(address);
    for (const tstBan& ban : vstIds) {
        // An empty Steam id never matches an id ban, whatever the list holds.
        if (!authId.empty() && ban.vtxWho == authId) return ctxBannedReason;
    }
    for (const tstBan& ban : vstAddresses) {
        // The stored address is compared with the client's address minus its port.
        if (ban.vtxWho == ip) return ctxBannedReason;
    }
    return {};
}

// banid MINUTES ID|#USERID [kick]
void tclBanLists::fvoCommandBanId(const tclCommandArgs& args) {
    tclSimEngine& engine = vclSimEngine;
    float minutes = 0.0f;
    if (args.finArgc() < 3 || !fboReadMinutes(args.ftxArgv(1), minutes) ||
        args.ftxArgv(2)[0] == '\0') {
        fvoConsole("Usage:  banid <minutes> <uniqueid or #userid> { kick }");
        fvoConsole("Use 0 minutes for permanent");
        return;
    }
    const std::string target = args.ftxArgv(2);
    int index = 0;
    std::string authId = target;
    // "#N" names a connected client by user id and bans its Steam id. A plain id is banned as
    // typed and is also matched to a connected client, for the log name and the kick.
    if (target.front() == '#') {
        index = engine.finClientByUserId(std::string_view(target).substr(1));
        if (index == 0) {
            fvoConsole("banid: couldn't find userid " + target.substr(1));
            return;
        }
        authId = engine.vclEdicts.fptClient(index)->vtxAuthId;
    } else {
        index = finClientOfAuthId(authId);
    }
    // The bot check applies only when a connected client was found; a plain id with no client is
    // banned as typed.
    if (index != 0 && engine.vclEdicts.fptClient(index)->vboFake) {
        fvoConsole("banid: can't ban a bot");
        return;
    }
    // Because fvoAdd renews, repeating banid for the same id replaces its minutes.
    engine.vclBans.fvoAdd(engine.vclBans.vstIds, authId, minutes, fflNow());
    std::string player = authId;
    if (index != 0) {
        const tstClient& client = *engine.vclEdicts.fptClient(index);
        player = client.vtxName + "<" + std::to_string(client.vinUserId) + "><" + authId + "><>";
    }
    fvoConsole("Ban: \"" + player + "\" was banned \"" +
               (minutes > 0.0f ? "for " + ftxMinutesText(minutes) + " minutes" : "permanently") +
               "\" by \"Console\"");
    // The kick happens only for a connected client and a fourth argument of exactly "kick".
    if (index != 0 && args.finArgc() > 3 && std::string_view(args.ftxArgv(3)) == "kick") {
        engine.fvoDropClient(index, "kicked and banned");
    }
}

// removeid ID|#NUMBER: a Steam id, or the ban's number in listid.
void tclBanLists::fvoCommandRemoveId(const tclCommandArgs& args) {
    tclBanLists& bans = vclSimEngine.vclBans;
    if (args.finArgc() < 2) {
        fvoConsole("Usage:  removeid <uniqueid | #slotnumber>");
        return;
    }
    // Lapsed bans go before numbering, so #N counts the same list that listid would print now.
    fvoDropLapsed(bans.vstIds, fflNow());
    std::string who = args.ftxArgv(1);
    if (who.size() > 1 && who.front() == '#') {
        const long number = std::strtol(who.c_str() + 1, nullptr, 10);
        // An out-of-range or non-numeric #N (strtol gives 0) keeps "#N" itself as the text to
        // remove.
        if (number >= 1 && number <= static_cast<long>(bans.vstIds.size())) {
            who = bans.vstIds[static_cast<std::size_t>(number - 1)].vtxWho;
        }
    }
    if (fboRemove(bans.vstIds, who)) {
        fvoConsole("UserID filter removed for " + who);
    } else {
        fvoConsole("removeid: couldn't find " + who);
    }
}

void tclBanLists::fvoCommandListId(const tclCommandArgs&) {
    fvoPrintList(vclSimEngine.vclBans.vstIds, "UserID filter list", fflNow());
}

// The permanent bans, as the commands that make them again at the next start.
void tclBanLists::fvoCommandWriteId(const tclCommandArgs&) {
    tclSimEngine& engine = vclSimEngine;
    const std::filesystem::path path =
        std::filesystem::path(engine.vstSettings.vtxGameFolder) / ctxBanFile;
    fvoConsole(std::string("Writing ") + ctxBanFile + ".");
    // The file is truncated on each write. If opening or writing fails, the result goes to the
    // engine's note, not to the console.
    std::ofstream file(path, std::ios::trunc);
    for (const tstBan& ban : engine.vclBans.vstIds) {
        // Timed bans, whose end is nonzero, are left out.
        if (ban.vflEnds == 0.0) file << "banid 0.0 " << ban.vtxWho << "\n";
    }
    if (!file) engine.fvoNote("cannot write " + path.generic_string());
}

// addip MINUTES ADDRESS
void tclBanLists::fvoCommandAddIp(const tclCommandArgs& args) {
    float minutes = 0.0f;
    if (args.finArgc() < 3 || !fboReadMinutes(args.ftxArgv(1), minutes) ||
        !fboIsAddress(args.ftxArgv(2))) {
        fvoConsole("Usage: addip <minutes> <ipaddress>");
        fvoConsole("Use 0 minutes for permanent");
        return;
    }
    // The address is stored as typed, with no port, which is the form ftxRefusal compares against.
    fvoAdd(vclSimEngine.vclBans.vstAddresses, args.ftxArgv(2), minutes, fflNow());
}

void tclBanLists::fvoCommandRemoveIp(const tclCommandArgs& args) {
    if (args.finArgc() < 2) {
        fvoConsole("Usage: removeip <ipaddress>");
        return;
    }
    // Removal is by exact text, with no address check and no dropping of lapsed bans first.
    if (fboRemove(vclSimEngine.vclBans.vstAddresses, args.ftxArgv(1))) {
        fvoConsole(std::string("IP filter removed for ") + args.ftxArgv(1));
    } else {
        fvoConsole(std::string("removeip: couldn't find ") + args.ftxArgv(1));
    }
}

void tclBanLists::fvoCommandListIp(const tclCommandArgs&) {
    fvoPrintList(vclSimEngine.vclBans.vstAddresses, "IP filter list", fflNow());
}
