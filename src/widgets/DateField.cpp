#include "widgets/DateField.h"

#include "core/formats.h"
#include "core/seams.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace kv {

namespace {

// Keys that may act on the dialog rather than on the text: anything held with
// Ctrl, Alt or Meta, and the function keys.
bool MayCommand(const QKeyEvent* k)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
    return k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35;
}

// Nothing held but Shift (the keypad and AltGr flags do not count: they only
// choose the character typed).
bool Plain(const QKeyEvent* k)
{
    return !(k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier));
}

QChar TypedChar(const QKeyEvent* k)
{
    return Plain(k) && !k->text().isEmpty() && k->text().at(0).isPrint() ? k->text().at(0) : QChar();
}

// A key that only modifies others (Shift pressed to type a capital, say): it
// commits nothing.
bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: return true;
    default: return false;
    }
}

bool IsTab(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
}

// The field whose refusal, or whose date changed by a leave-check, the user has
// not yet seen: it stays so until the next key or mouse button press. A press
// still on its way (the one whose focus change left the field) does not count.
class Unseen final : public QObject {
public:
    QPointer<QWidget> field;
    int pressesUnderway = 0;

    void Mark(QWidget* f, bool pressUnderway)
    {
        field = f;
        pressesUnderway = pressUnderway ? 1 : 0;
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (pressesUnderway > 0) {
                --pressesUnderway;
            } else {
                field.clear();
                qApp->removeEventFilter(this);
            }
            break;
        default: break;
        }
        return false;
    }
};

Unseen& UnseenField()
{
    static Unseen* unseen = new Unseen;
    return *unseen;
}

} // namespace

// --- the time and date fields' common keys --------------------------------------------

template <class Edit>
TypedDateTime<Edit>::TypedDateTime(QWidget* parent) : Edit(parent)
{
    this->lineEdit()->installEventFilter(this);
}

template <class Edit>
bool TypedDateTime<Edit>::Commit()
{
    QLineEdit* le = this->lineEdit();
    if (le->displayText() == this->textFromDateTime(this->dateTime())) return true;
    this->interpretText();
    if (le->displayText() != this->textFromDateTime(this->dateTime())) this->setDateTime(this->dateTime());
    return true;
}

template <class Edit>
void TypedDateTime<Edit>::SelectCurrentPart()
{
    this->setSelectedSection(this->currentSection());
}

template <class Edit>
bool TypedDateTime<Edit>::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // A shortcut or mnemonic may read the value before the field is left. A
        // refusal is all the key does: the field keeps it from the window.
        auto* k = static_cast<QKeyEvent*>(e);
        refusedKey_.reset();
        if (MayCommand(k) && !IsModifierKey(k->key()) && !Commit()) {
            refusedKey_ = k->keyCombination();
            k->accept();
            return true;
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool refused = refusedKey_ == k->keyCombination();
        refusedKey_.reset();
        if (refused) {
            k->accept();
            return true;
        }
        if (IsTab(k)) {
            // A refused text keeps the field: the user types it again there.
            if (!Commit()) {
                k->accept();
                return true;
            }
            if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
                k->ignore(); // not ours: the window may use it
                return false;
            }
            const bool next = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
            // The window's own focus chain, not the parts of the date.
            this->QWidget::focusNextPrevChild(next);
            k->accept();
            return true;
        }
    }
    return Edit::event(e);
}

template <class Edit>
void TypedDateTime<Edit>::keyPressEvent(QKeyEvent* e)
{
    QLineEdit* le = this->lineEdit();
    const QChar c = TypedChar(e);
    if (c.isLetterOrNumber()) {
        // Digits (or AM/PM's letters) replace the part they go into, unless they
        // carry on typing in it.
        const bool partSelected = le->hasSelectedText() &&
                                  le->selectedText() == this->sectionText(this->currentSection());
        if (!typing_ && !partSelected) SelectCurrentPart();
        const int part = this->currentSectionIndex();
        Edit::keyPressEvent(e);
        movedOn_ = this->currentSectionIndex() != part;
        typing_ = !movedOn_;
        return;
    }
    if (!c.isNull() && movedOn_) {
        // The part filled itself and the next one took over: this separator is done.
        movedOn_ = false;
        typing_ = false;
        e->accept();
        return;
    }
    if (IsModifierKey(e->key())) {
        Edit::keyPressEvent(e);
        return;
    }
    movedOn_ = false;
    typing_ = Plain(e) && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete);
    Edit::keyPressEvent(e);
    // Shortcuts, and Shift with a key that types nothing (paste, cut), edit the
    // text behind the parts' backs: make it and the value agree again.
    if (!Plain(e) || ((e->modifiers() & Qt::ShiftModifier) && c.isNull())) Commit();
}

