/*
 * Searches the journal and shows what it finds. frmCriteria collects words, an optional date range
 * and optional categories, calls FindJournalEntries, and runs frmJournalSearch modally over the
 * hits. SearchResultsModel keeps the hits as sortable rows, and each row carries its place in the
 * search's order, so a selection can be restored after a sort. The results grid fits row heights
 * lazily, only for rows scrolled into view, in a queued call after each scroll or resize. The
 * dialogs answer each other through the shared FormMessage string, which is cleared around each
 * question: "AnotherSearch" reopens the criteria, "SEL" limits a report to the selected rows, and
 * a two-letter code chooses expenses and mileage.
 */
#include "journal/frmJournalSearch.h"

#include "calendar/Calendar.h"
#include "core/db.h"
#include "core/formats.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/sharedstate.h"
#include "journal/JournalGrid.h"
#include "journal/JournalRows.h"
#include "records/RecordText.h"
#include "reports/JournalReports.h"
#include "reports/ReportRun.h"
#include "widgets/DateField.h"
#include "widgets/DatePopup.h"
#include "widgets/FramePanel.h"
#include "widgets/SmallIcons.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace kv {

namespace {

// One font shared by every dialog in this file.
QFont DialogFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    return f;
}

// Uses the available geometry, which excludes task bars, of the screen holding the parent's
// window, or the primary screen when there is no parent. Nothing moves when no screen is found.
void CentreOnScreen(QWidget* w)
{
    const QWidget* near = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    const QScreen* s = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    if (s) w->move(s->availableGeometry().center() - w->rect().center());
}

// The calendar's window wins when it is set; otherwise the top-level window of w; null when both
// are absent.
QWidget* MainWindowOf(QWidget* w)
{
    if (Calendar().window) return Calendar().window;
    return w ? w->window() : nullptr;
}

// The icon is left unset when no main window is found.
void TakeMainIcon(QWidget* dialog)
{
    if (QWidget* main = MainWindowOf(dialog->parentWidget())) dialog->setWindowIcon(main->windowIcon());
}

// The column enum indexes the three arrays below, so their entries must stay in this order. The
// widths, in pixels, also set the fixed grid width in frmJournalSearch.
enum Column { ColDate = 0, ColCategory = 1, ColText = 2 };
const char* const ColumnKeys[] = {"Entry Date", "Category", "Entry Text"};
const char* const ColumnHeaders[] = {"Date", "Category", "Entry Text"};
constexpr int ColumnWidths[] = {80, 80, 380};

} // namespace

// --- the results model ------------------------------------------------------------

class SearchResultsModel : public QAbstractTableModel {
public:
    // seq is the hit's index in the list as the search returned it; later sorts never change it.
    explicit SearchResultsModel(const QList<JournalHit>& hits, QObject* parent) : QAbstractTableModel(parent)
    {
        rows_.reserve(hits.size());
        for (int i = 0; i < hits.size(); ++i) {
            const QString& entry = hits.at(i).entry;
            // A long entry is converted and cut once, not at every paint of its cell;
            // twice the shown units of the stored text hold at least as many after
            // CR LF becomes LF, and one more, so only that much is converted.
            rows_.append(Row{hits.at(i), i,
                             entry.size() > ShownTextLimit
                                 ? ShownStart(BoxTextOf(entry.first(std::min(entry.size(), 2 * ShownTextLimit + 2))))
                                 : QString()});
        }
    }

    // A flat table: only the invalid root index has rows and columns, and any real index reports
    // none.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_.size(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }

