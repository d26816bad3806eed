// The weapon-rule, team, bot-setting, sound, listing and match commands end to end through
// the development server: every argument form, the usage texts and refusals, the exact
// announcements, and what the settings change for the players afterwards.
#include <set>
#include <string>
#include <vector>

#include "build_config.h"
#include "tests/e2e/e2e_harness.h"

namespace {

using tstLines = std::vector<std::string>;

// A Clan member and a server operator, recognised by name.
const char ctxUsers[] =
    "\"\" \"Clanny\" \"\" \"c\"\n"
    "\"\" \"Oppy\" \"\" \"o\"\n";

// The texts of the HUD lines, in order.
tstLines fvtxHudTexts(const tstTranscript& run) {
    tstLines texts;
    for (const std::string& line : run.fvtxChannel("hud")) {
        // Each HUD line carries its text after ` text="` and ends with the closing quote, so the
        // text starts seven characters past the marker and is one character shorter than the rest.
        // For the line `a text="Hi"` (11 characters) the marker is at 1, giving substr(8, 11 - 1 -
        // 8 = 2) = "Hi". Lines without the marker add nothing.
        const std::size_t at = line.find(" text=\"");
        if (at != std::string::npos) texts.push_back(line.substr(at + 7, line.size() - at - 8));
    }
    return texts;
}

// Expected replies are built from these prefixes: each war's text is announced after ctxTag, and
// the targets line is ctxNoTargets while nobody is restricted or ctxOnHumans once `z_warmode
// humans` has run.
const std::string ctxTag = "(zORv) ";
const std::string ctxNoTargets = "(zORv) Weapon restrictions are not enforced on anyone";
const std::string ctxOnHumans = "(zORv) Weapon restrictions enforced on: humans";

using WeaponRuleCommands = tclServerFolderTest;

// The buy aliases of the classic table's guns and grenades, and what a war leaves buyable.
const std::vector<std::string> ctxAliases = {
    "glock", "usp",   "deagle", "p228",  "elites", "fn57",   "m3",    "xm1014", "mp5",
    "tmp",   "p90",   "mac10",  "ump45", "ak47",   "m4a1",   "sg552", "aug",    "scout",
    "awp",   "g3sg1", "sg550",  "m249",  "flash",  "hegren", "sgren"};

// Grenades are kept apart from the war tables: the war test adds them to every war's buyable set
// except the nade war, which keeps only them, and the regular war, whose full alias list already
// holds them.
const std::set<std::string> ctxPistols = {"glock", "usp", "deagle", "p228", "elites", "fn57"};
const std::set<std::string> ctxGrenades = {"flash", "hegren", "sgren"};

// One war preset: the command word typed, the text announced after the tag, and the aliases a
// restricted human may still buy.
struct tstWarCase {
    const char* vtxWord;
    const char* vtxText;
    std::set<std::string> vtxLeft;  // the aliases still buyable, grenades added unless nade war
};

// The first set is taken by value, so the caller's set is left as it was and the union comes back
// as a new set. For example, fsetJoin(ctxLightPistols, {"m3"}) gives the five light pistols plus
// m3, six aliases.
std::set<std::string> fsetJoin(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// The pistols without the deagle, used by every war whose text says "No deagle".
const std::set<std::string> ctxLightPistols = {"glock", "usp", "p228", "elites", "fn57"};

// The vector's order matters: the test writes one mark per war in this order, and later counts the
// marks to tell which war a buy belongs to. So index i here must be the i-th mark. The knife and
// nade wars list nothing, because no gun stays buyable under them.
const std::vector<tstWarCase> ctxWars = {
    {"z_regularwar", "Regular war mode in effect.", {ctxAliases.begin(), ctxAliases.end()}},
    {"z_knifewar", "Buy limited to: Knife only", {}},
    {"z_nadewar", "Buy limited to: Nades only", {}},
    {"z_pistolwar", "Buy limited to: All pistols only.", ctxPistols},
    {"z_deaglewar", "Buy limited to: Desert Eagle (deagle) pistol only.", {"deagle"}},
    {"z_glockuspwar", "Buy limited to: Glock and USP pistols only.", {"glock", "usp"}},
    {"z_glockwar", "Buy limited to: Glock pistol only.", {"glock"}},
    {"z_uspwar", "Buy limited to: USP pistol only.", {"usp"}},
    {"z_dual57war", "Buy limited to: Dual Berettas + Five Seven pistols only.", {"elites", "fn57"}},
    {"z_p228war", "Buy limited to: P228 pistol only.", {"p228"}},
    {"z_lightpistolwar", "Buy limited to: Light pistols only - No deagle.", ctxLightPistols},
    {"z_subwar", "Buy limited to: All submachine guns and pistols only.",
     fsetJoin(ctxPistols, {"mp5", "tmp", "p90", "mac10", "ump45"})},
    {"z_lightsubwar", "Buy limited to: Submachine guns only - No MP5 or P90.",
     fsetJoin(ctxLightPistols, {"tmp", "mac10", "ump45"})},
    {"z_uziwar",
     "Buy limited to: MAC-10 and TMP submachine guns + Glock and USP Pistols.",
     {"glock", "usp", "mac10", "tmp"}},
    {"z_umpwar",
     "Buy limited to: Universal Machine Pistol + Glock and USP Pistols.",
     {"glock", "usp", "ump45"}},
    {"z_p90war",
     "Buy limited to: P90 submachine gun only + Glock and USP Pistols.",
     {"glock", "usp", "p90"}},
    {"z_mp5war",
     "Buy limited to: MP5 Navy submachine gun only + Glock and USP Pistols.",
     {"glock", "usp", "mp5"}},
    {"z_shotgunwar", "Buy limited to: All shotguns and pistols only -  No deagle.",
     fsetJoin(ctxLightPistols, {"m3", "xm1014"})},
    {"z_autoshotgunwar", "Buy limited to: auto shotgun and pistols only -  No deagle.",
     fsetJoin(ctxLightPistols, {"xm1014"})},
    {"z_pumpwar", "Buy limited to: Pump shotgun and pistols only - No auto shotgun or deagle.",
     fsetJoin(ctxLightPistols, {"m3"})},
    {"z_snipewar", "Buy limited to: All sniper rifles and all pistols only.",
     fsetJoin(ctxPistols, {"scout", "g3sg1", "sg550", "awp"})},
    {"z_lightsnipewar", "Buy limited to: Sniper rifles and all pistols only - No AWP rifle.",
     fsetJoin(ctxPistols, {"scout", "g3sg1", "sg550"})},
    {"z_scoutwar", "Buy limited to: Scout sniper rifle and all pistols only.",
     fsetJoin(ctxPistols, {"scout"})},
    {"z_hk550snipewar", "Buy limited to: H&K and Sig 550 sniper rifles, and all pistols.",
     fsetJoin(ctxPistols, {"g3sg1", "sg550"})},
    {"z_awpwar", "Buy limited to: AWP rifle + Glock and USP Pistols.", {"glock", "usp", "awp"}},
    {"z_parawar", "Buy limited to: PARA Machine gun and all pistols only.",
     fsetJoin(ctxPistols, {"m249"})},
    {"z_smallarmswar", "Buy limited to: All weapons except AWP and heavy rifles.",
     fsetJoin(ctxPistols, {"mp5", "tmp", "p90", "mac10", "ump45", "m3", "xm1014", "scout", "g3sg1",
                           "sg550", "m249"})},
    {"z_lightarmswar", "Buy limited to: Scout, MAC-10, TMP, UMP and all pistols except deagle.",
     fsetJoin(ctxLightPistols, {"tmp", "mac10", "ump45", "m3", "xm1014", "scout"})},
    {"z_heavyarmswar", "Buy limited to: AWP, Para machine gun, AK-47, Colt M4A1 and all pistols.",
     fsetJoin(ctxPistols, {"ak47", "m4a1", "sg552", "aug", "awp", "m249"})},
    {"z_ak47coltwar", "Buy limited to: AK-47, Colt M4A1 and all pistols.",
     fsetJoin(ctxPistols, {"ak47", "m4a1"})},
    {"z_sg522augwar", "Buy limited to: SG-552 Commando, Steyr Aug and all pistols.",
     fsetJoin(ctxPistols, {"sg552", "aug"})},
    {"z_famasgalilwar", "Buy limited to: Famas and Galil assault rifles and all pistols.",
     ctxPistols},
};

// Each war word puts its bans in force for humans (what a human may still buy) and announces
// the targets and its war text to the caller and, as HUD text, to everybody.
TEST_F(WeaponRuleCommands, EachWarModeBansItsPresetAndAnnouncesIt) {
    // Cathy joins with a model and is put into the game. `z_warmode humans` makes the bans apply
    // to her before the first war. Each war word is typed with " -help" behind it, and the
    // expected console still shows the war's text, so the trailing word does not stop the war.
    std::string script = "/frames 3\n/connect Cathy model=urban\n/put 1\nz_warmode humans\n";
    for (const tstWarCase& war : ctxWars) {
        // Money is set to 16000 before every single buy, so no buy is ever refused for lack of
        // funds. That leaves the war's bans as the only reason a buy fails to reach the game.
        script += std::string("echo mark> ") + war.vtxWord + "\n" + war.vtxWord + " -help\n";
        for (const std::string& alias : ctxAliases) {
            script += "/game money 1 16000\n/cmd 1 " + alias + "\n";
        }
    }
    // The closing mark ends the last war's window. Buys after it would get an index equal to the
    // table size and are skipped by the range check below.
    script += "echo mark> end\n";
    const tstTranscript run = vclFolder.fstRun(script);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();

    // The console answers and the refused buys, war by war.
    tstLines expectedConsole;
    // For each war the console must show its mark, the humans targets line and the tagged war
    // text. These three lines repeat in the same order as the table.
    for (const tstWarCase& war : ctxWars) {
        expectedConsole.push_back(std::string("mark> ") + war.vtxWord);
        expectedConsole.push_back(ctxOnHumans);
        expectedConsole.push_back(ctxTag + war.vtxText);
    }
    EXPECT_EQ(fvtxMarkedLines(run, "console"), expectedConsole) << run.ftxAll();

    // What reached the game under each war: the buys it did not refuse.
    std::vector<std::set<std::string>> reached(ctxWars.size());
    // The index starts at -1, so a client command that comes before the first mark is not counted.
    // Each mark line moves on to the next war.
    int current = -1;
    for (const std::string& line : run.vtxLines) {
        if (line.rfind("console| mark> ", 0) == 0) {
            ++current;
            continue;
        }
        // The bought alias is the text between the opening quote and the next quote. For `game|
        // ClientCommand 1 "ak47"` the result is ak47.
        const std::string command = "game| ClientCommand 1 \"";
        // This check keeps the index inside the reached vector, both before the first mark and
        // after the end mark.
        if (current < 0 || current >= static_cast<int>(ctxWars.size())) continue;
        if (line.rfind(command, 0) != 0) continue;
        reached[current].insert(
            line.substr(command.size(), line.find('"', command.size()) - command.size()));
    }
    // The nade war leaves exactly the grenades. The regular war leaves the table's whole list as
    // it stands. Every other war leaves its own set plus the three grenades. A refused buy never
    // reaches the game, so the reached set must equal this set exactly.
    for (std::size_t i = 0; i < ctxWars.size(); ++i) {
        const std::string word = ctxWars[i].vtxWord;
        std::set<std::string> left = ctxWars[i].vtxLeft;
        if (word == "z_nadewar")
            left = ctxGrenades;
        else if (word != "z_regularwar")
            left = fsetJoin(left, ctxGrenades);
        EXPECT_EQ(reached[i], left) << word;
    }
    // Both lines go to everybody as HUD text: the pump war's text loses what passes 79
    // characters there.
    const tstLines hud = fvtxHudTexts(run);
    // ctxOnHumans is shown once per war and once more for the first `z_warmode humans`, which
    // gives the table size plus one.
    EXPECT_EQ(finCount(hud, ctxOnHumans), static_cast<int>(ctxWars.size() + 1));
    EXPECT_EQ(finCount(hud, "(zORv) Buy limited to: Knife only"), 1);
    // The pump war's tagged text is longer than 79 characters. Only its first 79 characters show
    // up as HUD text, so the count is made on that prefix.
    const std::string pump =
        "(zORv) Buy limited to: Pump shotgun and pistols only - No auto shotgun or deagle.";
    EXPECT_EQ(finCount(hud, pump.substr(0, 79)), 1) << run.ftxAll();
}

// The single bans: a switch word bans or frees, anything else only reports; the war text and
// the other bans stay, and a war mode frees what the toggles banned.
TEST_F(WeaponRuleCommands, BanTogglesSwitchOneWeaponAndReportItsState) {
    // The cases run in order, so each reply depends on the state the earlier lines left. "maybe"
    // is no switch word, so it only reports that the AWP is still banned after "ON". After the
    // pistol war, "on" reports the AWP banned again. `z_regularwar` frees the flash grenade that
    // "enabled" had banned, so the bare `z_banflash` afterwards reports it available. No
    // `z_warmode` is given here, so every war line also answers ctxNoTargets.
    const std::vector<tstReplyCase> cases = {
        {"z_banawp", {"(zORv) AWP weapon is available."}},
        {"z_banawp -help", {"(zORv) AWP weapon is available."}},
        {"z_banawp ON", {"(zORv) AWP weapon is banned."}},
        {"z_banawp maybe", {"(zORv) AWP weapon is banned."}},
        {"z_pistolwar", {ctxNoTargets, "(zORv) Buy limited to: All pistols only."}},
        {"z_banawp on", {"(zORv) AWP weapon is banned."}},
        {"z_banawp off", {"(zORv) AWP weapon is available."}},
        {"z_banflash enabled", {"(zORv) Flash Grenade is banned."}},
        {"z_bansmoke 1", {"(zORv) Smoke Grenade is banned."}},
        {"z_banhenade true", {"(zORv) HE Grenade is banned."}},
        {"z_banhenade disabled", {"(zORv) HE Grenade is available."}},
        // The classic table has no shield: it reads as never banned.
        {"z_banshield on",
         {cboNewerEngine ? "(zORv) The Shield is banned." : "(zORv) The Shield is available."}},
        {"z_regularwar", {ctxNoTargets, "(zORv) Regular war mode in effect."}},
        {"z_banflash", {"(zORv) Flash Grenade is available."}},
        {"z_bansmoke %s%n", {"(zORv) Smoke Grenade is available."}},
    };
    // Three frames run first, then the whole case script as one run.
    const tstTranscript run = vclFolder.fstRun("/frames 3\n" + ftxCaseScript(cases));
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // Each report also goes to everybody.
    EXPECT_EQ(finCount(fvtxHudTexts(run), "(zORv) AWP weapon is banned."), 3) << run.ftxAll();
}

// The pistol war's bans under the targets, then the targets chosen by word; a word outside
// the table (case counts, in chat too) answers with the usage and the hint only.
TEST_F(WeaponRuleCommands, WarModeChoosesWhomTheBansRestrict) {
    // The users file makes Clanny a clan member and Oppy a server operator, matched by name with
    // empty passwords.
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    const std::string usage =
        "(zORv) Usage: z_warmode [ all | noone | bots | humans | clan | world | clanteam | "
        "worldteam ]";
    // The hint is the second line of every refusal. `-help`, an unknown word and a format-like
    // word all answer with the usage and this hint only.
    const std::string hint =
        "To accumulate who is restricted, place + in front of the tag, example: z_warmode "
        "+humans";
    const std::string war = "(zORv) Buy limited to: All pistols only.";
    const std::string on = "(zORv) Weapon restrictions enforced on:";
    // A word with "+" adds its target to those already set, and a plain word replaces them. "+all"
    // and "everyone" show the everyone line, and "+noone" clears the targets. The report lists
    // targets in a fixed order, not the order they were added: after "world", "+bots" gives "bots
    // world" and "+clan" then gives "bots clan world". Every accepted case leaves the pistol war's
    // text standing.
    const std::vector<tstReplyCase> cases = {
        {"z_pistolwar", {ctxNoTargets, war}},
        {"z_warmode", {ctxNoTargets, war}},
        {"z_warmode -help", {usage, hint}},
        {"z_warmode bots", {on + " bots", war}},
        {"z_warmode humans", {on + " humans", war}},
        {"z_warmode bots", {on + " bots", war}},
        {"z_warmode +humans", {on + " bots humans", war}},
        {"z_warmode +worldteam", {on + " bots humans worldteam", war}},
        {"z_warmode +all", {on + " everyone including all bots", war}},
        {"z_warmode +noone", {ctxNoTargets, war}},
        {"z_warmode clan", {on + " clan", war}},
        {"z_warmode +world", {on + " clan world", war}},
        {"z_warmode +clanteam", {on + " clan world clanteam", war}},
        {"z_warmode everyone", {on + " everyone including all bots", war}},
        {"z_warmode noone", {ctxNoTargets, war}},
        {"z_warmode all", {on + " everyone including all bots", war}},
        {"z_warmode worldteam", {on + " worldteam", war}},
        {"z_warmode clanteam", {on + " clanteam", war}},
        {"z_warmode world", {on + " world", war}},
        {"z_warmode +bots", {on + " bots world", war}},
        {"z_warmode +clan", {on + " bots clan world", war}},
        {"z_warmode +everyone", {on + " everyone including all bots", war}},
        {"z_warmode somebody", {usage, hint}},
        {"z_warmode %s%s\"", {usage, hint}},
        {"z_warmode humans", {on + " humans", war}},
    };
    // Clanny joins and picks a team and a class through the two menu selections. After the cases,
    // which end on "humans", Clanny tries `z_warmode Humans` in chat, then gets money and tries to
    // buy an AWP and a deagle under the pistol war.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Clanny\n/put 1\n/cmd 1 menuselect 2\n/cmd 1 menuselect 1\n" +
        ftxCaseScript(cases) + "/cmd 1 say z_warmode Humans\n/game money 1 16000\n" +
        "/cmd 1 awp\n/cmd 1 deagle\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // The said word keeps its capital: no such target, nothing announced to the others.
    const tstLines client = run.fvtxChannel("client 1 console");
    ASSERT_GE(client.size(), 2u);
    EXPECT_TRUE(fboHoldsInOrder(client, {usage, hint})) << run.ftxAll();
    // Only the two typed `z_warmode humans` cases announce the humans line. The refused chat
    // attempt adds no HUD text.
    EXPECT_EQ(finCount(fvtxHudTexts(run), on + " humans"), 2) << run.ftxAll();
    // Under the humans target the awp is refused and the deagle sold.
    EXPECT_TRUE(run.fboHasLine("client 1 talk| (zORv) Weapon is restricted: Snipe - Artic"))
        << run.ftxAll();
    // The refused AWP buy never reaches the game as a client command. The deagle is a pistol, so
    // the pistol war lets it through.
    EXPECT_FALSE(run.fboChannelMentions("game", "\"awp\"")) << run.ftxAll();
    EXPECT_TRUE(run.fboChannelMentions("game", "\"deagle\"")) << run.ftxAll();
}

// The other rules: the bots' weapon rank, the damage reduction (clamped, and a word that is
// no number counts as 0), the head-shot rule and the pickup penalty, each with its usage.
TEST_F(WeaponRuleCommands, RuleCommandsSetTheirValueInRangeAndAnnounceIt) {
    const std::string rankOn = "(zORv) Bots will buy highest ranking weapons whenever possible.";
    const std::string rankOff = "(zORv) Bots will not use weapons rank when buying.";
    const std::string rankUsage = "(zORv) Usage: z_useweaponrank [ on | off ]";
    const std::string damage = "(zORv) Bot damage reduction is at ";
    const std::string headUsage =
        "(zORv) Usage: z_headshot [off | bot | human | clan | world | all]";
    const std::string headOff =
        "(zORv) Head shot restriction is turned OFF - all body parts will take damage";
    // The penalty report has no tag. Its option and amount follow this prefix, with the amount
    // already limited for the option.
    const std::string penalty = "Banned weapon pickup penalty is set to ";
    // The penalty help is answered for `-help`, for an unknown option such as "death", and for a
    // format-like option word.
    const tstLines penaltyHelp = {"(zORv) Usage: z_banpenalty <option> [amount}",
                                  "(zORv) Options:",
                                  "  off",
                                  "  health_reduced",
                                  "  health_dropped",
                                  "  timebomb",
                                  "  slap_soft",
                                  "  slap_hard",
                                  "  slap_bitch",
                                  "  explode",
                                  "  random"};
    // A 10000-character word is given to four handlers after the cases. No reply is checked for
    // them. The run must still exit with 0, and the penalty variables read back afterwards must be
    // unchanged.
    const std::string longWord(10000, 'x');
    // Damage reduction is shown as a percentage and clamped to 0..1: 1.5 gives 100, -0.2 gives 0,
    // ".5x" is read as 0.5 from its leading number and gives 50, "nan" gives 0, and 1e999 gives
    // 100. A bare `z_botdamage` reports the current value. For the head-shot rule, "5" is refused
    // although it is a number, while "0" and "disabled" turn the rule off. Penalty amounts are
    // limited per option: health_dropped 500 gives 99, slap_bitch 5000 gives 1000, timebomb
    // without an amount gives 1, explode shows 0 whatever is typed, and slap_soft -3 gives 1. A
    // bare `z_useweaponrank` only reports, and after `z_knifewar` it reports off.
    const std::vector<tstReplyCase> cases = {
        {"z_useweaponrank", {rankOn}},
        {"z_useweaponrank -help", {rankUsage}},
        {"z_useweaponrank off", {rankOff}},
        {"z_useweaponrank maybe", {rankUsage}},
        {"z_useweaponrank", {rankOff}},
        {"z_useweaponrank TRUE", {rankOn}},
        {"z_knifewar", {ctxNoTargets, "(zORv) Buy limited to: Knife only"}},
        {"z_useweaponrank", {rankOff}},
        {"z_botdamage -help", {"(zORv) Usage: z_botdamage [ 0.0 - 1.0 ]"}},
        {"z_botdamage", {damage + "0 percent"}},
        {"z_botdamage 0.25", {damage + "25 percent"}},
        {"z_botdamage 1.5", {damage + "100 percent"}},
        {"z_botdamage", {damage + "100 percent"}},
        {"z_botdamage -0.2", {damage + "0 percent"}},
        {"z_botdamage .5x", {damage + "50 percent"}},
        {"z_botdamage nan", {damage + "0 percent"}},
        {"z_botdamage 0.7", {damage + "70 percent"}},
        {"z_botdamage 1e999", {damage + "100 percent"}},
        {"z_botdamage %n%s", {damage + "0 percent"}},
        {"z_headshot -help", {headUsage}},
        {"z_headshot", {headOff}},
        {"z_headshot bot", {"(zORv) BOTS must be hit in the head to take damage!"}},
        {"z_headshot human", {"(zORv) HUMANS must be hit in the head to take damage!"}},
        {"z_headshot clan", {"(zORv) CLAN TEAM must be hit in the head to take damage!"}},
        {"z_headshot world", {"(zORv) WORLD TEAM must be hit in the head to take damage!"}},
        {"z_headshot all", {"(zORv) All players must be hit in the head to take damage!"}},
        {"z_headshot 5", {headUsage}},
        {"z_headshot", {"(zORv) All players must be hit in the head to take damage!"}},
        {"z_headshot disabled", {headOff}},
        {"z_headshot all", {"(zORv) All players must be hit in the head to take damage!"}},
        {"z_headshot 0", {headOff}},
        {"z_banpenalty", {penalty + "off with amount of 0"}},
        {"z_banpenalty -help", penaltyHelp},
        {"z_banpenalty health_reduced 20", {penalty + "health_reduced with amount of 20"}},
        {"z_banpenalty health_dropped 500", {penalty + "health_dropped with amount of 99"}},
        {"z_banpenalty timebomb", {penalty + "timebomb with amount of 1"}},
        {"z_banpenalty slap_bitch 5000", {penalty + "slap_bitch with amount of 1000"}},
        {"z_banpenalty explode 7", {penalty + "explode with amount of 0"}},
        {"z_banpenalty death 7", penaltyHelp},
        {"z_banpenalty", {penalty + "explode with amount of 0"}},
        {"z_banpenalty random x", {penalty + "random with amount of 0"}},
        {"z_banpenalty %s%n 5", penaltyHelp},
        {"z_banpenalty slap_soft -3", {penalty + "slap_soft with amount of 1"}},
    };
    // After the cases come the four long words, then an echo, then the two penalty variables typed
    // bare so the console shows what they hold.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n" + ftxCaseScript(cases) + "z_warmode " + longWord + "\n" + "z_botdamage " +
        longWord + "\nz_headshot " + longWord + "\nz_banpenalty " + longWord +
        "\necho after\nz_WeaponBanPenalty_amount\nz_WeaponBanPenalty\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // The amount is stored as typed and limited only where the penalty reads it.
    EXPECT_TRUE(run.fboChannelMentions("console", "\"z_WeaponBanPenalty_amount\" is \"-3\""))
        << run.ftxAll();
    // The option is still slap_soft, so the long word given to `z_banpenalty` changed neither the
    // option nor the amount.
    EXPECT_TRUE(run.fboChannelMentions("console", "\"z_WeaponBanPenalty\" is \"slap_soft\""))
        << run.ftxAll();
    // Every announcement went to everybody too; the usage answers did not.
    const tstLines hud = fvtxHudTexts(run);
    // "100 percent" reaches the HUD three times: from 1.5, from the bare report after it, and from
    // 1e999. This shows that a bare report also goes to everybody.
    EXPECT_EQ(finCount(hud, damage + "100 percent"), 3) << run.ftxAll();
    EXPECT_EQ(finCount(hud, penalty + "timebomb with amount of 1"), 1) << run.ftxAll();
    EXPECT_FALSE(fboMentions(hud, "Usage")) << run.ftxAll();
    // The weapon-rank answers reach the caller only, so "ranking" never appears in HUD text.
    EXPECT_FALSE(fboMentions(hud, "ranking")) << run.ftxAll();
}

// The chat words show the rules to everybody and answer nothing in the speaker's console,
// whatever follows them; the weapon restrictions also go to the speaker.
TEST_F(WeaponRuleCommands, ChatWordsShowTheRulesToEverybody) {
    // Before the chat mark the console sets a 30 percent reduction, the bot head-shot rule, the
    // bots as targets and the USP war. Then Alice says four words. Each is followed by something,
    // except "WARMODE", which is in capitals.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice\n/put 1\nz_botdamage 0.3\nz_headshot bot\n"
        "z_warmode +bots\nz_uspwar\necho mark> chat\n/cmd 1 say botdamage now please\n"
        "/cmd 1 say headshot -help\n/cmd 1 say warmode %s\n/cmd 1 say WARMODE\n"
        "echo mark> end\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const tstLines hud = fvtxHudTexts(run);
    // Only HUD lines after the chat mark are collected. The same ` text="` cutting as in
    // fvtxHudTexts is done here by hand, because that helper reads the whole run.
    const int chat = run.finFind("console| mark> chat");
    ASSERT_GE(chat, 0);
    tstLines after;
    for (std::size_t i = chat; i < run.vtxLines.size(); ++i) {
        const std::string& line = run.vtxLines[i];
        const std::size_t at = line.find(" text=\"");
        if (line.rfind("hud| ", 0) == 0 && at != std::string::npos) {
            after.push_back(line.substr(at + 7, line.size() - at - 8));
        }
    }
    // Three chat words produce four HUD texts: "warmode %s" shows both the targets and the war
    // text. "-help" behind "headshot" still shows the rule, and "WARMODE" in capitals shows
    // nothing.
    EXPECT_EQ(after, (tstLines{"(zORv) Bot damage reduction is at 30 percent",
                               "(zORv) BOTS must be hit in the head to take damage!",
                               "(zORv) Weapon restrictions enforced on: bots",
                               "(zORv) Buy limited to: USP pistol only."}))
        << run.ftxAll();
    // In the speaker's console only the restrictions, after his welcome.
    const tstLines console = run.fvtxChannel("client 1 console");
    ASSERT_GE(console.size(), 2u);
    // The last three lines of the speaker's console are an empty line and the two restriction
    // lines. None of the other three words answers there.
    EXPECT_EQ(tstLines(console.end() - 3, console.end()),
              (tstLines{"", "(zORv) Weapon restrictions enforced on: bots",
                        "(zORv) Buy limited to: USP pistol only."}))
        << run.ftxAll();
    // The said lines still reach the game.
    EXPECT_EQ(run.finCountStartingWith("game| ClientCommand 1 \"say\""), 4) << run.ftxAll();
}

using SettingCommands = tclServerFolderTest;

// The listings by kind and team: the report's header and totals for each word, a bad team
// word refused with the usage, whose tail touches the command word.
TEST_F(SettingCommands, ListingsShowThePlayersOfTheirKindAndTeam) {
    // One listing command and the tagged and totals lines its reply must contain.
    struct tstCase {
        const char* vtxLine;
        tstLines vtxReply;
    };
    // Terry stands with the terrorists, Cathy with the CTs, Nemo joins without a model, and Zed is
    // a bot, which gives 3 humans and 1 bot in all. "1" selects TE, while "5" is read as no team
    // and lists everyone. "spec" and a format-like word are refused with "Invalid team!" and the
    // usage. "-help" gets the usage alone, and "z_bots te" finds no bot on that side.
    const std::vector<tstCase> cases = {
        {"z_users",
         {"(zORv) Player Listing where Team = all and Bio = all",
          "List Totals: Humans 3   Bots 1"}},
        {"z_humans ct",
         {"(zORv) Player Listing where Team = CT and Bio = human",
          "List Totals: Humans 1   Bots 0"}},
        {"z_humans 1",
         {"(zORv) Player Listing where Team = TE and Bio = human",
          "List Totals: Humans 1   Bots 0"}},
        {"z_humans",
         {"(zORv) Player Listing where Team = all and Bio = human",
          "List Totals: Humans 3   Bots 0"}},
        {"z_bots 5",
         {"(zORv) Player Listing where Team = all and Bio = bot",
          "List Totals: Humans 0   Bots 1"}},
        {"z_bots te",
         {"(zORv) Player Listing where Team = TE and Bio = bot", "List Totals: Humans 0   Bots 0"}},
        {"z_humans spec", {"(zORv) Invalid team!", "(zORv) Usage: z_humans[ ct | te ]"}},
        {"z_users %s%n", {"(zORv) Invalid team!", "(zORv) Usage: z_users[ ct | te ]"}},
        {"z_bots -help", {"(zORv) Usage: z_bots[ ct | te ]"}},
    };
    // The players join in the order that gives them user ids 1 to 4, with the bot Zed last as id
    // 4.
    std::string script =
        "/frames 3\n/connect Terry model=terror\n/put 1\n/connect Cathy model=urban\n/put 2\n"
        "/connect Nemo\n/put 3\n/bot Zed\n";
    for (const tstCase& c : cases) {
        script += std::string("echo mark> ") + c.vtxLine + "\n" + c.vtxLine + "\n";
    }
    // After the end mark, player 1 says "z_bots TE" in chat and player 3 types "z_users -HELP" at
    // the console. Their answers are checked in each client's own console.
    script += "echo mark> end\n/cmd 1 say z_bots TE\n/cmd 3 z_users -HELP\n";
    const tstTranscript run = vclFolder.fstRun(script);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    tstLines expected;
    for (const tstCase& c : cases) {
        expected.push_back(std::string("mark> ") + c.vtxLine);
        expected.insert(expected.end(), c.vtxReply.begin(), c.vtxReply.end());
    }
    tstLines got;
    // The table rows are dropped, and only marks, tagged lines and totals are compared. The rows
    // are checked apart through the bot's row count.
    for (const std::string& line : fvtxMarkedLines(run, "console")) {
        if (line.rfind("mark> ", 0) == 0 || line.rfind("(zORv) ", 0) == 0 ||
            line.rfind("List Totals", 0) == 0) {
            got.push_back(line);
        }
    }
    EXPECT_EQ(got, expected) << run.ftxAll();
    // The names stand in the rows of their own listings only.
    EXPECT_EQ(run.finCountStartingWith("console|      4     ?    bot"), 2) << run.ftxAll();
    // Said in chat the team word is read in any case; typed, "-HELP" arrives lower-cased.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 1 console"),
                                {"(zORv) Player Listing where Team = TE and Bio = bot"}))
        << run.ftxAll();
    // The last line of player 3's console is the usage, which is the `-help` answer, and not the
    // "Invalid team!" refusal that an unknown word would end with.
    EXPECT_EQ(run.fvtxChannel("client 3 console").back(), "(zORv) Usage: z_users[ ct | te ]")
        << run.ftxAll();
}

