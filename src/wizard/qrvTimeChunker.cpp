/*
 * Builds a quarter-hour time picker: three read-only line edits for hour, minute and AM/PM, two
 * colon labels and two step buttons, all placed in twips. An event filter on the three fields
 * swallows mouse, typing and key-release events. Focus and clicks choose the current field through
 * makeCurrent, and key presses go to handleArrow. Both the arrow keys and the step buttons call
 * step, which cycles the text of one field. Value joins the three texts, and setValue splits a
 * text back into them.
 */
#include "wizard/qrvTimeChunker.h"

#include "core/helpers.h"
#include "widgets/FramePanel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kv {
namespace {

// The widget background and each field's Base and Window colours share this colour, so the
// frameless fields blend into the panel.
const QColor PanelColour = FramePanel::DefaultBodyColour();

// Takes its sizes in twips and converts each one with TwipsToPixels before setGeometry.
void Place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QLineEdit* MakeField(QWidget* parent, const QString& text, Qt::Alignment align, const QFont& font)
{
    auto* e = new QLineEdit(text, parent);
    e->setFrame(false);
    e->setAlignment(align);
    e->setFont(font);
    // Only the arrow keys and the step buttons change a field: no typing, no
    // pasting from the shortcut menu, no dropping.
    e->setReadOnly(true);
    e->setContextMenuPolicy(Qt::NoContextMenu);
    e->setAcceptDrops(false);
    e->setDragEnabled(false);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, PanelColour);
    p.setColor(QPalette::Window, PanelColour);
    e->setPalette(p);
    return e;
}

} // namespace

qrvTimeChunker::qrvTimeChunker(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, PanelColour);
    setPalette(p);

    // One bold font serves the three fields and both colon labels.
    QFont font(QStringLiteral("Verdana"), 12);
    font.setBold(true);

    txtHour = MakeField(this, QStringLiteral("12"), Qt::AlignCenter, font);
    Place(txtHour, 15, 15, 375, 360);
    Label1 = new QLabel(QStringLiteral(":"), this);
    Label1->setFont(font);
    Place(Label1, 390, 0, 135, 375);
    txtMinute = MakeField(this, QStringLiteral("00"), Qt::AlignCenter, font);
    Place(txtMinute, 495, 15, 375, 360);
    Label2 = new QLabel(QStringLiteral(":"), this);
    Label2->setFont(font);
    Place(Label2, 885, 0, 135, 375);
    txtAMPM = MakeField(this, QStringLiteral("AM"), Qt::AlignLeft | Qt::AlignVCenter, font);
    Place(txtAMPM, 1035, 15, 465, 360);

    cmdSpinUp = new QPushButton(QStringLiteral("\u25B4"), this);
    Place(cmdSpinUp, 1515, 0, 225, 165);
    cmdSpinDown = new QPushButton(QStringLiteral("\u25BE"), this);
    Place(cmdSpinDown, 1515, 165, 225, 165);
    // NoFocus keeps keyboard focus in the field being stepped, so a click on a button does not
    // pull focus away from it.
    for (QPushButton* b : {cmdSpinUp, cmdSpinDown}) b->setFocusPolicy(Qt::NoFocus);
    connect(cmdSpinUp, &QPushButton::clicked, this, &qrvTimeChunker::cmdSpinUp_Click);
    connect(cmdSpinDown, &QPushButton::clicked, this, &qrvTimeChunker::cmdSpinDown_Click);

    // Without this filter, clicks and keys would reach the line edits directly instead of going
    // through makeCurrent and handleArrow.
    for (QLineEdit* f : {txtHour, txtMinute, txtAMPM}) f->installEventFilter(this);
    setFixedSize(TwipsToPixels(1785), TwipsToPixels(360));
}

QString qrvTimeChunker::Value() const
{
    return txtHour->text() + QLatin1Char(':') + txtMinute->text() + QLatin1Char(' ') + txtAMPM->text();
}

void qrvTimeChunker::setValue(const QString& ValStr)
{
    const int colon = ValStr.indexOf(QLatin1Char(':'));
    if (colon < 0) return;
    const QString hour = ValStr.left(colon);
    const QString rest = ValStr.mid(colon + 1);
    // For example, "6:00 PM" gives colon 1, hour "6" and rest "00 PM", which split into minute
    // "00" and "PM". The minute is not checked, so "6:07 PM" stores "07", and step then leaves
    // that field alone.
    if (!rest.contains(QLatin1Char(' '))) return;
    bool ok = false;
    const int h = hour.toInt(&ok);
    // The hour field only ever holds a number 1..12 without a leading zero.
    if (!ok || h < 1 || h > 12 || hour != QString::number(h)) return;
    txtHour->setText(hour);
    txtMinute->setText(rest.section(QLatin1Char(' '), 0, 0));
    txtAMPM->setText(rest.section(QLatin1Char(' '), 1, 1));
}