    // Answers only the display role. The date goes through ShortDate, the category through
    // ShownLine, and the text through ShownText, so a long entry shows its cached start.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rows_.size() || role != Qt::DisplayRole) return {};
        const JournalHit& h = rows_.at(index.row()).hit;
        switch (index.column()) {
        case ColDate: return ShortDate(h.date);
        case ColCategory: return ShownLine(h.category);
        case ColText: return ShownText(index.row());
        default: return {};
        }
    }

    // Only horizontal sections 0 to 2 have headers. An icon comes from SmallIcons at the stored
    // index, and -1 means none.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || section < 0 || section > 2) return {};
        if (role == Qt::DisplayRole) return QString::fromLatin1(ColumnHeaders[section]);
        if (role == Qt::DecorationRole && icons_[section] >= 0) return SmallIcons().value(icons_[section]);
        return {};
    }

    // section must be 0 to 2, because icons_ has three slots. The signal makes the header repaint
    // that section.
    void SetHeaderIcon(int section, int icon)
    {
        icons_[section] = icon;
        emit headerDataChanged(Qt::Horizontal, section, section);
    }

    // row is in the current sorted order, not the search's order.
    const JournalHit& Hit(int row) const { return rows_.at(row).hit; }
    // The entry as its cell shows it: line breaks as the box has them, a long one cut.
    QString ShownText(int row) const
    {
        // A null shown means the entry is short enough to be converted at each call; otherwise the
        // start cut at construction is returned.
        const Row& r = rows_.at(row);
        return r.shown.isNull() ? BoxTextOf(r.hit.entry) : r.shown;
    }
    // ColumnClick uses this fixed number to find the same hits again after a sort moves them.
    int Sequence(int row) const { return rows_.at(row).seq; }

    // Dates as dates, texts without regard to letter case; equal keys keep their order.
    void Sort(int column, bool ascending)
    {
        // The model is reset because any row may move. A reset also empties the view's selection,
        // so ColumnClick rebuilds it afterwards.
        beginResetModel();
        auto less = [column](const Row& a, const Row& b) {
            switch (column) {
            case ColDate: return a.hit.date < b.hit.date;
            case ColCategory: return a.hit.category.compare(b.hit.category, Qt::CaseInsensitive) < 0;
            default: return a.hit.entry.compare(b.hit.entry, Qt::CaseInsensitive) < 0;
            }
        };
        // stable_sort keeps equal keys in their previous order. Descending swaps the arguments
        // instead of negating, which keeps a strict ordering, so two entries on the same date stay
        // in their prior order in either direction.
        std::stable_sort(rows_.begin(), rows_.end(),
                         [&](const Row& a, const Row& b) { return ascending ? less(a, b) : less(b, a); });
        endResetModel();
    }

private:
    // One search hit plus the data kept with it across sorts.
    struct Row {
        JournalHit hit;
        int seq;   // place in the search's own order
        QString shown;   // the start of a long entry as its cell shows it; null for others
    };
    QList<Row> rows_;
    // -1 in a slot means that header section shows no icon.
    int icons_[3] = {-1, -1, -1};
};

// --- frmCriteria ----------------------------------------------------------------------

