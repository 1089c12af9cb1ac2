// The step state machine of izleme-drive.
#include "drive/ScriptRunner.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <climits>
#include <cmath>

#include "drive/DeviceListAccess.h"
#include "drive/ItemViews.h"
#include "drive/PageAccess.h"
#include "drive/Snapshot.h"
#include "drive/WidgetState.h"

namespace izleme {

namespace {

// Tick period; it is also the resolution of every wait, sleep and answer deadline check.
constexpr int kTickMs = 10;
// The limit for wait, waitchange, waitentry, select and answer steps written without a time; it is
// scaled through limit().
constexpr int kDefaultWaitMs = 5000;

// Wraps a text in double quotes for failure messages, so empty and space-only texts stay visible.
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// Removes every '&', so "&Yes" compares as "Yes"; a literal "&&" loses both characters.
QString stripMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

// The Yes or No button of a question dialog: a message box, a button box,
// or a button captioned Yes/Evet or No/Hayır.
QAbstractButton* answerButton(QWidget* dialog, bool yes) {
    // Tries the standard roles first (message box, then any button box), then the captions
    // case-insensitively. Null means no match, and serviceAnswers keeps waiting for another
    // dialog.
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        if (QAbstractButton* b = box->button(yes ? QMessageBox::Yes : QMessageBox::No)) return b;
    }
    for (auto* buttons : dialog->findChildren<QDialogButtonBox*>()) {
        if (QAbstractButton* b = buttons->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No)) return b;
    }
    const QStringList captions = yes ? QStringList{QStringLiteral("Yes"), QStringLiteral("Evet")}
                                     : QStringList{QStringLiteral("No"), QStringLiteral("Hayır")};
    for (auto* b : dialog->findChildren<QAbstractButton*>()) {
        if (captions.contains(stripMnemonic(b->text()), Qt::CaseInsensitive)) return b;
    }
    return nullptr;
}

// A click as the mouse gives it, for widgets without a click() of their own.
void clickWidget(QWidget* w) {
    // A widget whose meta-object lists a click() method gets it called directly. Otherwise a left
    // press and release are sent to its centre.
    const int method = w->metaObject()->indexOfMethod("click()");
    if (method >= 0) {
        w->metaObject()->method(method).invoke(w, Qt::DirectConnection);
        return;
    }
    const QPointF local = QPointF(w->rect().center());
    const QPointF global = QPointF(w->mapToGlobal(local.toPoint()));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QPointer<QWidget> guard(w);
    if (!guard) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

}  // namespace

ScriptRunner::ScriptRunner(const WindowSet& windows, const QString& scriptName, const QString& outDir, QObject* parent)
    : QObject(parent), windows_(windows), scriptName_(scriptName), outDir_(outDir) {
    // The ticker drives the whole run, and nothing happens until start() starts it.
    ticker_.setInterval(kTickMs);
    connect(&ticker_, &QTimer::timeout, this, &ScriptRunner::tick);
}

// A non-finite, zero or negative scale falls back to 1.0. For example, a scale of 2.5 turns the
// 5000 ms default into 12500 ms.
void ScriptRunner::setTimeoutScale(double scale) { timeoutScale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0; }

void ScriptRunner::start(const std::vector<ScriptStep>& steps) {
    // Resets the per-run state, so the same runner can run another script. stepStartNs_ keeps one
    // start time per step, indexed like steps_.
    steps_ = steps;
    index_ = 0;
    phase_ = Phase::Next;
    finished_ = false;
    passed_ = false;
    failure_.clear();
    answers_.clear();
    stepStartNs_.assign(steps_.size(), 0);
    timed_ = 0;
    runClock_.start();
    ticker_.start();
}

void ScriptRunner::abandon(const QString& why) {
    // There are three cases: a step still running fails; all steps are done but an answer is still
    // armed, so the oldest answer step fails; or the run passes.
    if (finished_) return;
    if (index_ < int(steps_.size())) return fail(why);
    if (!answers_.empty()) return failAt(answers_.front().stepIndex, why);
    finishPassed();
}

int ScriptRunner::limit(int ms) const {
    // The product is computed in double and clamped, so large limits cannot overflow int; for
    // example, 2,000,000,000 ms scaled by 2 gives INT_MAX.
    const double scaled = double(ms) * timeoutScale_;
    return scaled >= double(INT_MAX) ? INT_MAX : int(scaled);
}

void ScriptRunner::fail(const QString& why) { failAt(index_, why); }

