/*
 * Keeps the journal categories in a list sorted without regard to case, where each item shows the
 * start of a long name and carries the whole name. Every change is written at once. Add, rename
 * and delete each change the list first; RewriteTable then empties tblJournalCategories and
 * inserts the list's names again, running any reclassification of journal rows inside the same
 * write. If the write fails, the list item is put back as it was. New names come from the small
 * frmNewCatName dialog, which receives its request and returns its answer through the shared
 * FormMessage string.
 */
#include "journal/frmCategorySetup.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "journal/JournalRows.h"
#include "mainwindow/frmMain.h"
#include "widgets/FramePanel.h"
#include "widgets/Grid.h"
#include "widgets/TypingLimit.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kv {

namespace {

QString Quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString EntriesWord(int n)
{
    // Gives "(1) journal entry" for one entry and, for three, "(3) journal entries".
    return n == 1 ? QStringLiteral("(1) journal entry") : QStringLiteral("(%1) journal entries").arg(n);
}

// A list line shows the start of a long name and carries the whole one.
QListWidgetItem* CategoryItem(const QString& name)
{
    // The item text is only what the list shows. The UserRole data, read by NameOf, is what every
    // lookup, sort and write uses.
    auto* item = new QListWidgetItem(ShownLine(name));
    item->setData(Qt::UserRole, name);
    return item;
}

QString NameOf(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toString();
}

void CentreOnScreen(QWidget* w, const QWidget* near)
{
    // Uses the screen of the widget passed in, otherwise the primary screen. If neither exists,
    // the dialog stays where it is.
    const QScreen* s = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    if (s) w->move(s->availableGeometry().center() - w->rect().center());
}

} // namespace

// --- frmCategorySetup ------------------------------------------------------------

frmCategorySetup::frmCategorySetup(QWidget* parent, frmMain* main) : QDialog(parent), main_(main)
{
    setObjectName(QStringLiteral("frmCategorySetup"));
    setWindowTitle(QStringLiteral("Journal Category Setup"));
    // No close box: each change is written at once and only OK leaves.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);

    MyFrame1 = new FramePanel(QStringLiteral("Set up journal categories."), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    QFont captionFont(QStringLiteral("Verdana"));
    captionFont.setBold(true);
    // The caption is 12 points when IsSmallFonts() holds and 9 points otherwise.
    captionFont.setPointSizeF(IsSmallFonts() ? 12 : 9);
    MyFrame1->CaptionLabel()->setFont(captionFont);

    lstJournalCategories = new QListWidget(MyFrame1);
    lstJournalCategories->setObjectName(QStringLiteral("lstJournalCategories"));
    lstJournalCategories->setSelectionMode(QAbstractItemView::SingleSelection);
    lstJournalCategories->setMinimumSize(200, 220);
    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, MyFrame1);
        b->setObjectName(name);
        return b;
    };
    cmdAdd = button(QStringLiteral("cmdAdd"), QStringLiteral("Add"));
    cmdRename = button(QStringLiteral("cmdRename"), QStringLiteral("Rename"));
    cmdDelete = button(QStringLiteral("cmdDelete"), QStringLiteral("Delete"));
    cmdOK = button(QStringLiteral("cmdOK"), QStringLiteral("OK"));

    auto* nameLabel = new QLabel(QStringLiteral("Category Name:"), MyFrame1);
    // The label's mnemonic moves focus to the list.
    nameLabel->setBuddy(lstJournalCategories);
    auto* left = new QVBoxLayout;
    left->addWidget(nameLabel);
    left->addWidget(lstJournalCategories, 1);
    auto* right = new QVBoxLayout;
    // Pushes the Add button down by the label's height so it lines up with the top of the list.
    right->addSpacing(nameLabel->sizeHint().height());
    for (QPushButton* b : {cmdAdd, cmdRename, cmdDelete}) right->addWidget(b);
    right->addStretch(1);
    right->addWidget(cmdOK);
    auto* row = new QHBoxLayout;
    row->addLayout(left, 1);
    row->addLayout(right);
    MyFrame1->Body()->addLayout(row);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdAdd, &QPushButton::clicked, this, &frmCategorySetup::cmdAdd_Click);
    connect(cmdRename, &QPushButton::clicked, this, &frmCategorySetup::cmdRename_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCategorySetup::cmdDelete_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCategorySetup::cmdOK_Click);
    connect(lstJournalCategories, &QListWidget::itemDoubleClicked, this, [this] { cmdRename_Click(); });

    // Load.
    if (main_) setWindowIcon(main_->windowIcon());
    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    QSqlQuery q = PopRS(QStringLiteral("SELECT CategoryName FROM tblJournalCategories"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Each name is inserted at its sorted place, so the order in which the table returns rows
        // does not matter.
        lstJournalCategories->insertItem(SortedPlace(name), CategoryItem(name));
    }
    // Nothing starts selected, so Rename and Delete do nothing until the user picks a row.
    lstJournalCategories->setCurrentRow(-1);
    lstJournalCategories->clearSelection();

    adjustSize();
    setFixedSize(sizeHint());
    // Centred on the screen, unlike the name dialog, which centres on its parent window.
    CentreOnScreen(this, parent);
}