frmCriteria::frmCriteria(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCriteria"));
    setWindowTitle(QStringLiteral("Search the journal"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    setFont(DialogFont());

    MyFrame1 = new FramePanel(QStringLiteral("Find Journal Entries"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    // Builds a plain-text bold caption inside the frame.
    auto bold = [this](const QString& text) {
        auto* l = new QLabel(text, MyFrame1);
        l->setTextFormat(Qt::PlainText);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    auto option = [this](const QString& name, const QString& caption) {
        auto* o = new QRadioButton(caption, MyFrame1);
        o->setObjectName(name);
        return o;
    };
    // Builds a date field with a calendar popup, weeks starting on Sunday, in the short date
    // format.
    auto date = [this](const QString& name) {
        auto* d = new DateField(MyFrame1);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        StartWeekOnSunday(d);
        d->setDisplayFormat(ShortDateFormat());
        return d;
    };

    txtTarget = new QLineEdit(MyFrame1);
    txtTarget->setObjectName(QStringLiteral("txtTarget"));
    txtTarget->setMinimumWidth(300);
    auto* wordsLabel = new QLabel(QStringLiteral("Containing these words:"), MyFrame1);
    wordsLabel->setBuddy(txtTarget);

    optSearchAllDates = option(QStringLiteral("optSearchAllDates"), QStringLiteral("With any dates"));
    optSearchSelectedDates = option(QStringLiteral("optSearchSelectedDates"), QStringLiteral("Between these dates"));
    dtpFromDate = date(QStringLiteral("dtpFromDate"));
    dtpToDate = date(QStringLiteral("dtpToDate"));
    // All four radio buttons share MyFrame1, and auto-exclusive buttons with one parent would form
    // a single set. The two exclusive groups let one date choice and one category choice be
    // checked at the same time.
    auto* datesGroup = new QButtonGroup(this);
    datesGroup->addButton(optSearchAllDates);
    datesGroup->addButton(optSearchSelectedDates);

    optSearchAllCategories = option(QStringLiteral("optSearchAllCategories"), QStringLiteral("In any category"));
    optSearchSelectedCategories =
        option(QStringLiteral("optSearchSelectedCategories"), QStringLiteral("In selected categories"));
    auto* categoriesGroup = new QButtonGroup(this);
    categoriesGroup->addButton(optSearchAllCategories);
    categoriesGroup->addButton(optSearchSelectedCategories);
    lstSearchCategories = new QListWidget(MyFrame1);
    lstSearchCategories->setObjectName(QStringLiteral("lstSearchCategories"));
    lstSearchCategories->setMinimumHeight(110);

    cmdStartSearch = new QPushButton(QStringLiteral("Start Search"), MyFrame1);
    cmdStartSearch->setObjectName(QStringLiteral("cmdStartSearch"));
    cmdStartSearch->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), MyFrame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* body = MyFrame1->Body();
    body->addWidget(bold(QStringLiteral("What Words?")));
    body->addWidget(wordsLabel);
    body->addWidget(txtTarget);
    body->addSpacing(8);
    body->addWidget(bold(QStringLiteral("Which Dates?")));
    body->addWidget(optSearchAllDates);
    body->addWidget(optSearchSelectedDates);
    auto* dates = new QHBoxLayout;
    dates->addSpacing(20);
    dates->addWidget(new QLabel(QStringLiteral("From"), MyFrame1));
    dates->addWidget(dtpFromDate);
    dates->addSpacing(10);
    dates->addWidget(new QLabel(QStringLiteral("To"), MyFrame1));
    dates->addWidget(dtpToDate);
    dates->addStretch(1);
    body->addLayout(dates);
    body->addSpacing(8);
    body->addWidget(bold(QStringLiteral("Which Categories?")));
    body->addWidget(optSearchAllCategories);
    body->addWidget(optSearchSelectedCategories);
    auto* list = new QHBoxLayout;
    list->addSpacing(20);
    list->addWidget(lstSearchCategories, 1);
    body->addLayout(list);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdStartSearch);
    buttons->addWidget(cmdCancel);
    body->addSpacing(6);
    body->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdStartSearch, &QPushButton::clicked, this, &frmCriteria::cmdStartSearch_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCriteria::cmdCancel_Click);
    // toggled fires on both check and uncheck, so the date fields follow "Between these dates"
    // both ways.
    connect(optSearchSelectedDates, &QRadioButton::toggled, this, [this](bool on) {
        dtpFromDate->setEnabled(on);
        dtpToDate->setEnabled(on);
    });
    connect(optSearchSelectedCategories, &QRadioButton::toggled, lstSearchCategories, &QWidget::setEnabled);

    // Load.
    TakeMainIcon(this);
    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    // The default range is the three months up to today; it is used only once "Between these
    // dates" is chosen.
    const QDate today = Today();
    dtpFromDate->setDate(today.addMonths(-3));
    dtpToDate->setDate(today);
    // Checking the "any" options emits no toggled from the "selected" options, which were never
    // checked, so the disabled states are set directly below.
    optSearchAllDates->setChecked(true);
    optSearchAllCategories->setChecked(true);
    dtpFromDate->setEnabled(false);
    dtpToDate->setEnabled(false);
    lstSearchCategories->setEnabled(false);
    // Filled here so the fixed size includes the list; Activate fills it again at each show.
    FillCategories();

    adjustSize();
    setFixedSize(sizeHint());
    CentreOnScreen(this);
}

// Runs Activate at every show.
void frmCriteria::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Activate();
}

// Runs at show and when the results dialog asks for another search. The old words stay selected,
// so typing replaces them. Refilling the categories clears their check marks.
void frmCriteria::Activate()
{
    txtTarget->setFocus();
    txtTarget->selectAll();
    FillCategories();
}

void frmCriteria::FillCategories()
{
    lstSearchCategories->clear();
    // GeneralCategory always heads the list, ahead of the names read from tblJournalCategories in
    // the query's order.
    QStringList names{GeneralCategory};
    QSqlQuery q = PopRS(QStringLiteral("SELECT CategoryName FROM tblJournalCategories"));
    while (q.next()) names << q.value(0).toString();
    // Each line shows the start of a long name and carries the whole one.
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(ShownLine(name), lstSearchCategories);
        item->setData(Qt::UserRole, name);
        // Not editable. Checking is what picks a category; selection does not.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Reads every field, including disabled ones. betweenDates and selectedCategories say whether
// from, to and categories apply. Categories are the full names stored in the user role, and only
// checked lines count.
SearchCriteria frmCriteria::Criteria() const
{
    SearchCriteria c;
    c.words = txtTarget->text();
    c.betweenDates = optSearchSelectedDates->isChecked();
    c.from = dtpFromDate->date();
    c.to = dtpToDate->date();
    c.selectedCategories = optSearchSelectedCategories->isChecked();
    for (int i = 0; i < lstSearchCategories->count(); ++i)
        if (lstSearchCategories->item(i)->checkState() == Qt::Checked)
            c.categories << lstSearchCategories->item(i)->data(Qt::UserRole).toString();
    return c;
}

void frmCriteria::cmdStartSearch_Click()
{
    // Typed dates are committed to their fields first; when that fails, the search does not start.
    if (!CommitDateFields(this)) return;
    const SearchCriteria c = Criteria();
    // Equal dates are allowed, so a from and to on the same day search that single day.
    if (c.betweenDates && c.from > c.to) {
        prompter().message(QString(), QStringLiteral("The \"To\" date must fall on or after the \"From\" date."));
        return;
    }
    // An empty category list matters only when "In selected categories" is chosen.
    if (c.selectedCategories && c.categories.isEmpty()) {
        prompter().message(QString(), QStringLiteral("Please select one or more categories -or- select the radio "
                                                     "button labeled \"In any category\"."));
        return;
    }
    // With no hits the criteria dialog stays open for another try.
    const QList<JournalHit> hits = FindJournalEntries(c);
    if (hits.isEmpty()) {
        prompter().message(QString(), QStringLiteral("No journal entries match the specified criteria."));
        return;
    }
    // The results dialog lives in its own scope, so it is destroyed and its progress panel
    // unregistered before Activate or accept runs. FormMessage is cleared so later dialogs do not
    // see "AnotherSearch".
    bool again = false;
    {
        frmJournalSearch results(this, hits);
        RunModal(results);
        again = FormMessage == QLatin1String("AnotherSearch");
        FormMessage.clear();
    }
    // New Search keeps the criteria open for another search; any other end of the results closes
    // the criteria as accepted.
    if (again)
        Activate();
    else
        accept();
}

void frmCriteria::cmdCancel_Click()
{
    reject();
}

// --- frmJournalSearch ---------------------------------------------------------------

frmJournalSearch::frmJournalSearch(QWidget* parent, const QList<JournalHit>& hits) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmJournalSearch"));
    setWindowTitle(QStringLiteral("Journal Search Report"));
    // Unlike the other dialogs here, this one keeps its minimise and maximise buttons.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFont(DialogFont());

    grdSearchResults = new QTableView(this);
    grdSearchResults->setObjectName(QStringLiteral("grdSearchResults"));
    model_ = new SearchResultsModel(hits, this);
    grdSearchResults->setModel(model_);
    grdSearchResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSearchResults->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdSearchResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSearchResults->setWordWrap(true);
    grdSearchResults->setTextElideMode(Qt::ElideRight);
    grdSearchResults->setItemDelegate(new OneLineColumnDelegate(ColCategory, grdSearchResults));
    grdSearchResults->verticalHeader()->hide();
    // Rows start at a fixed height: one font line plus one, but at least MinRowHeight.
    // FitVisibleRows is the only place rows grow.
    grdSearchResults->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdSearchResults->verticalHeader()->setDefaultSectionSize(
        std::max(MinRowHeight, grdSearchResults->fontMetrics().height() + 1));
    // Per-pixel scrolling, because fitted rows differ in height.
    grdSearchResults->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* header = grdSearchResults->horizontalHeader();
    header->setSectionsMovable(false);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < 3; ++c) grdSearchResults->setColumnWidth(c, ColumnWidths[c]);
    grdSearchResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdSearchResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The width is 80 + 80 + 380 = 540 plus both frame edges plus the scroll bar. With the
    // horizontal bar off and the vertical one always on, the columns exactly fill the grid.
    const int gridWidth = ColumnWidths[0] + ColumnWidths[1] + ColumnWidths[2] + 2 * grdSearchResults->frameWidth() +
                          grdSearchResults->verticalScrollBar()->sizeHint().width();
    grdSearchResults->setFixedWidth(gridWidth);
    grdSearchResults->setMinimumHeight(360);
    // One flag per row in current model order, all starting unfitted.
    fitted_ = QList<bool>(hits.size(), false);

    // The tip, and in its place while a report runs, the progress display.
    MyFrame1 = new FramePanel(QString(), this);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    auto* tipTitle = new QLabel(QStringLiteral("TIP:"), MyFrame1);
    QFont tf = tipTitle->font();
    tf.setBold(true);
    tipTitle->setFont(tf);
    auto* tip = new QLabel(QStringLiteral("Hold CTRL down while clicking rows and you can view a report showing only "
                                          "selected rows."),
                           MyFrame1);
    tip->setWordWrap(true);
    auto* tipRow = new QHBoxLayout(MyFrame1);
    tipRow->addWidget(tipTitle, 0, Qt::AlignTop);
    tipRow->addWidget(tip, 1);
    MyFrame2 = new FramePanel(QString(), this);
    MyFrame2->setObjectName(QStringLiteral("MyFrame2"));
    ccrpPB = new QProgressBar(MyFrame2);
    ccrpPB->setObjectName(QStringLiteral("ccrpPB"));
    ccrpPB->setRange(0, 100);
    ccrpPB->setValue(0);
    cmdCancelReport = new QPushButton(QStringLiteral("Cancel"), MyFrame2);
    cmdCancelReport->setObjectName(QStringLiteral("cmdCancelReport"));
    auto* progress = new QGridLayout(MyFrame2);
    progress->addWidget(new QLabel(QStringLiteral("Creating Report..."), MyFrame2), 0, 0);
    progress->addWidget(ccrpPB, 1, 0);
    progress->addWidget(cmdCancelReport, 1, 1);
    // Stays hidden until a report runs.
    MyFrame2->hide();

    cmdViewAsReport = new QPushButton(QStringLiteral("&View as Report"), this);
    cmdViewAsReport->setObjectName(QStringLiteral("cmdViewAsReport"));
    cmdNewSearch = new QPushButton(QStringLiteral("&New Search"), this);
    cmdNewSearch->setObjectName(QStringLiteral("cmdNewSearch"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* bottom = new QHBoxLayout;
    auto* panels = new QVBoxLayout;
    panels->addWidget(MyFrame1);
    panels->addWidget(MyFrame2);
    bottom->addLayout(panels, 1);
    bottom->addWidget(cmdViewAsReport, 0, Qt::AlignVCenter);
    bottom->addWidget(cmdNewSearch, 0, Qt::AlignVCenter);
    bottom->addWidget(cmdClose, 0, Qt::AlignVCenter);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(grdSearchResults, 1);
    outer->addLayout(bottom);

    connect(cmdViewAsReport, &QPushButton::clicked, this, &frmJournalSearch::cmdViewAsReport_Click);
    connect(cmdNewSearch, &QPushButton::clicked, this, &frmJournalSearch::cmdNewSearch_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmJournalSearch::cmdClose_Click);
    connect(header, &QHeaderView::sectionClicked, this, &frmJournalSearch::ColumnClick);
    // A scroll may bring unfitted rows into view.
    connect(grdSearchResults->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmJournalSearch::ScheduleFit);
    // Fires when fitting lengthens the scroll range. If FitVisibleRows saw the view at its end and
    // grew rows, the view is moved once to the new end and the flag is cleared.
    connect(grdSearchResults->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        if (!stickToEnd_) return;
        stickToEnd_ = false;
        grdSearchResults->verticalScrollBar()->setValue(max);
    });
    // Viewport resizes reach eventFilter, which schedules a fit.
    grdSearchResults->viewport()->installEventFilter(this);

    // Load: over the main window, icon and colours, sorted by date.
    TakeMainIcon(this);
    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    MyFrame2->SetBodyColour(FramePanel::DefaultBodyColour());
    // The date sort goes through the same path as a header click, which also sets the header
    // icons.
    ColumnClick(ColDate);
    // The report runner gets these widgets for its progress display. The destructor hands it an
    // empty panel again.
    ReportProgressPanel p;
    p.hide = {MyFrame1};
    p.panel = MyFrame2;
    p.bar = ccrpPB;
    p.cancel = cmdCancelReport;
    SetSearchProgressPanel(p);

    // Width from the size hint; the height starts at 560.
    resize(sizeHint().width(), 560);
    if (QWidget* main = MainWindowOf(parent)) CenterFormOn(this, main);
}

frmJournalSearch::~frmJournalSearch()
{
    // The report runner no longer refers to this dialog's widgets once it is torn down.
    SetSearchProgressPanel({});
    // The view outlives this part of the dialog while it is torn down.
    grdSearchResults->verticalScrollBar()->disconnect(this);
    grdSearchResults->viewport()->removeEventFilter(this);
}

void frmJournalSearch::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Nothing to show: the dialog closes itself.
    if (RowCount() == 0) {
        // Queued so the reject runs after showEvent has returned, not inside it.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // Fits the rows once the viewport has its shown size.
    FitVisibleRows();
}

bool frmJournalSearch::eventFilter(QObject* watched, QEvent* e)
{
    // A resized viewport can show rows that have not been fitted yet.
    if (watched == grdSearchResults->viewport() && e->type() == QEvent::Resize) ScheduleFit();
    return QDialog::eventFilter(watched, e);
}

int frmJournalSearch::RowCount() const
{
    return model_->rowCount();
}

JournalHit frmJournalSearch::HitAt(int row) const
{
    return model_->Hit(row);
}

// Rows in ascending current order, so a report keeps the grid's order.
QList<int> frmJournalSearch::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : grdSearchResults->selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// add extends the selection, otherwise it is replaced. The current index moves without changing
// the selection.
void frmJournalSearch::SelectRow(int row, bool add)
{
    const QModelIndex i = model_->index(row, 0);
    grdSearchResults->selectionModel()->select(
        i, (add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) | QItemSelectionModel::Rows);
    grdSearchResults->selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
}

// value() gives false for a row outside the list.
bool frmJournalSearch::RowFitted(int row) const
{
    return fitted_.value(row);
}

// Walks down from the top visible row while y is inside the viewport. Each unfitted row gets a
// height fitted to its shown text in the entry column, between MinRowHeight and MaxRowHeight, and
// is recorded in fittedRows_. fitting_ blocks calls made again from signals that setRowHeight
// raises, and the rollback resets it on return.
void frmJournalSearch::FitVisibleRows()
{
    if (fitting_ || RowCount() == 0) return;
    QScopedValueRollback<bool> busy(fitting_, true);
    const QScrollBar* bar = grdSearchResults->verticalScrollBar();
    // A view with no scroll range (maximum 0) does not count as being at its end.
    const bool atEnd = bar->maximum() > 0 && bar->value() == bar->maximum();
    const int height = grdSearchResults->viewport()->height();
    // rowAt gives -1 when no row is at the top edge; row 0 is used then.
    int row = std::max(0, grdSearchResults->rowAt(0));
    bool grew = false;
    // y starts at the top row's viewport position, which is negative when that row is partly
    // scrolled off. Each row adds its fitted height, so a grown row pushes later rows out of view.
    for (int y = grdSearchResults->rowViewportPosition(row); row < RowCount() && y < height; ++row) {
        if (!fitted_[row]) {
            grdSearchResults->setRowHeight(row, FittedRowHeight(grdSearchResults, ColText,
                                                                 model_->ShownText(row), MinRowHeight,
                                                                 MaxRowHeight));
            fitted_[row] = true;
            fittedRows_ << row;
            grew = true;
        }
        y += grdSearchResults->rowHeight(row);
    }
    // A view scrolled to the end stays there once the grown rows lengthen it.
    stickToEnd_ = atEnd && grew;
}

void frmJournalSearch::ScheduleFit()
{
    // Fitted later, never inside the view's own geometry update (where new row
    // heights would not reach its scroll range).
    if (fitScheduled_) return;
    // Several scrolls or resizes before the queue runs lead to a single fit.
    fitScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before fitting, so a scroll caused by the fit can schedule another one.
            fitScheduled_ = false;
            FitVisibleRows();
        },
        Qt::QueuedConnection);
}

