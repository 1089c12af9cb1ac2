/*
 * Turns each client request into a Reply. The simulated clock moves first, a ping is answered at
 * once, and everything else is split into a keyword and fields; until a login succeeds, only a
 * login is served. A device request passes the account's ownership check. The scenario then either
 * answers it alone (silence, delay, date ranges from a ratio class or fixed counters), or the
 * device is fetched from the world and the request is dispatched on whether it is a relay, an
 * over-current relay or a meter. The session keeps the account, its serials, the notice count, the
 * last group and the last over-current relay between requests, so deviceRecords and "sabitleriyaz"
 * depend on what earlier requests set.
 */
#include "sim/core/Session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "control/core/RelaySettings.h"
#include "server/core/DeviceEntry.h"
#include "server/core/Keywords.h"
#include "sim/core/CivilTime.h"
#include "sim/core/DecimalField.h"
#include "sim/core/Replies.h"
#include "toolkit/core/Cp1254.h"

namespace izleme::sim {
namespace {

// Keyword, then the fields, each ended by 0x01 (0x02 ends the login fields).
// A text after the last separator counts as one more field.
void splitRequest(std::string_view request, std::string& keyword, std::vector<std::string>& fields) {
    // Without any separator, the whole request is the keyword and no fields are added. For
    // example, "kw\x01A\x01B" gives keyword "kw" and fields "A", "B".
    std::size_t p = request.find_first_of(std::string_view("\x01\x02", 2));
    keyword = std::string(request.substr(0, p));
    if (p == std::string_view::npos) return;
    request.remove_prefix(p + 1);
    // A trailing separator adds no empty field, because the loop stops once nothing is left. Two
    // separators in a row do yield an empty field.
    while (!request.empty()) {
        p = request.find_first_of(std::string_view("\x01\x02", 2));
        fields.emplace_back(request.substr(0, p));
        if (p == std::string_view::npos) break;
        request.remove_prefix(p + 1);
    }
}

// A missing field reads as empty text, so a short request is handled like one with blank fields.
std::string field(const std::vector<std::string>& f, std::size_t i) { return i < f.size() ? f[i] : std::string(); }

// Only spaces are stripped. An all-space text becomes empty.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Rounds to the nearest integer with halves away from zero, so 2.5 prints "3" and -2.5 prints
// "-3".
std::string integerText(double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(std::llround(x)));
    return buf;
}

// Register values of a settings write: the serial, then the high and the low
// byte of each register, every byte 0..255. Nothing when a byte is missing,
// not a number or out of range: such a write changes no register.
std::optional<std::vector<int>> settingValues(const std::vector<std::string>& f) {
    // A valid write is the serial plus an even number of bytes, so the count must be odd and at
    // least 3. For example, {serial, "1", "44", "0", "5"} yields registers {300, 5}, since
    // 1*256+44 = 300.
    if (f.size() < 3 || f.size() % 2 == 0) return std::nullopt;
    std::vector<int> v;
    for (std::size_t i = 1; i + 1 < f.size(); i += 2) {
        const auto high = decimalField(f[i], 0, 255);
        const auto low = decimalField(f[i + 1], 0, 255);
        if (!high || !low) return std::nullopt;
        v.push_back(*high * 256 + *low);
    }
    return v;
}

struct Range {
    std::string firstText, lastText;
    EnergyTotals first, last;
};

// Counters at the two dates of a request. An empty or unreadable first date
// means a week ago (or the given default); an empty last date means now.
Range dateRange(const EnergyCounters& c, std::int64_t now, const std::string& d1, const std::string& d2,
                std::optional<std::pair<std::int64_t, EnergyTotals>> defaultFirst) {
    // countersAt picks the live totals for a day after today, the recorded totals of that day when
    // they exist, and otherwise the first history entry (or the live totals when there is no
    // history).
    Range r;
    const std::int64_t today = dayOf(now);
    auto countersAt = [&](std::int64_t day) {
        if (day > today) return c.absolute();
        if (auto t = c.atDay(day)) return *t;
        return c.history().empty() ? c.absolute() : c.history().begin()->second;
    };
    const auto p1 = parseDay(d1);
    if (p1) {
        r.firstText = d1;
        r.first = countersAt(*p1);
    } else if (defaultFirst) {
        r.firstText = formatDate(defaultFirst->first);
        r.first = defaultFirst->second;
    } else {
        r.firstText = formatDate((today - 7) * secondsPerDay);
        r.first = countersAt(today - 7);
    }
    const auto p2 = parseDay(d2);
    if (p2) {
        r.lastText = d2;
        // A last date of today asks for tomorrow, which is after today, so the live counters are
        // used.
        r.last = countersAt(*p2 + 1);  // the end of the last day
    } else {
        r.lastText = formatDate(now);
        r.last = c.absolute();
    }
    return r;
}

// The date texts come first, then first/last pairs for active, inductive and capacitive energy. A
// scale of 0.001 reports Wh counters as kWh.
std::vector<std::string> rangeFields(const std::string& serial, const Range& r, double scale) {
    return {serial,
            r.firstText,
            r.lastText,
            integerText(r.first.activeWh * scale),
            integerText(r.last.activeWh * scale),
            integerText(r.first.inductiveVarh * scale),
            integerText(r.last.inductiveVarh * scale),
            integerText(r.first.capacitiveVarh * scale),
            integerText(r.last.capacitiveVarh * scale)};
}

// The inductive and capacitive ratios (percent) that put a device in a
// penalty class on both sides; they divide the active energy exactly.
std::optional<std::pair<int, int>> classRatios(const std::string& name) {
    // Worked example for "NORMAL" with the default week on a relay: span = 2000000 * 8 days =
    // 16000000 Wh. Inductive energy then grows by 16000000 * 8 / 100 = 1280000 and capacitive by
    // 16000000 * 3 / 100 = 480000.
    if (name == "NORMAL") return std::pair{8, 3};
    if (name == "KR\xC4\xB0T\xC4\xB0K") return std::pair{16, 11};
    if (name == "ALARM") return std::pair{18, 13};
    if (name == "CEZA") return std::pair{24, 17};
    return std::nullopt;
}

// A date-range reply from what the scenario says of the device, without its
// plant: its counters, or counters whose ratios fall in its class. The dates
// are echoed; empty ones are the last seven days.
std::vector<std::string> scenarioRange(const DeviceSetup& d, std::int64_t now, const std::string& d1,
                                       const std::string& d2) {
    const std::int64_t today = dayOf(now);
    const auto p1 = parseDay(d1);
    const auto p2 = parseDay(d2);
    // With no readable dates, the range runs from seven days before today through today, which is
    // eight days inclusive.
    const std::int64_t first = p1 ? *p1 : today - 7;
    const std::int64_t last = p2 ? *p2 : today;
    std::array<double, 6> c{};
    if (d.rangeCounters) {
        c = *d.rangeCounters;
    } else {
        const auto ratios = classRatios(d.ratioClass).value_or(std::pair{0, 0});
        // 2 MWh a day on a relay (counted in Wh), 2000 kWh a day on a meter.
        const double perDay = d.model == "ZDN100" ? 2000.0 : 2000000.0;
        // The counters at the first date grow with the day number above a fixed offset, so later
        // first dates start higher. Earlier days clamp to zero.
        const double a1 = perDay * static_cast<double>(std::max<std::int64_t>(0, first - 19000));
        // The span counts both end days, and it is at least one day, so equal or reversed dates
        // still give a positive span.
        const double span = perDay * static_cast<double>(std::max<std::int64_t>(1, last - first + 1));
        // The six values follow the rangeCounters layout (active, inductive, capacitive at the
        // first date, then at the last). An unknown or empty class adds no reactive energy over
        // the span.
        c = {a1, a1 * 0.1, a1 * 0.02, a1 + span, a1 * 0.1 + span * ratios.first / 100.0,
             a1 * 0.02 + span * ratios.second / 100.0};
    }
    // Dates that parse are echoed exactly as sent. Otherwise the default first day and the current
    // time are formatted.
    return {toWire(d.serial),
            p1 ? d1 : formatDate(first * secondsPerDay),
            p2 ? d2 : formatDate(now),
            integerText(c[0]),
            integerText(c[3]),
            integerText(c[1]),
            integerText(c[4]),
            integerText(c[2]),
            integerText(c[5])};
}

}  // namespace

