// Answers the next modal question of the client as the operator would, from
// the event loop that the question's own dialog runs: by a button, by a key
// (Return presses the default button), and records what it asked.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace izleme::test {

class ModalQuestion {
public:
    // Presses button once a question shows (NoButton: presses key instead).
    explicit ModalQuestion(QMessageBox::StandardButton button, Qt::Key key = Qt::Key_unknown) {
        timer_ = new QTimer(qApp);
        timer_->setInterval(20);
        QObject::connect(timer_, &QTimer::timeout, timer_, [this, button, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            text = box->text();
            if (box->button(QMessageBox::Yes) != nullptr) yesText = box->button(QMessageBox::Yes)->text();
            if (box->button(QMessageBox::No) != nullptr) noText = box->button(QMessageBox::No)->text();
            if (box->defaultButton() != nullptr) defaultText = box->defaultButton()->text();
            asked = true;
            timer_->stop();
            if (button != QMessageBox::NoButton)
                box->button(button)->click();
            else
                QTest::keyClick(box, key);
        });
        timer_->start();
    }
    ~ModalQuestion() { delete timer_.data(); }
    ModalQuestion(const ModalQuestion&) = delete;
    ModalQuestion& operator=(const ModalQuestion&) = delete;

    bool asked = false;
    QString text;     // the question
    QString yesText;  // the captions of its buttons
    QString noText;
    QString defaultText;  // the caption of the button that Return presses

private:
    QPointer<QTimer> timer_;
};

}  // namespace izleme::test
