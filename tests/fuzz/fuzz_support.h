// What every fuzz target needs beside its own checks: a way to stop on a broken invariant, a
// reader of the input's bytes, and a working folder of its own for the files the loaders read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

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

// A fresh folder made the current directory and removed when the target exits. Most targets
// make no logs folder in it: the reports of millions of loads would fill the disk, and a log
// that cannot be opened only loses its line.
class tclWorkFolder {
public:
    // Makes "/tmp/NAME_XXXXXX" with the given folder inside it.
    void fvoCreate(const char* name, const std::filesystem::path& inside = "cstrike/zorv") {
        std::string pattern = std::string("/tmp/") + name + "_XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) fvoFail("no working folder");
        vpaFolder = pattern;
        if (!inside.empty()) std::filesystem::create_directories(vpaFolder / inside);
        // The target runs inside this folder, so corpus folders are given as absolute paths.
        std::filesystem::current_path(vpaFolder);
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
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        std::filesystem::remove_all(vcl_ptrCreated->vpaFolder, ignored);
    }
    static inline tclWorkFolder* vcl_ptrCreated = nullptr;
    std::filesystem::path vpaFolder;
};

}  // namespace zorv_fuzz
