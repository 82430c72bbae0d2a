// Every form and every mode of the main window, at its default size and at its
// minimum size, in the fonts this machine has: no label, button, option or check
// box shows less than its whole text.
//
// New forms go into Forms() below: one factory each, returning the form ready to
// show (with the data it needs already in the data file).
#include "fakes.h"
#include "requires.h"
#include "modalscript.h"

#include "alarms/frmAddEvent.h"
#include "alarms/frmEvents.h"
#include "alarms/frmReminder.h"
#include "alarms/frmShowAlarms.h"
#include "backup/frmBackupDestination.h"
#include "backup/frmImport.h"
#include "calendar/frmCalendarFilter.h"
#include "calendar/frmCaregiverSetup2.h"
#include "calendar/frmSetCGHours.h"
#include "core/PasswordDialogs.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/fonts.h"
#include "core/frmOptions.h"
#include "core/frmSplash.h"
#include "core/password.h"
#include "core/sharedstate.h"
#include "journal/frmAddEditExp.h"
#include "journal/frmAddEditJournal.h"
#include "journal/frmAddEditMiles.h"
#include "journal/frmCategorySetup.h"
#include "journal/frmGoToPrintYN.h"
#include "journal/frmJournalSearch.h"
#include "records/frmAddItem.h"
#include "records/frmAddressInfo2.h"
#include "reports/CalendarPrint.h"
#include "reports/frmRTFViewer.h"
#include "calendar/DayCaregiver.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmConfirmExit.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmTipOfTheDay.h"
#include "widgets/FramePanel.h"
#include "widgets/MonthView.h"
#include "wizard/frmWizard.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QtTest>
#include <functional>
#include <memory>

using namespace kv;

namespace {

// Twenty characters, the most a caregiver name takes.
const QString LongName1 = QStringLiteral("Alexandra Montgomery");
const QString LongName2 = QStringLiteral("Christopher Wellsley");

// Data that makes the forms show their longest texts.
void Seed()
{
    // WriteData runs the writer under the name "seed", and the row fails if the write reports
    // failure.
    QVERIFY(WriteData(QStringLiteral("seed"), [](Writer& w) {
        // Both names are twenty characters long, so every caption that shows a caregiver name
        // shows the widest one possible.
        w.exec(QStringLiteral("UPDATE tblCGs SET CG1Name = ?, CG2Name = ?"), {LongName1, LongName2});
        // Today a shared day, so the caregiver panels show their split lines.
        w.exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, 3, 75)"),
               {DbDate(Today())});
        // One contact with long name, company and email parts, for the address forms.
        w.exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, company, email) VALUES (?, ?, ?, ?)"),
               {LongName1, LongName2, QStringLiteral("Montgomery Wellsley & Partners"),
                QStringLiteral("alexandra.montgomery@example.com")});
        w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate, notes) VALUES (?, ?, ?)"),
               {QStringLiteral("Bring the school forms to the hearing"), DbDate(Today()), QStringLiteral("Copies")});
        // An event today with an alarm at 15:30, so the event and alarm forms list a row.
        w.exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmYN, AlarmDateTime) "
                              "VALUES ('E1', ?, ?, 1, ?)"),
               {QStringLiteral("Pick up the children at school"), DbDate(Today()),
                DbDate(Today()).toString() + QStringLiteral(" 15:30:00")});
        w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, 'General', ?)"),
               {DbDate(Today()), QStringLiteral("The exchange took place at the school.")});
    }));
}