template <class Edit>
void TypedDateTime<Edit>::focusInEvent(QFocusEvent* e)
{
    typing_ = false;
    movedOn_ = false;
    Edit::focusInEvent(e);
    // Entered with Shift+Tab too, the field starts at its first part, so a whole
    // date can be typed whichever way the user came.
    if (e->reason() == Qt::BacktabFocusReason) this->setSelectedSection(this->sectionAt(0));
}

template <class Edit>
bool TypedDateTime<Edit>::eventFilter(QObject* watched, QEvent* e)
{
    QLineEdit* le = this->lineEdit();
    if (watched == le) {
        if (e->type() == QEvent::MouseButtonPress) {
            typing_ = false;
            movedOn_ = false;
        } else if (e->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            // Let the line edit finish the click (it may drop a selection), then
            // select the part the caret landed in unless the user dragged out a selection.
            static_cast<QObject*>(le)->event(e);
            if (!le->hasSelectedText()) SelectCurrentPart();
            return true;
        }
    }
    return Edit::eventFilter(watched, e);
}

template class TypedDateTime<QDateEdit>;
template class TypedDateTime<QTimeEdit>;

// --- the date field: typing as text, read whole -----------------------------------------

DateField::DateField(QWidget* parent) : TypedDateTime<QDateEdit>(parent)
{
    // A date put in by the program (a leave-check, the pop-up calendar, a step)
    // shows with the part the user was in selected whole.
    connect(this, &QDateTimeEdit::dateChanged, this, [this] {
        if (hasFocus() && !inCommit_ && Mirrors() && !Dirty()) {
            LoadHeld();
            Show();
        }
    });
}

bool DateField::Mirrors() const
{
    if (layoutFormat_ != displayFormat()) {
        layoutFormat_ = displayFormat();
        const DateFormatPieces pieces = SplitDateFormat(layoutFormat_);
        parts_.clear();
        typed_.clear(); // no text is made of parts of another format
        current_ = 0;
        literals_ = pieces.literals;
        const QLocale l = locale();
        int nameWidth = 0;
        for (int m = 1; m <= 12; ++m)
            for (const QString& name : MonthNames(l, m)) nameWidth = qMax(nameWidth, int(name.size()));
        for (const QString& token : pieces.sections) {
            Part p;
            p.token = token;
            p.nameWidth = nameWidth;
            switch (token.at(0).unicode()) {
            case u'd': p.kind = token.size() <= 2 ? Kind::Day : Kind::Fixed; break;
            case u'M': p.kind = Kind::Month; break;
            default: p.kind = Kind::Year; break;
            }
            parts_ << p;
        }
        // The text is only ours to build when the format's own text is these
        // parts and literals, and a day, a month and a year are among them.
        int kinds = 0;
        QString built;
        for (int i = 0; i < parts_.size(); ++i) {
            built += literals_.at(i) + l.toString(date(), parts_.at(i).token);
            if (parts_.at(i).kind != Kind::Fixed) kinds |= 1 << int(parts_.at(i).kind);
        }
        built += literals_.last();
        mirrors_ = kinds == 7 && built == textFromDateTime(dateTime());
    }
    return mirrors_;
}

bool DateField::Dirty() const
{
    return lineEdit()->text() != textFromDateTime(dateTime());
}

QString DateField::Compose() const
{
    QString text;
    for (int i = 0; i < parts_.size(); ++i) text += literals_.at(i) + typed_.value(i);
    return text + literals_.last();
}

