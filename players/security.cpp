/*
 * Reads the users file into a singly linked chain of users, each with a steam id, a name, a
 * password and access letters, and recognises a client as the first listed user whose non-empty
 * fields all equal what the engine reports of it. A client matching no entry becomes the built-in
 * guest if its password equals the lock password, else the built-in public user; the null entity,
 * the console, is the built-in server operator. The lock writes sv_password and sets a lock level
 * that fboMayJoin compares with the user's flags. Lookup and the dump both walk the chain with the
 * member vcl_ptrCursor, so those walks must not be nested.
 */
#include "players/security.h"

#include <new>

#include "base/debug_trace.h"
#include "base/line_reader.h"
#include "base/text_helpers.h"
#include "engine/engine_calls.h"
#include "players/player_util.h"
#include "services/cvar_registry.h"
#include "services/file_loader.h"
#include "services/linked_chain.h"
#include "services/load_report.h"

namespace {

constexpr char ctxUsersFile[] = "users.cfg";
// Counts the C text's terminating zero: at most 254 characters a read.
constexpr std::size_t cinLineBuffer = 255;
constexpr char ctxCommentStart[] = ";";
constexpr char ctxServerPasswordVariable[] = "sv_password";
// Shown in place of any password, both in a rejected line's warning and in the dump.
constexpr char ctxMaskedPassword[] = "****";
// An invalid line's warning shows it up to this quotation mark.
constexpr int cinShownQuotes = 4;
// The general log's file, as the dump names it to its requester.
constexpr char ctxGeneralLogName[] = "cstrike\\zorv\\logs\\general.log";

// A password setting; empty or unknown to the engine, it is the built-in default.
std::string ftxPasswordSetting(tenCvar variable) {
    std::string value = ftxGetCvarString(variable);
    return value.empty() ? std::string(cstCvarRows[variable].vtxDefault) : value;
}

const char* ftxYesNo(bool flag) {
    return flag ? "yes" : "no";
}

}  // namespace

std::string ftxMaskUserLine(const std::string& line, int quotesBefore) {
    // A malformed line's password can stand anywhere after the fourth quotation mark, so
    // nothing after it is shown; the marks of earlier reads of the same line count in.
    int quotes = quotesBefore;
    // Example: for the read `"" "bob" "pw" "c"` with quotesBefore 0, the fourth mark is the one
    // closing bob, so the answer is `"" "bob"****`; with quotesBefore 3, the read's first mark is
    // already the fourth and only `"****` is shown.
    for (std::size_t i = 0; i < line.size() && quotes < cinShownQuotes; ++i) {
        if (line[i] == '"' && ++quotes == cinShownQuotes) {
            return line.substr(0, i + 1) + ctxMaskedPassword;
        }
    }
    // A read that never reaches the fourth mark is masked whole, since its password could lie
    // anywhere.
    return ctxMaskedPassword;
}

// Users -----------------------------------------------------------------------------------

bool tclUser::fboSetSteamId(const std::string& text) {
    // Every text is taken, empty ones too; the bool lets fboParseUserLine treat all four fields
    // alike, and only the access letters can refuse.
    vtxSteamId = text;
    return true;
}

bool tclUser::fboSetUserName(const std::string& text) {
    vtxName = text;
    return true;
}

bool tclUser::fboSetPassword(const std::string& text) {
    vtxPassword = text;
    return true;
}

bool tclUser::fboSetAccessFlags(const std::string& letters) {
    // Example: "o c" sets the server operator and clan flags. An empty text or any letter other
    // than o, 1, 2, c, g, space or tab refuses the line; flags set before the bad letter stay on a
    // user that the loader then deletes.
    if (letters.empty()) return false;
    for (char letter : letters) {
        switch (letter) {
            case 'o':
                vboSrvOp = true;
                break;
            case '1':
                vboAdmin1 = true;
                break;
            case '2':
                vboAdmin2 = true;
                break;
            case 'c':
                vboClan = true;
                break;
            case 'g':
                vboGuest = true;
                break;
            case ' ':
            case '\t':
                break;
            default:
                return false;
        }
    }
    return true;
}

bool tclUser::fboIsValidUser() const {
    // A line of three empty fields would match every client in fptFindUser, where an empty field
    // matches anything, so at least one field must be set.
    return !vtxName.empty() || !vtxPassword.empty() || !vtxSteamId.empty();
}