// A scenario's ratio class is accepted exactly when classRatios maps it to a pair, so the check
// and the reply use the same table.
bool knownRatioClass(const std::string& name) { return classRatios(name).has_value(); }

Session::Session(World& world, std::int64_t requestStep) : world_(world), requestStep_(requestStep) {}

// Messages whose appearance time has passed on the simulated clock are listed. Since that clock
// only moves on, the list only grows, and it is empty before a login.
std::vector<std::string> Session::waitingMessages() const {
    std::vector<std::string> out;
    if (!account_) return out;
    const double age = static_cast<double>(world_.now() - world_.start());
    for (const Message& m : account_->messages)
        if (m.afterSeconds <= age) out.push_back(waitingMessage(toWire(m.heading), toWire(m.body)));
    return out;
}

// One notice covers any number of new messages. announced_ holds how many had been announced or
// read, so the same messages are not announced twice.
std::vector<std::string> Session::newMessageNotices() {
    const std::size_t n = waitingMessages().size();
    if (n <= announced_) return {};
    announced_ = n;
    return {newMessagesNotice()};
}

bool Session::owns(const std::string& serial) const { return owned_.count(serial) != 0; }

Reply Session::handle(std::string_view request) {
    // The clock moves before any other step, so even a ping or a request rejected before login
    // advances simulated time.
    if (requestStep_ > 0) world_.advance(requestStep_);
    Reply reply;
    // Matched as a prefix before splitting, so a ping is answered with a pong even without a
    // login.
    if (request.substr(0, kw::ping.size()) == kw::ping) {
        reply.messages.push_back(pongMessage());
        return reply;
    }
    std::string keyword;
    std::vector<std::string> fields;
    splitRequest(request, keyword, fields);
    if (keyword == kw::kulsifre) return login(fields);
    // Before a login, every request other than a ping or a login gets an empty reply and the
    // connection stays open.
    if (!account_) return reply;  // nothing but a login before the login
    if (keyword == kw::yenimesajiste) {
        reply.messages = waitingMessages();
        // Reading the list counts its messages as announced, so newMessageNotices does not repeat
        // them.
        announced_ = std::max(announced_, reply.messages.size());
        return reply;
    }
    if (keyword == kw::sabitleriyaz) {
        // The request carries no serial, so it goes to the over-current relay last addressed.
        // Nothing happens if none was addressed or that device is off-line.
        if (SimDevice* d = world_.device(lastGuard_); d && d->guard && d->setup.online) d->guard->writeFixedSettings();
        return reply;
    }
    return deviceRequest(keyword, fields);
}