// The sound switches: the on flag takes exactly "on" and "off", every other switch word the
// allowed flag; a list is precached only at the next map; each refusal answers its error and
// the usage, which carries no tag.
TEST_F(SettingCommands, SoundCommandsSwitchTheListsAndReportThem) {
    const std::string soundsUsage =
        "Usage: z_sounds <all|system|admin|bot|damage|public> [on|off|enabled|disabled]";
    const std::string turnUsage =
        "Usage: z_turnsound <system|admin|bot|damage|public> <sound_cmd> [on|off]";
    // The two refusals come before the matching usage. badSystem is for a missing or unknown list
    // word, badSwitch for an unknown switch word.
    const std::string badSystem = "You must specify a valid sound system - check usage.";
    const std::string badSwitch = "You must specify a valid switch setting - check usage.";
    // The sounds report is always six lines. Only the ADMIN and PUBLIC suffixes change in this
    // test, so each is passed in with its leading space, for example report(" disabled", "
    // enabled, on, not precached").
    auto report = [](const char* admin, const char* publicList) {
        return tstLines{
            "(zORv) Sounds for:", "   SYSTEM disabled", std::string("   ADMIN") + admin,
            "   BOT disabled",    "   DAMAGE disabled", std::string("   PUBLIC") + publicList};
    };
    // "all on" changes nothing, because the lists are not allowed yet. "public enabled" allows the
    // public list but leaves it off, and "public on" then turns it on. "admin 1" allows admin, and
    // "admin false" disables it again. `z_turnsound` without a switch reports the command's state:
    // "hello" reads on at first, then off after "off". "enabled" is refused as a turnsound switch.
    // "system" has no "hello" command.
    const std::vector<tstReplyCase> before = {
        {"z_sounds", report(" disabled", " disabled")},
        {"z_sounds all on", report(" disabled", " disabled")},
        {"z_sounds -help", {soundsUsage}},
        {"z_sounds public enabled", report(" disabled", " enabled, off, not precached")},
        {"z_sounds public on", report(" disabled", " enabled, on, not precached")},
        {"z_sounds admin 1", report(" enabled, off, not precached", " enabled, on, not precached")},
        {"z_sounds admin on", report(" enabled, on, not precached", " enabled, on, not precached")},
        {"z_sounds admin false", report(" disabled", " enabled, on, not precached")},
        {"z_sounds loud", {badSystem, soundsUsage}},
        {"z_sounds loud maybe", {badSystem, soundsUsage}},
        {"z_sounds public maybe", {badSwitch, soundsUsage}},
        {"z_sounds all %s", {badSwitch, soundsUsage}},
        {"z_turnsound -help", {turnUsage}},
        {"z_turnsound", {badSystem, turnUsage}},
        {"z_turnsound public", {"You must specify a sound command - check usage.", turnUsage}},
        {"z_turnsound all hello", {badSystem, turnUsage}},
        {"z_turnsound public hello", {"(zORv) Sound command is on."}},
        {"z_turnsound public hello off", {"(zORv) Sound command is off."}},
        {"z_turnsound public hello enabled", {badSwitch, turnUsage}},
        {"z_turnsound public hello", {"(zORv) Sound command is off."}},
        {"z_turnsound public hello on", {"(zORv) Sound command is on."}},
        {"z_turnsound system hello", {"(zORv) Sound command is not found."}},
        {"z_turnsound public %s%n off", {"(zORv) Sound command is not found."}},
    };
    // After the map change the public list that was on is reported as precached. Disabling it
    // removes all three states.
    const std::vector<tstReplyCase> after = {
        {"z_sounds", report(" disabled", " enabled, on, precached")},
        {"z_sounds public disabled", report(" disabled", " disabled")},
    };
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    // Alice says "sounds" before and after the map change. Oppy, an operator, says "z_sounds
    // Public" at the end, in capitals.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice\n/put 1\n/connect Oppy\n/put 2\n" + ftxCaseScript(before) +
        "/cmd 1 say sounds\nchangelevel de_dust\n/frames 3\n" + ftxCaseScript(after) +
        "/cmd 1 say sounds\n/cmd 2 say z_sounds Public\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    std::vector<tstReplyCase> all = before;
    all.insert(all.end(), after.begin(), after.end());
    tstLines expected;
    for (const tstReplyCase& c : all) {
        expected.push_back("mark> " + std::string(c.vtxLine));
        expected.insert(expected.end(), c.vtxReply.begin(), c.vtxReply.end());
    }
    tstLines got;
    // Lines are only kept from the first mark on. After that the filter keeps marks, the tagged
    // "Sound…" lines, the three-space list rows, the refusals and the usages. It drops the end
    // mark, because no case stands for it.
    bool marked = false;
    for (const std::string& line : run.fvtxChannel("console")) {
        marked = marked || line.rfind("mark> ", 0) == 0;
        if (!marked) continue;
        if (line.rfind("mark> ", 0) == 0 || line.rfind("(zORv) S", 0) == 0 ||
            line.rfind("   ", 0) == 0 || line.rfind("You must", 0) == 0 ||
            line.rfind("Usage: z_", 0) == 0) {
            if (line != "mark> end") got.push_back(line);
        }
    }
    EXPECT_EQ(got, expected) << run.ftxAll();
    // "sounds" tells everybody, and the speaker in his console.
    EXPECT_TRUE(fboHoldsInOrder(fvtxHudTexts(run),
                                {"(zORv) Fun sounds are enabled and have been turned on",
                                 "(zORv) Fun sounds are disabled and cannot be turned on."}))
        << run.ftxAll();
    EXPECT_TRUE(fboHoldsInSequence(run.fvtxChannel("client 1 console"),
                                   {"(zORv) Fun sounds are enabled and have been turned on",
                                    "(zORv) Fun sounds are disabled and cannot be turned on."}))
        << run.ftxAll();
    // A list word said with a capital is no list word.
    EXPECT_TRUE(fboHoldsInOrder(run.fvtxChannel("client 2 console"), {badSystem, soundsUsage}))
        << run.ftxAll();
}

