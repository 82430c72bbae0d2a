/*
 * Builds each page of the import wizard as a fixed-size dialog from frmImportPage. A subclass
 * constructor adds its texts and widgets, then calls AddButtons, which wires Back, Next and Cancel
 * to Go with the page number to ask for and applies the colours last. Go stores the request in
 * FormMessage, marks the page answered and accepts. Close events and reject are swallowed, so only
 * a button ends a page. Page 5 packs the chosen kinds into ImportChoices, page 6 runs RunKV1Import
 * through a PageBar that drives its progress bar, and page 7 refreshes the main window the first
 * time it is shown.
 */
#include "backup/frmImport.h"

#include "backup/Import.h"
#include "backup/ImportEngine.h"
#include "calendar/Calendar.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"
#include "widgets/HoverButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>

namespace kv {
namespace {

// The fixed page size, used both for setFixedSize and for the centring arithmetic.
constexpr int PageWidth = 520;
constexpr int PageHeight = 360;

// Adapts the import's progress interface to a QProgressBar. Yield processes pending events so the
// bar repaints during the import, which also means clicks are delivered mid-import.
class PageBar final : public ImportBar {
public:
    explicit PageBar(QProgressBar* bar) : bar_(bar) {}
    // The caption becomes the bar's format, so it replaces the percentage text.
    void SetCaption(const QString& caption) override { bar_->setFormat(caption); }
    void SetValue(int value) override { bar_->setValue(value); }
    void ShowBar() override { bar_->setVisible(true); }
    void Yield() override { QCoreApplication::processEvents(); }

private:
    QProgressBar* bar_;
};

} // namespace

frmImportPage::frmImportPage(int page, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      page_(page)
{
    setWindowTitle(QStringLiteral("Import KV1 Data"));
    if (parent) setWindowIcon(parent->window()->windowIcon());
    // Only page 7 gets a different banner title.
    MyFrame1 = new FramePanel(page == 7 ? QStringLiteral("Success!") : QStringLiteral("Import Kestrava 1 Data"), this,
                              FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    MyFrame1->Body()->setSpacing(10);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);
    setFixedSize(PageWidth, PageHeight);
    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // Centred from the fixed size constants, once, at construction.
        move(r.center() - QPoint(PageWidth / 2, PageHeight / 2));
    }
}

QLabel* frmImportPage::AddText(const QString& text)
{
    auto* l = new QLabel(text, MyFrame1);
    // Plain text, so quotes and any markup-like characters in the captions show literally.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    MyFrame1->Body()->addWidget(l);
    return l;
}

void frmImportPage::AddButtons(const QString& back, const QString& next)
{
    // The stretch pushes the button row to the bottom of the panel.
    MyFrame1->Body()->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cmdBack = new HoverButton(QStringLiteral("Back"), MyFrame1);
    cmdNext = new HoverButton(QStringLiteral("Next"), MyFrame1);
    cmdCancel = new HoverButton(QStringLiteral("Cancel"), MyFrame1);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdNext->setDefault(true);
    row->addWidget(cmdBack);
    row->addWidget(cmdNext);
    row->addSpacing(12);
    row->addWidget(cmdCancel);
    MyFrame1->Body()->addLayout(row);
    // An empty back request disables Back (page 1). An empty next request leaves Next unconnected,
    // so pages 5 and 6 connect their own handlers. Each lambda keeps its request by value.
    if (back.isEmpty()) cmdBack->setEnabled(false);
    else connect(cmdBack, &QPushButton::clicked, this, [this, back] { Go(back); });
    if (!next.isEmpty()) connect(cmdNext, &QPushButton::clicked, this, [this, next] { Go(next); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Go(QStringLiteral("CANCEL")); });
    // Called after the buttons exist, so they get the colours.
    Finish();
}

// The load's colours: the button faces, the panel's body, and the body colour
// behind every button and check box.
void frmImportPage::Finish()
{
    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    // Only buttons that exist at this point get the body colour, which is why Finish comes last on
    // every page.
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) MyFrame1->TakeBodyColour(b);
}

void frmImportPage::Go(const QString& request)
{
    FormMessage = request;
    // Marks that the page was closed by one of its buttons rather than some other way.
    answered_ = true;
    accept();
}

void frmImportPage::closeEvent(QCloseEvent* e)
{
    // Ignoring the event keeps the page open on the close box; with reject() empty, Escape does
    // nothing either.
    e->ignore();
}

// --- page 1: the first edition's file ---------------------------------------------------