// Only rows in fittedRows_ return to the default height, so rows never fitted are not touched.
// This runs before a sort because the flags index rows that the sort moves.
void frmJournalSearch::ClearFittedRows()
{
    const int standard = grdSearchResults->verticalHeader()->defaultSectionSize();
    for (int row : std::as_const(fittedRows_)) {
        grdSearchResults->setRowHeight(row, standard);
        fitted_[row] = false;
    }
    fittedRows_.clear();
}

void frmJournalSearch::ColumnClick(int column)
{
    // Sections outside 0 to 2 are ignored.
    if (column < 0 || column > 2) return;
    for (int c = 0; c < 3; ++c) model_->SetHeaderIcon(c, -1);
    // Each column keeps its own toggle. An empty tag sorts ascending and sets "DESC", and the next
    // click sorts descending and clears it. So Date sorts ascending, then descending, then
    // ascending, while other columns keep their own state.
    const bool ascending = tags_[column].isEmpty();
    tags_[column] = ascending ? QStringLiteral("DESC") : QString();
    model_->SetHeaderIcon(column, ascending ? 3 : 2);

    // The wait cursor is restored at the end; nothing in between returns early.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The selection follows its rows through the sort.
    QList<int> selected;
    // Selected rows are held by their fixed sequence numbers, sorted for the binary search below,
    // because the reset in Sort empties the selection.
    for (int row : SelectedRows()) selected << model_->Sequence(row);
    std::sort(selected.begin(), selected.end());
    ClearFittedRows();
    model_->Sort(column, ascending);
    // Each kept row is selected across all three columns and replaces whatever selection remains.
    QItemSelection keep;
    for (int row = 0; row < RowCount(); ++row)
        if (std::binary_search(selected.begin(), selected.end(), model_->Sequence(row)))
            keep.select(model_->index(row, 0), model_->index(row, 2));
    grdSearchResults->selectionModel()->select(keep, QItemSelectionModel::ClearAndSelect);
    // The sort put different rows in view, and their heights were reset above.
    FitVisibleRows();
    QApplication::restoreOverrideCursor();
}

