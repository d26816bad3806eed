// One users file and the clients that the security tests recognise against it, in-process and
// end to end: the first line whose given fields all equal the client's decides its level.
#pragma once

// Six valid lines; "Bad" and "Open" are warned about, with their passwords hidden, and skipped.
inline constexpr char ctxSecurityUsers[] =
    "; the test's users\n"
    "\"STEAM_0:0:111\" \"\" \"\" \"12\"\n"
    "\"\" \"Clanner\" \"clanpw\" \"c\"\n"
    "\"\" \"Clanner\" \"\" \"g\"\n"
    "\"\" \"\" \"letmein\" \"g\"\n"
    "\"STEAM_0:0:222\" \"Boss\" \"bosspw\" \"o\"\n"
    "\"\" \"Bad\" \"hunter2\" \"C\"\n"
    "\"\" \"Open\" \"s3cr3t\n"
    "\"\" \"srvop\" \"\" \"o\"\n";

struct tstSecurityClient {
    const char* vtxName;
    const char* vtxSteamId;
    // Null: the client sets no "zorv_pw" key.
    const char* vtxPassword;
    const char* vtxLevel;
};

inline constexpr tstSecurityClient ctxSecurityClients[] = {
    {"Anyone", "STEAM_0:0:111", nullptr, "Admin1"},
    {"Anyone", "STEAM_0:0:111", "letmein", "Admin1"},
    {"Clanner", "STEAM_0:0:9", "clanpw", "Clan"},
    {"Clanner", "STEAM_0:0:9", "wrong", "Guest"},
    {"Clanner", "STEAM_0:0:9", nullptr, "Guest"},
    {"clanner", "STEAM_0:0:9", "clanpw", "Public"},
    {"Clanner ", "STEAM_0:0:9", "clanpw", "Public"},
    {"Someone", "STEAM_0:0:5", "letmein", "Guest"},
    {"Someone", "STEAM_0:0:5", "letmein ", "Public"},
    {"Boss", "STEAM_0:0:222", "bosspw", "SrvOp"},
    {"Boss", "STEAM_0:0:223", "bosspw", "Public"},
    {"Boss", "steam_0:0:222", "bosspw", "Public"},
    {"srvop", "STEAM_0:0:8", nullptr, "SrvOp"},
    {"Stranger", "STEAM_0:0:7", "visit617285", "Guest"},
    {"Stranger", "STEAM_0:0:7", "hostx748150", "Public"},
    {"Stranger", "STEAM_0:0:7", "", "Public"},
    {"Stranger", "STEAM_0:0:7", nullptr, "Public"},
    // The same client once more with its own password: nothing was kept from before.
    {"Clanner", "STEAM_0:0:9", "clanpw", "Clan"},
};