QStringList frmCategorySetup::Categories() const
{
    QStringList out;
    // Full names in list order, which is the order they are written back into the table.
    for (int i = 0; i < lstJournalCategories->count(); ++i) out << NameOf(lstJournalCategories->item(i));
    return out;
}

int frmCategorySetup::SortedPlace(const QString& name) const
{
    // Alphabetical without regard to letter case; a name goes after its equals.
    int i = 0;
    // Example: with Home, travel and Work listed, "Trip" passes Home and travel (compare <= 0) and
    // stops at Work, so it goes at 2.
    while (i < lstJournalCategories->count() &&
           QString::compare(NameOf(lstJournalCategories->item(i)), name, Qt::CaseInsensitive) <= 0)
        ++i;
    return i;
}

bool frmCategorySetup::NameExists(const QString& name) const
{
    for (int i = 0; i < lstJournalCategories->count(); ++i)
        if (QString::compare(NameOf(lstJournalCategories->item(i)), name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString frmCategorySetup::AskName(const QString& request)
{
    // frmNewCatName reads and clears this request in its constructor, and its OK puts the typed
    // name back into FormMessage.
    FormMessage = request;
    {
        frmNewCatName dlg(this);
        // The scope destroys the name dialog before its answer is read.
        RunModal(dlg);
    }
    // Empty after Cancel, because the name dialog cleared FormMessage and only its OK sets it. An
    // empty OK reads the same way. Clearing afterwards keeps the answer out of the next dialog's
    // FormMessage.
    const QString answer = FormMessage;
    FormMessage.clear();
    return answer;
}

bool frmCategorySetup::RewriteTable(const std::function<int(Writer&)>& before, int* changed)
{
    // Taken from the list before writing, so the table ends up holding exactly what the list now
    // shows.
    const QStringList names = Categories();
    int n = 0;
    const bool ok = WriteData(QStringLiteral("frmCategorySetup"), [&](Writer& w) {
        // The reclassification runs first, inside the same write as the table rewrite. Its count
        // comes back only if the whole write succeeds.
        if (before) n = before(w);
        w.exec(QStringLiteral("DELETE FROM tblJournalCategories"));
        for (const QString& name : names)
            w.exec(QStringLiteral("INSERT INTO tblJournalCategories (CategoryName) VALUES (?)"), {name});
    });
    // Set to 0 on failure, so callers never report entries that were not moved.
    if (changed) *changed = ok ? n : 0;
    return ok;
}

void frmCategorySetup::RefreshJournalGrid()
{
    // Reloads the journal day so the changed category names show, then selects the same row
    // position again (the position, not the same entry id).
    if (!main_) return;
    Grid* g = main_->grdJournal;
    const int row = g->SelectedRow();
    main_->LoadJournalDay(main_->JournalDate());
    g->SelectRowAt(row);
}

void frmCategorySetup::cmdAdd_Click()
{
    const QString name = AskName(QStringLiteral("New"));
    // Empty means the user cancelled or typed nothing.
    if (name.isEmpty()) return;
    if (NameExists(name)) {
        prompter().message(QString(), QStringLiteral("Already Exists"));
        return;
    }
    // The duplicate check comes first, so a duplicate name at the limit gets "Already Exists".
    // Below the limit, up to MaxCategories names fit.
    if (lstJournalCategories->count() >= MaxCategories) {
        prompter().message(QString(), QStringLiteral("No more than %1 journal categories can be kept.").arg(MaxCategories));
        return;
    }
    const int place = SortedPlace(name);
    lstJournalCategories->insertItem(place, CategoryItem(name));
    // A failed write leaves the list as the table still is.
    if (!RewriteTable({}, nullptr)) delete lstJournalCategories->takeItem(place);
}

void frmCategorySetup::cmdRename_Click()
{
    QListWidgetItem* item = lstJournalCategories->currentItem();
    // Needs a row that is both current and selected. After loading or a delete, the list has
    // neither.
    if (!item || !item->isSelected()) return;
    const QString newName = AskName(QStringLiteral("Rename"));
    if (newName.isEmpty()) return;
    if (NameExists(newName)) {
        prompter().message(QString(), QStringLiteral("That category already exists.  Please choose a different name."));
        return;
    }
    const QString oldName = NameOf(item);
    // The item keeps its place until the dialog opens again.
    auto name = [item](const QString& n) {
        item->setText(ShownLine(n));
        item->setData(Qt::UserRole, n);
    };
    name(newName);
    int changed = 0;
    // ReclassifyJournalRows moves journal rows from the old name to the new one in the same write,
    // and returns the count reported below. If the write fails, the item gets its old name back.
    if (!RewriteTable([&](Writer& w) { return ReclassifyJournalRows(w, oldName, newName); }, &changed)) {
        name(oldName);
        return;
    }
    // Example: renaming a category with three entries reads: Reclassified (3) journal entries from
    // "Old" to "New".
    if (changed > 0)
        prompter().message(QString(), QStringLiteral("Reclassified ") + EntriesWord(changed) + QStringLiteral(" from ") +
                                          Quoted(ShownStart(oldName)) + QStringLiteral(" to ") +
                                          Quoted(ShownStart(newName)) + QLatin1Char('.'));
    RefreshJournalGrid();
}

void frmCategorySetup::cmdDelete_Click()
{
    QListWidgetItem* item = lstJournalCategories->currentItem();
    if (!item || !item->isSelected()) return;
    const QString name = NameOf(item);
    const QString question =
        QStringLiteral("Note:  If you have journal entries using this category,\r\n"
                       "they'll automatically be reclassified under the \"General\" category.\r\n\r\n"
                       "This action is immediate and cannot be reversed.\r\n\r\n"
                       "Delete ") +
        Quoted(ShownStart(name)) + QStringLiteral(" category?");
    // Only Yes deletes. Any other answer falls into the branch below.
    if (prompter().message(QStringLiteral("Delete Category?"), question, MsgButtons::YesNo, MsgIcon::Question) !=
        MsgAnswer::Yes) {
        // The table is written again all the same.
        RewriteTable({}, nullptr);
        return;
    }
    // The position is kept so that a failed write can put the item back where it was.
    const int place = lstJournalCategories->row(item);
    QListWidgetItem* taken = lstJournalCategories->takeItem(place);
    int changed = 0;
    // Entries in the deleted category move to GeneralCategory within the same write.
    if (!RewriteTable([&](Writer& w) { return ReclassifyJournalRows(w, name, GeneralCategory); }, &changed)) {
        lstJournalCategories->insertItem(place, taken);
        return;
    }
    delete taken;
    // Clears the selection so that another Delete click cannot act on the row that moved into the
    // removed one's place.
    lstJournalCategories->setCurrentRow(-1);
    lstJournalCategories->clearSelection();
    if (changed > 0)
        prompter().message(QString(),
                           QStringLiteral("Reclassified ") + EntriesWord(changed) + QStringLiteral(" as \"General\"."));
    RefreshJournalGrid();
}

void frmCategorySetup::cmdOK_Click()
{
    // done() checks this flag. Without it, accept() would be ignored like Escape.
    closing_ = true;
    accept();
}

void frmCategorySetup::done(int result)
{
    // Escape and the window manager's close ask for a reject; OK alone closes.
    if (!closing_) return;
    QDialog::done(result);
}

// --- frmNewCatName ------------------------------------------------------------------

frmNewCatName::frmNewCatName(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewCatName"));
    setWindowTitle(QStringLiteral("Name?"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    setFont(f);

    MyFrame1 = new FramePanel(QStringLiteral("New Category"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    lblNewName = new QLabel(MyFrame1);
    lblNewName->setObjectName(QStringLiteral("lblNewName"));
    txtNewName = new QLineEdit(MyFrame1);
    txtNewName->setObjectName(QStringLiteral("txtNewName"));
    LimitLength(txtNewName, NameLength);
    txtNewName->setMinimumWidth(200);
    lblNewName->setBuddy(txtNewName);
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), MyFrame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    MyFrame1->Body()->addWidget(lblNewName);
    MyFrame1->Body()->addWidget(txtNewName);
    MyFrame1->Body()->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdOK, &QPushButton::clicked, this, &frmNewCatName::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmNewCatName::cmdCancel_Click);

    // Load.
    if (QWidget* top = parent ? parent->window() : nullptr) setWindowIcon(top->windowIcon());
    ApplyFormBackColors(this);
    // Reads the request set by AskName: exactly "New" shows the add wording, and anything else
    // shows the rename wording.
    lblNewName->setText(FormMessage == QLatin1String("New") ? QStringLiteral("Name of new category?")
                                                             : QStringLiteral("New name for category?"));
    // Cleared at once, so a cancelled dialog leaves FormMessage empty and AskName reads that as no
    // answer.
    FormMessage.clear();
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    adjustSize();
    setFixedSize(sizeHint());
    if (parent) CenterFormOn(this, parent->window());
}

void frmNewCatName::cmdOK_Click()
{
    // The typed text goes back untrimmed. An empty field returns the same empty string as Cancel.
    FormMessage = txtNewName->text();
    accept();
}

void frmNewCatName::cmdCancel_Click()
{
    reject();
}

} // namespace kv