QString ScriptRunner::shownSource(const ScriptStep& step) const {
    if (step.kind == StepKind::Type && step.args.size() == 2) {
        // Only a two-argument type step into a line edit with a non-Normal echo mode is masked,
        // one '*' per typed character: typing "abc" shows "***".
        const auto* edit = qobject_cast<const QLineEdit*>(windows_.find(argText(step, 0)));
        if (edit && edit->echoMode() != QLineEdit::Normal)
            return QStringLiteral("%1 %2 %3")
                .arg(QString::fromStdString(step.verb), argText(step, 0), QString(argText(step, 1).size(), u'*'));
    }
    return sourceText(step);
}

void ScriptRunner::failAt(int stepIndex, const QString& why) {
    if (finished_) return;
    // An index outside the steps (such as -1) reports a default-constructed step.
    const ScriptStep step =
        stepIndex >= 0 && stepIndex < int(steps_.size()) ? steps_[std::size_t(stepIndex)] : ScriptStep{};
    failure_ = QStringLiteral("%1:%2: %3: %4").arg(scriptName_).arg(step.line).arg(shownSource(step), why);
    // Only the first failure is kept, because later calls return at the finished_ check above.
    finished_ = true;
    passed_ = false;
    // Stopping the ticker ends polling and answering, and queued actions see finished_ and do
    // nothing.
    ticker_.stop();
    emit finished(false);
}

void ScriptRunner::finishPassed() {
    // Closes the timing of the last step if it is still open.
    finishTiming(int(steps_.size()) - 1);
    finished_ = true;
    passed_ = true;
    ticker_.stop();
    emit finished(true);
}

void ScriptRunner::finishTiming(int stepIndex) {
    // Timings are reported strictly in order, each step once: only step timed_ may be reported.
    // For example, with timed_ at 3, calls for step 2 or step 4 return at once.
    if (stepIndex != timed_ || stepIndex < 0 || stepIndex >= int(steps_.size())) return;
    ++timed_;
    emit stepTimed(steps_[std::size_t(stepIndex)], runClock_.nsecsElapsed() - stepStartNs_[std::size_t(stepIndex)]);
}

void ScriptRunner::passStep() {
    // An action step is timed by defer after its handler returns, or by tick when the next step
    // begins, not here.
    if (phase_ != Phase::Action) finishTiming(index_);
    ++index_;
    phase_ = Phase::Next;
}

void ScriptRunner::defer(std::function<void()> action) {
    // Runs from the event loop, not from the tick: if the handler opens a
    // modal window, the ticks go on inside its loop and can answer it.
    phase_ = Phase::Action;
    // The step index is captured so a queued call left over from an earlier step, or from a failed
    // run, is ignored.
    const int stepIndex = index_;
    QTimer::singleShot(0, this, [this, stepIndex, action = std::move(action)] {
        if (finished_ || phase_ != Phase::Action || index_ != stepIndex) return;
        // The runner advances before the action runs, so if the handler opens a modal window,
        // ticks inside its loop already begin the following step.
        passStep();
        action();
        // When a modal handler kept the next step waiting, tick has already timed this step, and
        // the in-order check makes this call a no-op.
        if (!finished_) finishTiming(stepIndex);
    });
}

void ScriptRunner::tick() {
    // busy_ stops a tick from running again while one is still in progress, for example when a
    // nested event loop delivers a tick.
    if (finished_ || busy_) return;
    busy_ = true;
    // Answers are serviced on every tick in any phase, so a question opened by a handler is
    // answered even while a later step waits.
    serviceAnswers();
    if (finished_) {
        busy_ = false;
        return;
    }
    if (phase_ == Phase::Next) {
        if (index_ < int(steps_.size())) {
            finishTiming(index_ - 1);  // a handler still in its modal window
            stepStartNs_[std::size_t(index_)] = runClock_.nsecsElapsed();
            // Each step's start is recorded on the run clock, and stepTimed reports the
            // difference.
            beginStep(steps_[std::size_t(index_)]);
        } else if (answers_.empty()) {
            busy_ = false;
            return finishPassed();
        } else {
            // Armed answers wait for their question until their own time is up.
            phase_ = Phase::Drain;
        }
    } else if (phase_ == Phase::Drain) {
        // Drain lasts until every armed answer is used; an answer that times out fails the run in
        // serviceAnswers. Back in Next with no steps left, the run then passes.
        if (answers_.empty()) phase_ = Phase::Next;
    } else if (phase_ != Phase::Action && index_ < int(steps_.size())) {
        // Action phase does not poll, because its queued call is still pending.
        pollStep(steps_[std::size_t(index_)]);
    }
    busy_ = false;
}