int tclUser::finGetLevel() const {
    // The flags are independent, so the highest one decides: a user with both c and o answers the
    // server operator level.
    if (vboSrvOp) return cinLevelSrvOp;
    if (vboAdmin1) return cinLevelAdmin1;
    if (vboAdmin2) return cinLevelAdmin2;
    if (vboClan) return cinLevelClan;
    if (vboGuest) return cinLevelGuest;
    return cinLevelPublic;
}

std::string tclUser::ftxGetLevelName() const {
    return tclSecurity::ftxAccessLevelName(finGetLevel());
}

// The users file ------------------------------------------------------------------------

tclSecurity::tclSecurity() {
    // The console's user holds every flag; fptGetUser overwrites its password with the current
    // setting on each lookup.
    vclBuiltInSrvOp.vtxName = ctxAccessWords.ctxSrvOpName;
    vclBuiltInSrvOp.vtxPassword = ctxAccessWords.ctxSrvOpDefaultPassword;
    vclBuiltInSrvOp.vtxSteamId = ctxAccessWords.ctxEmpty;
    vclBuiltInSrvOp.vboSrvOp = true;
    vclBuiltInSrvOp.vboAdmin1 = true;
    vclBuiltInSrvOp.vboAdmin2 = true;
    vclBuiltInSrvOp.vboClan = true;
    vclBuiltInSrvOp.vboGuest = true;

    vclBuiltInGuest.vtxName = ctxAccessWords.ctxGuestName;
    // Holds the guest flag only; fptGetUser refreshes its password from the setting before handing
    // it out.
    vclBuiltInGuest.vtxPassword = ctxAccessWords.ctxGuestDefaultPassword;
    vclBuiltInGuest.vtxSteamId = ctxAccessWords.ctxEmpty;
    vclBuiltInGuest.vboGuest = true;

    // No flag is set here, and no password is given; it is the answer for any client that neither
    // matches an entry nor knows the lock password.
    vclBuiltInPublic.vtxName = ctxAccessWords.ctxGuestName;
    vclBuiltInPublic.vtxPassword = ctxAccessWords.ctxEmpty;
    vclBuiltInPublic.vtxSteamId = ctxAccessWords.ctxEmpty;
}

// The listed users are released at process detach, before the static objects go.
tclSecurity::~tclSecurity() {
    fvoClearUsers();
}

void tclSecurity::fvoLoadAtStart() {
    fvoLoadUsers(nullptr);
}

void tclSecurity::fvoLoadUsers(edict_t* requester) {
    tstFileLoad load;
    load.pst_ptrRequester = requester;
    load.vtxPath = std::string(ctxGameDir) + "\\" + ctxHomeFolder + "\\" + ctxUsersFile;
    load.vinLineBuffer = cinLineBuffer;
    load.ctxCommentMarker = ctxCommentStart;
    load.vstTexts = {
        std::string(ctxChatTag) + "Loading security information from file:\n  " + load.vtxPath,
        ftxLoadAborted("** ERROR: cannot read from security file"),
        ftxLoadAborted("** ERROR: cannot open security file"),
        std::string(ctxChatTag) + "Security file load completed."};
    load.fvoStartList = [this] {
        // Clears the chain only if one exists, so a load that replaces the list drops the old
        // users first.
        if (vcl_ptrFirstUser != nullptr) fvoClearUsers();
    };
    load.fvoFileOpened = [this] {
        // Reset on open, so vinNumUsers counts only the users taken by this load.
        vcl_ptrCursor = nullptr;
        vinNumUsers = 0;
    };
    // Quotation marks in the earlier reads of the same line, for hiding a split password.
    int quotesBefore = 0;
    load.fboTakeChunk = [this, requester, &quotesBefore](const tclLineReader& reader,
                                                         const std::string& chunk) {
        // A line longer than the buffer arrives as several chunks; the count of marks carries
        // across them and starts again only at a new line.
        if (reader.fboStartsLine()) quotesBefore = 0;
        const std::string line = ftxTrim(chunk);
        // Taken before this chunk's marks are added, because ftxMaskUserLine counts those itself.
        const int quotesOfEarlierReads = quotesBefore;
        for (char c : line) {
            if (c == '"') ++quotesBefore;
        }
        // The rest of an over-long comment is comment too.
        if (line.empty() || line[0] == ';' || reader.fboInComment()) return true;
        // A failed allocation is logged and the line is skipped; answering true keeps the load
        // reading.
        tclUser* user = new (std::nothrow) tclUser;
        if (user == nullptr) {
            vclGeneralLog.fvoWrite("ERROR (tclSecurity::fvoLoadUsers) cannot store a user.");
            return true;
        }
        // A refused line frees the partly filled user and warns with the line masked after its
        // fourth mark.
        if (!fboParseUserLine(line, user)) {
            delete user;
            fvoLoadReport(requester, "** WARNING: security line not valid! \n  " +
                                         ftxMaskUserLine(line, quotesOfEarlierReads));
            return true;
        }
        // Appending at the tail keeps the file's order, which decides which entry fptFindUser
        // finds first.
        fvoAppendUser(user);
        ++vinNumUsers;
        return true;
    };
    fenLoadFile(load);
}