void qrvTimeChunker::makeCurrent(QLineEdit* field)
{
    current_ = field;
    // The selection marks the field that the keys and buttons act on.
    field->selectAll();
}

void qrvTimeChunker::step(QLineEdit* field, bool up)
{
    if (field == txtHour) {
        bool ok = false;
        const int h = field->text().toInt(&ok);
        if (!ok) return;
        // The hour wraps around: 12 stepped up gives 1, and 1 stepped down gives 12.
        if (up) field->setText(h == 12 ? QStringLiteral("1") : QString::number(h + 1));
        else field->setText(h == 1 ? QStringLiteral("12") : QString::number(h - 1));
    } else if (field == txtMinute) {
        static const QStringList order{QStringLiteral("00"), QStringLiteral("15"), QStringLiteral("30"),
                                       QStringLiteral("45")};
        const int i = order.indexOf(field->text());
        if (i < 0) return; // a minute written through Value stays until the next Value
        // Adding 3 modulo 4 steps back one place. From "00" (i=0), down gives (0+3)%4=3, which is
        // "45". From "45", up gives (3+1)%4=0, which is "00".
        field->setText(order.at((i + (up ? 1 : 3)) % 4));
    } else if (field == txtAMPM) {
        // This only toggles, so up and down do the same thing, and any text other than "AM"
        // becomes "AM".
        field->setText(field->text() == QLatin1String("AM") ? QStringLiteral("PM") : QStringLiteral("AM"));
    }
}

void qrvTimeChunker::cmdSpinUp_Click()
{
    // If no field has been touched yet, the buttons act on the hour. Focus and selection then move
    // to the stepped field.
    QLineEdit* f = current_ ? current_ : txtHour;
    step(f, true);
    f->setFocus();
    makeCurrent(f);
}

void qrvTimeChunker::cmdSpinDown_Click()
{
    QLineEdit* f = current_ ? current_ : txtHour;
    step(f, false);
    f->setFocus();
    makeCurrent(f);
}

void qrvTimeChunker::handleArrow(int key)
{
    if (!current_) return;
    // Left and Right move around a ring of hour, minute and AM/PM. Up and Down step the current
    // field in place, leaving target null.
    QLineEdit* target = nullptr;
    if (current_ == txtHour) {
        switch (key) {
        case Qt::Key_Left: target = txtAMPM; break;
        case Qt::Key_Right: target = txtMinute; break;
        case Qt::Key_Up: step(txtHour, true); break;
        case Qt::Key_Down: step(txtHour, false); break;
        default: break;
        }
    } else if (current_ == txtMinute) {
        switch (key) {
        case Qt::Key_Left: target = txtHour; break;
        case Qt::Key_Right: target = txtAMPM; break;
        case Qt::Key_Up: step(txtMinute, true); break;
        case Qt::Key_Down: step(txtMinute, false); break;
        default: break;
        }
    } else if (current_ == txtAMPM) {
        switch (key) {
        case Qt::Key_Left: target = txtMinute; break;
        case Qt::Key_Right: target = txtHour; break;
        case Qt::Key_Up:
        case Qt::Key_Down: step(txtAMPM, true); break;
        default: break;
        }
    }
    if (target) {
        target->setFocus(Qt::OtherFocusReason);
        makeCurrent(target);
    } else {
        // The same field stays current; selectAll highlights its new text again.
        current_->selectAll();
    }
}

bool qrvTimeChunker::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    // Events of any other watched object go to the base class filter.
    if (!field || (field != txtHour && field != txtMinute && field != txtAMPM))
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    // Returning false lets the field take focus as usual; makeCurrent only records which field it
    // is and selects it.
    case QEvent::FocusIn:
        makeCurrent(field);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        field->setFocus(Qt::MouseFocusReason);
        makeCurrent(field);
        // Consuming the press keeps the line edit from placing a caret or starting a partial
        // selection, so the whole field stays selected.
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::InputMethod:
        return true;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        switch (k->key()) {
        // Focus moves and the dialog's own keys go on as usual.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        // These keys return false, so the line edit and the dialog handle them. Every other key,
        // digits included, is consumed after handleArrow, which acts only on the four arrows.
        case Qt::Key_Escape: return false;
        default: break;
        }
        handleArrow(k->key());
        return true;
    }
    case QEvent::KeyRelease: return true;
    default: return false;
    }
}

} // namespace kv
