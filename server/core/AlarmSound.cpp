/*
 * Lists the places to look for the alarm sound file in fixed order: current folder, data folder,
 * program folder. find returns the first one the caller's isFile accepts, so disk checks stay with
 * the caller.
 */
#include "server/core/AlarmSound.h"

#include <algorithm>
#include <filesystem>

namespace izleme::alarmsound {
namespace {

std::string normalised(const std::filesystem::path& p) {
    std::string s = p.lexically_normal().generic_string();
    // "a/b/" and "a/b" name one folder.
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

std::string dataFolder(const std::string& programFolder, const std::string& relativeDataFolder) {
    if (programFolder.empty() || relativeDataFolder.empty()) return {};
    // For example "/opt/x/bin" with "../share/izleme" gives "/opt/x/share/izleme", because
    // lexically_normal drops the "..".
    return normalised(std::filesystem::path(programFolder) / relativeDataFolder);
}

std::vector<std::string> candidates(const Folders& folders) {
    std::vector<std::string> out;
    for (const std::string* folder : {&folders.current, &folders.data, &folders.program}) {
        if (folder->empty()) continue;
        std::string file = normalised(std::filesystem::path(*folder) / fileName);
        // Comparison is after normalising, so "a/b/" and "a/b" count as one folder.
        if (std::find(out.begin(), out.end(), file) == out.end()) out.push_back(std::move(file));
    }
    return out;
}

std::optional<std::string> find(const Folders& folders, const std::function<bool(const std::string&)>& isFile) {
    for (std::string& file : candidates(folders)) {
        // The loop stops at the first hit, so later folders are never checked.
        if (isFile(file)) return std::move(file);
    }
    return std::nullopt;
}

}  // namespace izleme::alarmsound
