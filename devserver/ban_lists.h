// The engine's two ban lists, as a dedicated server keeps them: Steam ids (banid, removeid,
// listid, writeid) and addresses (addip, removeip, listip), each with its minutes. A ban of
// 0 minutes is permanent; a timed one lapses on the server's clock, across map changes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class tclCommandArgs;

class tclBanLists {
public:
    struct tstBan {
        std::string vtxWho;
        float vflMinutes = 0.0f;
        // The server time at which a timed ban lapses.
        double vflEnds = 0.0;
    };

    void fvoClear();

    // The reason the engine refuses a client with the Steam id and address ("ip:port"), or
    // the empty text when neither is banned.
    std::string ftxRefusal(std::string_view authId, std::string_view address, double now);

    // The engine's console commands.
    static void fvoCommandBanId(const tclCommandArgs& args);
    static void fvoCommandRemoveId(const tclCommandArgs& args);
    static void fvoCommandListId(const tclCommandArgs& args);
    static void fvoCommandWriteId(const tclCommandArgs& args);
    static void fvoCommandAddIp(const tclCommandArgs& args);
    static void fvoCommandRemoveIp(const tclCommandArgs& args);
    static void fvoCommandListIp(const tclCommandArgs& args);

private:
    using tstList = std::vector<tstBan>;

    // Adds or renews the ban of one id or address.
    static void fvoAdd(tstList& list, std::string_view who, float minutes, double now);
    static bool fboRemove(tstList& list, std::string_view who);
    // Bans whose time ran out leave the list.
    static void fvoDropLapsed(tstList& list, double now);
    static void fvoPrintList(tstList& list, const char* title, double now);

    tstList vstIds;
    tstList vstAddresses;
};