// The game-mode presets, the idle kick with its bounds and friendly fire: each form of each
// command, with the console variables read back afterwards.
TEST_F(SettingCommands, GameModeIdleKickAndFriendlyFireSetTheirValues) {
    const std::string gameUsage = "(zORv) Usage: z_gamemode < config_filename > ";
    const std::string lockHint =
        "(zORv) To keep this game mode after a map change, use z_cmdlock on";
    const std::string afkUsage = "(zORv) Usage: z_autokickafk [ on < seconds > | off ] ";
    const std::string afkOn = "(zORv) Auto kick AFK players is on. Timeout is set to ";
    const std::string afkOff = "(zORv) Auto kick AFK players is off.";
    const std::string ffOn = "(zORv) Be carefull! Friendly Fire is ON";
    const std::string ffOff = "(zORv) Friendly Fire is OFF";
    // The cases run in order on shared state. The preset word "FUN" is reported in lower case, and
    // the money, buy time, freeze time and round time variables are read back after each preset. A
    // bare `z_ff` reports OFF after `mp_friendlyfire 2` was set directly. For idle kicks, bare
    // gives the 120-second default, 30 is raised to 60, and 1000 is lowered to 300. "TRUE" keeps
    // the last 300, "on %s" and the lowest int give 60, and an overflowing number gives 300. "off
    // 90" ignores its number.
    const std::vector<tstReplyCase> cases = {
        {"z_gamemode -help", {gameUsage}},
        {"z_gamemode", {"(zORv) Invalid option", gameUsage}},
        {"z_gamemode casual", {"(zORv) Invalid option", gameUsage}},
        {"z_gamemode FUN", {"(zORv) Game mode set to:  fun", "", lockHint}},
        {"mp_startmoney", {"\"mp_startmoney\" is \"16000\""}},
        {"mp_buytime", {"\"mp_buytime\" is \"4\""}},
        {"z_ff", {ffOff}},
        {"z_gamemode serious", {"(zORv) Game mode set to:  serious", "", lockHint}},
        {"mp_startmoney", {"\"mp_startmoney\" is \"800\""}},
        {"mp_freezetime", {"\"mp_freezetime\" is \"6\""}},
        {"mp_buytime", {"\"mp_buytime\" is \"0.5\""}},
        {"mp_roundtime", {"\"mp_roundtime\" is \"5\""}},
        {"z_ff -help", {ffOn}},
        {"z_ff disabled", {ffOff}},
        {"z_ff maybe", {ffOff}},
        {"z_ff 1", {ffOn}},
        {"z_ff 0", {ffOff}},
        {"z_ff enabled", {ffOn}},
        {"mp_friendlyfire 2", {}},
        {"z_ff", {ffOff}},
        {"z_autokickafk", {afkOn + "120 seconds."}},
        {"z_autokickafk -help", {afkUsage}},
        {"z_autokickafk maybe", {afkUsage}},
        {"z_autokickafk on 30", {afkOn + "60 seconds."}},
        {"z_autokickafk on 1000", {afkOn + "300 seconds."}},
        {"z_autokickafk off 90", {afkOff}},
        {"z_autokickafk TRUE", {afkOn + "300 seconds."}},
        {"z_autokickafk on %s", {afkOn + "60 seconds."}},
        {"z_autokickafk 1 -2147483648", {afkOn + "60 seconds."}},
        {"z_autokickafk on 99999999999", {afkOn + "300 seconds."}},
        {"z_autokickafk on 90", {afkOn + "90 seconds."}},
    };
    // Oppy is an operator through the users file. The two chat lines at the end check how a preset
    // word and "ff" behave when said.
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Oppy\n/put 1\nz_setcommand z_gamemode enabled\n" +
                         ftxCaseScript(cases) + "/cmd 1 say z_gamemode FUN\n/cmd 1 say ff\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // The announcements went to everybody; the usage lines and the lock hint did not.
    const tstLines hud = fvtxHudTexts(run);
    EXPECT_EQ(finCount(hud, afkOn + "90 seconds."), 1) << run.ftxAll();
    // ON reaches the HUD three times, from "-help", "1" and "enabled". Each z_ff answer goes to
    // everybody, and only the usage lines and lock hint are held back.
    EXPECT_EQ(finCount(hud, ffOn), 3) << run.ftxAll();
    EXPECT_FALSE(fboMentions(hud, "Usage") || fboMentions(hud, "z_cmdlock")) << run.ftxAll();
    // In chat the word keeps its capitals: no such preset. "ff" answers the speaker too.
    const tstLines client = run.fvtxChannel("client 1 console");
    // The speaker's last three console lines are the refusal of "FUN", whose capitals are kept in
    // chat, with its usage, then the "ff" report, which is OFF because of the last bare `z_ff`.
    EXPECT_EQ(tstLines(client.end() - 3, client.end()),
              (tstLines{"(zORv) Invalid option", gameUsage, ffOff}))
        << run.ftxAll();
}

