#pragma once
// A date field that may hold no date: a check box beside a date editor. While the
// box is clear the field holds no date and the editor, greyed, keeps the last day
// it showed.
#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

namespace kv {

class OptionalDate : public QWidget {
    Q_OBJECT
public:
    explicit OptionalDate(QWidget* parent = nullptr);

    // The date held, or an invalid date when none.
    QDate date() const;
    bool hasDate() const;
    // An invalid date clears the field and leaves the shown day as it was.
    void setDate(const QDate& d);
    void clear();
    // A day the field may not hold, because where its date is stored that day
    // stands for no date. Typed, it is refused with message, where %1 is the text
    // typed; reached by the arrow keys or the calendar, RefuseHeldDay refuses it.
    void RefuseDay(const QDate& day, const QString& message);
    // When the field holds the refused day: the message, with the day as the
    // field shows it, and the focus on the date; true then.
    bool RefuseHeldDay();

    QCheckBox* checkBox() const { return check_; }
    QDateEdit* editor() const { return edit_; }

signals:
    void dateChanged(const QDate& d);   // the date held, invalid for none

private:
    void Sync();
    QCheckBox* check_ = nullptr;
    QDateEdit* edit_ = nullptr;
};

} // namespace kv