void tclSecurity::fvoAppendUser(tclUser* user) {
    // The tail pointer is read only once the chain has a first user.
    if (vcl_ptrFirstUser == nullptr) {
        vcl_ptrFirstUser = user;
    } else {
        vcl_ptrLastUser->vcl_ptrNext = user;
    }
    vcl_ptrLastUser = user;
}

bool tclSecurity::fboParseUserLine(const std::string& line, tclUser* user) {
    if (user == nullptr) return false;
    bool inQuotes = false;
    int field = 1;
    std::string text;
    // Fields come in order: steam id, name, password, access letters. Outside quotes only spaces
    // and tabs are allowed. Example: `"" "bob" "pw" "c"` gives name bob, password pw and the clan
    // flag, and is valid.
    for (char c : line) {
        if (c == '"' && !inQuotes) {
            inQuotes = true;
            text.clear();
        } else if (c == '"') {
            bool accepted = true;
            switch (field) {
                case 1:
                    accepted = user->fboSetSteamId(text);
                    break;
                case 2:
                    accepted = user->fboSetUserName(text);
                    break;
                case 3:
                    accepted = user->fboSetPassword(text);
                    break;
                // Only the fourth field reaches this, since the parse returns as soon as the
                // fourth closes.
                default:
                    accepted = user->fboSetAccessFlags(text);
                    break;
            }
            if (!accepted) return false;
            ++field;
            inQuotes = false;
            text.clear();
            // Whatever follows the fourth field is not looked at.
            if (field == 5) return user->fboIsValidUser();
        } else if (inQuotes) {
            text.push_back(c);
        } else if (c != ' ' && c != '\t') {
            return false;
        }
    }
    // A line that ends before its fourth field closes, such as one with an unclosed quote, is
    // refused.
    return false;
}

void tclSecurity::fvoClearUsers() {
    // Cursor, tail and current user are cleared with the chain, so none of them still points to a
    // freed user.
    fvoFreeChain(vcl_ptrFirstUser, &tclUser::vcl_ptrNext);
    vcl_ptrCursor = nullptr;
    vcl_ptrLastUser = nullptr;
    vcl_ptrCurrentUser = nullptr;
}

// Recognition ---------------------------------------------------------------------------

std::string tclSecurity::ftxGetClientPassword(edict_t* entity) const {
    // The console has no information keys of its own; a null entity would read the server's.
    if (entity == nullptr) return {};
    return ftxGetPlayerInfoKey(entity, ctxAccessWords.ctxPasswordKey);
}

tclUser* tclSecurity::fptFindUser(const std::string& steamId, const std::string& name,
                                  const std::string& password) {
    // An empty field in an entry matches anything: an entry holding only the name bob matches
    // every client named bob, whatever its id or password. The first match wins, so a broad entry
    // hides any narrower one listed after it.
    for (vcl_ptrCursor = vcl_ptrFirstUser; vcl_ptrCursor != nullptr;
         vcl_ptrCursor = vcl_ptrCursor->vcl_ptrNext) {
        const tclUser& user = *vcl_ptrCursor;
        if ((user.vtxSteamId.empty() || user.vtxSteamId == steamId) &&
            (user.vtxName.empty() || user.vtxName == name) &&
            (user.vtxPassword.empty() || user.vtxPassword == password)) {
            return vcl_ptrCursor;
        }
    }
    return nullptr;
}

