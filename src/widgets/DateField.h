#pragma once
// Date and time fields that take typing the way desktop date pickers do:
// - Tab and Shift+Tab leave the field at once instead of stepping through its parts;
// - a click in a part selects it, so keys typed next replace it;
// - the separator key moves to the next part, and a separator typed just after a
//   part filled itself and moved on is taken as already done ("12/18/2026" types
//   straight through);
// - no key with a modifier (a shortcut, a mnemonic, paste, cut, undo) leaves the
//   field showing one date while it holds another.
// Every date and alarm-time field of the program is one of these.
//
// A date field takes what is typed as text and reads the whole date only when it
// is committed: on Tab, Return, leaving the field, a key with a modifier, or
// CommitDateFields. No part is checked against the others while they are typed,
// so "31 Mar 2027" typed over a day of February is the 31st of March. A text that
// reads as no date of the field's range (a year of fewer than four digits among
// them) is refused with a message that names it, and the field shows the date it
// holds again; nothing typed is ever replaced without a word.
#include <QDateEdit>
#include <QTimeEdit>
#include <optional>

class QKeyEvent;

namespace kv {

// What is done to a field before anything reads it.
class CommittedField {
public:
    virtual ~CommittedField() = default;
    // Makes the field hold what it shows. False when it refused what was typed:
    // it said why and shows the value it holds again.
    virtual bool Commit() = 0;
};

template <class Edit>
class TypedDateTime : public Edit, public CommittedField {
public:
    explicit TypedDateTime(QWidget* parent = nullptr);
    // A time field makes its text and value agree: a typed text that reads as a
    // time is taken, anything else gives way to the value held.
    bool Commit() override;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    bool typing_ = false;    // typing went into the current part since it was entered
    bool movedOn_ = false;   // the last key filled its part and the next part took over
    std::optional<QKeyCombination> refusedKey_; // refused as it came as a shortcut: not typed either

private:
    void SelectCurrentPart();
};

class DateField : public TypedDateTime<QDateEdit> {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);
    bool Commit() override;
    // A day of the range that typing may not give, because where the date is
    // stored that day stands for something else. A text that reads as it is
    // refused with message, where %1 is the text typed.
    void RefuseDay(const QDate& day, const QString& message);
    // When the field holds the refused day (reached by the arrow keys or the
    // calendar rather than typed): the message, with the day as the field shows
    // it, and the focus on the field; true then.
    bool RefuseHeldDay();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    enum class Kind { Day, Month, Year, Fixed };
    struct Part {
        QString token;     // the format's run: "d", "MMM", "yyyy"
        Kind kind = Kind::Fixed;
        int nameWidth = 0; // the longest month name, for a month typed in letters
    };
    // The parts of the display format, and whether the field's text is exactly
    // them and the literals between them (else typing goes the spin box's way).
    bool Mirrors() const;
    bool Dirty() const;
    QString Compose() const;
    int PartStart(int part) const;
    int PartAt(int position) const;
    int Step(int part, int by) const;   // the next part that takes typing; -1 for none
    int CurrentPart() const;
    void LoadHeld();
    void Show();
    bool ReadyToType();
    void TypeChar(QChar c);
    void EditKey(int key);
    void SyncSection();

    mutable QString layoutFormat_;
    mutable QList<Part> parts_;
    mutable QStringList literals_;
    mutable bool mirrors_ = false;
    mutable QStringList typed_; // each part's text as shown
    mutable int current_ = 0;   // the part typed into, or selected
    bool inCommit_ = false;
    bool mouseLeaving_ = false;
    QDate refusedDay_;
    QString refusedDayMessage_;
};

class TimeField : public TypedDateTime<QTimeEdit> {
    Q_OBJECT
public:
    explicit TimeField(QWidget* parent = nullptr);
};

// Commits every date and time field shown and enabled inside root, as a button
// that reads them does first. False when one refused what was typed, or when one
// was refused or had its date changed by a leave-check since the user last
// pressed a key or a mouse button (the click or key that made it so does not also
// act): that field then has the focus, and the caller reads nothing.
bool CommitDateFields(QWidget* root);

} // namespace kv