void ScriptRunner::serviceAnswers() {
    if (answers_.empty()) return;
    QWidget* modal = QApplication::activeModalWidget();
    // A question box may be shown again for the next question.
    if (lastAnswered_ && !lastAnswered_->isVisible()) lastAnswered_ = nullptr;
    QAbstractButton* button = nullptr;
    // Only the active modal widget is answered, with the front answer, so answers are used in the
    // order they were armed. The dialog answered last is skipped while it closes, so it is not
    // answered twice.
    if (modal && modal->isVisible() && modal != lastAnswered_) button = answerButton(modal, answers_.front().yes);
    if (!button) {
        for (const ArmedAnswer& armed : answers_) {
            // Each armed answer has its own deadline, and the first one past it fails at its own
            // answer step. For example, an answer armed at 2000 ms with a 5000 ms limit fails on
            // the first tick after 7000 ms.
            if (runClock_.elapsed() > armed.deadlineMs) {
                return failAt(armed.stepIndex, QStringLiteral("no question was asked within %1 ms").arg(armed.limitMs));
            }
        }
        return;
    }
    answers_.pop_front();
    lastAnswered_ = modal;
    QPointer<QAbstractButton> target(button);
    // The click is queued, so the dialog's handler runs from the event loop rather than inside
    // this tick.
    QTimer::singleShot(0, this, [target] {
        if (target) target->click();
    });
}

void ScriptRunner::beginStep(const ScriptStep& step) {
    // Restarts the step clock that sleeps and waits measure against.
    clock_.start();
    switch (step.kind) {
        case StepKind::Type:
            return beginType(step);
        case StepKind::Choose:
            return beginChoose(step);
        case StepKind::Click:
            return beginClick(step);
        case StepKind::ClickRow:
        case StepKind::DoubleClickRow:
            return beginClickRow(step);
        case StepKind::Key:
            return beginKey(step);
        case StepKind::Tab:
            return beginTab(step);
        case StepKind::Select:
        case StepKind::WaitEntry:
            phase_ = step.kind == StepKind::Select ? Phase::Select : Phase::WaitEntry;
            // The optional second argument is the limit in ms and is dereferenced without a check;
            // without it, the scaled default applies.
            timeoutMs_ = limit(step.args.size() > 1 ? *parseMilliseconds(step.args[1]) : kDefaultWaitMs);
            return pollStep(step);
        case StepKind::Answer: {
            const int ms = limit(step.args.size() > 1 ? *parseMilliseconds(step.args[1]) : kDefaultWaitMs);
            // Arming does not wait: the step passes at once, and serviceAnswers uses the answer
            // later. Only the exact argument "Yes" answers yes; anything else answers no.
            answers_.push_back({step.args[0] == "Yes", index_, ms, runClock_.elapsed() + ms});
            return passStep();
        }
        case StepKind::Wait:
        case StepKind::WaitChange: {
            const bool change = step.kind == StepKind::WaitChange;
            // wait takes a name, an expected text and an optional limit (index 2); waitchange
            // takes a name and an optional limit (index 1).
            const std::size_t msArg = change ? 1 : 2;
            timeoutMs_ = limit(step.args.size() > msArg ? *parseMilliseconds(step.args[msArg]) : kDefaultWaitMs);
            QString why;
            QObject* target = windows_.find(argText(step, 0), &why);
            if (!target) return fail(why);
            const auto text = readText(target);
            if (!text) return fail(QStringLiteral("%1 has no text").arg(argText(step, 0)));
            // The start text is the baseline that waitchange compares against.
            initialText_ = *text;
            phase_ = change ? Phase::WaitChange : Phase::Wait;
            return pollStep(step);
        }
        case StepKind::Sleep:
            // Sleep times are not scaled by timeoutScale_.
            timeoutMs_ = *parseMilliseconds(step.args[0]);
            phase_ = Phase::Sleep;
            return pollStep(step);
        case StepKind::Snapshot: {
            QString why;
            // The snapshot is written synchronously inside the tick, and the step passes at once
            // unless writing fails.
            if (!writeSnapshot(windows_, outDir_, argText(step, 0), &why)) return fail(why);
            return passStep();
        }
    }
    fail(QStringLiteral("unknown step \"%1\"").arg(QString::fromStdString(step.verb)));
}