void frmJournalSearch::cmdNewSearch_Click()
{
    // cmdStartSearch_Click reads this and reactivates the criteria.
    FormMessage = QStringLiteral("AnotherSearch");
    accept();
}

void frmJournalSearch::cmdClose_Click()
{
    reject();
}

void frmJournalSearch::cmdViewAsReport_Click()
{
    // With no selected rows, no question is asked and every row goes to the report.
    QList<int> rows = SelectedRows();
    bool onlySelected = false;
    if (!rows.isEmpty()) {
        // Cleared first because "Show ALL Records" writes nothing; only "SEL" limits the report.
        FormMessage.clear();
        {
            frmWhichResults which(this);
            RunModal(which);
        }
        onlySelected = FormMessage == QLatin1String("SEL");
        FormMessage.clear();
    }
    // Closed by its close box, the question leaves no answer: an earlier one must
    // not stand in for it.
    FormMessage.clear();
    {
        frmIncludeEXPMILES include(this);
        RunModal(include);
    }
    // The first letter is expenses and the second is mileage: "TF" gives expenses only, "FT"
    // mileage only, and an empty answer gives neither.
    const bool expenses = FormMessage == QLatin1String("TT") || FormMessage == QLatin1String("TF");
    const bool miles = FormMessage == QLatin1String("TT") || FormMessage == QLatin1String("FT");

    // The range spans every row of the grid.
    QDate first, last;
    // The date range comes from every row, even when only the selected rows are reported.
    for (int row = 0; row < RowCount(); ++row) {
        const QDate d = model_->Hit(row).date;
        if (!first.isValid() || d < first) first = d;
        if (!last.isValid() || d > last) last = d;
    }
    // Without "SEL", all rows go in their current sorted order.
    if (!onlySelected) {
        rows.clear();
        for (int row = 0; row < RowCount(); ++row) rows << row;
    }
    QList<JournalHit> chosen;
    chosen.reserve(rows.size());
    for (int row : std::as_const(rows)) chosen << model_->Hit(row);
    // When the copy fails, no report runs.
    if (!CopyHitsToTemp(chosen)) return;
    RunJournalReport(expenses, miles, true, first, last, false, true);
}