// The interval set by z_autokickafk is the idle check's: the first check after 60 s records
// where the idle human stands, the second, 60 s later, kicks him (at 120 s the default
// interval would only just have recorded him).
TEST_F(SettingCommands, TheIdleKickRunsOnTheIntervalTheCommandSets) {
    // The idle kick is set to 60 seconds. 100 s covers the first check at 60 s but not the second
    // at 120 s, and 25 s more passes 120 s. So the kick must fall between the two marks.
    const tstTranscript run = vclFolder.fstRun(
        "mp_timelimit 30\n/frames 3\n/connect Idle model=urban\n/put 1\nz_autokickafk on 60\n"
        "/advance 100\necho mark> early\n/advance 25\necho mark> late\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const int early = run.finFind("console| mark> early");
    const int late = run.finFind("console| mark> late");
    ASSERT_GE(early, 0);
    ASSERT_GE(late, 0);
    // The first kick command in the whole run is taken. If there is none, kick stays -1 and the
    // "after the early mark" expectation fails.
    int kick = -1;
    for (int i = 0; i < static_cast<int>(run.vtxLines.size()); ++i) {
        if (run.vtxLines[i].rfind("servercmd| kick", 0) == 0) {
            kick = i;
            break;
        }
    }
    EXPECT_GT(kick, early) << run.ftxAll();
    EXPECT_LT(kick, late) << run.ftxAll();
}

// The team rules and permissions by command: every report, usage and refusal. Clanny (a clan
// member, user id 1) stands on the CT side, Hugo (2) and Tess (3) on the terrorist side, so
// the detected human team is the terrorists'.
TEST_F(SettingCommands, TeamRulesAndPermissionsAreSetAndReported) {
    const std::string clanUsage = "(zORv) Usage: z_enforceclanteam [ on < ct | te > | off ]";
    const std::string humanUsage = "(zORv) Usage: z_enforcehumanteam [ on [ ct|te|any ] | off ]";
    const std::string botUsage = "(zORv) Usage: z_enforcebotteam [ on < ct | te > | off ]";
    const std::string allowUsage = " < userid > [ yes | no ]";
    const std::string clanCtOff =
        "(zORv) Clan members are on the counter-terrorist team. Enforcement is not enabled.";
    const std::string badTeam =
        "(zORv) Invalid team specified. Leave empty to toggle or use CT, TE or ANY.";
    const std::string notSwitched = "(zORv) The bot team could not be switched as specified.";
    // Enforcing the clan team needs a team word after "on", so bare "on" and "on %s" answer the
    // usage. "off" returns to the team the member stands on. `z_enforcehumanteam on` without a
    // team takes the detected terrorist side. `z_switchbotteam te` also leaves mp_autoteambalance
    // at 0. `z_enforcebotteam on ct` reports the bots on the terrorist side they were switched to.
    // A bare `z_switchbotteam` flips the side, "any" opens both, and a bare one after "any" cannot
    // switch. For the allow commands, "abc" and 0 are invalid ids, 99 is not found, a bare id
    // reports, and "YES" counts as yes. The member Clanny still reads as allowed on the clan team
    // after "no", and the non-member Hugo as allowed off it.
    const std::vector<tstReplyCase> cases = {
        {"z_enforceclanteam -help", {clanUsage}},
        // Detected from where the member stands, though the map started before he came.
        {"z_enforceclanteam", {clanCtOff}},
        {"z_enforceclanteam on", {clanUsage}},
        {"z_enforceclanteam on te",
         {"(zORv) Clan members are on the terrorist team. Enforcement is enabled."}},
        {"z_clanteam -help", {"(zORv) Clan members are on the Terr team. Enforcement is enabled."}},
        {"z_enforceclanteam on %s", {clanUsage}},
        {"z_enforceclanteam off", {clanCtOff}},
        {"z_enforceclanteam maybe", {clanUsage}},
        {"z_clanteam", {"(zORv) Clan members are on the CT team. Enforcement is not enabled."}},
        {"z_enforcehumanteam -help", {humanUsage}},
        {"z_enforcehumanteam",
         {"(zORv) Humans may choose their team. Enforcement is not enabled."}},
        {"z_enforcehumanteam on ct",
         {"(zORv) Humans are on the CT team. Enforced when bots in game."}},
        {"z_humanteam", {"(zORv) Humans MUST join CT team, enforced when bots in game"}},
        {"z_enforcehumanteam on bogus", {humanUsage}},
        {"z_humanteam", {"(zORv) Humans MUST join CT team, enforced when bots in game"}},
        {"z_enforcehumanteam on",
         {"(zORv) Humans are on the Terr team. Enforced when bots in game."}},
        {"z_enforcehumanteam off",
         {"(zORv) Humans may choose their team. Enforcement is not enabled."}},
        {"z_humanteam", {"(zORv) The human team is NOT enforced, you may join any team"}},
        {"z_humanteam -help",
         {"(zORv) Usage: z_humanteam< no arguments >",
          "To turn enforcement on|off or specify the team,", "use the command z_enforcehumanteam"}},
        {"z_enforcehumanteam x", {humanUsage}},
        {"z_enforcebotteam -help", {botUsage}},
        {"z_switchbotteam te", {"(zORv) The bots are now terrorists."}},
        {"mp_autoteambalance", {"\"mp_autoteambalance\" is \"0\""}},
        {"z_enforcebotteam on ct",
         {"(zORv) Bots are on the terrorist team. Enforcement is enabled."}},
        {"z_botteam", {"(zORv) Bots are on the Terr team. Enforced when bots in game."}},
        {"z_switchbotteam", {"(zORv) The bots are now counter-terrorists."}},
        {"z_switchbotteam any", {"(zORv) Bots and humans can now exist on both teams."}},
        {"z_switchbotteam", {notSwitched}},
        {"z_switchbotteam -help", {badTeam}},
        {"z_switchbotteam %s", {badTeam}},
        {"z_enforcebotteam off",
         {"(zORv) Bots are not assigned to any specific team. Enforcement is not enabled."}},
        {"z_botteam", {"(zORv) Bots may join both teams. Enforcement is OFF"}},
        {"z_enforcebotteam x", {botUsage}},
        {"z_allowonbotteam -help", {"(zORv) Usage: z_allowonbotteam" + allowUsage}},
        {"z_allowonbotteam abc yes",
         {"(zORv) Invalid user ID.", "(zORv) Usage: z_allowonbotteam" + allowUsage}},
        {"z_allowonclanteam 0",
         {"(zORv) Invalid user ID.", "(zORv) Usage: z_allowonclanteam" + allowUsage}},
        {"z_allowoffclanteam 99 yes", {"(zORv) User not found."}},
        {"z_allowonbotteam 2", {"(zORv) Player Hugo is not allowed on the bot team."}},
        {"z_allowonbotteam 2 yes", {"(zORv) Player Hugo is allowed on the bot team."}},
        {"z_allowonbotteam 2 YES", {"(zORv) Player Hugo is allowed on the bot team."}},
        {"z_allowonbotteam 2 no", {"(zORv) Player Hugo is not allowed on the bot team."}},
        {"z_allowonclanteam 1 no", {"(zORv) Player Clanny is allowed on the clan team."}},
        {"z_allowonclanteam 2", {"(zORv) Player Hugo is not allowed on the clan team."}},
        {"z_allowonclanteam 2 yes", {"(zORv) Player Hugo is allowed on the clan team."}},
        {"z_allowoffclanteam 1", {"(zORv) Player Clanny is not allowed off the clan team."}},
        {"z_allowoffclanteam 1 yes", {"(zORv) Player Clanny is allowed off the clan team."}},
        {"z_allowoffclanteam 2 no", {"(zORv) Player Hugo is allowed off the clan team."}},
    };
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    // The bot-system local setting is passed on the command line for this run. The three chat
    // lines at the end check capitals and "-help" when said.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Clanny model=urban\n/put 1\n/connect Hugo model=terror\n/put 2\n"
        "/connect Tess model=terror\n/put 3\n" +
            ftxCaseScript(cases) +
            "/cmd 1 say z_switchbotteam CT\n/cmd 1 say humanteam -help\n"
            "/cmd 1 say clanteam -help\n",
        {"--localinfo", "zbotmod", "zorvbot"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // Reports go to everybody, cut to 79 characters; usage and refusals do not.
    const tstLines hud = fvtxHudTexts(run);
    // The CT "not enabled" clan report reaches the HUD twice, from the bare case and from "off",
    // and only as its first 79 characters.
    EXPECT_EQ(finCount(hud, clanCtOff.substr(0, 79)), 2) << run.ftxAll();
    EXPECT_FALSE(fboMentions(hud, "Usage") || fboMentions(hud, "Invalid") ||
                 fboMentions(hud, "could not"))
        << run.ftxAll();
    // Said in chat the team word keeps its capitals; "humanteam -help" helps, "clanteam -help"
    // reports.
    const tstLines client = run.fvtxChannel("client 1 console");
    // The last five lines of the speaker's console: "CT" in capitals is refused as a bot team,
    // "humanteam -help" gives three help lines, and "clanteam -help" only reports.
    EXPECT_EQ(tstLines(client.end() - 5, client.end()),
              (tstLines{badTeam, "(zORv) Usage: z_humanteam< no arguments >",
                        "To turn enforcement on|off or specify the team,",
                        "use the command z_enforcehumanteam",
                        "(zORv) Clan members are on the CT team. Enforcement is not enabled."}))
        << run.ftxAll();
}

// The rules act at the next team choice: a human who joins the bots' side is slain while the
// bot team is enforced, until he is allowed there; one who is no clan member and joins the
// enforced clan team likewise, until he is allowed on it.
TEST_F(SettingCommands, EnforcedTeamsSlayWhoJoinsThemUntilHeIsAllowed) {
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    // Clanny stands with the terrorists, Hugo and Tess join without a model, and Zed is a bot. The
    // bots are switched to CT and their side is enforced, and the clan team is enforced on te.
    // After the choose mark Hugo picks the second team (the bots' side) and Tess the first (the
    // clan side). After 45 s both are allowed, and 45 s more follow.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Clanny model=terror\n/put 1\n/connect Hugo\n/put 2\n"
        "/connect Tess\n/put 3\n/bot Zed\nz_switchbotteam ct\nz_enforcebotteam on\n"
        "z_enforceclanteam on te\n/advance 6\necho mark> choose\n/cmd 2 menuselect 2\n"
        "/cmd 2 menuselect 1\n/cmd 3 menuselect 1\n/cmd 3 menuselect 1\n/advance 45\n"
        "echo mark> allowed\nz_allowonbotteam 2 yes\nz_allowonclanteam 3 yes\n/advance 45\n",
        {"--localinfo", "zbotmod", "zorvbot"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const int choose = run.finFind("console| mark> choose");
    const int allowed = run.finFind("console| mark> allowed");
    ASSERT_GE(choose, 0);
    ASSERT_GE(allowed, 0);
    // Counts the exact lines equal to the given one in the half-open range [from, to) of the
    // transcript.
    auto count = [&](const std::string& line, int from, int to) {
        int n = 0;
        for (int i = from; i < to; ++i) n += run.vtxLines[i] == line ? 1 : 0;
        return n;
    };
    const int end = static_cast<int>(run.vtxLines.size());
    // Hugo (2) and Tess (3) are each slain at least once between choosing and being allowed, and
    // never before or after that.
    for (const char* kill : {"game| ClientKill 2", "game| ClientKill 3"}) {
        SCOPED_TRACE(kill);
        EXPECT_EQ(count(kill, 0, choose), 0) << run.ftxAll();
        EXPECT_GE(count(kill, choose, allowed), 1) << run.ftxAll();
        EXPECT_EQ(count(kill, allowed, end), 0) << run.ftxAll();
    }
    // Clanny is a clan member on the enforced clan side, so Clanny is never slain.
    EXPECT_EQ(count("game| ClientKill 1", 0, end), 0) << run.ftxAll();
    EXPECT_TRUE(
        run.fboHasLine("client 2 talk| You are on the BOT team - press 'M' to switch teams."))
        << run.ftxAll();
}

// The map and round settings, each form with its answer; the values read back from the
// console variables.
TEST_F(SettingCommands, MapTimeRoundAndPopupSettingsAnswerAndRefuse) {
    const std::string noLimit = "(zORv) Map has no time limit set";
    const std::string roundUsage = "(zORv) Usage: z_endround [ seconds ]";
    const std::string popupUsage = "(zORv) Usage: z_popupdelay < minutes >";
    const std::string invalid = "(zORv) Invalid setting!";
    // `z_maptimeout 30` also sets mp_timelimit, and each report is one second short of the full
    // time: 30 minutes reads 00:29:59 and 0.5 reads 00:00:29. A bare `z_endround` sets
    // sv_restartround to 10. "0" is accepted while "00" is refused, and "5abc" is accepted and
    // stored as typed. The popup delay starts at 10.00 minutes and is shown with two decimals. 0,
    // -2, nan and 1e38 are refused and leave the 1.50 set before.
    const std::vector<tstReplyCase> cases = {
        {"z_version", {"(zORv) Version 5.50.13 Build 20040408.01"}},
        {"z_version -help", {"(zORv) Version 5.50.13 Build 20040408.01"}},
        {"z_maptimeout", {noLimit}},
        {"z_maptimeout 30", {"(zORv) Map will change in 00:29:59 (hh:mm:ss)"}},
        {"mp_timelimit", {"\"mp_timelimit\" is \"30\""}},
        {"z_maptimeout 900", {"(zORv) Map will change in 09:59:59 (hh:mm:ss)"}},
        {"z_maptimeout -help", {noLimit}},
        {"z_maptimeout 0.5", {"(zORv) Map will change in 00:00:29 (hh:mm:ss)"}},
        {"z_maptimeout 0", {noLimit}},
        {"z_endround -help", {roundUsage}},
        {"z_endround", {}},
        {"sv_restartround", {"\"sv_restartround\" is \"10\""}},
        {"z_endround 0", {}},
        {"sv_restartround", {"\"sv_restartround\" is \"0\""}},
        {"z_endround abc", {"Invalid option specified.", roundUsage}},
        {"z_endround 00", {"Invalid option specified.", roundUsage}},
        {"z_endround %s", {"Invalid option specified.", roundUsage}},
        {"z_endround 5abc", {}},
        {"sv_restartround", {"\"sv_restartround\" is \"5abc\""}},
        {"z_popupdelay", {"(zORv) Pop up delay is set to 10.00 minutes"}},
        {"z_popupdelay -help", {popupUsage}},
        {"z_popupdelay 1.5", {"(zORv) Pop up delay is set to 1.50 minutes"}},
        {"z_popupdelay 0", {invalid, popupUsage}},
        {"z_popupdelay -2", {invalid, popupUsage}},
        {"z_popupdelay nan", {invalid, popupUsage}},
        // Seconds beyond the float range would stop the popups for good.
        {"z_popupdelay 1e38", {invalid, popupUsage}},
        {"z_popupdelay", {"(zORv) Pop up delay is set to 1.50 minutes"}},
    };
    const tstTranscript run = vclFolder.fstRun("/frames 3\n" + ftxCaseScript(cases));
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // The time reports go to everybody; the popup and round answers to the caller only.
    const tstLines hud = fvtxHudTexts(run);
    // The no-limit report reaches the HUD three times: bare, "-help" and "0". The popup and round
    // answers never do.
    EXPECT_EQ(finCount(hud, noLimit), 3) << run.ftxAll();
    EXPECT_FALSE(fboMentions(hud, "Pop up") || fboMentions(hud, "Usage")) << run.ftxAll();
}

// z_loadmap by cycle number or by name: a map of the cycle loads without asking the engine
// and under the cycle's name, one outside it only when the engine knows it; a name that could
// end the changelevel command, or leave the maps folder, loads nothing and runs nothing, even
// where the engine would find a map by it.
TEST_F(SettingCommands, LoadMapChangesToACycleMapOrAValidOneAndNothingElse) {
    const std::string none = "(zORv) You must specify a map that exists in the map cycle";
    const std::string cannot = "(zORv) Cannot load map! It was not found or is invalid.";
    const std::string outside = " is in not in the map cycle - will try loading outside map cycle.";
    // Alice comes back at each change, as the engine connects every human again.
    const std::string connect = "(zORv) Client Connect: ";
    // A load case: the typed line, the tagged console reply, and the one changelevel command it
    // must send.
    struct tstCase {
        const char* vtxLine;
        tstLines vtxReply;
        const char* vtxChange;  // the server command sent, or null
    };
    // Cycle numbers 3 and 2 load cs_office and de_dust2. "2fort" counts as number 2 from its
    // leading digits, while 9 and -1 lie outside the cycle. "0" and "-help" are taken as names and
    // are not found. "extra" is outside the cycle but its map file exists, so it loads with the
    // outside warning. Every name with a path separator, a drive colon, a leading "..", a
    // semicolon or a format word is refused, even where a map file by that name was written.
    const std::vector<tstCase> cases = {
        {"z_loadmap", {none}, nullptr},
        {"z_loadmap 9", {none}, nullptr},
        {"z_loadmap -1", {none}, nullptr},
        {"z_loadmap 3",
         {"(zORv)  Changing map to: cs_office", connect},
         "changelevel \"cs_office\""},
        {"z_loadmap 2fort",
         {"(zORv)  Changing map to: de_dust2", connect},
         "changelevel \"de_dust2\""},
        {"z_loadmap 0", {"(zORv) 0" + outside, cannot}, nullptr},
        {"z_loadmap -help", {"(zORv) -help" + outside, cannot}, nullptr},
        {"z_loadmap extra",
         {"(zORv) extra" + outside, "(zORv)  Changing map to: extra", connect},
         "changelevel \"extra\""},
        {"z_loadmap \"x;quit\"", {"(zORv) x;quit" + outside, cannot}, nullptr},
        {"z_loadmap %s%n", {"(zORv) %s%n" + outside, cannot}, nullptr},
        {"z_loadmap ../maps/de_dust2", {"(zORv) ../maps/de_dust2" + outside, cannot}, nullptr},
        {"z_loadmap x/extra", {"(zORv) x/extra" + outside, cannot}, nullptr},
        {"z_loadmap ..\\extra", {"(zORv) ..\\extra" + outside, cannot}, nullptr},
        {"z_loadmap x\\extra", {"(zORv) x\\extra" + outside, cannot}, nullptr},
        {"z_loadmap c:extra", {"(zORv) c:extra" + outside, cannot}, nullptr},
        {"z_loadmap ..extra", {"(zORv) ..extra" + outside, cannot}, nullptr},
    };
    vclFolder.fvoWriteFile("cstrike/maps/extra.bsp", "");
    // These empty files make the engine able to find "extra" and "x;quit". The "x;quit" case must
    // still load nothing.
    vclFolder.fvoWriteFile("cstrike/maps/x;quit.bsp", "");
    // Maps the engine would find by the names that leave the folder, and the file a map start
    // under "../maps/de_dust2" would read as its scenario.
    for (const char* map : {"x/extra", "..\\extra", "x\\extra", "c:extra", "..extra"}) {
        vclFolder.fvoWriteFile(std::string("cstrike/maps/") + map + ".bsp", "");
    }
    // A scenario file that a map start under "../maps/de_dust2" would run. Its echo text must
    // never appear in the transcript.
    vclFolder.fvoWriteFile("cstrike/zorv/maps/de_dust2.cfg", "echo outside the scenarios\n");
    // Two frames follow each case, so an accepted change has taken place before the next mark.
    std::string script = "/frames 3\n/connect Alice\n/put 1\n";
    for (const tstCase& c : cases) {
        script += std::string("echo mark> ") + c.vtxLine + "\n" + c.vtxLine + "\n/frames 2\n";
    }
    // After the end mark Alice says `z_loadmap DE_AZTEC` in chat. Alice's users line below gives
    // the level that chat command needs here.
    script += "echo mark> end\n/cmd 1 say z_loadmap DE_AZTEC\n/frames 2\n";
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", "\"\" \"Alice\" \"\" \"c\"\n");
    const tstTranscript run = vclFolder.fstRun(script);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    tstLines expectedConsole;
    tstLines expectedCommands;
    for (const tstCase& c : cases) {
        expectedConsole.push_back(std::string("mark> ") + c.vtxLine);
        expectedConsole.insert(expectedConsole.end(), c.vtxReply.begin(), c.vtxReply.end());
        if (c.vtxChange != nullptr) expectedCommands.push_back(c.vtxChange);
    }
    tstLines got;
    for (const std::string& line : fvtxMarkedLines(run, "console")) {
        if (line.rfind("mark> ", 0) == 0 || line.rfind("(zORv) ", 0) == 0) got.push_back(line);
    }
    EXPECT_EQ(got, expectedConsole) << run.ftxAll();
    // Said in chat the name keeps its capitals and still finds the cycle's map.
    expectedCommands.push_back("changelevel \"de_aztec\"");
    EXPECT_EQ(run.fvtxChannel("servercmd"), expectedCommands) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("centre| (zORv)  Changing map to: de_aztec")) << run.ftxAll();
    // Five map starts are counted, one more than the four loads sent.
    EXPECT_EQ(run.finCountStartingWith("devserver| map "), 5) << run.ftxAll();
    EXPECT_FALSE(fboMentions(run.vtxLines, "outside the scenarios")) << run.ftxAll();
    tstLines manual;
    // Each manual load is logged under the cycle's name for cycle maps (de_aztec, not DE_AZTEC)
    // and under the typed name for "extra".
    for (const std::string& line : vclFolder.fvtxLogMessages("cstrike/zorv/logs/mapload.log")) {
        if (line.find("(manual load by admin)") != std::string::npos) manual.push_back(line);
    }
    EXPECT_EQ(manual,
              (tstLines{"cs_office (manual load by admin)", "de_dust2 (manual load by admin)",
                        "extra (manual load by admin)", "de_aztec (manual load by admin)"}));
}

// z_endmap names the next map and lets the game end the map by its own time limit; without
// a cycle it names no map.
TEST_F(SettingCommands, EndMapLetsTheGameChangeTheMapInFifteenSeconds) {
    // `z_endmap` ignores its word and announces 14 seconds. The marks at 13 s and 16 s after it
    // bracket the change.
    const std::string script =
        "/frames 3\n/connect Alice\n/put 1\nz_endmap ignored\n"
        "/advance 13\necho mark> early\n/advance 3\necho mark> late\n";
    const tstTranscript run = vclFolder.fstRun(script);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const std::string text = "(zORv) Map will change to de_dust in 00:00:14 (hh:mm:ss)";
    EXPECT_TRUE(run.fboHasLine("console| " + text)) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("talk| " + text)) << run.ftxAll();
    EXPECT_EQ(finCount(fvtxHudTexts(run), text), 1) << run.ftxAll();
    const int early = run.finFind("console| mark> early");
    const int late = run.finFind("console| mark> late");
    int change = -1;
    // The search starts at the early mark. If that mark is missing, the i >= 0 guard skips the
    // loop, change stays -1, and the first expectation fails.
    for (int i = early; i >= 0 && i < static_cast<int>(run.vtxLines.size()); ++i) {
        if (run.vtxLines[i].rfind("devserver| map ", 0) == 0) {
            change = i;
            break;
        }
    }
    EXPECT_GT(change, early) << run.ftxAll();
    EXPECT_LT(change, late) << run.ftxAll();

    // The second run reuses the folder with an empty map cycle. The announcement then names no
    // map.
    vclFolder.fvoWriteFile("cstrike/mapcycle.txt", "");
    const tstTranscript empty = vclFolder.fstRun("/frames 3\nz_endmap\n");
    EXPECT_TRUE(empty.fboHasLine("console| (zORv) Map will change in 00:00:14 (hh:mm:ss)"))
        << empty.ftxAll();
}