void ScriptRunner::pollStep(const ScriptStep& step) {
    const qint64 elapsed = clock_.elapsed();
    switch (phase_) {
        case Phase::Sleep:
            // A sleep passes on the first tick at or after its time, so it lasts at least the
            // given ms, rounded up to a tick.
            if (elapsed >= timeoutMs_) passStep();
            return;
        case Phase::Select:
        case Phase::WaitEntry: {
            QWidget* bar = windows_.deviceList();
            if (!bar) return fail(QStringLiteral("the main window has no device list RzGroupBar1"));
            const QString caption = argText(step, 0);
            // The entry is searched again on each tick. With a 5000 ms limit, the failure comes on
            // the first tick after 5000 ms.
            if (QAbstractButton* entry = findDeviceEntry(bar, caption)) {
                if (phase_ == Phase::WaitEntry) return passStep();
                QPointer<QAbstractButton> target(entry);
                // select clicks through defer, so the entry's handler runs from the event loop.
                defer([this, target] {
                    if (!target) return fail(QStringLiteral("the device list entry went away"));
                    target->click();
                });
            } else if (elapsed > timeoutMs_) {
                fail(QStringLiteral("no device list entry %1 after %2 ms").arg(quoted(caption)).arg(timeoutMs_));
            }
            return;
        }
        case Phase::Wait:
        case Phase::WaitChange: {
            QString why;
            // The widget is looked up again on each poll, so a widget replaced under the same name
            // is read.
            QObject* target = windows_.find(argText(step, 0), &why);
            if (!target) return fail(why);
            // Here a widget without text reads as empty instead of failing, as it would at the
            // step's start.
            const QString text = readText(target).value_or(QString());
            const QString expected = phase_ == Phase::Wait ? argText(step, 1) : QString();
            // wait needs an exact match; waitchange passes on any difference from the start text.
            const bool done = phase_ == Phase::Wait ? text == expected : text != initialText_;
            if (done) return passStep();
            if (elapsed > timeoutMs_) {
                if (phase_ == Phase::Wait) {
                    fail(QStringLiteral("text is %1 after %2 ms, expected %3")
                             .arg(quoted(text))
                             .arg(timeoutMs_)
                             .arg(quoted(expected)));
                } else {
                    fail(QStringLiteral("text stayed %1 for %2 ms").arg(quoted(text)).arg(timeoutMs_));
                }
            }
            return;
        }
        default:
            return;
    }
}

void ScriptRunner::beginType(const ScriptStep& step) {
    QString why;
    const QString name = argText(step, 0);
    QObject* target = windows_.find(name, &why);
    if (!target) return fail(why);
    // Checks made here fail the step before anything is queued, so no handler runs.
    if (!canTypeInto(target)) {
        return fail(QStringLiteral("%1 (%2) does not take text")
                        .arg(name, QString::fromLatin1(target->metaObject()->className())));
    }
    QPointer<QObject> guard(target);
    const QString text = argText(step, 1);
    const int stepIndex = index_;
    // Typing happens in the queued call, after index_ has already advanced, which is why the step
    // index is captured.
    defer([this, guard, text, stepIndex] {
        QString reason;
        if (!guard || !typeText(guard, text, &reason)) {
            failAt(stepIndex,
                   guard ? reason : QStringLiteral("the widget went away"));  // the type step, not the next one
        }
    });
}

void ScriptRunner::beginClick(const ScriptStep& step) {
    QString why;
    const QString name = argText(step, 0);
    QObject* target = windows_.find(name, &why);
    if (!target) return fail(why);
    // Actions are triggered rather than clicked, and a disabled action fails before anything is
    // queued.
    if (auto* action = qobject_cast<QAction*>(target)) {
        if (!action->isEnabled()) return fail(QStringLiteral("%1 is disabled").arg(name));
        QPointer<QAction> guard(action);
        return defer([guard] {
            if (guard) guard->trigger();
        });
    }
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget) return fail(QStringLiteral("%1 cannot be clicked").arg(name));
    if (!widget->isEnabled()) return fail(QStringLiteral("%1 is disabled").arg(name));
    QPointer<QWidget> guard(widget);
    defer([guard] {
        if (!guard) return;
        // Buttons use their own click(); other widgets go through clickWidget.
        if (auto* button = qobject_cast<QAbstractButton*>(guard.data())) {
            button->click();
        } else {
            clickWidget(guard);
        }
    });
}