// A failed login clears the account, the owned serials and the group, and closes the connection. A
// repeated login on the same session starts over.
Reply Session::login(const std::vector<std::string>& fields) {
    Reply reply;
    const std::string user = cp1254::toUtf8(field(fields, 0));
    const std::string password = cp1254::toUtf8(field(fields, 1));
    account_ = world_.login(user, password);
    owned_.clear();
    group_.reset();
    if (!account_) {
        reply.close = true;
        return reply;
    }
    // owned_ holds views into the account's serial strings, so it is filled only after account_
    // points at the world's account.
    owned_.insert(account_->devices.begin(), account_->devices.end());
    // Reply order: a pong, one entry per listed serial that has a setup, then at most one
    // new-message notice. The reserve counts exactly these.
    reply.messages.push_back(pongMessage());
    reply.messages.reserve(1 + account_->devices.size() + 1);
    // The list needs only what the scenario says: no device is built for it.
    for (const std::string& serial : account_->devices) {
        const DeviceSetup* d = world_.setup(serial);
        if (!d) continue;
        reply.messages.push_back(
            deviceEntryMessage(toWire(d->group), toWire(d->model), toWire(d->name), toWire(d->serial)));
    }
    // Resetting the count makes the login reply announce any messages that are already due.
    announced_ = 0;
    for (auto& m : newMessageNotices()) reply.messages.push_back(m);
    return reply;
}

