/*
 * Gathers small helpers shared across the program. They convert twips and pixels through the
 * screen service's logical DPI, and find the program, documents and per-run temporary folders.
 * Other helpers split paths, filter a link down to mailto, http or https before opening it,
 * classify user-input events, centre windows and set edit-box margins. The rest prepare stored
 * text for display: escaping hidden characters, cutting at whole characters, turning line breaks
 * into blanks and dropping lone surrogate halves.
 */
#include "core/helpers.h"

#include "core/seams.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace kv {

int TwipsToPixels(int twips)
{
    // There are 1440 twips to an inch. At 96 DPI, 300 twips gives 300*96/1440 = 20 pixels.
    return qRound(double(twips) * services().screen->logicalDpi() / 1440.0);
}

int PixelsToTwips(int pixels)
{
    // This is the inverse: at 96 DPI, 20 pixels gives 20*1440/96 = 300 twips.
    return qRound(double(pixels) * 1440.0 / services().screen->logicalDpi());
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString ProgramFile(const QString& name)
{
    return QDir(ProgramFolder()).filePath(name);
}

QString GetMyDocumentsPath()
{
    QString p = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location falls back to the home folder when it is empty or not a folder.
    // Trailing slashes are removed, but a lone "/" is kept.
    if (p.isEmpty() || !QFileInfo(p).isDir()) p = QDir::homePath();
    while (p.size() > 1 && p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}

QString GetTempFolder()
{
    // One private folder (mode 0700) per run, removed when the program ends.
    static std::unique_ptr<QTemporaryDir> dir;
    // The folder is made on the first call. If it cannot be made, the pointer is reset so a later
    // call tries again, and this call returns an empty string.
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kestrava2-XXXXXX"));
        if (!dir->isValid()) {
            dir.reset();
            return QString();
        }
        QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The path is returned with a trailing slash so callers can append a file name directly.
    return dir->path() + QLatin1Char('/');
}

// The name runs from after the last slash up to the first dot. "/a/b.tar.gz" gives "b", and
// ".profile" gives an empty name.
QString GetFileBaseName(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString tail = slash < 0 ? path : path.mid(slash + 1);
    const int dot = tail.indexOf(QLatin1Char('.'));
    return dot < 0 ? tail : tail.left(dot);
}

// The folder keeps its trailing slash: " /a/b.txt " gives "/a/". A path with no slash gives an
// empty string.
QString GetFolderOfPath(const QString& path)
{
    const QString p = path.trimmed();
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : p.left(slash + 1);
}

QDate LastDayOfMonth(const QDate& d)
{
    // An invalid date gives an invalid date rather than a guessed month.
    if (!d.isValid()) return QDate();
    return QDate(d.year(), d.month(), d.daysInMonth());
}

bool IsSmallFonts()
{
    // The desktop's character height is 16 pixels at 96 DPI and grows with it.
    const int dpi = services().screen->logicalDpi();
    // A DPI of zero or less counts as small fonts. 96 DPI gives a height of 16 (small), and 120
    // DPI gives 20 (not small).
    if (dpi <= 0) return true;
    return qRound(16.0 * dpi / 96.0) <= 16;
}

QString GetOSVersion()
{
    return QStringLiteral("N/A");
}

void ApplyFormBackColors(QWidget* window)
{
    if (!window) return;
    // No theme test here: every push button takes the button-face colour.
    const QColor face = window->palette().color(QPalette::Button);
    // findChildren searches all descendants, but only push buttons are changed. Check boxes, radio
    // buttons and other QAbstractButton kinds keep their palette.
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->inherits("QPushButton")) continue;
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, face);
        b->setPalette(pal);
    }
}

bool PlayWav(const QString& path)
{
    return services().sound->play(path);
}

QUrl SafeLink(const QString& target)
{
    // The "mailto:" prefix is matched regardless of case. Everything from the first '?' is
    // dropped, so "mailto:x?cc=y" keeps only "x". An empty address yields an invalid URL.
    const QString t = target.trimmed();
    if (t.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        // The address is the whole path: nothing after it can add header fields.
        QString address = t.mid(7);
        const int cut = address.indexOf(QLatin1Char('?'));
        if (cut >= 0) address = address.left(cut);
        if (address.isEmpty()) return QUrl();
        QUrl u;
        u.setScheme(QStringLiteral("mailto"));
        u.setPath(address);
        return u;
    }
    // Other targets go through fromUserInput, so a bare host name gains a scheme. Any scheme other
    // than http or https yields an invalid URL, which callers treat as nothing to open.
    const QUrl u = QUrl::fromUserInput(t);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return QUrl();
    return u;
}

