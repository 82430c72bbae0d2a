#pragma once
// Date and time fields that take typing the way desktop date pickers do:
// - Tab and Shift+Tab leave the field at once instead of stepping through its parts;
// - a click in a part selects it, so digits typed next replace it;
// - the separator key moves to the next part, and a separator typed just after a
//   part filled itself and moved on is taken as already done ("12/18/2026" types
//   straight through);
// - no key with a modifier (a shortcut, a mnemonic, paste, cut, undo) leaves the
//   field showing one date while it holds another.
// Every date and alarm-time field of the program is one of these.
#include <QDateEdit>
#include <QTimeEdit>

class QKeyEvent;

namespace kv {

template <class Edit>
class TypedDateTime : public Edit {
public:
    explicit TypedDateTime(QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Makes the text and the value agree: a typed text that reads as a date is
    // taken, anything else gives way to the value held.
    void Settle();
    void SelectCurrentPart();
    bool typing_ = false;    // typing went into the current part since it was entered
    bool movedOn_ = false;   // the last key filled its part and the next part took over
};

class DateField : public TypedDateTime<QDateEdit> {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);
};

class TimeField : public TypedDateTime<QTimeEdit> {
    Q_OBJECT
public:
    explicit TimeField(QWidget* parent = nullptr);
};

} // namespace kv