// --- frmWhichResults ------------------------------------------------------------------

frmWhichResults::frmWhichResults(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWhichResults"));
    setWindowTitle(QStringLiteral("Multiple Selection"));
    // No close box: one of the two answers is needed.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(DialogFont());

    MyFrame1 = new FramePanel(QString(), this);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    lblText = new QLabel(QStringLiteral("You selected (highlighted) one or more rows.  Do you want to include only the "
                                        "rows that you selected, or all rows?"),
                         MyFrame1);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    lblText->setFixedWidth(320);
    cmdSEL = new QPushButton(QStringLiteral("Show ONLY Selected Records"), MyFrame1);
    cmdSEL->setObjectName(QStringLiteral("cmdSEL"));
    cmdALL = new QPushButton(QStringLiteral("Show ALL Records"), MyFrame1);
    cmdALL->setObjectName(QStringLiteral("cmdALL"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSEL);
    buttons->addWidget(cmdALL);
    buttons->addStretch(1);
    auto* body = new QVBoxLayout(MyFrame1);
    body->addWidget(lblText);
    body->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdSEL, &QPushButton::clicked, this, &frmWhichResults::cmdSEL_Click);
    connect(cmdALL, &QPushButton::clicked, this, &frmWhichResults::cmdALL_Click);

    TakeMainIcon(this);
    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    MyFrame1->TakeBodyColour(cmdSEL);
    MyFrame1->TakeBodyColour(cmdALL);
    adjustSize();
    setFixedSize(sizeHint());
    CentreOnScreen(this);
}