// z_livein3 queues its seven commands, each at its own delay from the command; the z_say
// lines reach everybody through the say command.
TEST_F(SettingCommands, LiveIn3RunsItsCountdownAtItsTimes) {
    // The seven countdown steps, each with its delay in seconds from `z_livein3` and the server
    // command expected then.
    const struct {
        double vflAt;
        const char* vtxCommand;
    } steps[] = {
        {0.0, "z_say *** MATCH WILL BE LIVE IN 3 ***"}, {3.0, "sv_restart 5"},
        {11.0, "z_say ** MATCH WILL BE LIVE IN 2 **"},  {14.0, "sv_restart 5"},
        {22.0, "z_say * MATCH WILL BE LIVE IN 1 *"},    {25.0, "sv_restart 10"},
        {37.0, "z_say MATCH IS NOW LIVE - GO GO GO"},
    };
    // Step 0 is due at once, so mark 0 is written just before the command, and the words behind it
    // are ignored.
    std::string script = "/frames 3\n/connect Alice\n/put 1\necho mark> 0\nz_livein3 -help now\n";
    double now = 0.0;
    // Each later step gets a mark half a second before it is due, advancing only by the time still
    // missing. Step 1 at 3.0 advances 2.5, then step 2 at 11.0 advances 8.5 to 10.5. The advance
    // amounts are written with std::to_string's six decimals.
    for (std::size_t i = 1; i < std::size(steps); ++i) {
        script += "/advance " + std::to_string(steps[i].vflAt - 0.5 - now) + "\necho mark> " +
                  std::to_string(i) + "\n";
        now = steps[i].vflAt - 0.5;
    }
    // The final 2 s carry the last step, due at 37 s, past its mark at 36.5 s.
    script += "/advance 2\n";
    const tstTranscript run = vclFolder.fstRun(script);
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    // Step i comes after mark i (half a second before it is due) and before mark i + 1.
    std::vector<int> marks;
    // Every mark must be present before any window is checked, because the windows are built from
    // consecutive marks.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        marks.push_back(run.finFind("console| mark> " + std::to_string(i)));
        ASSERT_GE(marks.back(), 0) << run.ftxAll();
    }
    // The transcript's size serves as the end of the last step's window.
    marks.push_back(static_cast<int>(run.vtxLines.size()));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const std::string line = std::string("servercmd| ") + steps[i].vtxCommand;
        int found = 0;
        for (int at = marks[i]; at < marks[i + 1]; ++at) found += run.vtxLines[at] == line ? 1 : 0;
        EXPECT_EQ(found, 1) << line << "\n" << run.ftxAll();
    }
    // Exactly seven server commands are sent in the whole run, so no step is sent twice and
    // nothing else is queued.
    EXPECT_EQ(run.finCountStartingWith("servercmd| "), 7) << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(fvtxHudTexts(run),
                                {"*** MATCH WILL BE LIVE IN 3 ***", "** MATCH WILL BE LIVE IN 2 **",
                                 "* MATCH WILL BE LIVE IN 1 *", "MATCH IS NOW LIVE - GO GO GO"}))
        << run.ftxAll();
}