// One form to test: its row name, and a factory that builds a new instance on each call, so each
// data row gets its own.
struct Form {
    QString name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// The main window, with the splash its loading reports to.
class MainWindow : public frmMain {
public:
    // The base is built before splash_, so s.get() is read before s is moved into the member that
    // owns the splash.
    explicit MainWindow(std::unique_ptr<frmSplash> s) : frmMain(s.get(), false), splash_(std::move(s)) {}

private:
    std::unique_ptr<frmSplash> splash_;
};

// The main window shown in one mode.
std::unique_ptr<QWidget> MainWindowIn(int mode)
{
    // ShowTipOfTheDay is cleared before Load, so no tip opens over the window being measured.
    auto w = std::make_unique<MainWindow>(std::make_unique<frmSplash>(true));
    ShowTipOfTheDay = false;
    w->Load();
    w->show();
    // Events are processed only once the window is exposed, so its layout has settled before the
    // mode switch.
    if (QTest::qWaitForWindowExposed(w.get())) QCoreApplication::processEvents();
    w->cmdMode_Click(mode);
    return w;
}

// The main window the journal dialogs belong to; it lives until the form under
// test is gone.
std::unique_ptr<MainWindow> Owner;

// Builds the owner once, loaded and in Journal mode, and hands the same window to every journal
// dialog until a test resets Owner; it is never shown.
frmMain* OwnerWindow()
{
    if (!Owner) {
        Owner = std::make_unique<MainWindow>(std::make_unique<frmSplash>(true));
        ShowTipOfTheDay = false;
        Owner->Load();
        Owner->cmdMode_Click(frmMain::ModeJournal);
    }
    return Owner.get();
}

qint64 FirstId(const QString& table)
{
    QSqlQuery q = PopRS(QStringLiteral("SELECT ID FROM ") + table + QStringLiteral(" ORDER BY ID LIMIT 1"));
    // The lowest ID in the table, or -1 when the table is empty.
    return q.next() ? q.value(0).toLongLong() : -1;
}

std::unique_ptr<QWidget> WizardPage(int page)
{
    // The page number goes into FormMessage before the wizard is built.
    FormMessage = QString::number(page);
    auto w = std::make_unique<frmWizard>();
    return w;
}

// Every form of the program. Add new dialogs here.
QList<Form> Forms()
{
    QList<Form> forms;
    // The six names only label the rows; the captured index m is what selects the mode.
    static const char* const modes[] = {"Calendar", "Journal", "To-Do List", "Address Book", "Child Info",
                                        "Print Reports"};
    for (int m = 0; m < 6; ++m)
        forms << Form{QStringLiteral("frmMain, %1 mode").arg(QLatin1String(modes[m])),
                      [m] { return MainWindowIn(m); }};
    forms << Form{"frmSplash", [] { return std::make_unique<frmSplash>(true); }};
    forms << Form{"frmAbout", [] { return std::make_unique<frmAbout>(); }};
    forms << Form{"frmConfirmExit", [] { return std::make_unique<frmConfirmExit>(); }};
    forms << Form{"frmTipOfTheDay", [] { return std::make_unique<frmTipOfTheDay>(); }};
    forms << Form{"frmOptions", [] { return std::make_unique<frmOptions>(); }};
    forms << Form{"frmPassword", [] { return std::make_unique<frmPassword>(); }};
    forms << Form{"frmBadPassword", [] { return std::make_unique<frmBadPassword>(); }};
    forms << Form{"frmChallenge", [] {
                      // A stored secret question gives the challenge form a question to show.
                      StoreSecretQuestion(QStringLiteral("What was the name of your first pet?"),
                                          QStringLiteral("Rex"));
                      return std::make_unique<frmChallenge>();
                  }};
    forms << Form{"frmChallengeSetup", [] { return std::make_unique<frmChallengeSetup>(); }};
    forms << Form{"frmGetCurrentPassword", [] { return std::make_unique<frmGetCurrentPassword>(); }};
    forms << Form{"frmPWInfo", [] { return std::make_unique<frmPWInfo>(); }};
    forms << Form{"frmCalendarFilter", [] { return std::make_unique<frmCalendarFilter>(); }};
    forms << Form{"frmCaregiverSetup2", [] { return std::make_unique<frmCaregiverSetup2>(); }};
    forms << Form{"frmSetCGHours", [] {
                      // FormMessage is set to "75", the same share Seed stores for today.
                      FormMessage = QStringLiteral("75");
                      return std::make_unique<frmSetCGHours>();
                  }};
    forms << Form{"frmEvents", [] { return std::make_unique<frmEvents>(); }};
    // Opened for today, the day Seed filled.
    forms << Form{"frmAddEvent", [] { return std::make_unique<frmAddEvent>(Today()); }};
    forms << Form{"frmShowAlarms", [] { return std::make_unique<frmShowAlarms>(); }};
    forms << Form{"frmSetAlarm", [] { return std::make_unique<frmSetAlarm>(); }};
    forms << Form{"frmReminder", [] {
                      return std::make_unique<frmReminder>(QStringLiteral("Pick up the children at school"),
                                                           QStringLiteral("12/14/2026 3:30:00 PM"),
                                                           QStringLiteral("Alarm"));
                  }};
    forms << Form{"frmBackupDestination", [] { return std::make_unique<frmBackupDestination>(); }};
    forms << Form{"frmImport1", [] { return std::make_unique<frmImport1>(); }};
    forms << Form{"frmImport2", [] { return std::make_unique<frmImport2>(); }};
    forms << Form{"frmImport3", [] { return std::make_unique<frmImport3>(); }};
    forms << Form{"frmImport4", [] { return std::make_unique<frmImport4>(); }};
    forms << Form{"frmImport5", [] { return std::make_unique<frmImport5>(); }};
    forms << Form{"frmImport6", [] { return std::make_unique<frmImport6>(); }};
    forms << Form{"frmImport7", [] { return std::make_unique<frmImport7>(); }};
    // The journal dialogs take the shared owner window from OwnerWindow.
    forms << Form{"frmAddEditJournal", [] { return std::make_unique<frmAddEditJournal>(OwnerWindow()); }};
    forms << Form{"frmAddEditExp", [] { return std::make_unique<frmAddEditExp>(OwnerWindow()); }};
    forms << Form{"frmAddEditMiles", [] { return std::make_unique<frmAddEditMiles>(OwnerWindow()); }};
    forms << Form{"frmCategorySetup", [] { return std::make_unique<frmCategorySetup>(nullptr, OwnerWindow()); }};
    forms << Form{"frmNewCatName", [] {
                      FormMessage = QStringLiteral("New");
                      return std::make_unique<frmNewCatName>();
                  }};
    forms << Form{"frmGoToPrintYN", [] { return std::make_unique<frmGoToPrintYN>(); }};
    forms << Form{"frmCriteria", [] { return std::make_unique<frmCriteria>(); }};
    forms << Form{"frmJournalSearch", [] {
                      QList<JournalHit> hits;
                      for (int i = 0; i < 3; ++i)
                          hits << JournalHit{Today().addDays(-i), QStringLiteral("General"),
                                             QStringLiteral("The exchange took place at the school.")};
                      return std::make_unique<frmJournalSearch>(nullptr, hits);
                  }};
    forms << Form{"frmWhichResults", [] { return std::make_unique<frmWhichResults>(); }};
    forms << Form{"frmIncludeEXPMILES", [] { return std::make_unique<frmIncludeEXPMILES>(); }};
    forms << Form{"frmRTFViewer", [] { return std::make_unique<frmRTFViewer>(); }};
    forms << Form{"frmCalPrintReminder", [] { return std::make_unique<frmCalPrintReminder>(); }};
    forms << Form{"frmAddItem, new", [] { return std::make_unique<frmAddItem>(); }};
    // The edit variant loads the lowest-ID to-do item, the one Seed inserted; the contact variant
    // below works the same way.
    forms << Form{"frmAddItem, edit", [] {
                      return std::make_unique<frmAddItem>(nullptr, FirstId(QStringLiteral("tblToDoList")));
                  }};
    forms << Form{"frmAddressInfo2, new", [] { return std::make_unique<frmAddressInfo2>(); }};
    forms << Form{"frmAddressInfo2, edit", [] {
                      return std::make_unique<frmAddressInfo2>(nullptr, FirstId(QStringLiteral("tblAddressBook")));
                  }};
    // Pages 0 to 33, thirty-four rows, each built through WizardPage.
    for (int page = 0; page <= 33; ++page)
        forms << Form{QStringLiteral("frmWizard, page %1").arg(page), [page] { return WizardPage(page); }};
    return forms;
}

// --- measuring ----------------------------------------------------------------------

QString WithoutMnemonics(QString t)
{
    // A doubled "&" is parked as character 1, so removing the single marks leaves it alone: "Save
    // && E&xit" becomes "Save & Exit".
    t.replace(QLatin1String("&&"), QString(QChar(1)));
    t.remove(QLatin1Char('&'));
    t.replace(QChar(1), QLatin1Char('&'));
    return t;
}

// The widest line of a text in a font.
int TextWidth(const QFontMetrics& fm, const QString& text)
{
    // Measures each line on its own and keeps the widest, since horizontalAdvance does not break
    // lines.
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

// What one widget's text needs and where it may go; Measure fills it and ClippedTexts reads it.
struct Need {
    QString text;
    QRect room;   // where the widget draws its text, in its own coordinates
    QSize size;   // what the text takes
    // Where the text sits inside room when it is smaller than room. Labels take their own
    // alignment, and buttons set theirs in Measure.
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

// What a widget's text needs and where it has to fit; false for widgets that
// show no text of the kinds checked.
bool Measure(QWidget* w, Need* n)
{
    // Uses the widget's own font metrics, so a widget with a changed font is measured in that
    // font.
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label that shows a pixmap, or nothing, has no text to fit.
        if (l->text().isEmpty() || !l->pixmap().isNull()) return false;
        n->text = l->text();
        const int m = l->margin();
        // The room is the contents rectangle less the label's margin on every side.
        n->room = l->contentsRect().adjusted(m, m, -m, -m);
        n->align = l->alignment();
        // The same choice QLabel makes for AutoText: a text that looks like markup is laid out as
        // rich text.
        const bool rich = l->textFormat() == Qt::RichText ||
                          (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setHtml(l->text());
            doc.setDocumentMargin(0);
            // A wrapped rich label is laid out at the room's width, so its height shows whether
            // the lines fit. An unwrapped one needs its ideal width.
            if (l->wordWrap()) doc.setTextWidth(n->room.width());
            n->size = QSize(qCeil(l->wordWrap() ? doc.size().width() : doc.idealWidth()), qCeil(doc.size().height()));
            // The plain text is kept for the report line.
            n->text = doc.toPlainText();
        } else if (l->wordWrap()) {
            // The bounding rectangle at the room's width with a very tall limit, so the measured
            // height is not capped.
            const QRect r = fm.boundingRect(QRect(0, 0, n->room.width(), 100000), Qt::TextWordWrap, l->text());
            int longestWord = 0;
            // A single word wider than the room cannot wrap, so the need is at least the widest
            // word even when the bounding rectangle stays within the room.
            for (const QString& word : l->text().split(QRegularExpression(QStringLiteral("\\s+"))))
                longestWord = qMax(longestWord, fm.horizontalAdvance(word));
            n->size = QSize(qMax(r.width(), longestWord), r.height());
        } else {
            // Three lines need one line height plus two line spacings.
            const int lines = int(l->text().count(QLatin1Char('\n'))) + 1;
            n->size = QSize(TextWidth(fm, l->text()), fm.height() + (lines - 1) * fm.lineSpacing());
        }
        return true;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // The measured text drops mnemonic marks, while the style option below is given the text
        // as the button holds it.
        const QString text = WithoutMnemonics(b->text());
        if (text.isEmpty()) return false;
        n->text = text;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        // The style's contents rectangle for the button's kind is where the text is drawn.
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<QCheckBox*>(b)) element = QStyle::SE_CheckBoxContents;
        if (qobject_cast<QRadioButton*>(b)) element = QStyle::SE_RadioButtonContents;
        n->room = b->style()->subElementRect(element, &opt, b);
        int width = TextWidth(fm, text);
        // An icon adds its own width and a 4-pixel gap.
        if (!b->icon().isNull()) width += b->iconSize().width() + 4;
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        n->size = QSize(width, fm.height() + (lines - 1) * fm.lineSpacing());
        // Push buttons centre their text, while check boxes and radio buttons align it left and
        // centre it vertically.
        n->align = element == QStyle::SE_PushButtonContents ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        return true;
    }
    if (auto* f = qobject_cast<FramePanel*>(w)) {
        // A panel whose caption is a label is measured through that label instead.
        if (f->CaptionLabel() || f->Caption().isEmpty()) return false; // a band's caption is a label
        n->text = f->Caption();
        // The caption is measured in the font the panel places it in.
        const QFontMetrics bold(f->PlacedCaptionFont());
        const int lines = int(n->text.count(QLatin1Char('\n'))) + 1;
        n->size = QSize(TextWidth(bold, n->text), bold.height() + (lines - 1) * bold.lineSpacing());
        n->room = f->PlacedCaptionRect();
        // The room is set to the text's own height, so only width and visibility are checked for
        // it.
        n->room.setHeight(n->size.height());
        n->align = Qt::AlignLeft | Qt::AlignTop;
        return true;
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty()) return false;
        n->text = WithoutMnemonics(g->title());
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        // The title's room is the frame's width less 4 pixels on each side, and one line tall.
        n->room = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, g)
                      .adjusted(4, 0, -4, 0);
        n->room.setHeight(fm.height());
        n->size = QSize(fm.horizontalAdvance(n->text), fm.height());
        return true;
    }
    return false;
}

