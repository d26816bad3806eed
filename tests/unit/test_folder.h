// A server folder of the test's own: a fresh temporary folder with cstrike/zorv/logs, made the
// current directory, so that the library's relative paths land in it. Leaving it restores the
// previous directory and removes the folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

class tclTestFolder {
public:
    // The folder's name is the prefix and a random number.
    void fvoEnter(const std::string& prefix) {
        vpaOldDir = std::filesystem::current_path();
        vpaDir = std::filesystem::temp_directory_path() /
                 (prefix + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(vpaDir / "cstrike" / "zorv" / "logs");
        std::filesystem::current_path(vpaDir);
    }
    void fvoLeave() {
        std::filesystem::current_path(vpaOldDir);
        std::filesystem::remove_all(vpaDir);
    }

    const std::filesystem::path& fpaPath() const { return vpaDir; }
    std::filesystem::path fpaLog(const std::string& name) const {
        return vpaDir / "cstrike" / "zorv" / "logs" / name;
    }

    // Writes the bytes as they are to a file of the folder ("cstrike/zorv/users.cfg").
    void fvoWriteFile(const std::filesystem::path& relative, const std::string& bytes) const {
        std::ofstream out(vpaDir / relative, std::ios::binary);
        out << bytes;
    }

    // A log's lines as they are.
    std::vector<std::string> fvtxLogLines(const std::string& name) const {
        std::ifstream in(fpaLog(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // A log's messages: each line after its stamp's " :: ", a line without one as it is.
    std::vector<std::string> fvtxLogMessages(const std::string& name) const {
        std::vector<std::string> messages = fvtxLogLines(name);
        for (std::string& line : messages) {
            const std::size_t separator = line.find(" :: ");
            if (separator != std::string::npos) line.erase(0, separator + 4);
        }
        return messages;
    }

private:
    std::filesystem::path vpaOldDir;
    std::filesystem::path vpaDir;
};