int DateField::PartStart(int part) const
{
    int at = 0;
    for (int i = 0; i < part; ++i) at += literals_.at(i).size() + typed_.value(i).size();
    return at + literals_.at(part).size();
}

int DateField::PartAt(int position) const
{
    int last = -1;
    for (int i = 0; i < parts_.size(); ++i) {
        if (parts_.at(i).kind == Kind::Fixed) continue;
        last = i;
        if (position <= PartStart(i) + typed_.value(i).size()) return i;
    }
    return last;
}

int DateField::Step(int part, int by) const
{
    for (int i = part + by; i >= 0 && i < parts_.size(); i += by)
        if (parts_.at(i).kind != Kind::Fixed) return i;
    return -1;
}

int DateField::CurrentPart() const
{
    if (typing_) return current_;
    const QLineEdit* le = lineEdit();
    return PartAt(le->hasSelectedText() ? le->selectionStart() : le->cursorPosition());
}

void DateField::LoadHeld()
{
    typed_.clear();
    for (const Part& p : parts_) typed_ << locale().toString(date(), p.token);
    typing_ = false;
    movedOn_ = false;
    if (current_ < 0 || current_ >= parts_.size() || parts_.at(current_).kind == Kind::Fixed) current_ = Step(-1, 1);
}

void DateField::Show()
{
    QLineEdit* le = lineEdit();
    // The spin box's own reading of its parts stays out of a text it did not make.
    const QSignalBlocker block(le);
    const QString text = Compose();
    if (le->text() != text) le->setText(text);
    if (current_ < 0 || current_ >= parts_.size()) return;
    const int start = PartStart(current_);
    if (typing_)
        le->setCursorPosition(start + typed_.value(current_).size());
    else
        le->setSelection(start, typed_.value(current_).size());
}

bool DateField::ReadyToType()
{
    if (typed_.size() == parts_.size() && lineEdit()->text() == Compose()) return true;
    if (!Dirty()) {
        LoadHeld();
        return true;
    }
    // The text changed behind the parts (pasted, say): it is read whole first.
    return Commit();
}

void DateField::TypeChar(QChar c)
{
    int i = CurrentPart();
    if (i < 0) return;
    if (!c.isLetterOrNumber()) {
        // A separator moves on, unless the part just filled itself and moved on.
        if (!movedOn_) {
            const int next = Step(i, 1);
            current_ = next >= 0 ? next : i;
            typing_ = false;
            Show();
        }
        movedOn_ = false;
        return;
    }
    const bool digit = c.isDigit();
    if (!digit && parts_.at(i).kind != Kind::Month) return; // only a month is written in letters
    QString t = typing_ && i == current_ ? typed_.at(i) : QString();
    if (!t.isEmpty() && t.at(0).isDigit() != digit) {
        // Digits after a month's name begin the next part.
        const int next = Step(i, 1);
        if (!digit || next < 0) return;
        i = next;
        t.clear();
    }
    const Part& p = parts_.at(i);
    const int width = !digit ? p.nameWidth : p.kind == Kind::Year ? 4 : 2;
    if (t.size() >= width) return;
    t += c;
    typed_[i] = t;
    current_ = i;
    typing_ = true;
    movedOn_ = false;
    // A part moves on when it is full, never because of what another part holds.
    const int next = Step(i, 1);
    if (t.size() >= width && next >= 0) {
        current_ = next;
        typing_ = false;
        movedOn_ = true;
    }
    Show();
}

void DateField::EditKey(int key)
{
    int i = CurrentPart();
    if (i < 0) return;
    movedOn_ = false;
    switch (key) {
    case Qt::Key_Backspace:
        if (!typing_) {
            typed_[i].clear(); // the part selected goes
        } else if (typed_.at(i).isEmpty()) {
            if (Step(i, -1) >= 0) i = Step(i, -1);
            typed_[i].chop(1);
        } else {
            typed_[i].chop(1);
        }
        typing_ = true;
        break;
    case Qt::Key_Delete:
        typed_[i].clear();
        typing_ = true;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int next = Step(i, key == Qt::Key_Left ? -1 : 1);
        if (next >= 0) i = next;
        typing_ = false;
        break;
    }
    case Qt::Key_Home: i = Step(-1, 1); typing_ = false; break;
    default: i = Step(parts_.size(), -1); typing_ = false; break; // End
    }
    current_ = i;
    Show();
}

