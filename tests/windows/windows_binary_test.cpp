// Reads the built 32-bit Windows binaries with the cross toolchain's objdump: the export
// table of both forms of the library holds exactly the expected names, the import tables
// name system libraries only, and the library's sections are the recorded layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef ZORV_WIN_OBJDUMP
// These defaults only let the file build on its own. An empty ZORV_WIN_OUT_DIR makes ftxBuilt give
// paths under "/", and an empty ZORV_CLASS_LIST opens no file, so the class count assertion fails.
#define ZORV_WIN_OBJDUMP "i686-w64-mingw32-objdump"
#endif
#ifndef ZORV_WIN_OUT_DIR
#define ZORV_WIN_OUT_DIR ""
#endif
#ifndef ZORV_CLASS_LIST
#define ZORV_CLASS_LIST ""
#endif

namespace {

// The libraries that every Windows installation has. A run time that a server folder
// would need beside the DLL (libstdc++, libgcc, libwinpthread) is not among them.
const std::set<std::string> ctxSystemLibraries = {"KERNEL32.dll", "msvcrt.dll", "USER32.dll",
                                                  "ADVAPI32.dll", "WS2_32.dll"};

// The library's sections as the linker script lays them out, in order, and whether each
// is writable.
struct tstSection {
    std::string vtxName;
    bool vboWritable;
};
// The order matters: AreTheRecordedLayout compares the sections line by line, so a section that is
// reordered, added or missing fails the test.
const std::vector<tstSection> cstLibrarySections = {{".text", false}, {".rdata", false},
                                                    {".data", true},  {".edata", false},
                                                    {".idata", true}, {".reloc", false}};

// Runs objdump through the shell with the file in single quotes and its error output joined to
// standard output, so an objdump complaint comes back as text. When popen fails the result is
// empty, and every reader below then finds no rows.
std::string ftxObjdump(const std::string& options, const std::string& file) {
    const std::string command =
        std::string(ZORV_WIN_OBJDUMP) + " " + options + " '" + file + "' 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t count = 0;
        while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
        pclose(pipe);
    }
    return output;
}

// A test name from a file path.
std::string ftxFileLabel(const ::testing::TestParamInfo<const char*>& info) {
    std::string label = info.param;
    for (char& c : label) {
        // Letters and digits stay and everything else becomes '_', as test names allow:
        // "probe/layout_probe.dll" gives "probe_layout_probe_dll".
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return label;
}

std::string ftxBuilt(const std::string& relative) {
    return std::string(ZORV_WIN_OUT_DIR) + "/" + relative;
}

struct tstExport {
    int vinOrdinal = 0;
    std::string vtxAddress;
};

// Export name -> ordinal and address, from objdump's private headers.
std::map<std::string, tstExport> fstReadExports(const std::string& headers) {
    // The address rows carry an index counted from 0 and the function's address, and the name rows
    // carry the same index and the name. The ordinal is the index plus the ordinal base, so with
    // base 1 the name at index 0 gets ordinal 1.
    static const std::regex cstBase(R"(Export Address Table -- Ordinal Base (\d+))");
    static const std::regex cstAddress(
        R"(^\s*\[\s*(\d+)\] \+base\[\s*\d+\] ([0-9a-f]+) Export RVA)");
    static const std::regex cstName(R"(^\s*\[\s*(\d+)\] (\S+)\s*$)");
    std::map<std::string, tstExport> exports;
    std::map<int, std::string> addresses;
    int base = 0;
    // Records which table the current lines belong to. A blank line ends a table, so lines after
    // it are never taken for rows.
    enum { none, address_table, name_table } part = none;
    std::istringstream lines(headers);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, cstBase)) {
            base = std::stoi(match[1]);
            part = address_table;
        } else if (line.find("[Ordinal/Name Pointer] Table") != std::string::npos) {
            part = name_table;
        } else if (line.empty()) {
            part = none;
        } else if (part == address_table && std::regex_search(line, match, cstAddress)) {
            addresses[std::stoi(match[1])] = match[2];
        } else if (part == name_table && std::regex_search(line, match, cstName)) {
            const int index = std::stoi(match[1]);
            // operator[] gives an empty address when no address row had this index, so the name is
            // still listed and the address comparisons below see an empty text.
            exports[match[2]] = tstExport{index + base, addresses[index]};
        }
    }
    return exports;
}

std::vector<std::string> fvtxReadImports(const std::string& headers) {
    static const std::regex cstDll(R"(^\s*DLL Name: (\S+))");
    std::vector<std::string> libraries;
    std::istringstream lines(headers);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, cstDll)) libraries.push_back(match[1]);
    }
    return libraries;
}

