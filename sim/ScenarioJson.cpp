/*
 * Converts between a scenario's JSON text and a Scenario value. scenarioFromJson() reads every
 * entry of "devices" through readDevice(), then every entry of "accounts", and stops at the first
 * problem with an error text in error. readDevice() checks each field against the limits the
 * simulated devices need, and a field that is absent keeps the value DeviceSetup already holds.
 * scenarioToJson() writes the core fields of every device and adds the optional ones only when
 * they differ from the values it tests for. It uses the same key names the reader takes.
 */
#include "ScenarioJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "control/core/RelaySettings.h"

namespace izleme::sim {
namespace {

// Only a JSON string counts: a number such as "serial": 123 gives the fallback, here empty, and
// the device is then refused.
std::string str(const QJsonObject& o, const char* key, const std::string& fallback = {}) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString().toStdString() : fallback;
}

bool readDevice(const QJsonObject& o, DeviceSetup& d, QString& error) {
    d.serial = str(o, "serial");
    d.name = str(o, "name");
    d.group = str(o, "group");
    d.model = str(o, "model");
    // Empty covers both an absent field and one that is not a string.
    if (d.serial.empty() || d.model.empty()) {
        error = QStringLiteral("a device needs \"serial\" and \"model\"");
        return false;
    }
    // The client takes the serial back from the entry caption "name No: serial":
    // the ten characters after the first ":" (a blank and the serial), read as
    // an integer. So a serial has one to nine digits and a name has no ":".
    if (d.serial.size() > 9 || d.serial.find_first_not_of("0123456789") != std::string::npos) {
        error = QStringLiteral("serial \"%1\": one to nine digits").arg(QString::fromStdString(d.serial));
        return false;
    }
    if (d.name.find(':') != std::string::npos) {
        error = QStringLiteral("device %1: a name without \":\"").arg(QString::fromStdString(d.serial));
        return false;
    }
    // Only these three models are accepted.
    if (d.model != "KRT100" && d.model != "KLM200" && d.model != "ZDN100") {
        error = QStringLiteral("device %1: model KRT100, KLM200 or ZDN100").arg(QString::fromStdString(d.serial));
        return false;
    }
    // A device counts as online unless "online" is a JSON boolean set to false.
    d.online = o.value(QLatin1String("online")).toBool(true);
    // When "profile" is absent, the fallback is the name of the profile d already holds, so it
    // stays unchanged.
    const std::string profile = str(o, "profile", profileName(d.profile));
    if (!profileFromName(profile, d.profile)) {
        error = QStringLiteral("unknown profile \"%1\"").arg(QString::fromStdString(profile));
        return false;
    }
    // An absent or non-numeric value keeps d's own value; the ranges are checked together further
    // down.
    d.peakKw = o.value(QLatin1String("peakKw")).toDouble(d.peakKw);
    d.baseKw = o.value(QLatin1String("baseKw")).toDouble(d.baseKw);
    d.loadCos = o.value(QLatin1String("loadCos")).toDouble(d.loadCos);
    d.nonlinearShare = o.value(QLatin1String("nonlinearShare")).toDouble(d.nonlinearShare);
    d.fixedKvar = o.value(QLatin1String("fixedKvar")).toDouble(d.fixedKvar);
    d.ctRatio = o.value(QLatin1String("ctRatio")).toInt(d.ctRatio);
    d.vtRatio = o.value(QLatin1String("vtRatio")).toInt(d.vtRatio);
    d.targetCos = o.value(QLatin1String("targetCos")).toDouble(d.targetCos);
    d.phaseIndexes = o.value(QLatin1String("phaseIndexes")).toBool(d.phaseIndexes);
    d.readoutParts = o.value(QLatin1String("readoutParts")).toInt(d.readoutParts);
    d.replyDelayMs = o.value(QLatin1String("replyDelayMs")).toInt(d.replyDelayMs);
    d.silent = o.value(QLatin1String("silent")).toBool(d.silent);
    d.ratioClass = str(o, "ratioClass");
    // An empty ratioClass means none is set and is not checked.
    if (!d.ratioClass.empty() && !knownRatioClass(d.ratioClass)) {
        error = QStringLiteral("device %1: ratioClass NORMAL, KRİTİK, ALARM or CEZA").arg(QString::fromStdString(d.serial));
        return false;
    }
    // The key being present at all, even as null, makes the full check apply.
    if (o.contains(QLatin1String("rangeCounters"))) {
        // {"first": {"active", "inductive", "capacitive"}, "last": {...}}
        const QJsonObject range = o.value(QLatin1String("rangeCounters")).toObject();
        std::array<double, 6> c{};
        bool ok = true;
        int i = 0;
        for (const char* when : {"first", "last"}) {
            const QJsonObject at = range.value(QLatin1String(when)).toObject();
            for (const char* counter : {"active", "inductive", "capacitive"}) {
                const QJsonValue v = at.value(QLatin1String(counter));
                // An absent counter fails isDouble(); ok accumulates, so one bad counter fails the
                // whole range. first goes into c[0..2] and last into c[3..5], the order
                // scenarioToJson() writes back.
                ok = ok && v.isDouble() && v.toDouble() >= 0 && v.toDouble() <= 1e15;
                c[static_cast<std::size_t>(i++)] = v.toDouble();
            }
        }
        if (!ok) {
            error = QStringLiteral("device %1: rangeCounters needs first and last, each with active, inductive "
                                   "and capacitive counters from 0 to 1e15")
                        .arg(QString::fromStdString(d.serial));
            return false;
        }
        d.rangeCounters = c;
    }
    if (d.replyDelayMs < 0 || d.replyDelayMs > 120000) {
        error = QStringLiteral("device %1: replyDelayMs 0..120000").arg(QString::fromStdString(d.serial));
        return false;
    }
    // A present loadStep that is not an object, or is null, has no numeric fields and is refused.
    if (const QJsonValue step = o.value(QLatin1String("loadStep")); !step.isUndefined()) {
        const QJsonObject s = step.toObject();
        const QJsonValue after = s.value(QLatin1String("afterSeconds"));
        const QJsonValue factor = s.value(QLatin1String("factor"));
        if (!step.isObject() || !after.isDouble() || !factor.isDouble() || after.toDouble() < 0 ||
            after.toDouble() > 1e9 || factor.toDouble() < 0 || factor.toDouble() > 100) {
            error = QStringLiteral("device %1: \"loadStep\" needs \"afterSeconds\" (0..1e9) and \"factor\" (0..100)")
                        .arg(QString::fromStdString(d.serial));
            return false;
        }
        d.loadStepAfterSeconds = after.toDouble();
        d.loadStepFactor = factor.toDouble();
    }
    const QJsonObject settings = o.value(QLatin1String("settings")).toObject();
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const RelaySetting* setting = relaySetting(it.key().toStdString());
        // The -1 fallback never reaches a setting: a value that is not a number is refused by the
        // isDouble() test.
        const double v = it.value().toDouble(-1);
        // Any value a relay register can hold, inside the boxes' limits or not.
        if (setting == nullptr || !it.value().isDouble() || encodeSetting(setting->coding, v) < 0 ||
            encodeSetting(setting->coding, v) > 65535) {
            error = QStringLiteral("device %1: setting \"%2\" unknown or out of a register")
                        .arg(QString::fromStdString(d.serial), it.key());
            return false;
        }
        // QJsonObject iterates its keys in sorted order, so settings are kept in key order.
        d.settings.emplace_back(it.key().toStdString(), v);
    }
    const QJsonArray kvar = o.value(QLatin1String("stageKvar")).toArray();
    const QJsonArray phase = o.value(QLatin1String("stagePhase")).toArray();
    // The device arrays hold twelve stages.
    if (kvar.size() > 12 || phase.size() > 12) {
        error = QStringLiteral("at most 12 stages");
        return false;
    }
    if (!kvar.isEmpty()) {
        // A given array first zeroes all twelve stages, so [50, 50] leaves stages 3 to 12 at 0; an
        // absent array keeps d's values.
        d.stageKvar.fill(0);
        // A non-numeric entry reads as 0, which passes the range check below.
        for (int i = 0; i < kvar.size(); ++i) d.stageKvar[static_cast<std::size_t>(i)] = kvar[i].toDouble();
    }
    if (!phase.isEmpty()) {
        d.stagePhase.fill(0);
        for (int i = 0; i < phase.size(); ++i) d.stagePhase[static_cast<std::size_t>(i)] = phase[i].toInt();
    }
    // Plants up to 100 MW: every value the devices derive from these stays
    // finite and fits the registers and single-precision fields it goes into.
    auto within = [](double v, double low, double high) { return v >= low && v <= high; };
    bool stagesOk = true;
    for (std::size_t n = 0; n < 12; ++n)
        stagesOk = stagesOk && within(d.stageKvar[n], 0, 10000) && d.stagePhase[n] >= 0 && d.stagePhase[n] <= 4;
    // loadCos must be above 0.3 and at most 1, targetCos from 0.5 to 1, and readoutParts from 1 to
    // 8.
    if (!(within(d.peakKw, 0, 100000) && within(d.baseKw, 0, 100000) && d.loadCos > 0.3 && d.loadCos <= 1.0 &&
          within(d.nonlinearShare, 0, 1) && within(d.fixedKvar, 0, 100000) && within(d.ctRatio, 1, 10000) &&
          within(d.vtRatio, 1, 10000) && within(d.targetCos, 0.5, 1) && stagesOk && d.readoutParts >= 1 && d.readoutParts <= 8)) {
        error = QStringLiteral("device %1: values out of range").arg(QString::fromStdString(d.serial));
        return false;
    }
    return true;
}

}  // namespace