void DateField::SyncSection()
{
    // Stepping goes by the spin box's own idea of the part, which typing leaves alone.
    if (Mirrors() && !Dirty()) setCurrentSectionIndex(CurrentPart());
}

bool DateField::Commit()
{
    if (inCommit_) return false;
    if (!Dirty()) return true;
    QScopedValueRollback<bool> guard(inCommit_, true);
    const QString typed = lineEdit()->text();
    const QDate read = ReadTypedDate(typed, displayFormat(), locale());
    const bool refusedDay = read.isValid() && read == refusedDay_;
    const bool taken = read.isValid() && !refusedDay && read >= minimumDate() && read <= maximumDate();
    if (taken) setDate(read);
    // The text of the date held, also when the same date came back.
    setDateTime(dateTime());
    if (Mirrors()) {
        LoadHeld();
        if (!taken) current_ = Step(-1, 1);
        Show();
    }
    if (taken) return true;
    const QString form = displayFormat();
    if (refusedDay)
        prompter().message(QString(), refusedDayMessage_.arg(typed.trimmed()));
    else if (read.isValid())
        prompter().message(QString(), QStringLiteral("\"%1\" is not a date from %2 to %3.\nPlease type a date in that "
                                                     "range.")
                                          .arg(typed.trimmed(), locale().toString(minimumDate(), form),
                                               locale().toString(maximumDate(), form)));
    else
        prompter().message(QString(), QStringLiteral("\"%1\" is not a date.\nPlease type a date as in %2, with all "
                                                     "four digits of the year.")
                                          .arg(typed.trimmed(), locale().toString(date(), form)));
    UnseenField().Mark(this, mouseLeaving_);
    return false;
}

void DateField::RefuseDay(const QDate& day, const QString& message)
{
    refusedDay_ = day;
    refusedDayMessage_ = message;
}

bool DateField::RefuseHeldDay()
{
    if (!refusedDay_.isValid() || date() != refusedDay_) return false;
    prompter().message(QString(), refusedDayMessage_.arg(locale().toString(refusedDay_, displayFormat())));
    setFocus(Qt::OtherFocusReason);
    return true;
}

void DateField::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!Commit()) {
            e->accept(); // the refusal is all this key does
            return;
        }
        const QDate committed = date();
        QDateEdit::keyPressEvent(e); // editingFinished; the key goes on to the default button
        if (date() != committed) {
            // A leave-check put another date in: the user sees it before anything acts.
            e->accept();
            UnseenField().Mark(this, false);
        }
        return;
    }
    if (key == Qt::Key_Escape || IsModifierKey(key)) {
        QDateEdit::keyPressEvent(e);
        return;
    }
    if (!Mirrors()) {
        // A format whose text the parts cannot build: typing goes the spin box's way.
        TypedDateTime<QDateEdit>::keyPressEvent(e);
        return;
    }
    const QChar c = TypedChar(e);
    const bool bare = !(e->modifiers() & ~Qt::KeypadModifier);
    const bool edit = bare && (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left ||
                               key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End);
    if (!c.isNull() || edit) {
        if (ReadyToType()) {
            if (edit)
                EditKey(key);
            else
                TypeChar(c);
        }
        e->accept();
        return;
    }
    // Any other key reads what was typed first, and again after, since a
    // shortcut, paste or undo may have changed the text.
    if (!Commit()) {
        e->accept();
        return;
    }
    typing_ = false;
    movedOn_ = false;
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) SyncSection();
    QDateEdit::keyPressEvent(e);
    Commit();
}

void DateField::focusInEvent(QFocusEvent* e)
{
    if (Mirrors() && Dirty()) {
        // Back from another window or a menu: the typed text is still there to go on with.
        QAbstractSpinBox::focusInEvent(e);
        if (typed_.size() == parts_.size() && lineEdit()->text() == Compose()) Show();
        return;
    }
    TypedDateTime<QDateEdit>::focusInEvent(e);
    if (!Mirrors()) return;
    LoadHeld();
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        current_ = Step(-1, 1);
        Show();
        break;
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason: Show(); break; // back where the user was
    default: break;
    }
}