// z_botmode: each option with its report, the human count brought into 0 to 32, the help and
// the refusal; set and reported also without a bot system.
TEST_F(SettingCommands, BotModeSetsEachModeAndReportsIt) {
    const std::string set = "(zORv) Bot mode set to: ";
    const std::string hint = "(zORv) To keep this bot mode after a map change, use z_cmdlock on";
    // The option help ends with an empty line. It follows "Invalid option" for an unknown word,
    // and is the whole answer to `-help`.
    const tstLines help = {"Usage: z_botmode <option> ",
                           "(zORv) Options:",
                           "  botvshuman",
                           "  botvsbot",
                           "  humanvshuman",
                           "  botswhenxplayers <xplayers>",
                           "  botsfillserver",
                           ""};
    // Every accepted mode answers the same three lines: the mode, an empty line and the lock hint.
    auto reply = [&](const std::string& mode) { return tstLines{set + mode, "", hint}; };
    auto few = [&](const std::string& count) {
        return reply("Bots present when up to " + count + " human players are present");
    };
    tstLines invalid = {"(zORv) Invalid option"};
    invalid.insert(invalid.end(), help.begin(), help.end());
    // A bare `z_botmode` reports the current mode, Bot vs Human at first. The human count of
    // botswhenxplayers is kept within 0 to 32: none gives 0, 40 gives 32 and -3 gives 0.
    // "botvshuman" puts mp_autoteambalance back to 0 after it was set to 1. The bot team then
    // reads as enforced without a specific team.
    const std::vector<tstReplyCase> cases = {
        {"z_botmode", reply("Bot vs Human Play")},
        {"z_botmode -help", help},
        {"z_botmode fillserver", invalid},
        {"z_botmode %s", invalid},
        {"z_botmode botsfillserver", reply("Bots fill server and drop as people join game")},
        {"z_botmode botvsbot", reply("Bot vs Bot Play")},
        {"z_botmode humanvshuman", reply("Human vs Human Play")},
        {"z_botmode botswhenxplayers 6", few("6")},
        {"z_botmode botswhenxplayers", few("0")},
        {"z_botmode botswhenxplayers 40", few("32")},
        {"z_botmode botswhenxplayers -3", few("0")},
        {"z_botmode", few("0")},
        {"mp_autoteambalance 1", {}},
        {"z_botmode botvshuman", reply("Bot vs Human Play")},
        {"mp_autoteambalance", {"\"mp_autoteambalance\" is \"0\""}},
        {"z_enforcebotteam",
         {"(zORv) Bots are not assigned to any specific team. Enforcement is enabled."}},
    };
    vclFolder.fvoWriteFile("cstrike/zorv/users.cfg", ctxUsers);
    // Oppy, an operator, also types the mode in capitals from the client console. Typed words
    // arrive lower-cased, so it is accepted.
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Oppy\n/put 1\n" + ftxCaseScript(cases) +
                         "/cmd 1 z_botmode BOTVSBOT\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // The HUD text keeps its line break: the transcript shows its end on a line of its own.
    int shown = 0;
    // The HUD text breaks after the mode, so a matching HUD line ends at "Play" with no closing
    // quote. Both the typed case and Oppy's capitals count, which gives 2.
    for (const std::string& line : run.fvtxChannel("hud")) {
        const std::string text = "text=\"" + set + "Bot vs Bot Play";
        shown += line.size() >= text.size() &&
                         line.compare(line.size() - text.size(), text.size(), text) == 0
                     ? 1
                     : 0;
    }
    EXPECT_EQ(shown, 2) << run.ftxAll();
    EXPECT_TRUE(
        fboHoldsInOrder(run.fvtxChannel("client 1 console"), {set + "Bot vs Bot Play", "", hint}))
        << run.ftxAll();
}