// closing_ is set before accept, so done lets this close through.
void frmWhichResults::cmdSEL_Click()
{
    FormMessage = QStringLiteral("SEL");
    closing_ = true;
    accept();
}

void frmWhichResults::cmdALL_Click()
{
    closing_ = true;
    accept();
}

// Any close that no button started, such as Escape through reject, is ignored, so an answer is
// always given.
void frmWhichResults::done(int result)
{
    if (closing_) QDialog::done(result);
}

// --- frmIncludeEXPMILES ---------------------------------------------------------------

frmIncludeEXPMILES::frmIncludeEXPMILES(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIncludeEXPMILES"));
    setWindowTitle(QStringLiteral("Include Expenses and Mileage?"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    setFont(DialogFont());

    MyFrame1 = new FramePanel(QString(), this);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    auto* text = new QLabel(QStringLiteral("Check the boxes to indicate whether or not you want to include Expense "
                                           "Entries and Mileage Entries in your report."),
                            MyFrame1);
    text->setWordWrap(true);
    text->setFixedWidth(300);
    ckIncludeExpenses = new QCheckBox(QStringLiteral("Include Expense Entries"), MyFrame1);
    ckIncludeExpenses->setObjectName(QStringLiteral("ckIncludeExpenses"));
    ckIncludeExpenses->setChecked(true);
    ckIncludeMiles = new QCheckBox(QStringLiteral("Include Mileage Entries"), MyFrame1);
    ckIncludeMiles->setObjectName(QStringLiteral("ckIncludeMiles"));
    ckIncludeMiles->setChecked(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), MyFrame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* body = new QVBoxLayout(MyFrame1);
    body->addWidget(text);
    body->addWidget(ckIncludeExpenses);
    body->addWidget(ckIncludeMiles);
    body->addWidget(cmdOK, 0, Qt::AlignHCenter);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(MyFrame1);

    connect(cmdOK, &QPushButton::clicked, this, &frmIncludeEXPMILES::cmdOK_Click);

    TakeMainIcon(this);
    ApplyFormBackColors(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    adjustSize();
    setFixedSize(sizeHint());
    CentreOnScreen(this);
}

void frmIncludeEXPMILES::cmdOK_Click()
{
    const bool e = ckIncludeExpenses->isChecked();
    const bool m = ckIncludeMiles->isChecked();
    // Both boxes ticked give "TT"; expenses only give "TF".
    FormMessage = QString(e ? QLatin1Char('T') : QLatin1Char('F')) + (m ? QLatin1Char('T') : QLatin1Char('F'));
    accept();
}

// --- opening ---------------------------------------------------------------------------

void ShowJournalSearch(QWidget* mainWindow)
{
    // The results dialog opens from inside this modal run, so the whole search ends when it
    // returns.
    frmCriteria criteria(mainWindow);
    RunModal(criteria);
}

} // namespace kv