tclUser* tclSecurity::fptGetUser(edict_t* entity) {
    if (entity == nullptr) {
        // The console has no information keys, so its user takes the server operator password
        // setting.
        vclBuiltInSrvOp.vtxPassword = ftxSrvOpPassword();
        return &vclBuiltInSrvOp;
    }
    const std::string name = vclPlayerUtil.ftxGetPlayerName(entity);
    const std::string password = ftxGetClientPassword(entity);
    const std::string steamId = ftxGetPlayerAuthId(entity);
    tclUser* listed = fptFindUser(steamId, name, password);
    if (listed != nullptr) return listed;
    // Outside a lock, ftxGetLockPassword answers the guest password setting, so a client giving
    // that password is a guest.
    if (password == ftxGetLockPassword()) {
        vclBuiltInGuest.vtxPassword = ftxGuestPassword();
        return &vclBuiltInGuest;
    }
    return &vclBuiltInPublic;
}

// Levels and roles ----------------------------------------------------------------------

int tclSecurity::finGetAccessLevel(edict_t* entity) {
    const tclUser* user = fptGetUser(entity);
    // fptGetUser always answers one of its users, so this is that user's level.
    return user != nullptr ? user->finGetLevel() : cinLevelPublic;
}

int tclSecurity::finAccessCodeToLevel(const std::string& word) {
    const std::string lowered = ftxToLower(word);
    // Compared without case against each level's name in turn; -1 when no name matches.
    for (int level = cinLevelSrvOp; level <= cinLevelPublic; ++level) {
        if (lowered == ftxToLower(ctxAccessWords.ctxLevelNames[level])) return level;
    }
    return -1;
}

std::string tclSecurity::ftxAccessLevelName(int level) {
    // A level outside the range is named by the unknown-level word.
    if (level < cinLevelSrvOp || level > cinLevelPublic) return ctxAccessWords.ctxUnknownLevel;
    return ctxAccessWords.ctxLevelNames[level];
}

bool tclSecurity::fboIsServerOp(edict_t* entity) {
    return fptGetUser(entity)->vboSrvOp;
}

bool tclSecurity::fboIsAdmin(edict_t* entity) {
    const tclUser* user = fptGetUser(entity);
    return user->vboAdmin1 || user->vboAdmin2;
}

bool tclSecurity::fboIsClanMember(edict_t* entity) {
    return fptGetUser(entity)->vboClan;
}

bool tclSecurity::fboHasClanTag(edict_t* entity) const {
    // The tag is matched without case anywhere in the name; an empty tag setting gives nobody the
    // tag.
    const std::string tag = ftxToLower(ftxGetCvarString(cinCvarClanTag));
    if (tag.empty()) return false;
    return ftxToLower(vclPlayerUtil.ftxGetPlayerName(entity)).find(tag) != std::string::npos;
}

// The server lock -----------------------------------------------------------------------

void tclSecurity::fvoLockServer(const std::string& password) {
    // Without a password of its own, the lock's password follows the guest password setting, and
    // guests are then refused by fboMayJoin, even though a client giving that password is
    // recognised as a guest.
    vboLockPasswordGiven = !password.empty();
    vtxLockPassword = vboLockPasswordGiven ? password : ftxGuestPassword();
    // Locking admits clan members and above, plus guests only when a password was given.
    vinLockLevel = cinLevelClan;
    fvoSetCvarString(ctxServerPasswordVariable, ftxGetLockPassword());
}

void tclSecurity::fvoUnlockServer() {
    vtxLockPassword = ftxGuestPassword();
    vinLockLevel = cinLevelPublic;
    // With the lock level public, ftxGetLockPassword answers the guest setting whatever this flag
    // holds.
    vboLockPasswordGiven = true;
    fvoSetCvarString(ctxServerPasswordVariable, ctxAccessWords.ctxEmpty);
}

bool tclSecurity::fboIsLocked() const {
    return vinLockLevel != cinLevelPublic;
}

void tclSecurity::fvoApplyLockPassword() {
    // Writes sv_password only while locked; an unlocked server keeps whatever sv_password holds.
    if (fboIsLocked()) fvoSetCvarString(ctxServerPasswordVariable, ftxGetLockPassword());
}

std::string tclSecurity::ftxGetLockPassword() const {
    // Without a password of its own the lock follows the guest password setting.
    if (fboIsLocked() && vboLockPasswordGiven) return vtxLockPassword;
    return ftxGuestPassword();
}

