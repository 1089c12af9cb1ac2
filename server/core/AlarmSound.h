// Where the alarm window finds its horn "AirHornL.wav": in the current
// directory first (a site that has its own sound keeps it), then in the
// installed data folder, then beside the program (the build tree puts it there).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace izleme::alarmsound {

inline constexpr const char* fileName = "AirHornL.wav";

struct Folders {
    std::string current;  // the current directory of the process
    std::string data;     // the installed data folder (share/izleme of the install prefix)
    std::string program;  // the folder the program runs from
};

// The installed data folder of a program in programFolder: programFolder
// joined with the install's relative path from its program folder to its data
// folder ("../share/izleme"), normalised, so any install prefix works. Empty
// when either part is empty.
std::string dataFolder(const std::string& programFolder, const std::string& relativeDataFolder);

// The sound file in each folder, in the order looked in; empty folders are
// left out and a folder named twice is looked in once.
std::vector<std::string> candidates(const Folders& folders);

// The first candidate for which isFile is true; nothing when none is.
std::optional<std::string> find(const Folders& folders, const std::function<bool(const std::string&)>& isFile);

}  // namespace izleme::alarmsound
