// Where the alarm window looks for its horn: the current directory, then the
// installed data folder, then beside the program; the first that has it wins.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/core/AlarmSound.h"

using namespace izleme::alarmsound;

namespace {

const Folders sites{"/home/op/santral", "/opt/izleme/share/izleme", "/opt/izleme/bin"};

}  // namespace

TEST(AlarmSound, TheFirstFolderThatHasTheFileWins) {
    struct Case {
        const char* name;
        std::set<std::string> files;
        std::optional<std::string> expected;
    };
    const std::string current = "/home/op/santral/AirHornL.wav";
    const std::string data = "/opt/izleme/share/izleme/AirHornL.wav";
    const std::string program = "/opt/izleme/bin/AirHornL.wav";
    const Case cases[] = {
        {"all three: the site's own", {current, data, program}, current},
        {"current and program", {current, program}, current},
        {"installed and program", {data, program}, data},
        {"installed only", {data}, data},
        {"program only", {program}, program},
        {"none", {}, std::nullopt},
        // Another name in the folders does not count.
        {"other files only", {"/home/op/santral/airhornl.wav", "/opt/izleme/bin/AirHornL.wav.bak"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        const auto found = find(sites, [&](const std::string& f) {
            asked.push_back(f);
            return c.files.count(f) > 0;
        });
        EXPECT_EQ(found, c.expected) << c.name;
        // Nothing after the one found is looked at.
        if (found) EXPECT_EQ(asked.back(), *found) << c.name;
    }
}

TEST(AlarmSound, CandidatesInOrderWithoutEmptyOrRepeatedFolders) {
    EXPECT_EQ(candidates(sites),
              (std::vector<std::string>{"/home/op/santral/AirHornL.wav", "/opt/izleme/share/izleme/AirHornL.wav",
                                        "/opt/izleme/bin/AirHornL.wav"}));
    // Started from the build tree: the current directory is the program's own.
    EXPECT_EQ(candidates({"/src/build/", "", "/src/build"}), (std::vector<std::string>{"/src/build/AirHornL.wav"}));
    EXPECT_TRUE(candidates({}).empty());
    EXPECT_EQ(find({}, [](const std::string&) { return true; }), std::nullopt);
}

TEST(AlarmSound, DataFolderFollowsTheInstallPrefix) {
    struct Case {
        const char* program;
        const char* relative;
        const char* expected;
    };
    const Case cases[] = {
        {"/usr/bin", "../share/izleme", "/usr/share/izleme"},
        {"/usr/local/bin", "../share/izleme", "/usr/local/share/izleme"},
        {"/tmp/kok/usr/bin/", "../share/izleme", "/tmp/kok/usr/share/izleme"},
        {"/opt/izleme", "share/izleme", "/opt/izleme/share/izleme"},
        {"C:/Program Files/izleme/bin", "../share/izleme", "C:/Program Files/izleme/share/izleme"},
        {"", "../share/izleme", ""},
        {"/usr/bin", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(dataFolder(c.program, c.relative), c.expected) << c.program;
}
