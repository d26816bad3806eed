// What every fuzz target needs beside its own checks: a way to stop on a broken invariant, a
// reader of the input's bytes, and a working folder of its own for the files the loaders read,
// which leaves libFuzzer's own paths as they were given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace zorv_fuzz {

[[noreturn]] inline void fvoFail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// Reads the input a byte at a time; past its end every byte is 0.
struct tstBytes {
    const std::uint8_t* vptData;
    std::size_t vinSize;
    std::size_t vinAt = 0;

    bool fboMore() const { return vinAt < vinSize; }
    int finNext() { return vinAt < vinSize ? vptData[vinAt++] : 0; }
    int finSigned() { return static_cast<std::int8_t>(finNext()); }
    // A text of up to 40 bytes, NUL bytes included.
    std::string ftxText() {
        const int length = finNext() % 41;
        std::string text;
        for (int i = 0; i < length && fboMore(); ++i) text.push_back(static_cast<char>(finNext()));
        return text;
    }
};

// libFuzzer writes the input of a crash, a timeout or an exhausted memory limit with its
// artifact prefix, relative to the current folder, which is the work folder while an input runs;
// the prefixes are made absolute from the folder the target was started in, so artifacts land
// there as with any target. Called from LLVMFuzzerInitialize, before libFuzzer reads its flags.
inline void fvoKeepArtifactsHere(int* argc, char*** argv) {
    namespace fs = std::filesystem;
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    if (*argc < 1 || !arguments.empty()) return;
    const fs::path here = fs::current_path();
    bool prefixGiven = false;
    for (int i = 0; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        for (const std::string flag : {"-artifact_prefix=", "-exact_artifact_path="}) {
            if (argument.rfind(flag, 0) != 0) continue;
            prefixGiven = prefixGiven || flag == "-artifact_prefix=";
            const fs::path value = argument.substr(flag.size());
            if (!value.empty() && value.is_relative()) argument = flag + (here / value).string();
        }
        arguments.push_back(argument);
    }
    if (!prefixGiven) {
        arguments.insert(arguments.begin() + 1, "-artifact_prefix=" + (here / "").string());
    }
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
}

// A fresh folder for the files the loaders read, removed when the target exits. The target works
// inside it only while a tclInside lives: between inputs the current folder stays the one the
// target was started in, where libFuzzer's relative paths (corpus folders, inputs, logs) point.
// Most targets make no logs folder in it: the reports of millions of loads would fill the disk,
// and a log that cannot be opened only loses its line.
class tclWorkFolder {
public:
    // The work folder as the current one for as long as this lives.
    class tclInside {
    public:
        explicit tclInside(const tclWorkFolder& folder)
            : vpaBefore(std::filesystem::current_path()) {
            std::filesystem::current_path(folder.vpaFolder);
        }
        ~tclInside() {
            std::error_code ignored;
            std::filesystem::current_path(vpaBefore, ignored);
        }
        tclInside(const tclInside&) = delete;
        tclInside& operator=(const tclInside&) = delete;

    private:
        std::filesystem::path vpaBefore;
    };

    // Makes "/tmp/NAME_XXXXXX" with the given folder inside it.
    void fvoCreate(const char* name, const std::filesystem::path& inside = "cstrike/zorv") {
        std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) fvoFail("no working folder");
        vpaFolder = pattern;
        if (!inside.empty()) std::filesystem::create_directories(vpaFolder / inside);
        vcl_ptrCreated = this;
        std::atexit(&fvoRemove);
    }

    const std::filesystem::path& fpaPath() const { return vpaFolder; }

    // Replaces a file of the folder ("cstrike/zorv/users.cfg") with the bytes.
    void fvoWrite(const std::filesystem::path& relative, std::string_view bytes) const {
        std::ofstream out(vpaFolder / relative, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void fvoWrite(const std::filesystem::path& relative, const std::uint8_t* data,
                  std::size_t size) const {
        fvoWrite(relative, std::string_view(reinterpret_cast<const char*>(data), size));
    }

private:
    static void fvoRemove() {
        std::error_code ignored;
        std::filesystem::remove_all(vcl_ptrCreated->vpaFolder, ignored);
    }
    static inline tclWorkFolder* vcl_ptrCreated = nullptr;
    std::filesystem::path vpaFolder;
};

}  // namespace zorv_fuzz
