// The IP ban list: the filter syntax, which addresses a filter refuses with which report, and
// the loads of the ban file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "sim_engine_fixture.h"

namespace {

using tstParts = std::array<std::string, 4>;

// One line for the parser: whether it is accepted and, if so, the four parts it must yield.
struct tstFilterCase {
    const char* vtxLine;
    bool vboValid;
    tstParts vstParts;
};

// Missing trailing parts, empty parts and a lone '*' all become '*'. A dot after four parts, a
// fifth part, 256, a sign, letters, "00" and a double '*' are refused.
const tstFilterCase ctxFilterCases[] = {
    {"1.2.3.4", true, {"1", "2", "3", "4"}},
    {"1.2.3.*", true, {"1", "2", "3", "*"}},
    {"1.2.3.", true, {"1", "2", "3", "*"}},
    {"1.2.3", true, {"1", "2", "3", "*"}},
    {"10", true, {"10", "*", "*", "*"}},
    {"*", true, {"*", "*", "*", "*"}},
    {".2..4", true, {"*", "2", "*", "4"}},
    {"...", true, {"*", "*", "*", "*"}},
    {"0.255.0.0", true, {"0", "255", "0", "0"}},
    // Stored as written: a leading zero is kept.
    {"010.1.1.1", true, {"010", "1", "1", "1"}},
    // A part with anything but digits could never equal an address's part.
    {"+5.1.1.1", false, {}},
    {"5abc.1", false, {}},
    {"198.51.100.23 ; Mallory", false, {}},
    {"203.0.113.7x", false, {}},
    {"192.0.2. 9", false, {}},
    {"1.2.3.*4", false, {}},
    {"1.2.3.4.", false, {}},
    {"1.2.3.4.5", false, {}},
    {"....", false, {}},
    {"256.1.1.1", false, {}},
    {"1.-1.1.1", false, {}},
    {"1.word.1.1", false, {}},
    {"00.1.1.1", false, {}},
    {"1.2.3.0x", false, {}},
    {"1.2.**.4", false, {}},
    {"", false, {}},
};

TEST(IpBanFilter, PartsWildcardsAndRefusals) {
    for (const tstFilterCase& test : ctxFilterCases) {
        SCOPED_TRACE(test.vtxLine);
        tclIPBan filter;
        // Each case parses into a fresh filter; a refused line's parts are not checked.
        ASSERT_EQ(vclIPBanList.fboParseBanFilter(test.vtxLine, &filter), test.vboValid);
        if (!test.vboValid) continue;
        EXPECT_EQ(filter.vtxFilter, test.vtxLine);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(filter.vstParts[i].vtxPart, test.vstParts[i]);
    }
    // A null target is refused even for a valid line, and a default filter has empty text with
    // every part '*'.
    EXPECT_FALSE(vclIPBanList.fboParseBanFilter("1.2.3.4", nullptr));
    const tclIPBan fresh;
    EXPECT_EQ(fresh.vtxFilter, "");
    for (const tstIP_Sub& part : fresh.vstParts) EXPECT_EQ(part.vtxPart, "*");
}

using IpBanList = tclSimEngineTest;

const std::string ctxLoading =
    "(zORv) Loading ip ban list from file:\ncstrike\\zorv\\ipbanlist.cfg\n";
const std::string ctxCompleted = "(zORv) IP ban load completed.\n";

// Writes the bytes as the ban file, clears earlier prints and loads with no requester, so the
// reports go to the server console and come back in order.
std::vector<std::string> fstLoadBans(IpBanList& test, const std::string& bytes) {
    test.fvoWriteFile("ipbanlist.cfg", bytes);
    test.vclEngine.vstServerPrints.clear();
    vclIPBanList.fvoLoadBanList(nullptr);
    return test.vclEngine.vstServerPrints;
}

std::vector<std::string> fstFilters() {
    std::vector<std::string> filters;
    // The list is linked from vcl_ptrFirstBan in load order, so this yields the filters as the
    // file listed them.
    for (const tclIPBan* ban = vclIPBanList.vcl_ptrFirstBan; ban != nullptr;
         ban = ban->vcl_ptrNext) {
        filters.push_back(ban->vtxFilter);
    }
    return filters;
}

struct tstAddressCase {
    const char* vtxAddress;
    const char* vtxReport;  // null: let in, nothing reported
};

const tstAddressCase ctxAddressCases[] = {
    {"10.0.0.1:27005", "Match Found: 10.0.0.1"},
    {"10.0.0.1", "Match Found: 10.0.0.1"},
    {"10.0.0.2:27005", nullptr},
    {"10.0.0.10:27005", nullptr},
    {"192.168.1.77:27005", "Banned IP filer 192.168.1.* matches with connecting IP 192.168.1.77"},
    {"192.168.1.0:1", "Banned IP filer 192.168.1.* matches with connecting IP 192.168.1.0"},
    {"192.168.2.77:27005", nullptr},
    {"172.16.5.9:27005", "Banned IP filer 172.16. matches with connecting IP 172.16.5.9"},
    {"172.17.5.9:27005", nullptr},
    {"203.0.113.5:27005", "Banned IP filer 203 matches with connecting IP 203.0.113.5"},
    {"2030.0.113.5:27005", nullptr},
    {"203", "Match Found: 203"},
    // A leading zero is text of its own.
    {"10.1.1.1:27005", nullptr},
    {"010.1.1.1:27005", "Match Found: 010.1.1.1"},
    // More than four parts: the first four decide.
    {"192.168.1.77.99:5", "Banned IP filer 192.168.1.* matches with connecting IP 192.168.1.77.99"},
    {"", nullptr},
    {"loopback", nullptr},
    {":27005", nullptr},
};

TEST_F(IpBanList, FiltersRefuseExactlyTheirAddressesWithTheirReport) {
    const std::vector<std::string> prints =
        fstLoadBans(*this, "10.0.0.1\n192.168.1.*\n172.16.\n203\n010.1.1.1\n");
    // A clean load prints only the loading and completed lines.
    EXPECT_EQ(prints, (std::vector<std::string>{ctxLoading, ctxCompleted}));
    EXPECT_EQ(vclIPBanList.vinNumBans, 5);
    for (const tstAddressCase& test : ctxAddressCases) {
        SCOPED_TRACE(test.vtxAddress);
        vclEngine.vstServerPrints.clear();
        EXPECT_EQ(vclIPBanList.fboIsBannedAddress(test.vtxAddress), test.vtxReport != nullptr);
        if (test.vtxReport == nullptr) {
            EXPECT_TRUE(vclEngine.vstServerPrints.empty());
        } else {
            EXPECT_EQ(vclEngine.vstServerPrints,
                      (std::vector<std::string>{std::string(test.vtxReport) + "\n"}));
        }
    }
    const std::vector<std::string> log = vclFolder.fvtxLogMessages("general.log");
    // The report reaches general.log as well as the console.
    EXPECT_NE(std::find(log.begin(), log.end(), "Match Found: 10.0.0.1"), log.end());
}

TEST_F(IpBanList, TheFirstMatchingFilterInFileOrderDecidesTheReport) {
    fstLoadBans(*this, "1.2.3.*\n1.2.3.4\n");
    vclEngine.vstServerPrints.clear();
    EXPECT_TRUE(vclIPBanList.fboIsBannedAddress("1.2.3.4:27005"));
    EXPECT_EQ(
        vclEngine.vstServerPrints,
        (std::vector<std::string>{"Banned IP filer 1.2.3.* matches with connecting IP 1.2.3.4\n"}));

    fstLoadBans(*this, "1.2.3.4\n1.2.3.*\n");
    vclEngine.vstServerPrints.clear();
    EXPECT_TRUE(vclIPBanList.fboIsBannedAddress("1.2.3.4:27005"));
    EXPECT_EQ(vclEngine.vstServerPrints, (std::vector<std::string>{"Match Found: 1.2.3.4\n"}));

    // A single "*" refuses everybody.
    fstLoadBans(*this, "*\n");
    EXPECT_TRUE(vclIPBanList.fboIsBannedAddress("8.8.4.4:27005"));
    // With "*" even an empty address is refused, unlike with the filters of the previous test.
    EXPECT_TRUE(vclIPBanList.fboIsBannedAddress(""));
}

TEST_F(IpBanList, TheLoadSkipsCommentsAndWarnsAboutInvalidLines) {
    // A comment line of 255 characters whose last character is '*'.
    const std::string longComment = ";" + std::string(253, 'x') + "*\n";
    const std::vector<std::string> prints = fstLoadBans(
        *this, "; banned\n\n  1.2.3.4  \n1.2.3.4.5\n\t256.0.0.1\n" + longComment + "1.2.3.4\n5.6");
    // The warning for the tab-indented line shows its text without the tab.
    EXPECT_EQ(prints, (std::vector<std::string>{
                          ctxLoading, "** WARNING: IP ban line not valid: 1.2.3.4.5\n",
                          "** WARNING: IP ban line not valid: 256.0.0.1\n", ctxCompleted}));
    // Duplicates are entries of their own; the rest of the long comment bans nobody.
    EXPECT_EQ(fstFilters(), (std::vector<std::string>{"1.2.3.4", "1.2.3.4", "5.6"}));
    EXPECT_EQ(vclIPBanList.vinNumBans, 3);
    EXPECT_FALSE(vclIPBanList.fboIsBannedAddress("9.9.9.9:1"));

    // Each console line is also written to the log with ":: " before it.
    const std::string log = ftxGeneralLogText();
    EXPECT_NE(log.find(":: (zORv) Loading ip ban list from file:\ncstrike\\zorv\\ipbanlist.cfg\n"),
              std::string::npos);
    EXPECT_NE(log.find(":: ** WARNING: IP ban line not valid: 256.0.0.1\n"), std::string::npos);
    EXPECT_NE(log.find(":: (zORv) IP ban load completed.\n"), std::string::npos);
}

TEST_F(IpBanList, CarriageReturnLineEndsReadAsLineFeeds) {
    fstLoadBans(*this, "; list\r\n1.2.3.*\r\n4.5.6.7\r\nbad\r\n");
    EXPECT_EQ(fstFilters(), (std::vector<std::string>{"1.2.3.*", "4.5.6.7"}));
    EXPECT_TRUE(vclIPBanList.fboIsBannedAddress("4.5.6.7:27005"));
    EXPECT_TRUE(vclIPBanList.fboIsBannedAddress("1.2.3.9:27005"));
}

TEST_F(IpBanList, AMissingFileKeepsTheFiltersAndAReadableOneReplacesThem) {
    fstLoadBans(*this, "1.2.3.4\n");
    // With the file gone, the next load fails before the list is touched.
    std::filesystem::remove(vclFolder.fpaPath() / "cstrike" / "zorv" / "ipbanlist.cfg");
    vclEngine.vstServerPrints.clear();
    vclIPBanList.fvoLoadBanList(nullptr);
    EXPECT_EQ(vclEngine.vstServerPrints,
              (std::vector<std::string>{ctxLoading,
                                        "** WARNING: cannot read from ip ban list file\n(zORv) "
                                        "Load was aborted due to an error.\n"}));
    EXPECT_EQ(fstFilters(), (std::vector<std::string>{"1.2.3.4"}));
    EXPECT_EQ(vclIPBanList.vinNumBans, 1);

    // Every line invalid: the old filters are gone all the same.
    fstLoadBans(*this, "nonsense\n");
    EXPECT_TRUE(fstFilters().empty());
    EXPECT_EQ(vclIPBanList.vinNumBans, 0);
    EXPECT_FALSE(vclIPBanList.fboIsBannedAddress("1.2.3.4:27005"));
}

TEST_F(IpBanList, TheRequesterGetsTheReports) {
    // With a requester, the same reports go to that client instead of the server console.
    edict_t* admin = fptAddClient(2, "Admin", "STEAM_0:0:2");
    fvoWriteFile("ipbanlist.cfg", "1.2.3.4\n");
    vclIPBanList.fvoLoadBanList(admin);
    EXPECT_TRUE(vclEngine.vstServerPrints.empty());
    ASSERT_EQ(vclEngine.vstClientPrints.size(), 2u);
    EXPECT_EQ(vclEngine.vstClientPrints[0].vtxText, ctxLoading);
    EXPECT_EQ(vclEngine.vstClientPrints[1].vtxText, ctxCompleted);
}

}  // namespace