std::optional<Scenario> scenarioFromJson(const QByteArray& json, QString& error) {
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // Any top level other than an object, including text that fails to parse, is refused.
    if (!doc.isObject()) {
        error = parseError.errorString();
        return std::nullopt;
    }
    Scenario s;
    // An absent "devices" array reads as empty, and a scenario with no devices is accepted.
    for (const QJsonValue dv : doc.object().value(QLatin1String("devices")).toArray()) {
        DeviceSetup d;
        // error was already filled by readDevice().
        if (!readDevice(dv.toObject(), d, error)) return std::nullopt;
        s.devices.push_back(d);
    }
    for (const QJsonValue av : doc.object().value(QLatin1String("accounts")).toArray()) {
        const QJsonObject o = av.toObject();
        Account a;
        a.user = str(o, "user");
        a.password = str(o, "password");
        if (a.user.empty()) {
            error = QStringLiteral("an account needs a \"user\"");
            return std::nullopt;
        }
        for (const QJsonValue v : o.value(QLatin1String("devices")).toArray())
            a.devices.push_back(v.toString().toStdString());
        for (const QJsonValue v : o.value(QLatin1String("messages")).toArray()) {
            const QJsonObject m = v.toObject();
            a.messages.push_back(
                {str(m, "heading"), str(m, "body"), m.value(QLatin1String("afterSeconds")).toDouble(0)});
        }
        s.accounts.push_back(a);
    }
    // At least one account is needed, even when there are no devices.
    if (s.accounts.empty()) {
        error = QStringLiteral("the scenario has no account");
        return std::nullopt;
    }
    return s;
}