Reply Session::deviceRequest(std::string_view keyword, const std::vector<std::string>& fields) {
    Reply reply;
    // As the client sent it (code page 1254): echoed back unconverted.
    const std::string serial = trimmed(field(fields, 0));
    // Unknown keywords are forwarded nowhere and answered with nothing.
    static constexpr std::string_view known[] = {
        kw::enertum,       kw::enerharcanan,     kw::tavrsabitiste, kw::kondasatordurum, kw::kondasatorgucdurum,
        kw::harmonikbir,   kw::harmonikiki,      kw::harmonikuc,    kw::sayac,           kw::reaktifener,
        kw::sycreaktfener, kw::AARdegerlerioku,  kw::roleaktif,     kw::kondansatorcek,  kw::cezasiniryaz,
        kw::akmgerilimyaz, kw::almacikmasureyaz, kw::reakkaporanyaz};
    // The list also holds the settings-write keywords, which are matched against settingsGroup
    // further down.
    if (std::find(std::begin(known), std::end(known), keyword) == std::end(known)) return reply;

    // What the scenario says of the link and of the date ranges needs no plant.
    const DeviceSetup* setup = owns(serial) ? world_.setup(serial) : nullptr;
    if (setup) {
        // A silent device answers no known keyword at all, not even with an off-line message.
        if (setup->silent) return reply;
        reply.delayMs = setup->replyDelayMs;
        // The date range comes from the scenario only for the keyword matching the model, and only
        // while the device is on-line. An off-line device still falls through to the off-line
        // reply.
        const bool fromScenario = !setup->ratioClass.empty() || setup->rangeCounters;
        const bool rangeAsked = (keyword == kw::reaktifener && setup->model == "KRT100") ||
                                (keyword == kw::sycreaktfener && setup->model == "ZDN100");
        if (setup->online && fromScenario && rangeAsked) {
            group_ = setup->group;
            reply.messages.push_back(fieldsMessage(keyword == kw::reaktifener ? kw::reaktifenerji : kw::tedassycal,
                                                   scenarioRange(*setup, world_.now(), field(fields, 1),
                                                                               field(fields, 2))));
            return reply;
        }
    }
    // Only an owned, on-line device is fetched from the world. This is the first point at which a
    // request needs the simulated plant.
    SimDevice* d = setup && setup->online ? world_.device(serial) : nullptr;
    if (!d) {
        reply.messages.push_back(offlineMessage(serial));
        return reply;
    }
    // Recording the group here lets deviceRecords start reporting that group's relays after this
    // request.
    group_ = d->setup.group;
    const std::int64_t now = world_.now();

    if (Krt100* k = d->relay.get()) {
        if (keyword == kw::enertum)
            reply.messages.push_back(registerReplyMessage(k->instantRegisters()));
        else if (keyword == kw::enerharcanan) {
            // Two messages go out: the totals before the last reset, divided by 1000 to give kWh
            // and kvarh, followed by the consumption registers.
            const EnergyTotals& before = k->counters().beforeLastReset();
            reply.messages.push_back(fieldsMessage(
                kw::Sycdegerleri, {integerText(before.activeWh / 1000.0), integerText(before.inductiveVarh / 1000.0),
                                   integerText(before.capacitiveVarh / 1000.0)}));
            reply.messages.push_back(registerReplyMessage(k->consumptionRegisters()));
        } else if (keyword == kw::tavrsabitiste)
            reply.messages.push_back(registerReplyMessage(k->settingsRegisters()));
        else if (keyword == kw::kondasatordurum)
            reply.messages.push_back(registerReplyMessage(k->stageStateRegisters()));
        else if (keyword == kw::kondasatorgucdurum)
            reply.messages.push_back(registerReplyMessage(k->stagePowerRegisters()));
        else if (keyword == kw::harmonikbir)
            reply.messages.push_back(waveformMessage(k->waveform(0)));
        else if (keyword == kw::harmonikiki)
            reply.messages.push_back(waveformMessage(k->waveform(1)));
        else if (keyword == kw::harmonikuc)
            reply.messages.push_back(waveformMessage(k->waveform(2)));
        else if (keyword == kw::reaktifener) {
            const Range r = dateRange(k->counters(), now, field(fields, 1), field(fields, 2), std::nullopt);
            reply.messages.push_back(fieldsMessage(kw::reaktifenerji, rangeFields(toWire(d->setup.serial), r, 1.0)));
        } else if (keyword == kw::kondansatorcek) {
            // Coil address, then the high and the low byte of the coil value.
            const auto item = decimalField(field(fields, 1), 0, 15);
            // The coil address must be 0..15 and the value 0..255.
            const auto value = decimalField(field(fields, 2), 0, 255);
            // A fourth field is optional, but when sent it must also be a byte, or the command is
            // ignored.
            const bool lowByte = fields.size() < 4 || decimalField(fields[3], 0, 255);
            if (item && value && lowByte) k->stageCommand(*item, *value);
        } else if (const SettingsGroup* group = settingsGroup(keyword)) {
            // A write carries every register of its group, or it changes nothing.
            const auto values = settingValues(fields);
            // The register count must equal the group's count exactly. A short or long write
            // leaves every register as it was.
            if (values && static_cast<int>(values->size()) == group->count)
                k->writeSettings(group->firstRegister, *values);
        } else
            reply.messages.push_back(offlineMessage(serial));
        return reply;
    }
    if (Klm200* g = d->guard.get()) {
        // Remembered for a later "sabitleriyaz", which names no device.
        lastGuard_ = d->setup.serial;
        if (keyword == kw::enertum)
            reply.messages.push_back(registerReplyMessage(g->registers()));
        else if (keyword == kw::AARdegerlerioku)
            reply.messages.push_back(fieldsMessage(kw::akimdegerleri, g->currentFields()));
        else if (keyword == kw::roleaktif) {
            const std::string b = field(fields, 1);
            // The first byte of the field is taken as an unsigned value 0..255. An empty field
            // pulls with 0.
            g->pullOutputs(b.empty() ? 0 : static_cast<unsigned char>(b[0]));
        } else
            reply.messages.push_back(offlineMessage(serial));
        return reply;
    }
    if (Zdn100* m = d->meter.get()) {
        // The time and totals of the last recorded utility reading, if any. They serve as the
        // default first date of the meter's ranges.
        std::optional<std::pair<std::int64_t, EnergyTotals>> recorded;
        if (d->utilityReading) recorded.emplace(d->utilityTime, *d->utilityReading);
        if (keyword == kw::sayac) {
            for (const std::string& part : m->readoutParts()) reply.messages.push_back(readoutMessage(part));
            const bool utility = field(fields, 1) == "tdsEvt";
            const bool record = field(fields, 2) == "kytevt";
            // The range is computed before the record below overwrites the reading. A request with
            // both flags therefore reports the period since the previous reading and then starts a
            // new one.
            if (utility) {
                // The ratios since the last recorded utility reading (or a week).
                const Range r = dateRange(m->counters(), now, "", "", recorded);
                reply.messages.push_back(fieldsMessage(kw::tedassycal, rangeFields(toWire(d->setup.serial), r, 0.001)));
            }
            if (record) {
                d->utilityReading = m->counters().absolute();
                d->utilityTime = now;
            }
        } else if (keyword == kw::sycreaktfener) {
            const Range r = dateRange(m->counters(), now, field(fields, 1), field(fields, 2), recorded);
            reply.messages.push_back(fieldsMessage(kw::tedassycal, rangeFields(toWire(d->setup.serial), r, 0.001)));
        } else
            reply.messages.push_back(offlineMessage(serial));
        return reply;
    }
    // A device with none of the three models answers off-line.
    reply.messages.push_back(offlineMessage(serial));
    return reply;
}