void OpenWithClick(const QString& target)
{
    // The click sound plays even when the target is refused; the link opens only when SafeLink
    // accepts it.
    PlayWav(ProgramFile(QStringLiteral("click.wav")));
    const QUrl u = SafeLink(target);
    if (u.isValid()) services().urlOpener->open(u);
}

bool IsUserInputEvent(QEvent::Type t)
{
    // Mouse, wheel, key, shortcut, context-menu, touch, tablet and drop events count as user
    // input. Close is not included; callers that must drop it check it separately.
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

void CenterFormOn(QWidget* form, const QWidget* other)
{
    // If either widget is null, nothing happens. Both frame geometries are used: with the other
    // window at x 100 and 800 wide and the form 400 wide, the form moves to x 300.
    if (!form || !other) return;
    const QRect o = other->frameGeometry();
    const QRect f = form->frameGeometry();
    form->move(o.left() + (o.width() - f.width()) / 2, o.top() + (o.height() - f.height()) / 2);
}

namespace {
// The protected viewport margins of a scroll area, opened to the margin helper.
struct ViewportMargins : QAbstractScrollArea {
    // This type is never created. Naming the protected members through a derived class makes the
    // member pointers legal, and calling them on any scroll area then reaches its viewport
    // margins.
    static QMargins Get(const QAbstractScrollArea* area)
    {
        using Getter = QMargins (QAbstractScrollArea::*)() const;
        const Getter get = &ViewportMargins::viewportMargins;
        return (area->*get)();
    }
    static void Set(QAbstractScrollArea* area, const QMargins& m)
    {
        using Setter = void (QAbstractScrollArea::*)(const QMargins&);
        const Setter set = &ViewportMargins::setViewportMargins;
        (area->*set)(m);
    }
};

void SetMargins(QWidget* edit, int left, int right)
{
    // A negative side value leaves that side's current margin unchanged.
    if (auto* le = qobject_cast<QLineEdit*>(edit)) {
        QMargins m = le->textMargins();
        if (left >= 0) m.setLeft(left);
        if (right >= 0) m.setRight(right);
        le->setTextMargins(m);
    } else if (auto* cb = qobject_cast<QComboBox*>(edit)) {
        // Only an editable combo box has a line edit. A non-editable one, or a widget of any other
        // type, is left as it is.
        if (cb->lineEdit()) SetMargins(cb->lineEdit(), left, right);
    } else if (qobject_cast<QTextEdit*>(edit) || qobject_cast<QPlainTextEdit*>(edit)) {
        // Rich and plain multi-line boxes alike: the text area is inset, which no
        // later change of the box's text or document undoes. The inset shows the
        // box's own text background, not its parent's.
        auto* area = static_cast<QAbstractScrollArea*>(edit);
        QMargins m = ViewportMargins::Get(area);
        if (left >= 0) m.setLeft(left);
        if (right >= 0) m.setRight(right);
        ViewportMargins::Set(area, m);
        area->setBackgroundRole(QPalette::Base);
        area->setAutoFillBackground(true);
    }
}
} // namespace

void SetLeftMargin(QWidget* edit, int pixels)
{
    // -1 leaves the right margin as it was.
    SetMargins(edit, pixels, -1);
}

void SetRightMargin(QWidget* edit, int pixels)
{
    // -1 leaves the left margin as it was.
    SetMargins(edit, -1, pixels);
}

QString CaptionFromStored(const QString& stored)
{
    // Each ampersand is doubled so it shows literally instead of marking a shortcut letter: stored
    // "A&B" becomes "A&&B" and shows as "A&B".
    return QString(stored).replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString VisibleName(const QString& name)
{
    QString shown;
    shown.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A surrogate pair is joined into one code point. A lone half stays a single unit in the
        // Other_Surrogate category, so it is hidden and escaped.
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(name[i], name[i + 1]);
        const qsizetype units = c > 0xFFFF ? 2 : 1;
        const QChar::Category cat = QChar::category(c);
        // Joiners stay: words of several scripts and emoji sequences need them.
        const bool hidden = (cat == QChar::Other_Control || cat == QChar::Other_Format ||
                             cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph ||
                             cat == QChar::Other_Surrogate) &&
                            c != 0x200C && c != 0x200D;
        if (!hidden) {
            shown += name.mid(i, units);
        } else if (c == '\n') {
            shown += QLatin1String("\\n");
        } else if (c == '\r') {
            shown += QLatin1String("\\r");
        } else if (c == '\t') {
            shown += QLatin1String("\\t");
        } else {
            // As in C: four hex digits, or eight past the basic plane.
            const int digits = c > 0xFFFF ? 8 : 4;
            shown += (digits == 8 ? QLatin1String("\\U") : QLatin1String("\\u")) +
                     QString::number(uint(c), 16).toUpper().rightJustified(digits, QLatin1Char('0'));
        }
        // This steps over the second unit of a pair that was handled as one character.
        i += units - 1;
    }
    return shown;
}

QString ReplacedAll(const QString& text, QStringView before, QStringView after)
{
    const QStringView all(text);
    // An empty search string counts as no match, and the text comes back unchanged. The reserve is
    // the exact output size for non-overlapping matches: "aXbX" with "X" replaced by "YY" reserves
    // 4+2*1 = 6.
    const qsizetype matches = before.isEmpty() ? 0 : all.count(before);
    if (matches == 0) return text;
    QString out;
    out.reserve(text.size() + matches * (after.size() - before.size()));
    qsizetype from = 0;
    // Each search resumes after the previous match, so matches are replaced left to right without
    // overlapping.
    for (qsizetype at = all.indexOf(before); at >= 0; at = all.indexOf(before, from)) {
        out.append(all.mid(from, at - from));
        out.append(after);
        from = at + before.size();
    }
    out.append(all.mid(from));
    return out;
}

QString LeftWholeCharacters(const QString& text, qsizetype units)
{
    // A count at or past the length gives the whole text, and zero or less gives an empty string.
    // If the cut would split a surrogate pair, it stops one unit earlier.
    if (units >= text.size()) return text;
    if (units <= 0) return QString();
    return text.left(text.at(units - 1).isHighSurrogate() && text.at(units).isLowSurrogate() ? units - 1 : units);
}

QString ShownStart(const QString& text)
{
    // Longer text is cut at whole characters to ShownTextLimit units, and an ellipsis (U+2026) is
    // appended.
    if (text.size() <= ShownTextLimit) return text;
    return LeftWholeCharacters(text, ShownTextLimit) + QChar(0x2026);
}

QString BreaksAsBlanks(const QString& text)
{
    auto isBreak = [](QChar c) {
        // The breaks are LF, CR, VT, FF, NEL and the Unicode line and paragraph separators.
        return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\v') ||
               c == QLatin1Char('\f') || c == QChar(0x85) || c == QChar(QChar::LineSeparator) ||
               c == QChar(QChar::ParagraphSeparator);
    };
    // Text without breaks is returned as is, with no copy made.
    if (std::none_of(text.cbegin(), text.cend(), isBreak)) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isBreak(c)) {
            out += c;
            continue;
        }
        out += QLatin1Char(' ');
        // CR followed by LF becomes one blank: "a\r\nb" gives "a b". Two LFs in a row give two
        // blanks.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
    }
    return out;
}

QString ShownLine(const QString& text)
{
    // Cutting comes first, so the limit counts the original units. A CRLF counts as two units
    // there, though it becomes one blank.
    return BreaksAsBlanks(ShownStart(text));
}

QString WithoutLoneHalves(const QString& text)
{
    // Valid UTF-16 is returned unchanged. Otherwise whole pairs are kept and each lone high or low
    // half is dropped.
    if (QStringView(text).isValidUtf16()) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (!c.isSurrogate()) {
            out += c;
        }
    }
    return out;
}

int StoredTextWidthLimit()
{
    // The result is half the width reported by the screen service's available().
    return services().screen->available().width() / 2;
}

} // namespace kv