void ScriptRunner::beginChoose(const ScriptStep& step) {
    QString why;
    const QString name = argText(step, 0);
    QObject* target = windows_.find(name, &why);
    if (!target) return fail(why);
    // A non-null readItems result is the test for a combo box.
    if (!readItems(target)) {
        return fail(QStringLiteral("%1 (%2) is not a combo box")
                        .arg(name, QString::fromLatin1(target->metaObject()->className())));
    }
    if (auto* widget = qobject_cast<QWidget*>(target); !widget->isEnabled()) {
        return fail(QStringLiteral("%1 is disabled").arg(name));
    }
    const QString text = argText(step, 1);
    // A missing choice fails here, before any handler runs; chooseItem can still fail later with
    // its own reason.
    if (const QString reason = checkChoice(target, text); !reason.isEmpty()) {
        return fail(QStringLiteral("%1: %2").arg(name, reason));
    }
    QPointer<QObject> guard(target);
    const int stepIndex = index_;
    defer([this, guard, name, text, stepIndex] {
        QString reason;
        if (!guard) return failAt(stepIndex, QStringLiteral("%1 went away").arg(name));
        if (!chooseItem(guard, text, &reason)) failAt(stepIndex, QStringLiteral("%1: %2").arg(name, reason));
    });
}

void ScriptRunner::beginClickRow(const ScriptStep& step) {
    QString why;
    const QString name = argText(step, 0);
    QObject* target = windows_.find(name, &why);
    if (!target) return fail(why);
    QAbstractItemView* view = rowView(target);
    if (!view) {
        return fail(QStringLiteral("%1 (%2) is not a list or table")
                        .arg(name, QString::fromLatin1(target->metaObject()->className())));
    }
    if (!view->isEnabled()) return fail(QStringLiteral("%1 is disabled").arg(name));
    // The row argument is dereferenced without a check. checkRow runs here so the failure names
    // this step, and clickRow runs it again when the queued call executes.
    const int row = *parseRowNumber(step.args[1]);
    if (const QString reason = checkRow(view, row); !reason.isEmpty()) {
        return fail(QStringLiteral("%1: %2").arg(name, reason));
    }
    QPointer<QAbstractItemView> guard(view);
    const bool twice = step.kind == StepKind::DoubleClickRow;
    const int stepIndex = index_;
    defer([this, guard, name, row, twice, stepIndex] {
        QString reason;
        if (!guard) return failAt(stepIndex, QStringLiteral("%1 went away").arg(name));
        if (!clickRow(guard, row, twice, &reason)) failAt(stepIndex, QStringLiteral("%1: %2").arg(name, reason));
    });
}

void ScriptRunner::beginKey(const ScriptStep& step) {
    QString why;
    const QString name = argText(step, 0);
    const QString keyName = argText(step, 1);
    QObject* target = windows_.find(name, &why);
    if (!target) return fail(why);
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget) return fail(QStringLiteral("%1 is not a widget").arg(name));
    const QKeySequence sequence = QKeySequence::fromString(keyName, QKeySequence::PortableText);
    // Exactly one key combination is accepted: "Ctrl+S" passes, while a two-part sequence or an
    // unknown name fails.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        return fail(QStringLiteral("unknown key %1").arg(quoted(keyName)));
    }
    const QKeyCombination combination = sequence[0];
    const Qt::Key key = combination.key();
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    QString text;
    // Return and Enter carry "\r" as their text, and a one-character name without Ctrl carries
    // itself ("a" types "a"). Other keys carry no text.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        text = QStringLiteral("\r");
    } else if (keyName.size() == 1 && !(modifiers & Qt::ControlModifier)) {
        text = keyName;
    }
    QPointer<QWidget> guard(widget);
    defer([guard, key, modifiers, text] {
        if (!guard) return;
        // A window takes the key through its focused control, as the keyboard gives it.
        QWidget* receiver = guard->isWindow() && guard->focusWidget() ? guard->focusWidget() : guard.data();
        QPointer<QWidget> alive(receiver);
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(receiver, &press);
        // The release is skipped if the press handler deleted the receiver.
        if (!alive) return;
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(receiver, &release);
    });
}

void ScriptRunner::beginTab(const ScriptStep& step) {
    QTabWidget* pages = windows_.pageControl();
    if (!pages) return fail(QStringLiteral("the main window has no page control suiPageControl1"));
    const QString caption = argText(step, 0);
    int index = -1;
    for (int i = 0; i < pages->count(); ++i) {
        // A tab matches when its caption, with '&' removed, equals the text exactly; the first
        // match wins.
        if (stripMnemonic(pages->tabText(i)) == caption) {
            index = i;
            break;
        }
    }
    if (index < 0) return fail(QStringLiteral("no page captioned %1").arg(quoted(caption)));
    if (!isTabShown(pages, index)) return fail(QStringLiteral("the tab %1 is hidden").arg(quoted(caption)));
    QPointer<QTabWidget> guard(pages);
    defer([guard, index] {
        if (guard) selectPage(guard, index);
    });
}

}  // namespace izleme
