// The device list's search box on the offscreen platform: a list of 10,000
// entries shown beside its search box, and the time from a key typed into the
// box to the narrowed list laid out and painted. Typing a serial's digits one
// by one (each key narrows a list already narrowed), a name that matches a
// tenth of the list, and clearing the box (every entry back).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "bench/client/QtBenchMain.h"
#include "toolkit/ui/GroupBar.h"
#include "toolkit/ui/GroupBarSearch.h"

using namespace izleme;

namespace {

constexpr int kEntries = 10000;

// The device column as the main window has it: the box above the list.
struct Column {
    QWidget window;
    GroupBar* bar;
    GroupBarSearch* box;
    explicit Column(int perGroup) {
        auto* layout = new QVBoxLayout(&window);
        bar = new GroupBar(&window);
        box = new GroupBarSearch(bar, &window);
        layout->addWidget(box);
        layout->addWidget(bar, 1);
        window.resize(241, 700);
        window.show();
        for (int i = 0; i < kEntries; ++i) {
            const QString caption = QStringLiteral("BÖLGE %1").arg(i / perGroup, 4, 10, QLatin1Char('0'));
            GroupBarGroup* g = bar->findGroup(caption);
            if (g == nullptr) g = bar->addGroup(caption);
            const QString name = i % 10 == 0 ? QStringLiteral("Şube Sayacı %1") : QStringLiteral("Pano %1");
            g->insertEntryAtTop(name.arg(i + 1) + QStringLiteral(" No: %1").arg(100001 + i), i % 10 == 0 ? 4 : 0);
        }
        settle();
        box->setFocus();
    }
    // One key as the keyboard sends it; Backspace for an empty text.
    void key(const QString& text) {
        const int code = text.isEmpty() ? Qt::Key_Backspace : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(box, &release);
    }
    // Layout and painting of what the key changed.
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    int shown() const {
        int n = 0;
        for (int g = 0; g < bar->groupCount(); ++g)
            for (int e = 0; e < bar->group(g)->entryCount(); ++e) n += bar->group(g)->entry(e)->isHidden() ? 0 : 1;
        return n;
    }
};

// Typing "105432" key by key into an empty box; each iteration is one key
// (the box is emptied, untimed, after the last).
void BM_TypeSerialKeyByKey(benchmark::State& state) {
    Column c(static_cast<int>(state.range(0)));
    const QString serial = QStringLiteral("105432");
    int at = 0;
    for (auto _ : state) {
        c.key(serial.mid(at, 1));
        Column::settle();
        if (++at == serial.size()) {
            state.PauseTiming();
            if (c.shown() != 1) state.SkipWithError("the serial should leave one entry");
            c.box->clear();
            Column::settle();
            at = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_TypeSerialKeyByKey)->Arg(100)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// The first key typed into the empty box: "ş" leaves every tenth entry (the
// meters), so most rows go and a thousand stay.
void BM_FirstKeyNarrowsToATenth(benchmark::State& state) {
    Column c(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        c.key(QStringLiteral("ş"));
        Column::settle();
        state.PauseTiming();
        if (c.shown() != kEntries / 10) state.SkipWithError("a tenth should stay");
        c.box->clear();
        Column::settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstKeyNarrowsToATenth)->Arg(100)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

// Backspace on the last character: every entry comes back.
void BM_BackspaceBringsAllBack(benchmark::State& state) {
    Column c(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        c.key(QStringLiteral("ş"));
        Column::settle();
        state.ResumeTiming();
        c.key(QString());
        Column::settle();
    }
    if (c.shown() != kEntries) state.SkipWithError("every entry should be back");
}
BENCHMARK(BM_BackspaceBringsAllBack)->Arg(100)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return izleme::bench::runQtBenchmarks(argc, argv); }
