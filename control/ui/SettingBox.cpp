/*
 * Implements setting spin boxes whose text, not value(), decides what gets written. entry() runs
 * the text through parseSettingEntry to get a register value, an integer equal to the shown value
 * times 10^codingDigits, or a problem. Validation, stepping, step enabling and valueFromText all
 * go through entry(). After every text or value change, followText sets the settingProblem
 * property and the tool tip. SettingBoxOf<Spin> adapts this to QSpinBox and QDoubleSpinBox by
 * converting register values to spin values. showRead either takes a read value or empties the box
 * and keeps readProblem_ until text arrives.
 */
#include "control/ui/SettingBox.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "registers/core/RegisterReadings.h"

namespace izleme {
namespace {

// The spin box itself never clamps what the operator types: its own range
// goes far beyond the setting's limits, which the box checks itself.
constexpr int kWidest = 99999;

// 10^codingDigits converts a register value to the shown value. For example, with 2 digits the
// register 95 shows as 0.95.
std::int64_t scaleOf(const RelaySetting& setting) {
    std::int64_t p = 1;
    for (int i = 0; i < codingDigits(setting.coding); ++i) p *= 10;
    return p;
}

// One step of the last shown decimal, in register units: 10^(codingDigits-decimals). For example,
// 3 digits and 2 decimals give 10, so one step is 0.01. When decimals is at least codingDigits,
// the step is 1.
std::int64_t stepOf(const RelaySetting& setting) {
    std::int64_t p = 1;
    for (int i = setting.decimals; i < codingDigits(setting.coding); ++i) p *= 10;
    return p;
}

bool hasDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

QAbstractSpinBox* SettingBox::box() const { return box_; }

QString SettingBox::text() const { return box_->text(); }

QChar SettingBox::separator() const {
    // Uses the locale's decimal point when it is a single character, otherwise '.'.
    const QString point = box_->locale().decimalPoint();
    return point.size() == 1 ? point.front() : QLatin1Char('.');
}

QString SettingBox::valueText(std::int64_t registerValue) const {
    return QString::fromStdString(settingText(setting_, registerValue, separator().toLatin1()));
}

QString SettingBox::limitsText() const {
    return QStringLiteral("%1 - %2").arg(valueText(setting_.minimum), valueText(setting_.maximum));
}

SettingEntry SettingBox::entry() const { return entry(text()); }

QString SettingBox::fitText(const QString& value, bool tooPrecise) const {
    // Three forms of the message. With decimals 2 and the value "0,123", the text is "0,123 kutuya
    // sığmıyor (en çok 2 ondalık)".
    if (!tooPrecise) return QStringLiteral("%1 kutuya sığmıyor (%2)").arg(value, limitsText());
    if (setting_.decimals == 0) return QStringLiteral("%1 kutuya sığmıyor (tam sayı)").arg(value);
    return QStringLiteral("%1 kutuya sığmıyor (en çok %2 ondalık)").arg(value).arg(setting_.decimals);
}

QString SettingBox::problem() const {
    // A read that did not fit is reported ahead of the text's own problem, for as long as
    // readProblem_ is set.
    if (!readProblem_.isEmpty()) return readProblem_;
    const SettingEntry e = entry();
    switch (e.problem) {
        case EntryProblem::None:
            return {};
        case EntryProblem::Empty:
            return QStringLiteral("kutu boş");
        case EntryProblem::NotANumber:
            return QStringLiteral("\"%1\" sayı değil").arg(text().trimmed());
        case EntryProblem::TooPrecise:
            return fitText(text().trimmed(), true);
        case EntryProblem::OutOfRange:
            // An out-of-range value is shown formatted from its register value. The other problems
            // quote the trimmed text.
            return fitText(valueText(e.registerValue), false);
    }
    return {};
}

bool SettingBox::showRead(double registerValue) {
    const ReadFit fit = readFit(setting_, registerValue);
    // A register with no value leaves the box, its text and readProblem_ unchanged.
    if (fit == ReadFit::NoValue) return false;
    const std::int64_t word = registerWord(registerValue).value_or(0);
    if (fit == ReadFit::Fits) {
        readProblem_.clear();
        setRegisterValue(word);
    } else {
        // An unfitting read is kept as "okunan ..." and the box is emptied. The empty text does
        // not clear readProblem_, so the mark stays.
        readProblem_ = QStringLiteral("okunan ") + fitText(valueText(word), fit == ReadFit::TooPrecise);
        empty();
    }
    // In the fitting case the text is now non-empty, so this clears readProblem_ and refreshes the
    // mark.
    followText(text());
    return true;
}

QValidator::State SettingBox::validateText(const QString& t) const {
    // A minus sign is refused outright when the setting cannot go negative.
    if (setting_.minimum >= 0 && t.contains(QLatin1Char('-'))) return QValidator::Invalid;
    const SettingEntry e = entry(t);
    switch (e.problem) {
        case EntryProblem::None:
        case EntryProblem::OutOfRange:
            // Shown as typed, refused by "Set" when outside the limits.
            return std::llabs(e.registerValue) <= kWidest * scaleOf(setting_) ? QValidator::Acceptable
                                                                              : QValidator::Invalid;
        case EntryProblem::Empty:
            // Intermediate keeps an empty box possible while typing.
            return QValidator::Intermediate;
        case EntryProblem::NotANumber:
        case EntryProblem::TooPrecise:
            break;
    }
    return QValidator::Invalid;
}

SettingEntry SettingBox::entry(const QString& t) const {
    for (QChar c : t)
        if (c.unicode() > 0x7f) return {EntryProblem::NotANumber, 0};
    return parseSettingEntry(setting_, t.toLatin1().toStdString());
}

std::int64_t SettingBox::registerValueOf(const QString& t) const { return entry(t).registerValue; }

void SettingBox::stepFromText(int steps) {
    const SettingEntry e = entry();
    std::int64_t v = 0;
    if (e.problem == EntryProblem::None || e.problem == EntryProblem::OutOfRange)
        v = e.registerValue + steps * stepOf(setting_);
    else
        v = steps > 0 ? setting_.minimum : setting_.maximum;  // an empty box starts at the limit it steps away from
    // Stepping counts as the operator's own value, so a remembered read problem is dropped.
    readProblem_.clear();
    setRegisterValue(std::clamp(v, setting_.minimum, setting_.maximum));
}

QAbstractSpinBox::StepEnabled SettingBox::stepsFromText() const {
    const SettingEntry e = entry();
    if (e.problem != EntryProblem::None && e.problem != EntryProblem::OutOfRange)
        return QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    QAbstractSpinBox::StepEnabled steps = QAbstractSpinBox::StepNone;
    if (e.registerValue < setting_.maximum) steps |= QAbstractSpinBox::StepUpEnabled;
    if (e.registerValue > setting_.minimum) steps |= QAbstractSpinBox::StepDownEnabled;
    return steps;
}

void SettingBox::followText(const QString& t) {
    // Any non-empty text means the operator or a set value replaced the read, which ends the read
    // problem.
    if (!t.isEmpty()) readProblem_.clear();
    const QString why = problem();
    box_->setToolTip(why.isEmpty() ? QString()
                                   : why.left(1).toUpper() + why.mid(1) +
                                         QStringLiteral(". Yazmak için kutuya bir değer girin."));
    const bool marked = !why.isEmpty();
    // The style is repolished only when the mark flips. Qt re-evaluates dynamic-property selectors
    // only on a repolish.
    if (box_->property("settingProblem").toBool() == marked) return;
    box_->setProperty("settingProblem", marked);
    box_->style()->unpolish(box_);
    box_->style()->polish(box_);
    box_->update();
}

void SettingBox::beforeFocusOut() {
    // Text such as "-" or "," with no digit is emptied rather than kept.
    if (!hasDigit(text())) empty();
}

void SettingBox::empty() {
    {
        // Parking must not emit valueChanged, which would run followText on the old text.
        const QSignalBlocker quiet(box_);
        parkValue();
    }
    box_->clear();
    followText(text());
}

template <class Spin>
SettingBoxOf<Spin>::SettingBoxOf(const RelaySetting& setting, QWidget* parent) : Spin(parent), SettingBox(setting, this) {
    // A decimal box shows setting.decimals places. Its single step is 1/10^decimals, because
    // scaleOf/stepOf equals 10^decimals; 2 decimals give 0.01.
    if constexpr (std::is_same_v<Value, double>) {
        this->setDecimals(setting.decimals);
        this->setSingleStep(1.0 / static_cast<double>(scaleOf(setting) / stepOf(setting)));
    }
    this->setRange(setting.minimum >= 0 ? 0 : -kWidest, kWidest);
    this->setValue(valueOf(setting.initial));
    // Typing reaches followText through textChanged. Values set from code reach it through
    // valueChanged.
    QObject::connect(this->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& t) { followText(t); });
    // A value set from outside changes the text with the line edit's signals blocked.
    QObject::connect(this, &Spin::valueChanged, this, [this] { followText(QAbstractSpinBox::text()); });
}

template <class Spin>
typename SettingBoxOf<Spin>::Value SettingBoxOf<Spin>::valueOf(std::int64_t registerValue) const {
    if constexpr (std::is_same_v<Value, double>)
        return static_cast<double>(registerValue) / static_cast<double>(scaleOf(setting()));
    else
        return static_cast<Value>(registerValue / scaleOf(setting()));
}

template <class Spin>
void SettingBoxOf<Spin>::parkValue() {
    // Parks at maximum. empty() blocks the signals for it.
    this->setValue(this->maximum());
}

template <class Spin>
QValidator::State SettingBoxOf<Spin>::validate(QString& text, int&) const {
    return validateText(text);
}

template <class Spin>
void SettingBoxOf<Spin>::fixup(QString&) const {}

template <class Spin>
void SettingBoxOf<Spin>::stepBy(int steps) {
    stepFromText(steps);
    // Selects the new text so the next keystroke replaces it.
    this->selectAll();
}

template <class Spin>
typename SettingBoxOf<Spin>::Value SettingBoxOf<Spin>::valueFromText(const QString& text) const {
    // value() is derived from the same register value the text parses to, so it follows the text.
    return valueOf(registerValueOf(text));
}

template <class Spin>
QAbstractSpinBox::StepEnabled SettingBoxOf<Spin>::stepEnabled() const {
    return stepsFromText();
}

template <class Spin>
void SettingBoxOf<Spin>::focusOutEvent(QFocusEvent* event) {
    // Empties a box without digits before the base class handles the focus loss.
    beforeFocusOut();
    Spin::focusOutEvent(event);
}

template <class Spin>
void SettingBoxOf<Spin>::setRegisterValue(std::int64_t registerValue) {
    this->setValue(valueOf(registerValue));
    // A box left empty takes the value even when it is the one it held.
    this->lineEdit()->setText(this->textFromValue(this->value()));
}

// Explicit instantiations for the two box kinds declared extern in the header.
template class SettingBoxOf<QSpinBox>;
template class SettingBoxOf<QDoubleSpinBox>;

}  // namespace izleme