// The part of a widget that its ancestors leave visible, in window coordinates.
QRect VisiblePart(QWidget* w)
{
    // Starts from the widget's rectangle in window coordinates and cuts it down by each ancestor
    // up to the window, then by the window itself.
    QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        r &= QRect(p->mapTo(p->window(), QPoint(0, 0)), p->size());
    return r & w->window()->rect();
}

// The clipped texts of a window, one line each.
QString NameOf(const QWidget* w)
{
    // Widgets without an object name are reported by class name.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// For each visible widget of this window that has text, finds where the text lands. It reports an
// overlap with an earlier text, and a text that is too narrow, too low or cut off by an ancestor,
// one line per problem.
QStringList ClippedTexts(QWidget* window)
{
    QStringList out;
    QList<QPair<QWidget*, QRect>> placed; // each text where it lands, in window coordinates
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Only widgets that are visible within this window and belong to it count; widgets of
        // other top-level windows are skipped.
        if (!w->isVisibleTo(window) || w->window() != window) continue;
        Need n;
        if (!Measure(w, &n)) continue;
        const QRect visible = VisiblePart(w);
        if (visible.isEmpty()) continue; // placed out of sight on purpose
        // Where the text lands: the room, narrowed to the text by its alignment.
        QRect text = n.room;
        // Narrows the room to the text's width by alignment. In a room 100 wide, a centred text 60
        // wide starts 20 in, and a right-aligned one starts 40 in.
        if (n.size.width() < text.width()) {
            if (n.align & Qt::AlignRight)
                text.setLeft(text.right() - n.size.width() + 1);
            else if (n.align & Qt::AlignHCenter)
                text = QRect(text.left() + (text.width() - n.size.width()) / 2, text.top(), n.size.width(),
                             text.height());
            else
                text.setWidth(n.size.width());
        }
        // The same narrowing for height: top, bottom or centred.
        if (n.size.height() < text.height()) {
            if (n.align & Qt::AlignBottom)
                text.setTop(text.bottom() - n.size.height() + 1);
            else if (n.align & Qt::AlignVCenter)
                text = QRect(text.left(), text.top() + (text.height() - n.size.height()) / 2, text.width(),
                             n.size.height());
            else
                text.setHeight(n.size.height());
        }
        const QRect textInWindow(w->mapTo(window, text.topLeft()), text.size());
        // Compares only with texts placed earlier, so each overlapping pair is reported once; a
        // widget and its ancestor may share space.
        for (const auto& [other, rect] : placed)
            if (rect.intersects(textInWindow) && !other->isAncestorOf(w) && !w->isAncestorOf(other))
                out << QStringLiteral("%1 \"%2\" overlaps %3").arg(NameOf(w), n.text.left(40), NameOf(other));
        placed << qMakePair(w, textInWindow);
        const bool tooNarrow = n.size.width() > n.room.width();
        // Two pixels of slack for the descent.
        const bool tooLow = n.size.height() > n.room.height() + 2; // descent may touch the edge
        // The visible part grows by one pixel on each side and two at the bottom before it must
        // contain the text.
        const bool cut = !visible.adjusted(-1, -1, 1, 2).contains(textInWindow);
        // The "cut off by its panel" note is added only when the text fits its room but an
        // ancestor hides part of it.
        if (tooNarrow || tooLow || cut)
            out << QStringLiteral("%1 \"%2\": needs %3x%4, has %5x%6%7")
                       .arg(NameOf(w), n.text.left(60).replace(QLatin1Char('\n'), QLatin1Char('|')))
                       .arg(n.size.width())
                       .arg(n.size.height())
                       .arg(n.room.width())
                       .arg(n.room.height())
                       .arg(cut && !tooNarrow && !tooLow ? QStringLiteral(", cut off by its panel") : QString());
    }
    return out;
}