void DateField::focusOutEvent(QFocusEvent* e)
{
    const Qt::FocusReason reason = e->reason();
    const bool forAMoment = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    // A button clicked reads the field first if it reads it at all (OK does,
    // Cancel does not): the typed text waits for it.
    const bool toButton = reason == Qt::MouseFocusReason && qobject_cast<QPushButton*>(QApplication::focusWidget());
    if ((forAMoment || toButton) && !inCommit_ && Mirrors() && Dirty()) {
        // Another window, a menu or a button: what was typed stays as it was.
        QLineEdit* le = lineEdit();
        const QString text = le->text();
        const int start = le->selectionStart();
        const int length = le->selectionLength();
        const int caret = le->cursorPosition();
        TypedDateTime<QDateEdit>::focusOutEvent(e);
        const QSignalBlocker block(le);
        le->setText(text);
        if (length > 0)
            le->setSelection(start, length);
        else
            le->setCursorPosition(caret);
        return;
    }
    if (!forAMoment && !inCommit_) {
        QScopedValueRollback<bool> mouse(mouseLeaving_, reason == Qt::MouseFocusReason);
        Commit();
    }
    const QDate committed = date();
    TypedDateTime<QDateEdit>::focusOutEvent(e); // editingFinished
    // A leave-check put another date in: the click that left the field does not also act.
    if (date() != committed) UnseenField().Mark(this, reason == Qt::MouseFocusReason);
}

void DateField::mousePressEvent(QMouseEvent* e)
{
    // The pop-up calendar starts from the date held: what was typed is read first.
    if (!Commit()) {
        e->accept();
        return;
    }
    TypedDateTime<QDateEdit>::mousePressEvent(e);
}

void DateField::wheelEvent(QWheelEvent* e)
{
    if (!Commit()) {
        e->accept();
        return;
    }
    SyncSection();
    TypedDateTime<QDateEdit>::wheelEvent(e);
}

void DateField::contextMenuEvent(QContextMenuEvent* e)
{
    if (!Commit()) {
        e->accept();
        return;
    }
    TypedDateTime<QDateEdit>::contextMenuEvent(e);
}

bool DateField::eventFilter(QObject* watched, QEvent* e)
{
    QLineEdit* le = lineEdit();
    const QEvent::Type t = e->type();
    if (watched == le && Mirrors() &&
        (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseMove ||
         t == QEvent::MouseButtonRelease)) {
        if (t != QEvent::MouseMove) {
            typing_ = false;
            movedOn_ = false;
        }
        {
            // The line edit places the caret; the parts are the field's own.
            const QSignalBlocker block(le);
            static_cast<QObject*>(le)->event(e);
        }
        // A click selects the part it landed in, unless the user dragged out a selection.
        if (t == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
            !le->hasSelectedText() && ReadyToType()) {
            current_ = PartAt(le->cursorPosition());
            Show();
        }
        return true;
    }
    return TypedDateTime<QDateEdit>::eventFilter(watched, e);
}

QValidator::State DateField::validate(QString& input, int& pos) const
{
    // A text being typed stands as it is; it is read whole when committed.
    if (Mirrors() && input != textFromDateTime(dateTime())) return QValidator::Intermediate;
    return TypedDateTime<QDateEdit>::validate(input, pos);
}

TimeField::TimeField(QWidget* parent) : TypedDateTime<QTimeEdit>(parent) {}

bool CommitDateFields(QWidget* root)
{
    for (QDateTimeEdit* f : root->findChildren<QDateTimeEdit*>()) {
        // A field out of sight or greyed is read by nothing now; its text waits.
        if (!f->isVisibleTo(root) || !f->isEnabled()) continue;
        auto* field = dynamic_cast<CommittedField*>(f);
        if (field && !field->Commit()) {
            f->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    QWidget* unseen = UnseenField().field;
    if (unseen && (unseen == root || root->isAncestorOf(unseen))) {
        unseen->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

} // namespace kv
