// What a scenario says of a device's link and date ranges: ratios in a chosen
// class or given counters answered without simulating the plant, off-line and
// silent devices, and a delay of the device's own on each reply.
#include <gtest/gtest.h>

#include "sim/core/GeneratedDevices.h"
#include "sim/core/Session.h"

namespace izleme::sim {
namespace {

// The login message uses the same field layout as request, but its last field ends in \x02 instead
// of \x01.
const std::string demoLogin =
    "kulsifre\x01"
    "demo\x01"
    "demo\x02";

// Builds the keyword and each field, each followed by \x01. For example, request("sayac", {"1"})
// gives "sayac\x01" "1\x01", with no end marker.
std::string request(const std::string& keyword, const std::vector<std::string>& fields) {
    std::string r = keyword + "\x01";
    for (const auto& f : fields) r += f + "\x01";
    return r;
}

// The nine fields of a date-range reply (keyword left out).
std::vector<std::string> fieldsOf(const std::string& message) {
    // Starts after the first \x01, so the keyword is skipped. It stops at nine fields, or earlier
    // when a separator is missing, and the size checks then catch the short reply.
    std::vector<std::string> out;
    std::size_t at = message.find('\x01') + 1;
    while (out.size() < 9) {
        const std::size_t end = message.find('\x01', at);
        if (end == std::string::npos) break;
        out.push_back(message.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Fields 3 and 4 are the first and last active counters, and side 0 uses the reactive pair 5..6,
// side 1 the pair 7..8. With the given counters of device 302, (450 - 50) / (3000 - 1000) * 100 =
// 20 and (30 - 10) / 2000 * 100 = 1.
double ratio(const std::vector<std::string>& f, int side) {
    const double active = std::stod(f[4]) - std::stod(f[3]);
    return (std::stod(f[side == 0 ? 6 : 8]) - std::stod(f[side == 0 ? 5 : 7])) / active * 100;
}

// Only the serial, model and group are set, so every other DeviceSetup field keeps its default.
DeviceSetup device(const char* serial, const char* model) {
    DeviceSetup d;
    d.serial = serial;
    d.model = model;
    d.group = "Tarama";
    return d;
}

// Each test gets a fresh world and session. SetUp logs in first, so every request of a test runs
// on an open session.
struct FleetScenario : ::testing::Test {
    World world{scenario(), 1, seededStartTime()};
    Session session{world, 1};

    // Builds four relay and meter pairs, one for each class. The relays are serials 100..103 with
    // reply delays of 0, 100, 200 and 300 ms, and the meters are 200..203. Device 300 is off line,
    // 301 is silent and 302 has given counters. The one account lists every serial.
    static Scenario scenario() {
        Scenario s;
        Account a{"demo", "demo", {}, {}};
        const char* classes[] = {"NORMAL", "KR\xC4\xB0T\xC4\xB0K", "ALARM", "CEZA"};
        for (int i = 0; i < 4; ++i) {
            DeviceSetup relay = device(std::to_string(100 + i).c_str(), "KRT100");
            relay.ratioClass = classes[i];
            relay.replyDelayMs = 100 * i;
            DeviceSetup meter = device(std::to_string(200 + i).c_str(), "ZDN100");
            meter.ratioClass = classes[i];
            s.devices.push_back(relay);
            s.devices.push_back(meter);
        }
        DeviceSetup off = device("300", "KRT100");
        off.online = false;
        off.ratioClass = "CEZA";
        DeviceSetup silent = device("301", "ZDN100");
        silent.silent = true;
        silent.ratioClass = "NORMAL";
        DeviceSetup given = device("302", "KRT100");
        // The array holds the three counters at the first date and then the same three at the last
        // date. The reply pairs each counter's first and last value: 1000/3000, 50/450, 10/30.
        given.rangeCounters = std::array<double, 6>{1000, 50, 10, 3000, 450, 30};
        s.devices.insert(s.devices.end(), {off, silent, given});
        for (const DeviceSetup& d : s.devices) a.devices.push_back(d.serial);
        s.accounts.push_back(a);
        return s;
    }
    // A reply with close set would mean the login was refused.
    void SetUp() override { ASSERT_FALSE(session.handle(demoLogin).close); }
};

}  // namespace

TEST_F(FleetScenario, RatiosFallInTheDevicesClassOnBothSidesWithoutBuildingIt) {
    // Ratios well inside each class: inductive 15..16, 17..19, 20.. and capacitive 10..11, 12..14, 15..
    const double expected[4][2] = {{8, 3}, {16, 11}, {18, 13}, {24, 17}};
    // Relays answer "reaktifener" with a message that starts with "reaktifenerji", and meters
    // answer "sycreaktfener" with one that starts with "tedassycal". rfind(x, 0) == 0 is a prefix
    // test.
    for (int i = 0; i < 4; ++i) {
        for (const auto& [keyword, answer, serial] : {std::tuple{"reaktifener", "reaktifenerji", 100 + i},
                                                      std::tuple{"sycreaktfener", "tedassycal", 200 + i}}) {
            const Reply r = session.handle(request(keyword, {std::to_string(serial), "01.03.2024", "03.03.2024"}));
            ASSERT_EQ(r.messages.size(), 1u) << serial;
            EXPECT_EQ(r.messages[0].rfind(answer, 0), 0u) << serial;
            const auto f = fieldsOf(r.messages[0]);
            ASSERT_EQ(f.size(), 9u);
            EXPECT_EQ(f[0], std::to_string(serial));
            EXPECT_EQ(f[1], "01.03.2024");
            EXPECT_EQ(f[2], "03.03.2024");
            // The values are exact because the counters are derived from the class ratio itself,
            // not integrated from a simulated plant.
            EXPECT_DOUBLE_EQ(ratio(f, 0), expected[i][0]) << serial;
            EXPECT_DOUBLE_EQ(ratio(f, 1), expected[i][1]) << serial;
        }
    }
    // None of the range answers built a device plant.
    EXPECT_EQ(world.builtDevices(), 0u);
}

TEST_F(FleetScenario, GivenCountersLinkStatesAndDelays) {
    // The reply echoes the requested dates as written, unpadded, next to the given counters.
    const Reply given = session.handle(request("reaktifener", {"302", "1.3.2024", "2.3.2024"}));
    ASSERT_EQ(given.messages.size(), 1u);
    EXPECT_EQ(fieldsOf(given.messages[0]),
              (std::vector<std::string>{"302", "1.3.2024", "2.3.2024", "1000", "3000", "50", "450", "10", "30"}));
    // Off line: "Hattayok"; silent: nothing at all, whatever is asked.
    const Reply off = session.handle(request("reaktifener", {"300", "1.3.2024", "2.3.2024"}));
    ASSERT_EQ(off.messages.size(), 1u);
    EXPECT_EQ(off.messages[0].rfind("Hattayok\x01"
                                    "300\x01",
                                    0),
              0u);
    for (const char* keyword : {"sycreaktfener", "sayac", "enertum"})
        EXPECT_TRUE(session.handle(request(keyword, {"301", "", ""})).messages.empty()) << keyword;
    // Each reply of a device waits its own delay.
    EXPECT_EQ(session.handle(request("reaktifener", {"103", "1.3.2024", "2.3.2024"})).delayMs, 300);
    EXPECT_EQ(session.handle(request("reaktifener", {"100", "1.3.2024", "2.3.2024"})).delayMs, 0);
    // Other requests of a device with a class still go to its plant.
    const Reply live = session.handle(request("enertum", {"101"}));
    ASSERT_EQ(live.messages.size(), 1u);
    EXPECT_EQ(live.messages[0].rfind("enerjial", 0), 0u);
    EXPECT_EQ(live.delayMs, 100);
}

// Among 200 generated devices, KLM200 units carry no ratio class. The other models together cover
// all four classes, with more NORMAL than CEZA devices. Each of them answers its range request
// with a single message, and no plant gets built.
TEST(FleetScenarioGenerated, GeneratedRelaysAndMetersAnswerTheirRangesFromAClass) {
    Scenario s;
    addGeneratedDevices(s, 200);
    int perClass[4] = {0, 0, 0, 0};
    for (const DeviceSetup& d : s.devices) {
        if (d.model == "KLM200") {
            EXPECT_TRUE(d.ratioClass.empty());
            continue;
        }
        const std::string& c = d.ratioClass;
        // Any class text other than NORMAL, ALARM or CEZA is counted in slot 1, which holds the
        // remaining class name from the fixture's list.
        ++perClass[c == "NORMAL" ? 0 : c == "ALARM" ? 2 : c == "CEZA" ? 3 : 1];
    }
    for (int n : perClass) EXPECT_GT(n, 0);
    EXPECT_GT(perClass[0], perClass[3]);
    World world(s, 1, seededStartTime());
    Session session(world, 1);
    ASSERT_FALSE(session.handle(demoLogin).close);
    for (const DeviceSetup& d : s.devices) {
        if (d.model == "KLM200") continue;
        const Reply r = session.handle(
            request(d.model == "KRT100" ? "reaktifener" : "sycreaktfener", {d.serial, "01.03.2024", "03.03.2024"}));
        ASSERT_EQ(r.messages.size(), 1u);
    }
    EXPECT_EQ(world.builtDevices(), 0u);
}

}  // namespace izleme::sim