// Stored texts holding "&", each starting with a word no form uses otherwise.
const QStringList StoredWithAmpersand = {
    QStringLiteral("Mommo & Dad"), QStringLiteral("Granny&Pop <b>x</b>"), QStringLiteral("Annika & Bo"),
    QStringLiteral("Joelle & Co"), QStringLiteral("Schoolio & Home"), QStringLiteral("Buyo pens & paper"),
    QStringLiteral("Swimmo & gym")};

// Stored text that reads like markup: labels show it as typed, tags included.
const QString StoredWithTags = QStringLiteral("Abby <b>Bo</b>");

void SeedAmpersands()
{
    // Puts each stored text where forms show it: caregiver names, children, a contact, a journal
    // category and entry, a to-do item and an event.
    QVERIFY(WriteData(QStringLiteral("seed"), [](Writer& w) {
        const QStringList& s = StoredWithAmpersand;
        // The second name also holds "<b>x</b>", so it tests markup as well as "&".
        w.exec(QStringLiteral("UPDATE tblCGs SET CG1Name = ?, CG2Name = ?"), {s[0], s[1]});
        w.exec(QStringLiteral("INSERT INTO tblCGSchedule (date, CG, CG1SplitTime) VALUES (?, 3, 75)"),
               {DbDate(Today())});
        w.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName) VALUES (?)"), {s[2]});
        // A child's name with tags, to catch labels that read stored text as markup.
        w.exec(QStringLiteral("INSERT INTO tblChildInfo (FullName) VALUES (?)"), {StoredWithTags});
        // The same text fills the first name, last name and company.
        w.exec(QStringLiteral("INSERT INTO tblAddressBook (firstname, lastname, company) VALUES (?, ?, ?)"),
               {s[3], s[3], s[3]});
        w.exec(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"), {s[4]});
        w.exec(QStringLiteral("INSERT INTO tblJournal (JDate, JCategory, JEntry) VALUES (?, ?, ?)"),
               {DbDate(Today()), s[4], s[4]});
        w.exec(QStringLiteral("INSERT INTO tblToDoList (Name, duedate) VALUES (?, ?)"), {s[5], DbDate(Today())});
        // Event names are stored with "&" doubled.
        w.exec(QStringLiteral("INSERT INTO tblEvents (EventID, EventName, eventdate, AlarmYN, AlarmDateTime) "
                              "VALUES ('E1', ?, ?, 1, ?)"),
               {QString(s[6]).replace(QLatin1Char('&'), QStringLiteral("&&")), DbDate(Today()),
                DbDate(Today()).toString() + QStringLiteral(" 15:30:00")});
    }));
}