QJsonObject scenarioToJson(const Scenario& s) {
    QJsonArray devices;
    for (const DeviceSetup& d : s.devices) {
        QJsonArray kvar, phase;
        // All twelve stages are written, whether used or not.
        for (double k : d.stageKvar) kvar.append(k);
        for (int p : d.stagePhase) phase.append(p);
        QJsonObject device{
            {"serial", QString::fromStdString(d.serial)},
            {"name", QString::fromStdString(d.name)},
            {"group", QString::fromStdString(d.group)},
            {"model", QString::fromStdString(d.model)},
            {"online", d.online},
            {"profile", QString::fromLatin1(profileName(d.profile))},
            {"peakKw", d.peakKw},
            {"baseKw", d.baseKw},
            {"loadCos", d.loadCos},
            {"nonlinearShare", d.nonlinearShare},
            {"fixedKvar", d.fixedKvar},
            {"ctRatio", d.ctRatio},
            {"vtRatio", d.vtRatio},
            {"targetCos", d.targetCos},
            {"stageKvar", kvar},
            {"stagePhase", phase},
        };
        // A meter's readout options only when they differ from the usual readout.
        if (d.phaseIndexes) device.insert(QLatin1String("phaseIndexes"), true);
        // The values left out here are the ones the writer treats as usual: one part and no delay.
        if (d.readoutParts != 1) device.insert(QLatin1String("readoutParts"), d.readoutParts);
        if (d.replyDelayMs != 0) device.insert(QLatin1String("replyDelayMs"), d.replyDelayMs);
        if (d.silent) device.insert(QLatin1String("silent"), true);
        if (!d.ratioClass.empty()) device.insert(QLatin1String("ratioClass"), QString::fromStdString(d.ratioClass));
        if (d.rangeCounters) {
            const auto& c = *d.rangeCounters;
            device.insert(QLatin1String("rangeCounters"),
                          QJsonObject{{"first", QJsonObject{{"active", c[0]}, {"inductive", c[1]}, {"capacitive", c[2]}}},
                                      {"last", QJsonObject{{"active", c[3]}, {"inductive", c[4]}, {"capacitive", c[5]}}}});
        }
        // A negative afterSeconds counts as no load step, so none is written.
        if (d.loadStepAfterSeconds >= 0)
            device.insert(QLatin1String("loadStep"),
                          QJsonObject{{"afterSeconds", d.loadStepAfterSeconds}, {"factor", d.loadStepFactor}});
        if (!d.settings.empty()) {
            QJsonObject settings;
            // The settings are written in the order they were read, which is sorted key order for
            // data read by scenarioFromJson().
            for (const auto& [key, value] : d.settings) settings.insert(QString::fromStdString(key), value);
            device.insert(QLatin1String("settings"), settings);
        }
        devices.append(device);
    }
    QJsonArray accounts;
    for (const Account& a : s.accounts) {
        QJsonArray serials, messages;
        for (const auto& d : a.devices) serials.append(QString::fromStdString(d));
        for (const auto& m : a.messages)
            messages.append(QJsonObject{{"heading", QString::fromStdString(m.heading)},
                                        {"body", QString::fromStdString(m.body)},
                                        {"afterSeconds", m.afterSeconds}});
        accounts.append(QJsonObject{{"user", QString::fromStdString(a.user)},
                                    {"password", QString::fromStdString(a.password)},
                                    {"devices", serials},
                                    {"messages", messages}});
    }
    return QJsonObject{{"accounts", accounts}, {"devices", devices}};
}

}  // namespace izleme::sim