frmImport1::frmImport1(QWidget* parent) : frmImportPage(1, parent)
{
    AddText(QStringLiteral("This wizard will help you import your data from Kestrava 1.  Click \"Next\" to continue."));
    MyFrame1->Body()->addSpacing(12);
    AddText(QStringLiteral("Location of Kestrava 1 Data (filename is KVB.kvb):"));
    auto* row = new QHBoxLayout;
    txtKV1DataPath = new QLineEdit(MyFrame1);
    txtKV1DataPath->setObjectName(QStringLiteral("txtKV1DataPath"));
    ButtonPlus1 = new HoverButton(QStringLiteral("Browse"), MyFrame1);
    ButtonPlus1->setObjectName(QStringLiteral("ButtonPlus1"));
    row->addWidget(txtKV1DataPath, 1);
    row->addWidget(ButtonPlus1);
    MyFrame1->Body()->addLayout(row);
    AddButtons(QString(), QStringLiteral("2"));
    connect(ButtonPlus1, &QPushButton::clicked, this, &frmImport1::ButtonPlus1_Click);
    connect(txtKV1DataPath, &QLineEdit::textChanged, this, &frmImport1::txtKV1DataPath_Change);

    // Connected before setText, so setting the proposed path runs txtKV1DataPath_Change, which
    // stores KV1DataPath and enables Next. The instruction text is not a file, so it leaves Next
    // disabled.
    const QString proposed = KV1DefaultDataPath();
    if (!proposed.isEmpty() && QFileInfo(proposed).isFile()) {
        txtKV1DataPath->setText(proposed);
    } else {
        txtKV1DataPath->setText(QStringLiteral("Click \"Browse\" to specify the location of the data to import."));
        cmdNext->setEnabled(false);
    }
}

void frmImport1::txtKV1DataPath_Change()
{
    const QString text = txtKV1DataPath->text();
    // Only an existing regular file enables Next. KV1DataPath changes only then, so invalid text
    // keeps the last valid path.
    if (!text.isEmpty() && QFileInfo(text).isFile()) {
        cmdNext->setEnabled(true);
        KV1DataPath = text;
    } else {
        cmdNext->setEnabled(false);
    }
}

void frmImport1::ButtonPlus1_Click()
{
    const QString chosen = prompter().openFile(QStringLiteral("Open"), GetMyDocumentsPath(),
                                               QStringLiteral("Kestrava 1 Data (*.kvb)"));
    // An empty choice leaves the field as it was; otherwise setText runs txtKV1DataPath_Change,
    // which stores the path.
    if (chosen.isEmpty()) return;
    txtKV1DataPath->setText(chosen);
    cmdNext->setEnabled(true);
}

// --- pages 2 to 4: what the import does ------------------------------------------------

frmImport2::frmImport2(QWidget* parent) : frmImportPage(2, parent)
{
    AddText(QStringLiteral("Kestrava 2 allows you to split days between two caregivers, but Kestrava 1, did not.  "
                           "Because of this, all schedule information imported will show as full days for one "
                           "caregiver or another."));
    AddText(QStringLiteral("If you want to make the imported schedule information more accurate, you can manually "
                           "go back and adjust the time spent with each caregiver (on switch days, for example) "
                           "after the import process is done."));
    AddButtons(QStringLiteral("1"), QStringLiteral("3"));
}

frmImport3::frmImport3(QWidget* parent) : frmImportPage(3, parent)
{
    AddText(QStringLiteral("Important:  Because of the new \"Split Days\" feature, Kestrava allows only two "
                           "caregivers to be entered.  If there are more than two caregivers defined in Kestrava 1, "
                           "only dates with the first two caregivers in its list will be imported into Kestrava 2."));
    AddText(QStringLiteral("Note:  Schedule data imported from Kestrava 1 will overwrite data already entered into "
                           "Kestrava 2."));
    AddButtons(QStringLiteral("2"), QStringLiteral("4"));
}

frmImport4::frmImport4(QWidget* parent) : frmImportPage(4, parent)
{
    AddText(QStringLiteral("Kestrava 2 allows you to have multiple categorized journal entries on each day.  "
                           "Journal entries imported from Kestrava 1 will be categorized as \"General\" entries."));
    AddButtons(QStringLiteral("3"), QStringLiteral("5"));
}

// --- page 5: the kinds to import ----------------------------------------------------------

frmImport5::frmImport5(QWidget* parent) : frmImportPage(5, parent)
{
    AddText(QStringLiteral("What data do you want to import?"));
    // The pointer is taken by reference so the member itself is set. Every kind starts checked.
    auto box = [this](QCheckBox*& ck, const char* name, const QString& caption) {
        ck = new QCheckBox(caption, MyFrame1);
        ck->setObjectName(QString::fromLatin1(name));
        ck->setChecked(true);
        MyFrame1->Body()->addWidget(ck);
    };
    box(ckSchedule, "ckSchedule", QStringLiteral("Parenting Time Schedule"));
    box(ckCalendar, "ckCalendar", QStringLiteral("Other Calendar Events"));
    box(ckJournal, "ckJournal", QStringLiteral("Journal Entries"));
    box(ckExpenses, "ckExpenses", QStringLiteral("Expense Entries"));
    box(ckChildInfo, "ckChildInfo", QStringLiteral("Child Information Data"));
    box(ckContacts, "ckContacts", QStringLiteral("Address Book Entries"));
    box(ckToDo, "ckToDo", QStringLiteral("To-Do List Data"));
    AddButtons(QStringLiteral("4"), QString());
    connect(cmdNext, &QPushButton::clicked, this, &frmImport5::cmdNext_Click);
}