// Every option kicks all bots, and the periodic balance brings them back as the mode says:
// bots against bots on both sides; no bots for humans against humans.
TEST_F(SettingCommands, BotModeKicksAllBotsAndTheBalanceFollowsIt) {
    // A bot-library configuration and two local settings load the library and name plbot as the
    // bot system for this run.
    vclFolder.fvoWriteFile("cstrike/botlib.cfg", "kinds plbot\n");
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice model=terror\n/put 1\n/advance 40\necho mark> vsbot\n"
        "z_botmode botvsbot\n/advance 40\necho mark> human\nz_botmode humanvshuman\n"
        "/advance 40\necho mark> end\n",
        {"--localinfo", "zgamedll", "dlls/botlib.dll", "--localinfo", "zbotmod", "plbot"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const int vsbot = run.finFind("console| mark> vsbot");
    const int human = run.finFind("console| mark> human");
    const int end = run.finFind("console| mark> end");
    // The three marks must stand in this order with bots added before the first, or the windows
    // below would be meaningless.
    ASSERT_TRUE(vsbot > 0 && human > vsbot && end > human) << run.ftxAll();
    // Collects, in order, the lines in [from, to) that start with the prefix.
    auto between = [&](int from, int to, const std::string& prefix) {
        tstLines lines;
        for (int i = from; i < to; ++i) {
            if (run.vtxLines[i].rfind(prefix, 0) == 0) lines.push_back(run.vtxLines[i]);
        }
        return lines;
    };
    // Four bots against the human first, all kicked by the first mode change.
    EXPECT_EQ(between(0, vsbot, "servercmd| plb_add ").size(), 4u) << run.ftxAll();
    // Alice is user 1, so the four bots added first are users 2 to 5. All four are kicked after
    // the first mode change.
    EXPECT_EQ(between(vsbot, human, "servercmd| kick #"),
              (tstLines{"servercmd| kick #2", "servercmd| kick #3", "servercmd| kick #4",
                        "servercmd| kick #5"}))
        << run.ftxAll();
    const tstLines added = between(vsbot, human, "servercmd| plb_add ");
    // Under bot against bot the balance adds five bots: two with team 1 and three with team 2.
    EXPECT_EQ(finCount(added, "servercmd| plb_add 1 5"), 2) << run.ftxAll();
    EXPECT_EQ(finCount(added, "servercmd| plb_add 2 5"), 3) << run.ftxAll();
    // Human against human kicks those five bots and adds none back.
    EXPECT_EQ(between(human, end, "servercmd| kick #").size(), 5u) << run.ftxAll();
    EXPECT_TRUE(between(human, end, "servercmd| plb_add ").empty()) << run.ftxAll();
}

// Without a bot system every bot command refuses with its own text; the usage lines are still
// answered; the balance's refusal and the chat word's go to everybody.
TEST_F(SettingCommands, BotCommandsRefuseWithoutABotSystem) {
    const std::string addUsage1 = "(zORv) Usage: z_addbot [ number_of_bots ] [ ct | te ]";
    // Without a bot system the add, kick, skill and balance commands refuse, each with its own
    // text. `z_addbot -help` gives both argument orders, the second glued to "or". `z_botsystem`
    // names the system unknown, and `z_botyell` still answers.
    const std::vector<tstReplyCase> cases = {
        {"z_autobalancebots on",
         {"(zORv) The bots are not loaded or are not a version that is supported."}},
        {"z_addbot -help",
         {addUsage1, "", "or(zORv) Usage: z_addbot [ ct | te ] [ number_of_bots ]", ""}},
        {"z_addbots 3 ct",
         {"(zORv) Cannot add bots. The bot system is either not loaded or not supported."}},
        {"z_kickbot 1",
         {"(zORv) Cannot kick bots. The bot system is either not loaded or not supported."}},
        {"z_kickbots",
         {"(zORv) Cannot kick bots. The bot system is either not loaded or not supported."}},
        {"z_kickbots -help", {"(zORv) Usage: z_kickbots [ ct | te ]"}},
        {"z_botskill high",
         {"(zORv) The command is unavailable. The bot system is either not loaded or not "
          "supported."}},
        {"z_botsystem", {"(zORv) The bots on this server are: unknown"}},
        {"z_botyell", {"(zORv) Emitting battle cry from a randomly selected bot."}},
    };
    const tstTranscript run = vclFolder.fstRun("/frames 3\n/connect Alice\n/put 1\n" +
                                               ftxCaseScript(cases) + "/cmd 1 say botskill\n");
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // The last HUD text is the chat "botskill" refusal, whose wording differs from the console
    // refusal of `z_botskill`.
    EXPECT_EQ(fvtxHudTexts(run).back(),
              "(zORv) The bot system is either not loaded or not supported.")
        << run.ftxAll();
    EXPECT_TRUE(fboHoldsInOrder(
        fvtxHudTexts(run),
        {"(zORv) The bots are not loaded or are not a version that is supported."}));
}

// With the stand-in bot library: the add requests in either argument order, counts held in
// 1 to 32, the team words and their refusal, the kicks by team, the balance limits and the
// skill by word and number, each answered as requested and reaching the bot library.
TEST_F(SettingCommands, BotCommandsAddKickBalanceAndSetTheSkill) {
    // The skill usage follows both the "Invalid bot skill!" and the "out of range" refusals.
    const std::string skillUsage =
        "(zORv) Usage: z_botskill [< lowest | low | medium | high | highest | random | insane > "
        "| < 0 - 100 >]";
    const std::string badTeam = "(zORv) Invalid team. Valid team specifiers are: TE or CT";
    // An accepted add answers two lines: the count and team, then the count of requests sent out
    // of the count asked for.
    auto adding = [](const std::string& count, const std::string& team) {
        return tstLines{
            "(zORv) Adding " + count + " bots to team: " + team,
            "(zORv) The bot system was sent " + count + " add bot requests out of " + count};
    };
    // A bare `z_autobalancebots` reports the defaults. Two numbers without a switch word are
    // refused. "on 8 3" keeps a minimum above the maximum as given, and "0 2 6 0.5" turns the
    // balance off with a 0.50 ratio. The count and team may come in either order. A bare add gives
    // one terrorist, because the bots were switched to te first. A count of 0 or a format word
    // gives 1. "any" is refused before 7 but accepted before 2, and "2 any" reports team unknown.
    // Skill: "00" and "abc" are invalid, 101 and -5 are out of range, 33, 50 and 100 map to low,
    // medium and high, "40abc" reads as 40, and a bare command reports the last skill.
    const std::vector<tstReplyCase> cases = {
        {"z_autobalancebots",
         {"(zORv) Bot auto balance is on; Bots min= 4 max= 10; bot vs human "
          "ratio= 1.75"}},
        {"z_autobalancebots 2 6",
         {"(zORv) Invalid argument.", "Usage: z_autobalancebots on|off minbots maxbots ratio",
          "       ratio = is the number of bots for every one human "
          "player"}},
        {"z_autobalancebots on 8 3",
         {"(zORv) Bot auto balance is on; Bots min= 8 max= 3; bot vs "
          "human ratio= 1.75"}},
        {"z_autobalancebots 0 2 6 0.5",
         {"(zORv) Bot auto balance is off; Bots min= 2 max= 6; "
          "bot vs human ratio= 0.50"}},
        {"z_addbot 3 ct", adding("3", "counter-terrorist")},
        {"z_addbots ct 3", adding("3", "counter-terrorist")},
        {"z_addbot", adding("1", "terrorist")},
        {"z_addbot any 7", {badTeam}},
        {"z_addbot any 2", adding("1", "counter-terrorist")},
        {"z_addbot 2 any", adding("2", "unknown")},
        {"z_addbot 0 te", adding("1", "terrorist")},
        {"z_addbot %s te", adding("1", "terrorist")},
        {"z_kickbot 5 spec", {badTeam}},
        {"z_kickbot -help", {"(zORv) Usage: z_kickbot < number_of_bots > [ ct | te ]"}},
        {"z_botskill -help", {skillUsage}},
        {"z_botskill 00", {"(zORv) Invalid bot skill!", skillUsage}},
        {"z_botskill abc", {"(zORv) Invalid bot skill!", skillUsage}},
        {"z_botskill 101", {"(zORv) Bot skill out of range!", skillUsage}},
        {"z_botskill -5", {"(zORv) Bot skill out of range!", skillUsage}},
        {"z_botskill 50", {"(zORv) The bots skill is set to: medium"}},
        {"z_botskill 100", {"(zORv) The bots skill is set to: high"}},
        {"z_botskill 33", {"(zORv) The bots skill is set to: low"}},
        {"z_botskill 40abc", {"(zORv) The bots skill is set to: medium"}},
        {"z_botskill insane", {"(zORv) The bots skill is set to: insane"}},
        {"z_botskill 0", {"(zORv) The bots skill is set to: lowest"}},
        {"z_botskill", {"(zORv) The bots skill is set to: lowest"}},
        {"z_botsystem", {"(zORv) The bots on this server are: plbot"}},
    };
    vclFolder.fvoWriteFile("cstrike/botlib.cfg", "kinds plbot\n");
    // After the cases, 20 s let the bots join. Then five terrorist bots are kicked and then all
    // the rest.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\nz_switchbotteam te\n" + ftxCaseScript(cases) +
            "/advance 20\necho mark> kick\nz_kickbot 5 te\nz_kickbots\n/advance 5\n",
        {"--localinfo", "zgamedll", "dlls/botlib.dll", "--localinfo", "zbotmod", "plbot"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    tstLines expected;
    for (const tstReplyCase& c : cases) {
        expected.push_back("mark> " + std::string(c.vtxLine));
        expected.insert(expected.end(), c.vtxReply.begin(), c.vtxReply.end());
    }
    tstLines got;
    // Bot join messages carry the tag too, so they are dropped before the tagged replies are
    // compared.
    for (const std::string& line : fvtxMarkedLines(run, "console")) {
        if (line.rfind("mark> ", 0) == 0 || line.rfind("(zORv) ", 0) == 0 ||
            line.rfind("Usage", 0) == 0 || line.rfind("       ratio", 0) == 0) {
            if (line.find("Bot \"") == std::string::npos &&
                line.find("Bots have joined") == std::string::npos) {
                got.push_back(line);
            }
        }
    }
    EXPECT_EQ(got, expected) << run.ftxAll();
    // The requests reach the bot library: 3 + 3 + 1 + 1 counter-terrorists and terrorists, and
    // two for either side.
    const tstLines commands = run.fvtxChannel("servercmd");
    // plb_add requests are sorted by their first argument: "1 " counts as terrorists, "2 " as
    // counter-terrorists, and "5 " or no argument as either side.
    int toTerrorists = 0;
    int toCounterTerrorists = 0;
    int toBoth = 0;
    for (const std::string& line : commands) {
        toTerrorists += line.rfind("plb_add 1 ", 0) == 0 ? 1 : 0;
        toCounterTerrorists += line.rfind("plb_add 2 ", 0) == 0 ? 1 : 0;
        toBoth += line.rfind("plb_add 5 ", 0) == 0 || line == "plb_add" ? 1 : 0;
    }
    // The accepted adds ask for 3 + 3 + 1 + 1 + 2 + 1 + 1 = 12 bots. The CTs get at least 3 + 3 +
    // 1 = 7 and the terrorists at least 1 + 1 + 1 = 3. The two with team "unknown" may go to
    // either side.
    EXPECT_EQ(toTerrorists + toCounterTerrorists + toBoth, 12) << run.ftxAll();
    EXPECT_GE(toCounterTerrorists, 7) << run.ftxAll();
    EXPECT_GE(toTerrorists, 3) << run.ftxAll();
    // The kicks: all terrorist bots first, then the rest.
    const int kick = run.finFind("console| mark> kick");
    ASSERT_GE(kick, 0);
    int kicks = 0;
    for (std::size_t i = kick; i < run.vtxLines.size(); ++i) {
        kicks += run.vtxLines[i].rfind("servercmd| kick #", 0) == 0 ? 1 : 0;
    }
    // All twelve bots are kicked after the kick mark, by the two kick commands together.
    EXPECT_EQ(kicks, 12) << run.ftxAll();
    EXPECT_TRUE(run.fboHasLine("console| (zORv) All bots have left the game.")) << run.ftxAll();
}

// The bot and server switches: each form with its answer to the caller only, the chances as
// percentages, the human limit within 1 to maxClients and the thirteen enhancements.
TEST_F(SettingCommands, BehaviourSwitchesSetTheirValuesAndReport) {
    const std::string skill = "(zORv) Auto change of bot skill is ";
    const std::string skillUsage = "(zORv) Usage: z_autoskillswitch [on|off] | [0-100%]";
    // The range ends at 8 because the run is started with eight client slots.
    const tstLines humansRefused = {
        "(zORv) You specified a number of humans that is out of the valid range!",
        "(zORv) Usage: z_maxhumans < number_of_humans >", "(zORv) Range is from 1 to 8"};
    // The auto skill switch starts at 20 percent. "35%" and plain numbers up to 100 set the
    // chance, while 101 and -1 answer the usage. "true", "%" and "nan" give 0.00 percent. While
    // the switch is off, a number leaves it OFF, and "on" then shows the 35 percent set before.
    // `mp_autoteambalance 2` makes `z_autobalanceteams` read OFF. `z_maxhumans` refuses 0, 9 and
    // words, then is set to 1. `z_botenhance` needs a word. "off" turns the aim and walk settings
    // off, but `z_botsbuysmokenade`, set on in the script, still reads on. Weapon rank follows the
    // enhancement switch.
    const std::vector<tstReplyCase> cases = {
        {"z_statsprotect", {"(zORv) Stats protection is turned off"}},
        {"z_statsprotect enabled", {"(zORv) Stats protection is turned on"}},
        {"z_statsprotect maybe", {"(zORv) Usage: z_statsprotect [ on | off ]"}},
        {"z_statsprotect", {"(zORv) Stats protection is turned on"}},
        {"z_podfixprotect false", {"(zORv) PODBot Fix protection is turned off"}},
        {"z_kickdupbots 1", {"(zORv) Kicking of bots with duplicate names is turned on"}},
        {"z_kickdupbots -help", {"(zORv) Usage: z_kickdupbots [ on | off ]"}},
        {"z_autokillbots", {"(zORv) Auto killing of bots is turned OFF"}},
        {"z_autokillbots true", {"(zORv) Auto killing of bots is turned ON"}},
        {"z_autokillbots 0", {"(zORv) Auto killing of bots is turned OFF"}},
        {"z_autokillbots -help", {"(zORv) Usage: z_autokillbots [on|off]"}},
        {"z_autoskillswitch", {skill + "turned ON with prob of 20.00%"}},
        {"z_autoskillswitch 35%", {skill + "turned ON with prob of 35.00%"}},
        {"z_autoskillswitch 100", {skill + "turned ON with prob of 100.00%"}},
        {"z_autoskillswitch 101", {skillUsage}},
        {"z_autoskillswitch -1", {skillUsage}},
        {"z_autoskillswitch 1", {skill + "turned ON with prob of 1.00%"}},
        {"z_autoskillswitch true", {skill + "turned ON with prob of 0.00%"}},
        {"z_autoskillswitch %", {skill + "turned ON with prob of 0.00%"}},
        {"z_autoskillswitch nan", {skill + "turned ON with prob of 0.00%"}},
        {"z_autoskillswitch off", {skill + "turned OFF"}},
        {"z_autoskillswitch 35", {skill + "turned OFF"}},
        {"z_autoskillswitch on", {skill + "turned ON with prob of 35.00%"}},
        {"z_autoteamswitch -help", {"(zORv) Usage: z_autoteamswitch [on|off] | [ probability ]"}},
        {"z_autoteamswitch 50",
         {"(zORv) Auto change of bot team is turned ON with prob of 50.00%"}},
        {"z_autobalanceteams -help", {"(zORv) Usage: z_autobalanceteams [on|off]"}},
        {"z_autobalanceteams off", {"(zORv) Auto balance teams is turned OFF"}},
        {"z_autobalanceteams on", {"(zORv) Auto balance teams is turned ON"}},
        {"mp_autoteambalance 2", {}},
        {"z_autobalanceteams", {"(zORv) Auto balance teams is turned OFF"}},
        {"z_autobalanceteams x", {"(zORv) Usage: z_autobalanceteams [on|off]"}},
        {"z_maxhumans", {"(zORv) The maximum number of humans allowed on server: 8"}},
        {"z_maxhumans -help",
         {"(zORv) Usage: z_maxhumans < number_of_humans >", "(zORv) Range is from 1 to 8"}},
        {"z_maxhumans 0", humansRefused},
        {"z_maxhumans 9", humansRefused},
        {"z_maxhumans many", humansRefused},
        {"z_maxhumans 8", {"(zORv) The maximum number of humans allowed on server: 8"}},
        {"z_maxhumans 1", {"(zORv) The maximum number of humans allowed on server: 1"}},
        {"z_botenhance", {"(zORv) Usage: z_botenhance < on | off >"}},
        {"z_botenhance off", {"(zORv) All bot enhancements have been turned OFF"}},
        {"z_botaimfix", {"\"z_botaimfix\" is \"off\""}},
        {"z_botsilentwalk", {"\"z_botsilentwalk\" is \"off\""}},
        {"z_botsbuysmokenade", {"\"z_botsbuysmokenade\" is \"on\""}},
        {"z_useweaponrank", {"(zORv) Bots will not use weapons rank when buying."}},
        {"z_botenhance ENABLED", {"(zORv) All bot enhancements have been turned ON"}},
        {"z_botsshootthroughwalls", {"\"z_botsshootthroughwalls\" is \"on\""}},
        {"z_useweaponrank", {"(zORv) Bots will buy highest ranking weapons whenever possible."}},
    };
    // The smoke-grenade setting is turned on before the cases. Bob connects after the human limit
    // was set to 1.
    const tstTranscript run =
        vclFolder.fstRun("/frames 3\n/connect Alice\n/put 1\nz_botsbuysmokenade on\n" +
                             ftxCaseScript(cases) + "/connect Bob\n",
                         {"--maxclients", "8"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    fvoExpectReplies(run, cases);
    // No switch report reaches the HUD: these answers go to the caller only.
    EXPECT_FALSE(fboMentions(fvtxHudTexts(run), "turned")) << run.ftxAll();
    // The limit of one human refuses the next.
    EXPECT_TRUE(run.fboChannelMentions("devserver", "refused")) << run.ftxAll();
    // With one human allowed and Alice present, Bob is refused and never reaches the game in slot
    // 2.
    EXPECT_FALSE(run.fboHasLine("game| ClientConnect 2 \"Bob\" 127.0.0.1:27005")) << run.ftxAll();
}

// Without the aiming system a new skill reaches the bots only as they join again: z_botskill
// kicks them all and re-adds as many 5 s later; the chat word tells everybody the skill.
TEST_F(SettingCommands, BotSkillKicksAndReAddsTheBotsWithoutTheAimingSystem) {
    vclFolder.fvoWriteFile("cstrike/botlib.cfg", "kinds plbot\n");
    // The balance is turned off, so it neither adds nor kicks bots here, and the aiming system is
    // off. Two terrorist bots are added, then the skill is changed. The 3 s and 5 s windows split
    // the kicks from the re-adds that come 5 s later.
    const tstTranscript run = vclFolder.fstRun(
        "/frames 3\n/connect Alice\n/put 1\nz_autobalancebots off\nz_botaimfix off\n"
        "z_addbot 2 te\n/advance 5\necho mark> skill\nz_botskill high\n/advance 3\n"
        "echo mark> readd\n/advance 5\necho mark> said\n/cmd 1 say botskill now\n",
        {"--localinfo", "zgamedll", "dlls/botlib.dll", "--localinfo", "zbotmod", "plbot"});
    ASSERT_EQ(run.vinExitCode, 0) << run.ftxAll();
    const int skill = run.finFind("console| mark> skill");
    const int readd = run.finFind("console| mark> readd");
    const int said = run.finFind("console| mark> said");
    ASSERT_TRUE(skill > 0 && readd > skill && said > readd) << run.ftxAll();
    // Counts the lines in [from, to) that start with the prefix.
    auto count = [&](int from, int to, const std::string& prefix) {
        int n = 0;
        for (int i = from; i < to; ++i) n += run.vtxLines[i].rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    };
    // Within 3 s of `z_botskill high` both bots are kicked and none is added yet.
    EXPECT_EQ(count(skill, readd, "servercmd| kick #"), 2) << run.ftxAll();
    EXPECT_EQ(count(skill, readd, "servercmd| plb_add "), 0) << run.ftxAll();
    // In the next 5 s the two bots come back on team 1, the terrorist side they were added to.
    EXPECT_EQ(count(readd, said, "servercmd| plb_add 1 "), 2) << run.ftxAll();
    // The skill line reaches the HUD twice: from the console command and from the chat word
    // "botskill now".
    EXPECT_EQ(finCount(fvtxHudTexts(run), "(zORv) The bots skill is set to: high"), 2)
        << run.ftxAll();
    EXPECT_EQ(run.fvtxChannel("client 1 console").back(), "(zORv) The bots skill is set to: high")
        << run.ftxAll();
}

}  // namespace
