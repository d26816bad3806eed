// Two console reports for a command's caller: the player listing and the information on one
// player's user.
#include "commands/player_reports.h"

#include <string>

#include "base/header_constants.h"
#include "base/text_helpers.h"
#include "bots/bots.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"
#include "players/security.h"

namespace {

// The widths of the listing's columns; the header's titles and marks use the same ones.
constexpr unsigned int cinSlotWidth = 4;
constexpr unsigned int cinTeamWidth = 4;
constexpr unsigned int cinKindWidth = 5;
constexpr unsigned int cinAliveWidth = 5;
constexpr int cinUserIdWidth = 6;
constexpr int cinSkillWidth = 5;
constexpr char ctxColumnGap[] = "  ";
// Each row pads its fields to these widths after a two-space gap, so the titles sit over their
// columns; the name is left unpadded.
constexpr char ctxListHeader[] =
    "\n  Slot  team    bio  Alive  userid  skill  name\n"
    "  ====  ====  =====  =====  ======  =====  =====================================\n";
constexpr char ctxListNote[] = "Note: The skill is present for Bots only when BotAim is set ON\n";
constexpr char ctxAllWord[] = "all";
constexpr char ctxSkillUnknown[] = "Err";
// Both this mark and the blank for humans are five characters, the skill width, so the name column
// stays in line.
constexpr char ctxSkillOff[] = "   na";
constexpr char ctxSkillHuman[] = "     ";

// Only the two playing teams act as a filter; any other value means all teams, both in the title
// and in the row test.
bool fboHasTeam(int team) {
    return team == cinTeamTerrorist || team == cinTeamCounterTerrorist;
}

// Only bot and human filter by kind; any other value lists every kind.
bool fboIsKind(int kind) {
    return kind == cinKindBot || kind == cinKindHuman;
}

std::string ftxSkillColumn(int index, int kind) {
    // Humans get a blank skill. A bot shows "na" while BotAim is off, "Err" when its skill comes
    // back -1, and otherwise its skill padded to five characters.
    if (kind != cinKindBot) return ctxSkillHuman;
    if (!fboBotAimOn()) return ctxSkillOff;
    const int skill = finGetBotSkill(index);
    if (skill == -1) return ctxSkillUnknown;
    return ftxIntToPaddedText(skill, cinSkillWidth, '<', ' ');
}

const char* ftxYesNo(bool flag) {
    return flag ? "yes" : "no";
}

}  // namespace

void fvoListPlayers(edict_t* caller, int team, int kind) {
    // The title shows "all" wherever the filter value is not a team or kind.
    const std::string teamWord =
        fboHasTeam(team) ? vclPlayerUtil.ftxGetTeamShortName(team) : ctxAllWord;
    const std::string kindWord = fboIsKind(kind) ? vclPlayerUtil.ftxGetKindName(kind) : ctxAllWord;
    fvoReply(caller, "\n" + std::string(ctxChatTag) + "Player Listing where Team = " + teamWord +
                         " and Bio = " + kindWord + "\n");
    fvoReply(caller, ctxListHeader);

    int humans = 0;
    int bots = 0;
    const int maxClients = vclPlayerUtil.finGetMaxClients();
    // Slots run from 1 to the client maximum, and empty or invalid slots are skipped.
    for (int index = 1; index <= maxClients; ++index) {
        if (!vclPlayerUtil.fboIsPlayerValidByIndex(index)) continue;
        const int playerTeam = vclPlayerUtil.finGetPlayerTeamByIndex(index);
        if (fboHasTeam(team) && playerTeam != team) continue;
        const int playerKind = vclPlayerUtil.finGetPlayerKindByIndex(index);
        if (fboIsKind(kind) && playerKind != kind) continue;
        // Any kind other than bot counts as human, and only rows that pass both filters are
        // counted.
        ++(playerKind == cinKindBot ? bots : humans);

        std::string row = ctxColumnGap;
        row += ftxPadLeft(ftxIntToText(index), cinSlotWidth, ' ');
        row += ctxColumnGap;
        row += ftxPadLeft(vclPlayerUtil.ftxGetTeamShortName(playerTeam), cinTeamWidth, ' ');
        row += ctxColumnGap;
        row += ftxPadLeft(vclPlayerUtil.ftxGetKindName(playerKind), cinKindWidth, ' ');
        row += ctxColumnGap;
        row +=
            ftxPadLeft(ftxYesNo(vclPlayerUtil.fboIsPlayerAliveByIndex(index)), cinAliveWidth, ' ');
        row += ctxColumnGap;
        row +=
            ftxIntToPaddedText(vclPlayerUtil.finGetUserIdByIndex(index), cinUserIdWidth, '<', ' ');
        row += ctxColumnGap;
        row += ftxSkillColumn(index, playerKind);
        row += ctxColumnGap;
        row += vclPlayerUtil.ftxGetPlayerNameByIndex(index);
        row += "\n";
        fvoReply(caller, row);
    }

    // The totals cover the listed rows only; with a terrorist filter and 3 terrorist bots and 2
    // terrorist humans, it prints Humans 2 Bots 3.
    fvoReply(caller, "\nList Totals: Humans " + ftxIntToText(humans) + "   Bots " +
                         ftxIntToText(bots) + "\n" + ctxListNote);
}

void fvoShowUserInfo(edict_t* caller, int userId) {
    edict_t* player = vclPlayerUtil.fptGetPlayerByUserId(userId);
    // An unknown user id gets one line and nothing more.
    if (player == nullptr) {
        fvoReply(caller, std::string(ctxChatTag) + "No user found with the specified user id of " +
                             ftxIntToText(userId) + "\n");
        return;
    }
    const std::string name = vclPlayerUtil.ftxGetPlayerName(player);
    const std::string authId = ftxGetPlayerAuthId(player);
    const std::string ping = ftxIntToText(finGetPlayerPing(player));
    // With no user record, every level line below says "no".
    const tclUser* user = vclSecurity.fptGetUser(player);

    fvoReply(caller, std::string(ctxChatTag) + "User Information\n\n");
    fvoReply(caller, "  User Name .. \"" + name + "\"\n");
    // A password is shown to nobody but its owner: not to an operator, not on the console.
    if (caller == player) {
        fvoReply(caller, "  Password ... \"" + vclSecurity.ftxGetClientPassword(player) + "\"\n");
    }
    // The remaining lines are gathered into one text and sent in a single reply.
    std::string lines = "  Steam Id ... " + authId + "\n";
    lines += "  User Id .... " + ftxIntToText(userId) + "\n";
    lines += "  ping ....... " + ping + "\n";
    lines += std::string("  Is SrvOp ... ") + ftxYesNo(user != nullptr && user->vboSrvOp) + "\n";
    lines += std::string("  Is Admin1 .. ") + ftxYesNo(user != nullptr && user->vboAdmin1) + "\n";
    lines += std::string("  Is Admin2 .. ") + ftxYesNo(user != nullptr && user->vboAdmin2) + "\n";
    lines += std::string("  Is Clan .... ") + ftxYesNo(user != nullptr && user->vboClan) + "\n";
    lines += std::string("  Is Guest ... ") + ftxYesNo(user != nullptr && user->vboGuest) + "\n";
    lines += std::string("  Is Public .. ") + ftxYesNo(user != nullptr && user->vboPublic) + "\n";
    lines += "\n";
    fvoReply(caller, lines);
}