void frmImport5::cmdNext_Click()
{
    QString choices;
    // One character per box in this fixed order: schedule, calendar, journal, expenses, child
    // info, contacts, to-do. Unchecking only Journal gives "1101111".
    for (const QCheckBox* ck : {ckSchedule, ckCalendar, ckJournal, ckExpenses, ckChildInfo, ckContacts, ckToDo})
        choices += ck->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    ImportChoices = choices;
    // Next has no request of its own from AddButtons, so this is the only way forward to page 6.
    Go(QStringLiteral("6"));
}

// --- page 6: the import itself ----------------------------------------------------------------

frmImport6::frmImport6(QWidget* parent) : frmImportPage(6, parent)
{
    AddText(QStringLiteral("Kestrava 2 is now ready to import your Kestrava 1 data.  Click \"Next\" to continue."));
    ccrpPB = new QProgressBar(MyFrame1);
    ccrpPB->setObjectName(QStringLiteral("ccrpPB"));
    ccrpPB->setRange(0, 100);
    ccrpPB->setValue(0);
    ccrpPB->setFormat(QStringLiteral("Initializing..."));
    ccrpPB->setAlignment(Qt::AlignCenter);
    // Hidden until the import calls ShowBar.
    ccrpPB->setVisible(false);
    MyFrame1->Body()->addSpacing(12);
    MyFrame1->Body()->addWidget(ccrpPB);
    AddButtons(QStringLiteral("5"), QString());
    connect(cmdNext, &QPushButton::clicked, this, &frmImport6::cmdNext_Click);
}

void frmImport6::cmdNext_Click()
{
    // All three are disabled first. Yield processes events, so a click during the import could
    // otherwise start a second import or leave the page.
    cmdCancel->setEnabled(false);
    cmdNext->setEnabled(false);
    cmdBack->setEnabled(false);
    // The adapter lives only for the duration of the import call.
    PageBar bar(ccrpPB);
    if (RunKV1Import(ImportChoices, bar)) {
        Go(QStringLiteral("7"));
        return;
    }
    // On failure the buttons come back, so the user can retry, go back or cancel.
    cmdCancel->setEnabled(true);
    cmdNext->setEnabled(true);
    cmdBack->setEnabled(true);
}

// --- page 7: done ------------------------------------------------------------------------------

frmImport7::frmImport7(QWidget* parent) : frmImportPage(7, parent)
{
    AddText(QStringLiteral("Kestrava 2 successfully imported your Kestrava 1 data.  Click \"Finish\" to continue."));
    MyFrame1->Body()->addStretch(1);
    cmdFinish = new HoverButton(QStringLiteral("Finish"), MyFrame1);
    cmdFinish->setObjectName(QStringLiteral("cmdFinish"));
    cmdFinish->setDefault(true);
    // Page 7 does not use AddButtons, so it adds its own stretch, its single button and the Finish
    // call.
    MyFrame1->Body()->addWidget(cmdFinish, 0, Qt::AlignRight);
    connect(cmdFinish, &QPushButton::clicked, this, [this] { Go(QStringLiteral("DONE")); });
    Finish();
}

void frmImport7::showEvent(QShowEvent* e)
{
    frmImportPage::showEvent(e);
    // activated_ makes Form_Activate run on the first show only, not on later re-shows.
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void frmImport7::Form_Activate()
{
    // The main window is found through the parent's top-level window; without a frmMain there,
    // nothing is refreshed.
    auto* main = qobject_cast<frmMain*>(parentWidget() ? parentWidget()->window() : nullptr);
    if (!main) return;
    SetCalendarMonth(ShownMonth, ShownYear);
    main->cmdMode_Click(frmMain::ModeCalendar);
    main->LoadAddressBookFromDB();
    main->LoadChildInfoTabs();
    // Only when there is at least one child tab. The first tab is selected, and the click handler
    // gets a 1-based index, so it receives 1.
    if (main->tabChildren && main->tabChildren->count() >= 1) {
        if (main->frameChildInfo) main->frameChildInfo->setVisible(true);
        main->tabChildren->setCurrentIndex(0);
        main->tabChildren_TabClick(main->tabChildren->currentIndex() + 1);
    }
}

} // namespace kv