std::vector<std::string> fvtxClassNames() {
    std::vector<std::string> names;
    std::ifstream list(ZORV_CLASS_LIST);
    std::string name;
    while (std::getline(list, name)) {
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

struct tstLibraryForm {
    const char* vtxLabel;
    const char* vtxFile;
    bool vboDevelopment;
};

class LibraryExports : public ::testing::TestWithParam<tstLibraryForm> {};

TEST_P(LibraryExports, AreExactlyTheEntryPointsAndEveryClassUnderBothNames) {
    const tstLibraryForm& form = GetParam();
    const std::vector<std::string> classes = fvtxClassNames();
    // Stops here when the list file could not be read or no longer holds 196 names; the message
    // names the list's path.
    ASSERT_EQ(classes.size(), 196u) << ZORV_CLASS_LIST;

    // GiveFnptrsToDll is __stdcall and goes by its plain name only; everything else also
    // by the name with a leading underscore.
    std::set<std::string> expected = {"GiveFnptrsToDll"};
    std::vector<std::string> twice = {"GetEntityAPI", "GetNewDLLFunctions",
                                      "Server_GetBlendingInterface"};
    twice.insert(twice.end(), classes.begin(), classes.end());
    // Both the plain and the underscored name go into the set, for example GetEntityAPI and
    // _GetEntityAPI.
    for (const std::string& name : twice) expected.insert({name, "_" + name});
    // Only the development form exports the two ZorvDev entries, and only by their plain names.
    if (form.vboDevelopment) expected.insert({"ZorvDev_SetClock", "ZorvDev_SetRandomSeed"});

    const std::string headers = ftxObjdump("-p", ftxBuilt(form.vtxFile));
    const std::map<std::string, tstExport> exports = fstReadExports(headers);
    std::set<std::string> names;
    for (const auto& [name, entry] : exports) names.insert(name);

    std::vector<std::string> missing;
    // set_difference needs sorted ranges; both std::set and the names taken from the std::map come
    // in sorted order.
    std::set_difference(expected.begin(), expected.end(), names.begin(), names.end(),
                        std::back_inserter(missing));
    std::vector<std::string> extra;
    std::set_difference(names.begin(), names.end(), expected.begin(), expected.end(),
                        std::back_inserter(extra));
    EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);
    EXPECT_TRUE(extra.empty()) << "not expected: " << ::testing::PrintToString(extra);
    // The checks below use exports.at, which throws for an absent name, so they run only when
    // every expected name is present.
    if (!missing.empty()) return;

    EXPECT_EQ(exports.at("GiveFnptrsToDll").vinOrdinal, 1);
    // Both names of an entry lead to the one function.
    for (const std::string& name : twice) {
        EXPECT_EQ(exports.at(name).vtxAddress, exports.at("_" + name).vtxAddress) << name;
    }
    // Every class has a forwarder of its own.
    std::set<std::string> forwarders;
    // Two classes that share one address collapse into one set entry, so the size falls below the
    // class count.
    for (const std::string& name : classes) forwarders.insert(exports.at(name).vtxAddress);
    EXPECT_EQ(forwarders.size(), classes.size());
}

INSTANTIATE_TEST_SUITE_P(Forms, LibraryExports,
                         ::testing::Values(tstLibraryForm{"Release", "zorvbot.dll", false},
                                           tstLibraryForm{"Development", "zorvbot_dev.dll", true}),
                         [](const auto& info) { return std::string(info.param.vtxLabel); });

class Imports : public ::testing::TestWithParam<const char*> {};

TEST_P(Imports, NameSystemLibrariesOnly) {
    const std::vector<std::string> libraries =
        fvtxReadImports(ftxObjdump("-p", ftxBuilt(GetParam())));
    // An empty list also comes from a missing file or an objdump failure, so it fails here instead
    // of passing a loop that checked nothing.
    ASSERT_FALSE(libraries.empty()) << GetParam();
    for (const std::string& library : libraries) {
        EXPECT_TRUE(ctxSystemLibraries.count(library) == 1) << GetParam() << " imports " << library;
    }
    // Being a system library is not enough here: msvcrt.dll must actually be imported, which shows
    // that the C run time comes from the system.
    EXPECT_TRUE(std::find(libraries.begin(), libraries.end(), "msvcrt.dll") != libraries.end())
        << GetParam() << ": the C run time is the system's";
}

INSTANTIATE_TEST_SUITE_P(Binaries, Imports,
                         ::testing::Values("zorvbot.dll", "zorvbot_dev.dll",
                                           "stand-ins/cstrike/dlls/mp.dll",
                                           "bin/zorv-devserver.exe", "probe/layout_probe.dll"),
                         ftxFileLabel);

// objdump -h: "  0 .text  size vma lma offset align" and then the flags line.
std::vector<tstSection> fstReadSections(const std::string& headers) {
    // A header line is an index, the name and a hex size, and the flags line that follows decides
    // whether the section is writable. A section starts as writable and turns read-only only when
    // a flags line holds both ALLOC and READONLY; for example "CONTENTS, ALLOC, LOAD, READONLY,
    // DATA" makes it "r".
    static const std::regex cstSection(R"(^\s*\d+ (\S+)\s+[0-9a-f]+ )");
    std::vector<tstSection> sections;
    std::istringstream lines(headers);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, cstSection)) {
            sections.push_back({match[1], true});
        } else if (!sections.empty() && line.find("ALLOC") != std::string::npos) {
            sections.back().vboWritable = line.find("READONLY") == std::string::npos;
        }
    }
    return sections;
}

class LibrarySections : public ::testing::TestWithParam<const char*> {};

TEST_P(LibrarySections, AreTheRecordedLayout) {
    const std::vector<tstSection> sections =
        fstReadSections(ftxObjdump("-h", ftxBuilt(GetParam())));
    std::string expected;
    // Both layouts become one "name r" or "name rw" line per section. A single string comparison
    // then checks names, order, writability and count, and prints both layouts whole on failure.
    for (const tstSection& section : cstLibrarySections) {
        expected += section.vtxName + (section.vboWritable ? " rw\n" : " r\n");
    }
    std::string actual;
    for (const tstSection& section : sections) {
        actual += section.vtxName + (section.vboWritable ? " rw\n" : " r\n");
    }
    EXPECT_EQ(actual, expected) << GetParam();
}

// The probe is linked as the library is; its run under Wine vouches for this layout.
INSTANTIATE_TEST_SUITE_P(Libraries, LibrarySections,
                         ::testing::Values("zorvbot.dll", "zorvbot_dev.dll",
                                           "probe/layout_probe.dll"),
                         ftxFileLabel);

}  // namespace