bool tclSecurity::fboMayJoin(const tclUser* user) const {
    if (user == nullptr) return false;
    const tclUser& u = *user;
    // Each lock level admits its own level and those above it. Example: a clan lock with its own
    // password admits a guest who knows it, and without its own password admits only clan members
    // and above. A level not listed here admits everyone; a null user is refused.
    switch (vinLockLevel) {
        case cinLevelSrvOp:
            return u.vboSrvOp;
        case cinLevelAdmin1:
            return u.vboSrvOp || u.vboAdmin1;
        case cinLevelAdmin2:
            return u.vboSrvOp || u.vboAdmin1 || u.vboAdmin2;
        case cinLevelClan:
            return u.vboSrvOp || u.vboAdmin1 || u.vboAdmin2 || u.vboClan ||
                   (u.vboGuest && vboLockPasswordGiven);
        case cinLevelPublic:
            return u.vboPublic;
        default:
            return true;
    }
}

bool tclSecurity::fboCheckUser(edict_t* entity, tclUser*& user) {
    // The user is set even when refused, so the caller can see who was turned away.
    user = fptGetUser(entity);
    return fboMayJoin(user);
}

// Reports -------------------------------------------------------------------------------

int tclSecurity::finListAdmins(edict_t* requester) {
    fvoReply(requester, std::string(ctxChatTag) + "List of available admins:\n\n");
    int count = 0;
    const int maxClients = vclPlayerUtil.finGetMaxClients();
    for (int index = 1; index <= maxClients; ++index) {
        edict_t* player = vclPlayerUtil.fptGetPlayerByIndex(index);
        // Only the admin 1 and admin 2 flags count: a listed server operator without either flag
        // is not shown.
        if (player == nullptr || !fboIsAdmin(player)) continue;
        ++count;
        fvoReply(requester, "  Name: " + vclPlayerUtil.ftxGetPlayerName(player) + "\n");
    }
    fvoReply(requester, "\n" + std::string(ctxChatTag) + "There are " + ftxIntToText(count) +
                            " admins in game.\n");
    return count;
}

void tclSecurity::fvoDumpAccessInfo(edict_t* requester) {
    fvoReplyLine(requester,
                 std::string(ctxChatTag) + "Sending Access Info to " + ctxGeneralLogName + " ... ");
    vclGeneralLog.fvoWrite("");
    vclGeneralLog.fvoWrite("BEGIN Access Info Dump");
    // Walks the listed chain only, so the built-in users never appear in the dump.
    for (vcl_ptrCursor = vcl_ptrFirstUser; vcl_ptrCursor != nullptr;
         vcl_ptrCursor = vcl_ptrCursor->vcl_ptrNext) {
        const tclUser& user = *vcl_ptrCursor;
        vclGeneralLog.fvoWrite("");
        vclGeneralLog.fvoWrite("  Steam Id  : " + user.vtxSteamId);
        vclGeneralLog.fvoWrite("  UserName  : " + user.vtxName);
        // A password never reaches the log; only whether there is one.
        vclGeneralLog.fvoWrite(std::string("  Password  : ") +
                               (user.vtxPassword.empty() ? "" : ctxMaskedPassword));
        vclGeneralLog.fvoWrite(std::string("  Is SrvOp  : ") + ftxYesNo(user.vboSrvOp));
        vclGeneralLog.fvoWrite(std::string("  Is Admin1 : ") + ftxYesNo(user.vboAdmin1));
        vclGeneralLog.fvoWrite(std::string("  Is Admin2 : ") + ftxYesNo(user.vboAdmin2));
        vclGeneralLog.fvoWrite(std::string("  Is Clan   : ") + ftxYesNo(user.vboClan));
        vclGeneralLog.fvoWrite(std::string("  Is Guest  : ") + ftxYesNo(user.vboGuest));
        vclGeneralLog.fvoWrite(std::string("  Is Public : ") + ftxYesNo(user.vboPublic));
    }
    vclGeneralLog.fvoWrite("");
    vclGeneralLog.fvoWrite("END Access Info Dump. ");
    fvoReplyLine(requester, std::string(ctxChatTag) + "Completed.");
}

// Console variables ---------------------------------------------------------------------

std::string tclSecurity::ftxSrvOpPassword() const {
    // The setting when it has a value the engine knows, else the built-in default.
    return ftxPasswordSetting(cinCvarSrvOpPassword);
}

std::string tclSecurity::ftxGuestPassword() const {
    return ftxPasswordSetting(cinCvarGuestPassword);
}
