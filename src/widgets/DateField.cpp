#include "widgets/DateField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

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

bool IsTab(const QKeyEvent* k)
{
    return k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
}

} // namespace

template <class Edit>
TypedDateTime<Edit>::TypedDateTime(QWidget* parent) : Edit(parent)
{
    this->lineEdit()->installEventFilter(this);
}

template <class Edit>
void TypedDateTime<Edit>::Settle()
{
    QLineEdit* le = this->lineEdit();
    if (le->displayText() == this->textFromDateTime(this->dateTime())) return;
    this->interpretText();
    if (le->displayText() != this->textFromDateTime(this->dateTime())) this->setDateTime(this->dateTime());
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
        // A shortcut or mnemonic may read the value before the field is left.
        if (MayCommand(static_cast<QKeyEvent*>(e))) Settle();
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (IsTab(k)) {
            Settle();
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
        // Digits (or a month's or AM/PM's letters) replace the part they go into,
        // unless they carry on typing in it.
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
    movedOn_ = false;
    typing_ = Plain(e) && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete);
    Edit::keyPressEvent(e);
    // Shortcuts, and Shift with a key that types nothing (paste, cut), edit the
    // text behind the parts' backs: make it and the value agree again.
    if (!Plain(e) || ((e->modifiers() & Qt::ShiftModifier) && c.isNull())) Settle();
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

DateField::DateField(QWidget* parent) : TypedDateTime<QDateEdit>(parent) {}

TimeField::TimeField(QWidget* parent) : TypedDateTime<QTimeEdit>(parent) {}

} // namespace kv
