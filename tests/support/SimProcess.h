// The real merkez-sim started by a test on a loopback port: it waits for the
// "listening on" line, and stops with the test (and by itself after two minutes).
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/E2eTls.h"

namespace izleme::test {

// merkez-sim's demo scenario under a fixed seed and without the periodic
// records, so that every run shows the same plant.
inline const QStringList steadyDemo{"--seed", "1", "--records-every", "0"};

// merkez-sim's demo scenario as it dumps it; empty when it did not.
inline QJsonObject demoScenario() {
    QProcess dump;
    dump.start(QStringLiteral(MERKEZ_SIM_PATH), {QStringLiteral("--dump-scenario")});
    if (!dump.waitForFinished(20000)) return {};
    return QJsonDocument::fromJson(dump.readAllStandardOutput()).object();
}

// scenario written to `fileName` in dir: its path, or empty when it failed.
inline QString writeScenarioFile(const QTemporaryDir& dir, const QString& fileName, const QJsonObject& scenario) {
    if (scenario.isEmpty()) return {};
    const QString path = dir.filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(QJsonDocument(scenario).toJson());
    return path;
}

// merkez-sim's demo scenario with the device `serial` given these fields as
// well, written to `fileName` in dir: its path, or empty when it failed.
inline QString demoScenarioWith(const QTemporaryDir& dir, const QString& fileName, const QString& serial,
                                const QJsonObject& fields) {
    QJsonObject scenario = demoScenario();
    QJsonArray devices = scenario.value(QLatin1String("devices")).toArray();
    for (auto it = devices.begin(); it != devices.end(); ++it) {
        QJsonObject d = it->toObject();
        if (d.value(QLatin1String("serial")).toString() != serial) continue;
        for (auto f = fields.begin(); f != fields.end(); ++f) d.insert(f.key(), f.value());
        *it = d;
    }
    scenario.insert(QLatin1String("devices"), devices);
    return writeScenarioFile(dir, fileName, scenario);
}

// merkez-sim's demo scenario with its first account given these fields as
// well ("user", "password"), written to `fileName` in dir: its path, or
// empty when it failed.
inline QString demoScenarioWithAccount(const QTemporaryDir& dir, const QString& fileName, const QJsonObject& fields) {
    QJsonObject scenario = demoScenario();
    QJsonArray accounts = scenario.value(QLatin1String("accounts")).toArray();
    if (accounts.isEmpty()) return {};
    QJsonObject account = accounts.first().toObject();
    for (auto f = fields.begin(); f != fields.end(); ++f) account.insert(f.key(), f.value());
    accounts[0] = account;
    scenario.insert(QLatin1String("accounts"), accounts);
    return writeScenarioFile(dir, fileName, scenario);
}

class SimProcess {
public:
    // Starts merkez-sim on 127.0.0.1 at `wanted` (0: any free port) with the
    // extra options given (and TLS in a run over TLS); port() stays 0 when it
    // did not come up listening.
    explicit SimProcess(const QStringList& extra = {}, quint16 wanted = 0) {
        process_.setProgram(QStringLiteral(MERKEZ_SIM_PATH));
        process_.setArguments(
            QStringList{"--host", "127.0.0.1", "--port", QString::number(wanted), "--exit-after", "120"} + extra +
            simTlsOptions());
        process_.start();
        if (!process_.waitForStarted(10000)) return;
        static const QByteArray prefix("listening on 127.0.0.1:");
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            if (!process_.canReadLine()) {
                if (process_.state() == QProcess::NotRunning) return;
                process_.waitForReadyRead(200);
                continue;
            }
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith(prefix)) {
                port_ = line.mid(prefix.size()).toUShort();
                return;
            }
        }
    }
    ~SimProcess() { stop(); }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    quint16 port() const { return port_; }
    QProcess& process() { return process_; }

    // Asks it to end, and kills it when it does not within five seconds.
    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(2000);
    }

private:
    QProcess process_;
    quint16 port_ = 0;
};

}  // namespace izleme::test
