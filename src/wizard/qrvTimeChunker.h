#pragma once
// A time of day on the quarter hour: hour (1..12), minute (00, 15, 30, 45) and
// AM/PM fields with two step buttons. Nothing can be typed; the arrow keys and
// the step buttons change the fields. Value reads and writes "6:00 PM".
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class qrvTimeChunker : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Value READ Value WRITE setValue)

public:
    explicit qrvTimeChunker(QWidget* parent = nullptr);

    QString Value() const;
    // "h:mm AM": the hour before ":", the minute and AM/PM after it split at the
    // blank. A text without ":" and a blank, or whose hour is not 1..12, is ignored.
    void setValue(const QString& ValStr);

    QLineEdit* txtHour = nullptr;
    QLineEdit* txtMinute = nullptr;
    QLineEdit* txtAMPM = nullptr;
    QPushButton* cmdSpinUp = nullptr;
    QPushButton* cmdSpinDown = nullptr;

    // The field the arrow keys and step buttons act on; null before any was touched.
    QLineEdit* currentField() const { return current_; }

public slots:
    void cmdSpinUp_Click();
    void cmdSpinDown_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(QLineEdit* field, bool up);
    void makeCurrent(QLineEdit* field);
    void handleArrow(int key);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* current_ = nullptr;
};

} // namespace kv
