// The spin boxes of the page "Ayarlar": each holds one relay setting within the
// limits and decimals of its row of the settings table. What the box shows is
// what gets written, exactly: "," and "." both separate the decimals, nothing
// is clamped or rounded behind the operator's back, and a box can stay empty.
// A value read that the box cannot hold leaves it empty and marked (red frame,
// the value read in its tool tip) until the operator enters one.
#pragma once

#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QString>
#include <utility>

#include "control/core/RelaySettings.h"

namespace izleme {

// What the two kinds of box share. The box's text is the truth; value() of
// the spin box only follows it.
class SettingBox {
public:
    SettingBox(const RelaySetting& setting, QAbstractSpinBox* box) : setting_(setting), box_(box) {}
    virtual ~SettingBox() = default;
    SettingBox(const SettingBox&) = delete;
    SettingBox& operator=(const SettingBox&) = delete;

    const RelaySetting& setting() const { return setting_; }
    QAbstractSpinBox* box() const;

    // The register value that its text stands for, or why there is none:
    // nothing when the box can be written.
    SettingEntry entry() const;
    SettingEntry entry(const QString& text) const;
    // Why the box cannot be written (a value read that does not fit, or its
    // text), without the caption; empty when it can.
    QString problem() const;

    // A read: the box takes the register value when it fits. False when the
    // register held no value (the box is left as it was).
    bool showRead(double registerValue);

protected:
    // For the spin box overrides.
    QValidator::State validateText(const QString& text) const;
    std::int64_t registerValueOf(const QString& text) const;
    void stepFromText(int steps);
    QAbstractSpinBox::StepEnabled stepsFromText() const;
    // After each change of the text: the mark and the tool tip follow it.
    void followText(const QString& text);
    // Leaving a box without a digit in it leaves it empty.
    void beforeFocusOut();
    virtual void setRegisterValue(std::int64_t registerValue) = 0;
    // Moves value() out of the way, without a signal, so that any value set
    // afterwards, even the one it held, is a change that the mark follows.
    virtual void parkValue() = 0;

private:
    QString text() const;
    QChar separator() const;
    QString valueText(std::int64_t registerValue) const;
    QString limitsText() const;
    // "VALUE kutuya sığmıyor (why)": outside the limits, or too many decimals.
    QString fitText(const QString& value, bool tooPrecise) const;
    // The spin box's own clear(): its text stays empty until a value comes,
    // whatever focus or showing does meanwhile.
    void empty();

    const RelaySetting& setting_;
    QAbstractSpinBox* box_;
    QString readProblem_;  // a value read that the box could not hold, until the operator types
};

// A spin box of one setting: Spin is QSpinBox for a whole number,
// QDoubleSpinBox for a setting with decimals (a power factor).
template <class Spin>
class SettingBoxOf final : public Spin, public SettingBox {
public:
    using Value = decltype(std::declval<const Spin&>().value());

    SettingBoxOf(const RelaySetting& setting, QWidget* parent);

    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
    void stepBy(int steps) override;

protected:
    Value valueFromText(const QString& text) const override;
    QAbstractSpinBox::StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;
    void setRegisterValue(std::int64_t registerValue) override;
    void parkValue() override;

private:
    // The box's value for a register value.
    Value valueOf(std::int64_t registerValue) const;
};

extern template class SettingBoxOf<QSpinBox>;
extern template class SettingBoxOf<QDoubleSpinBox>;

using SettingSpinBox = SettingBoxOf<QSpinBox>;
using SettingDecimalBox = SettingBoxOf<QDoubleSpinBox>;

}  // namespace izleme
