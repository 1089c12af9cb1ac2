/*
 * A strip of controls for repeated instant-value reads of the active device: a combo box picks the
 * period, a checkbox records readings to a CSV file, and a label shows the last reading time or
 * why reads wait. A PeriodicRead schedule decides at each check whether to send, defer or skip a
 * read. pump polls it, and arm restarts the single-shot timer for its next check. Replies come
 * back through a ReplyAsker, and readings reach the label and the recording through the model.
 * Device changes, connection loss and not-on-line replies pause, reset or stop the schedule.
 */
#include "registers/ui/PeriodicReadRow.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QPointer>

#include "registers/ui/ClientModel.h"
#include "registers/ui/PageContext.h"
#include "server/core/DeviceEntry.h"
#include "server/core/SharedState.h"
#include "server/ui/ReplyAsker.h"
#include "server/ui/ReplyRouter.h"
#include "server/ui/ServerSession.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/CsvFile.h"
#include "toolkit/ui/PageKit.h"

namespace izleme {
namespace {

// While an operator's request keeps a due read waiting, the row looks again this often.
constexpr int kDeferredCheckMs = 200;

const char* const kStyle = R"(
QFrame#PeriodicReadRow { background: @captionFace; border: 1px solid @edge; }
QLabel#LblSonOkuma { color: @sky; }
QCheckBox#Kayit { color: @light; font-weight: bold; }
)";

QString clockText(std::int64_t msSinceEpoch) {
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch).toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

PeriodicReadRow::PeriodicReadRow(const PageContext& context, QFrame* panel7, ServerSession& session, StoreReply store)
    : QFrame(panel7),
      state_(context.state),
      model_(context.model),
      requests_(context.requests),
      status_(context.status),
      store_(std::move(store)) {
    setObjectName(QStringLiteral("PeriodicReadRow"));
    setStyleSheet(kit::styleSheet() + kit::sheet(kStyle));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(8);
    row->addWidget(kit::leadLabel(QStringLiteral("Otomatik Okuma:"), this));
    OtomatikOkuma = new QComboBox(this);
    OtomatikOkuma->setObjectName(QStringLiteral("OtomatikOkuma"));
    for (const PeriodicChoice& choice : kPeriodicChoices)
        OtomatikOkuma->addItem(QString::fromUtf8(choice.text.data(), static_cast<qsizetype>(choice.text.size())),
                               choice.seconds);
    // The index is set before currentIndexChanged is connected below, so building the row starts
    // no reads.
    OtomatikOkuma->setCurrentIndex(0);
    row->addWidget(OtomatikOkuma);
    Kayit = new QCheckBox(QStringLiteral("Kayıt"), this);
    Kayit->setObjectName(QStringLiteral("Kayit"));
    Kayit->setEnabled(false);
    Kayit->setToolTip(QStringLiteral("Okunan değerleri bir dosyaya kaydeder (otomatik okuma açıkken)."));
    row->addWidget(Kayit);
    LblSonOkuma = new QLabel(this);
    LblSonOkuma->setObjectName(QStringLiteral("LblSonOkuma"));
    // A long reason is cut at the row's end rather than widening the page.
    LblSonOkuma->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(LblSonOkuma, 1);

    // Below the top strip of the panel, above the values.
    if (auto* box = qobject_cast<QBoxLayout*>(panel7->layout())) {
        // Index 1 is right after the strip. InstantValuesPage also inserts at 1, so whichever is
        // built later sits directly under the strip.
        box->insertWidget(1, this);
    } else {
        auto* own = new QVBoxLayout(panel7);
        own->addWidget(this);
    }

    clock_.start();
    // Single shot: each tick is followed by arm() or by the deferred restart, so at most one check
    // is pending.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PeriodicReadRow::pump);
    connect(OtomatikOkuma, &QComboBox::currentIndexChanged, this, &PeriodicReadRow::OtomatikOkumaChange);
    connect(Kayit, &QCheckBox::clicked, this, &PeriodicReadRow::KayitClick);
    connect(&model_, &ClientModel::readingArrived, this, &PeriodicReadRow::onReading);
    connect(&context.selection, &DeviceSelection::changed, this, &PeriodicReadRow::onSelection);
    connect(&session, &ServerSession::lost, this, &PeriodicReadRow::onLost);
    // "Hattayok" that answers the selection's own request for the device pauses the reads as well.
    context.replies.on<NotOnLineReply>([this](const NotOnLineReply& r) { onNotOnLine(r.serial); }, this);
    // Kept as a replaceable function; KayitClick treats a missing function like a cancelled
    // dialog.
    askPath_ = [this](const QString& suggested) {
        return askCsvPath(this, QStringLiteral("Anlık Değerler Kaydı"), suggested);
    };
    showState();
}

// True only for a KRT100 device that has a serial shown.
bool PeriodicReadRow::activeIsRelay() const {
    return state_.activeKind == device::kindKrt100 && !model_.activeSerialText().isEmpty();
}

// A period change restarts the schedule from now() and pumps at once instead of waiting for a
// timer tick. A choice of 5 s gives a 5000 ms interval, unless intervalOverrideMs_ is positive.
void PeriodicReadRow::OtomatikOkumaChange(int index) {
    const int seconds = OtomatikOkuma->itemData(index).toInt();
    note_.clear();
    if (seconds <= 0) {
        stopReads();
        return;
    }
    const std::int64_t interval = intervalOverrideMs_ > 0 ? intervalOverrideMs_ : std::int64_t{seconds} * 1000;
    read_.start(interval, now());
    Kayit->setEnabled(true);
    pump();
}

// The recording stops before Kayit is unchecked, so its status line can still name the path held
// by recording_.
void PeriodicReadRow::stopReads() {
    read_.stop();
    timer_.stop();
    if (recording_.isRecording())
        stopRecording(QStringLiteral("Otomatik okuma kapandı: kayıt durduruldu (%1).")
                          .arg(QDir::toNativeSeparators(recording_.path())));
    Kayit->setChecked(false);
    Kayit->setEnabled(false);
    showState();
}

void PeriodicReadRow::pump() {
    // If poll turns Paused into Running, the pause note is cleared so the label stops showing it.
    const bool wasPaused = read_.state() == PeriodicRead::State::Paused;
    // The second argument tells the schedule whether a pages reply is still awaited; that wait is
    // what can defer a due read.
    const PeriodicRead::Action action = read_.poll(now(), requests_.pending().awaitsPagesReply());
    if (wasPaused && read_.state() == PeriodicRead::State::Running) note_.clear();
    switch (action) {
        case PeriodicRead::Action::Send:
            sendRead();
            break;
        case PeriodicRead::Action::Deferred:
            // Returns before arm(): the 200 ms retry replaces the schedule's own next check.
            timer_.start(kDeferredCheckMs);
            showState();
            return;
        case PeriodicRead::Action::Skipped:
        case PeriodicRead::Action::None:
            break;
    }
    showState();
    arm();
}

void PeriodicReadRow::arm() {
    const std::optional<std::int64_t> next = read_.nextCheckMs();
    if (!next) {
        timer_.stop();
        return;
    }
    // Clamped at zero for an overdue check, and at 24 h so the value fits QTimer::start's int
    // milliseconds (24 h is 86 400 000 ms).
    const std::int64_t wait = std::max<std::int64_t>(0, *next - now());
    timer_.start(static_cast<int>(std::min<std::int64_t>(wait, 24 * 3600 * 1000)));
}

void PeriodicReadRow::sendRead() {
    // Each path that sends nothing calls notSent so the schedule counts the attempt, and leaves a
    // note saying why.
    if (!activeIsRelay()) {
        read_.notSent(now());
        note_ = QStringLiteral("Bu cihazdan ani değer okunmaz: otomatik okuma bekliyor.");
        return;
    }
    if (!requests_.canSend()) {
        read_.notSent(now());
        note_ = QStringLiteral("Sunucuya bağlı değil: otomatik okuma bekliyor.");
        return;
    }
    // The serial is captured so a reply can be compared with the device that is active when it
    // arrives.
    const QString serial = model_.activeSerialText();
    QPointer<PeriodicReadRow> self(this);
    ReplyAsker asker;
    asker.owner = this;
    asker.onData = [self, serial](const DataReply& reply) {
        if (!self) return;
        // answered() comes before the device check, so a reply for a device no longer active still
        // ends the wait.
        self->read_.answered();
        // A reply for the device that was active when it was asked, and is no longer, shows nowhere.
        if (serial != self->model_.activeSerialText() || reply.route.id != RequestKind::InstantValues) return;
        if (self->store_) self->store_(reply);
    };
    asker.onNotOnLine = [self](const NotOnLineReply& r) {
        if (!self) return;
        self->read_.answered();
        emit self->deviceNotOnLine(fromCp1254(device::trimBlanks(r.serial)));
        self->onNotOnLine(r.serial);
    };
    asker.onTimeout = [self](const AwaitedRequest& r) {
        if (!self) return;
        emit self->deviceUnanswered(fromCp1254(r.serial));
        // givenUp ends the wait. The note is set only if reads are still on, so a row that was
        // switched off stays quiet.
        self->read_.givenUp();
        if (self->read_.isOn()) self->note_ = QStringLiteral("Son istek yanıtsız kaldı.");
        self->showState();
    };
    if (requests_.data(RequestKind::InstantValues, AskedDevice{serial, {}}, std::move(asker))) {
        read_.sent(now());
        ++readsSent_;
        // A successful send clears only the two waiting notes set above; other notes, such as a
        // pause, stay.
        if (note_.startsWith(QStringLiteral("Sunucuya")) || note_.startsWith(QStringLiteral("Bu cihaz"))) note_.clear();
    } else {
        // requests_.data refused the request, so the schedule counts it as not sent.
        read_.notSent(now());
    }
}

void PeriodicReadRow::onNotOnLine(std::string_view serial) {
    const QString text = fromCp1254(device::trimBlanks(serial));
    // Only a not-on-line answer for the active device, with its blanks trimmed, pauses the
    // schedule, and only while reads are on.
    if (text != model_.activeSerialText().trimmed() || !read_.isOn()) return;
    read_.notOnLine(now());
    // Wall clock plus notOnLinePauseMs, used only for the resume time the note shows.
    const std::int64_t resumeAt = QDateTime::currentMSecsSinceEpoch() + PeriodicRead::notOnLinePauseMs;
    note_ = QStringLiteral("Cihaz hatta değil: okuma 4 dakika duraklatıldı (sonraki: %1).").arg(clockText(resumeAt));
    showState();
    arm();
}

void PeriodicReadRow::onReading(const QString& serial, const Reading& reading) {
    // Readings of other devices are ignored. The recording also checks its own serial, so a file
    // only gets rows for the device it was started on.
    if (serial != model_.activeSerialText()) return;
    lastReadingMs_ = reading.arrivalMs;
    note_.clear();
    if (recording_.isRecording() && recording_.serial() == serial) {
        // append returns an empty string on success, otherwise the reason that failRecording
        // reports.
        if (const QString why = recording_.append(reading); !why.isEmpty()) failRecording(why);
    }
    showState();
}

void PeriodicReadRow::onSelection(const ActiveDevice& device) {
    const QString serial = device.serialText.trimmed();
    deviceName_ = device.name.trimmed();
    lastReadingMs_.reset();
    note_.clear();
    // Selecting the same device again keeps the recording; another serial stops it.
    if (recording_.isRecording() && recording_.serial() != serial) {
        const QString text = QStringLiteral("Başka cihaz seçildi: kayıt durduruldu (%1).")
                                 .arg(QDir::toNativeSeparators(recording_.path()));
        stopRecording(text);
        Kayit->setChecked(false);
        // The selection's own request empties the status line after this: say it once that is done.
        QTimer::singleShot(0, this, [this, text] { status_.setStatusLine(text); });
    }
    // The schedule learns of the change at now(); the timer is re-armed only while reads are on.
    read_.deviceChanged(now());
    if (read_.isOn()) arm();
    showState();
}

void PeriodicReadRow::onLost() {
    // givenUp runs even when reads are off, ending any wait for a reply; the rest applies only
    // when reads were on.
    const bool wasOn = read_.isOn();
    read_.givenUp();  // no reply comes on a connection that went
    if (!wasOn) return;
    const bool wasRecording = recording_.isRecording();
    {
        // Signals are blocked so resetting the combo box does not call OtomatikOkumaChange.
        // stopReads runs directly, and the note set after it replaces what it showed.
        const QSignalBlocker quiet(OtomatikOkuma);
        OtomatikOkuma->setCurrentIndex(0);
    }
    stopReads();
    note_ = wasRecording ? QStringLiteral("Bağlantı koptu: otomatik okuma ve kayıt durduruldu.")
                         : QStringLiteral("Bağlantı koptu: otomatik okuma durduruldu.");
    showState();
}

// Unchecking stops the recording. Checking needs reads on and a relay device, otherwise the box is
// unchecked again.
void PeriodicReadRow::KayitClick(bool checked) {
    if (!checked) {
        if (recording_.isRecording())
            stopRecording(QStringLiteral("Kayıt durduruldu: %1").arg(QDir::toNativeSeparators(recording_.path())));
        return;
    }
    if (!read_.isOn() || !activeIsRelay()) {
        Kayit->setChecked(false);
        return;
    }
    const QString serial = model_.activeSerialText().trimmed();
    // The suggested name is anlik-degerler-<serial>-yyyyMMdd-HHmm.csv.
    const QString suggested = QStringLiteral("anlik-degerler-%1-%2.csv")
                                  .arg(serial, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm")));
    const QString path = askPath_ ? askPath_(suggested) : QString();
    // The dialog may have run while the reads were turned off or another device chosen.
    if (path.isEmpty() || !read_.isOn() || model_.activeSerialText().trimmed() != serial) {
        Kayit->setChecked(false);
        return;
    }
    CsvHeading heading;
    heading.title = std::string(ReadingRecording::title);
    heading.deviceSerial = serial.toStdString();
    // The kind is fixed, since activeIsRelay() above admitted only KRT100 devices.
    heading.deviceKind = "KRT100";
    heading.deviceName = deviceName_.toStdString();
    heading.exportTime = csvTimeOf(QDateTime::currentDateTime());
    heading.programVersion = csvProgramVersion();
    // start returns an empty string on success. On failure the reason goes to the status line and
    // a file error box, and the box is unchecked.
    if (const QString why = recording_.start(path, heading, csvDecimalSeparator()); !why.isEmpty()) {
        Kayit->setChecked(false);
        status_.setStatusLine(why);
        showFileError(window(), why);
        return;
    }
    Kayit->setChecked(true);
    // While recording, the tooltip shows the file path; stopRecording restores the default text.
    Kayit->setToolTip(QDir::toNativeSeparators(path));
    status_.setStatusLine(QStringLiteral("Kayıt başladı: %1").arg(QDir::toNativeSeparators(path)));
}

// Kayit's checked state is left to callers: stopReads, onSelection and failRecording uncheck it
// themselves, and a manual uncheck has already cleared it.
void PeriodicReadRow::stopRecording(const QString& statusText) {
    recording_.stop();
    Kayit->setToolTip(QStringLiteral("Okunan değerleri bir dosyaya kaydeder (otomatik okuma açıkken)."));
    status_.setStatusLine(statusText);
}

// The recording stops and the box is unchecked right away, while the message box is deferred to a
// later turn of the event loop.
void PeriodicReadRow::failRecording(const QString& why) {
    // The append has stopped the recording; the readings stay in memory and the reads go on.
    const QString text = why + QStringLiteral(" Kayıt durduruldu.");
    stopRecording(text);
    Kayit->setChecked(false);
    // Not from inside the reply's handling: the message box runs an event loop of its own.
    QPointer<PeriodicReadRow> self(this);
    QTimer::singleShot(0, this, [self, text] {
        if (self) showFileError(self->window(), text);
    });
}

// The label shows a note first, else the last reading time, else a waiting message while reads
// run. A skipped count is added to any of these while reads are on. With no note, a last reading
// at 14:03:07 and two skips, the label reads "Son okuma: 14:03:07 (2 okuma atlandı)".
void PeriodicReadRow::showState() {
    QString text = note_;
    if (text.isEmpty() && lastReadingMs_) text = QStringLiteral("Son okuma: %1").arg(clockText(*lastReadingMs_));
    if (text.isEmpty() && read_.isOn()) text = QStringLiteral("Okuma bekleniyor...");
    if (read_.isOn() && read_.skipped() > 0) text += QStringLiteral(" (%1 okuma atlandı)").arg(read_.skipped());
    // Text and tooltip are set only when they change.
    if (LblSonOkuma->text() != text) LblSonOkuma->setText(text);
    // The whole text too, for a row too narrow to show it.
    const QString skipped = QStringLiteral("Yanıt beklenirken atlanan okuma: %1").arg(read_.skipped());
    // The tooltip always carries the skipped count, even when the label is empty.
    const QString tip = text.isEmpty() ? skipped : text + QLatin1Char('\n') + skipped;
    if (LblSonOkuma->toolTip() != tip) LblSonOkuma->setToolTip(tip);
}

}  // namespace izleme