// Every caption of a window as it shows on the screen, with where it comes from.
QList<QPair<QString, QString>> ShownCaptions(QWidget* window)
{
    // Collects, with its source, the text each kind of caption shows, in the plain form a reader
    // sees, so it can be compared with the stored text.
    QList<QPair<QString, QString>> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) out.append({NameOf(w), WithoutMnemonics(b->text())});
        if (auto* g = qobject_cast<QGroupBox*>(w)) out.append({NameOf(w), WithoutMnemonics(g->title())});
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) out.append({NameOf(w), WithoutMnemonics(t->tabText(i))});
        if (auto* l = qobject_cast<QLabel*>(w)) {
            QString text = l->text();
            // Rich labels are reduced to the text a reader sees.
            if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
                QTextDocument doc;
                doc.setHtml(text);
                text = doc.toPlainText();
            } else if (l->buddy()) {
                text = WithoutMnemonics(text);
            }
            out.append({NameOf(w), text});
        }
    }
    // Action texts count too, listed under their object names.
    for (QAction* a : window->findChildren<QAction*>()) out.append({a->objectName(), WithoutMnemonics(a->text())});
    return out;
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Tahoma and its bold face must be on disk, since the measured sizes depend on them.
        KV_REQUIRE_FILE("/usr/share/wine/fonts/tahoma.ttf", "fonts-wine");
        KV_REQUIRE_FILE("/usr/share/wine/fonts/tahomabd.ttf", "fonts-wine");
        // The form font is set up before any form is built, and it must name Tahoma.
        QVERIFY(SetUpFormFont().contains(QStringLiteral("Tahoma")));
    }

    void formsTheirTextsFit_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("minimum");
        const QList<Form> forms = Forms();
        for (int i = 0; i < forms.size(); ++i) {
            // Two rows per form: the size it opens at, and its minimum size.
            QTest::addRow("%s, default size", qPrintable(forms[i].name)) << i << false;
            QTest::addRow("%s, minimum size", qPrintable(forms[i].name)) << i << true;
        }
    }
    void formsTheirTextsFit()
    {
        QFETCH(int, index);
        QFETCH(bool, minimum);
        test::TestEnv env;
        test::ModalScript script; // nothing a form opens by itself waits for a person
        Seed();
        // Built after Seed, so the form shows the long texts.
        std::unique_ptr<QWidget> made = Forms()[index].make();
        QWidget* w = made.get();
        // The main window factories already show and expose the window; every other form is shown
        // here and waited for.
        if (!w->isVisible()) {
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
        }
        // expandedTo keeps the size at least 1 by 1 when a form reports no minimum.
        if (minimum) w->resize(w->minimumSize().expandedTo(QSize(1, 1)));
        QCoreApplication::processEvents();
        const QStringList clipped = ClippedTexts(w);
        // The form is destroyed first, then the owner its journal dialogs belong to. Owner is
        // global, so it is reset before the check, which leaves the function on failure.
        made.reset();
        Owner.reset();
        QVERIFY2(clipped.isEmpty(), qPrintable(QLatin1Char('\n') + clipped.join(QLatin1Char('\n'))));
    }

    // Stored text holding "&" or markup shows as typed in every caption of every form.
    void storedAmpersandsShowAsTyped_data()
    {
        QTest::addColumn<int>("index");
        const QList<Form> forms = Forms();
        for (int i = 0; i < forms.size(); ++i) QTest::addRow("%s", qPrintable(forms[i].name)) << i;
    }
    void storedAmpersandsShowAsTyped()
    {
        QFETCH(int, index);
        test::TestEnv env;
        test::ModalScript script;
        SeedAmpersands();
        std::unique_ptr<QWidget> made = Forms()[index].make();
        QWidget* w = made.get();
        // Fills the shortcut menu's captions for today, so the actions collected below show the
        // stored names.
        if (auto* main = qobject_cast<frmMain*>(w)) {
            SetShortcutMenuCaptions(main->mnuOptions[0], main->mnuOptions[1], main->mnuOptions[2], main->mnuJournal,
                                    Today());
        }
        if (!w->isVisible()) w->show();
        QCoreApplication::processEvents();
        QStringList wrong;
        for (const auto& [where, shown] : ShownCaptions(w)) {
            for (const QString& stored : StoredWithAmpersand) {
                // A caption taking "&" as a shortcut mark drops it; one showing the
                // stored form of an event name shows it doubled.
                const QString dropped = QString(stored).remove(QLatin1Char('&'));
                const QString doubled = QString(stored).replace(QLatin1Char('&'), QStringLiteral("&&"));
                if (shown.contains(dropped) || shown.contains(doubled))
                    wrong << QStringLiteral("%1 shows \"%2\"").arg(where, shown);
            }
            // A label taking stored text as markup drops its tags.
            for (const QString& eaten : {QStringLiteral("Abby Bo"), QStringLiteral("Granny&Pop x")})
                if (shown.contains(eaten)) wrong << QStringLiteral("%1 shows \"%2\"").arg(where, shown);
        }
        made.reset();
        Owner.reset();
        QVERIFY2(wrong.isEmpty(), qPrintable(QLatin1Char('\n') + wrong.join(QLatin1Char('\n'))));
    }

    // Every date field's pop-up calendar starts its weeks on Sunday, like the month
    // view, whatever the locale says.
    void datePopupsStartOnSunday_data()
    {
        QTest::addColumn<int>("index");
        const QList<Form> forms = Forms();
        for (int i = 0; i < forms.size(); ++i) QTest::addRow("%s", qPrintable(forms[i].name)) << i;
    }
    void datePopupsStartOnSunday()
    {
        QFETCH(int, index);
        test::TestEnv env;
        test::ModalScript script;
        Seed();
        // A default-built QLocale copies the current default, which is restored after the check.
        const QLocale was;
        // German weeks start on Monday, so a popup that follows the locale fails.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // weeks start on Monday there
        std::unique_ptr<QWidget> made = Forms()[index].make();
        QStringList wrong;
        // Popups are checked whether or not the form is shown.
        for (QDateEdit* d : made->findChildren<QDateEdit*>())
            if (d->calendarPopup() && d->calendarWidget()->firstDayOfWeek() != Qt::Sunday) wrong << NameOf(d);
        made.reset();
        Owner.reset();
        QLocale::setDefault(was);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char(' '))));
    }

    // Every date and time field of every form lets Tab and Shift+Tab leave it at
    // once, instead of stepping through its parts. Every date field shows the
    // short date form with four-digit years and keeps the range its data can
    // hold: the days the calendar shows, unless its dialog checks the range
    // itself or its data holds more.
    void dateFieldsLetTabLeaveAndKeepTheirForm_data()
    {
        QTest::addColumn<int>("index");
        const QList<Form> forms = Forms();
        for (int i = 0; i < forms.size(); ++i) QTest::addRow("%s", qPrintable(forms[i].name)) << i;
    }
    void dateFieldsLetTabLeaveAndKeepTheirForm()
    {
        QFETCH(int, index);
        test::TestEnv env;
        test::ModalScript script;
        Seed();
        std::unique_ptr<QWidget> made = Forms()[index].make();
        QWidget* w = made.get();
        if (!w->isVisible()) w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The last date a four-digit year can hold.
        const QDate lastTyped(9999, 12, 31);
        const QDate editorFirst(1752, 9, 14); // a date editor's own first day
        // Fields named here keep their own range, and every other date field must hold 1950-01-01
        // to 2049-12-31.
        const QMap<QString, std::pair<QDate, QDate>> ranges = {
            // the expense and mileage dialogs warn on leaving the field
            {QStringLiteral("dtpExpDate"), {QDate(1753, 1, 1), lastTyped}},
            {QStringLiteral("dtpmEntryDate"), {QDate(1753, 1, 1), lastTyped}},
            // every day an editor holds: an imported item or contact may have any of them
            {QStringLiteral("dtpBirthday"), {QDate(100, 1, 1), lastTyped}},
            {QStringLiteral("dtpAnniversary"), {QDate(100, 1, 1), lastTyped}},
            {QStringLiteral("dtpDueDate"), {QDate(100, 1, 1), lastTyped}},
            {QStringLiteral("dtpEventDate"), {editorFirst, lastTyped}},
            {QStringLiteral("dtpAlarmDate"), {editorFirst, lastTyped}},
            {QStringLiteral("dtpFromDate"), {editorFirst, lastTyped}},
            {QStringLiteral("dtpToDate"), {editorFirst, lastTyped}},
        };
        QStringList wrong;
        for (QDateEdit* d : w->findChildren<QDateEdit*>()) {
            if (!d->isVisibleTo(w) || d->window() != w) continue;
            // An editor named "date" inside another widget is reported, and looked up in ranges,
            // under its parent's name.
            const QString name = d->objectName() == QLatin1String("date") ? NameOf(d->parentWidget()) : NameOf(d);
            // The format must match the program's short date form.
            if (d->displayFormat() != ShortDateFormat()) wrong << name + QStringLiteral(": ") + d->displayFormat();
            const auto range = ranges.value(name, {QDate(1950, 1, 1), QDate(2049, 12, 31)});
            if (d->minimumDate() != range.first || d->maximumDate() != range.second)
                wrong << name + QStringLiteral(": ") + d->minimumDate().toString(Qt::ISODate) + QStringLiteral("..") +
                             d->maximumDate().toString(Qt::ISODate);
        }
        QStringList stuck;
        // QDateTimeEdit covers date, time and date-time fields alike.
        for (QDateTimeEdit* d : w->findChildren<QDateTimeEdit*>()) {
            if (!d->isVisibleTo(w) || !d->isEnabled() || d->window() != w) continue;
            for (const auto mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
                d->setFocus(Qt::TabFocusReason);
                // Selecting the second section leaves parts on both sides, so a Tab the field
                // handles itself would move to another part and keep focus.
                if (d->sectionCount() > 1) d->setSelectedSection(d->sectionAt(1)); // a part with parts either side
                // The key goes to whatever holds focus, which may be a child of the field.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
                QWidget* now = QApplication::focusWidget();
                // Focus still on the field, or on one of its children, counts as stuck, once per
                // direction.
                if (now == d || d->isAncestorOf(now)) stuck << NameOf(d) + (mods ? QStringLiteral(" (Shift+Tab)") : QString());
            }
        }
        made.reset();
        Owner.reset();
        QVERIFY2(stuck.isEmpty(), qPrintable(stuck.join(QLatin1Char(' '))));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char(' '))));
    }

    // The forms ask for Tahoma and get it, not a wider stand-in; so do the windows
    // that take the application's font.
    void formsGetTahoma()
    {
        // QFontInfo gives the family actually matched, so a substitute font fails this.
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QApplication::font().pointSizeF(), 8.25);
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSizeF(8.25);
        QCOMPARE(QFontInfo(f).family(), QStringLiteral("Tahoma"));
        f.setBold(true);
        // The bold request must resolve to a bold face.
        QVERIFY(QFontInfo(f).bold());
    }
};

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