// row starts at 2 for the first listed serial and counts every listed serial, including skipped
// ones, so each relay's row stays tied to its position in the account's list.
std::vector<std::string> Session::deviceRecords() {
    std::vector<std::string> out;
    if (!account_ || !group_) return out;
    const std::string group = device::groupCaption(*group_);
    std::size_t builds = 0;
    int row = 1;
    for (const std::string& serial : account_->devices) {
        ++row;
        // Filtered on the scenario first, so that only the relays of the group are built and moved.
        const DeviceSetup* setup = world_.setup(serial);
        // Groups are compared through device::groupCaption on both sides, so the comparison is
        // between captions rather than raw group texts.
        if (!setup || setup->model != "KRT100" || !setup->online || device::groupCaption(setup->group) != group)
            continue;
        if (!world_.built(serial)) {
            // Relays already built are always reported. New ones are capped per round: for
            // example, a group of 120 unbuilt relays reports 50, then 100, then all 120 over three
            // rounds.
            if (builds == buildsPerRound) continue;
            ++builds;
        }
        SimDevice* d = world_.device(serial);
        // Skips a serial the world cannot supply as a relay.
        if (!d || !d->relay) continue;
        out.push_back(fieldsMessage(kw::cihazenerji, {toWire(serial), toWire(d->setup.group),
                                                      deviceRecord(d->relay->instantRegisters(), row)}));
    }
    return out;
}

}  // namespace izleme::sim
