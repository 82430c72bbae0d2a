// The main window's layouts as pure functions of the window's size, against
// figures worked out by hand from the layout rules (T = 15 twips a pixel).
#include "calendar/CaregiverBoxes.h"
#include "mainwindow/layouts.h"

#include <QtTest>

using namespace kv::layout;

namespace {
// Tests the main window's layout functions, each a pure function from a Window to sizes in twips,
// against figures worked out from the layout rules. Win builds every test window with 15 twips to
// a pixel, so pixel column widths are twips divided by 15 and then rounded. The data slots give
// window sizes and expected figures, and the test slots compare them with QCOMPARE where the
// figures are exact and with Near where they have fractional parts. Later slots also check
// relations between fields, such as columns that fill a grid or panels that share an edge.
Window Win(double w, double h)
{
    Window win;
    win.width = w;
    win.height = h;
    win.T = 15;
    return win;
}

bool Near(double a, double b)
{
    // The tolerance of 1e-6 takes in floating-point error in figures such as 114.912 that come
    // from multiplying by fractions.
    return qAbs(a - b) < 1e-6;
}
} // namespace

class TestLayouts : public QObject {
    Q_OBJECT
private slots:
    void roundingGoesToEven_data();
    void roundingGoesToEven();
    void gridWidthsAtSetUp();
    void calendar_data();
    void calendar();
    void journal_data();
    void journal();
    void journalMonthStepsMoveOnlyWithLargeFonts();
    void toDoFillsTheGrid_data();
    void toDoFillsTheGrid();
    void toDoSavedWidthsReplaceTheComputedOnes();
    void addressBook_data();
    void addressBook();
    void childInfo_data();
    void childInfo();
    void printReports_data();
    void printReports();
    void minimisedKeepsTheFrame();
    void placement_data();
    void placement();
};

void TestLayouts::roundingGoesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Halves go to the nearest even integer: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2, and -2.5 gives
    // -2. Values that are not halves round normally.
    QTest::newRow("half down to even") << 0.5 << 0;
    QTest::newRow("half up to even") << 1.5 << 2;
    QTest::newRow("two and a half") << 2.5 << 2;
    QTest::newRow("below half") << 114.49 << 114;
    QTest::newRow("above half") << 130.352 << 130;
    QTest::newRow("negative half") << -2.5 << -2;
}

void TestLayouts::roundingGoesToEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(RoundHalfEven(value), expected);
}

void TestLayouts::gridWidthsAtSetUp()
{
    // The form's grids: 7875 twips (to-do) and 7815 twips (address book).
    const ToDoSetupWidths t = ToDoColumnsAtSetup(7875, 15);
    // The to-do grid of 7875 twips is 525 pixels at 15 twips a pixel; the three columns tested
    // here take 331, 78 and 78 of them.
    QCOMPARE(t.item, 331);
    QCOMPARE(t.dueDate, 78);
    QCOMPARE(t.priority, 78);
    const AddressSetupWidths a = AddressColumnsAtSetup(7815, 15);
    QCOMPARE(a.lastName, 120);
    QCOMPARE(a.firstName, 81);
    QCOMPARE(a.homePhone, 104);
    QCOMPARE(a.email, 193);
}

void TestLayouts::calendar_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<int>("span");
    QTest::addColumn<double>("calW");
    QTest::addColumn<double>("calH");
    QTest::addColumn<double>("row");
    // The frame is the window less 1320 across and 825 down. At 12000 by 10800, that is 10680 by
    // 9975, and the calendar takes 10335 (the frame less 345) by 9120 (the frame less 855). Four
    // and five weeks give the same row height, while six weeks make the rows shorter.
    QTest::newRow("default, four weeks") << 12000.0 << 10800.0 << 27 << 10335.0 << 9120.0 << 114.912;
    QTest::newRow("default, five weeks") << 12000.0 << 10800.0 << 34 << 10335.0 << 9120.0 << 114.912;
    QTest::newRow("default, six weeks") << 12000.0 << 10800.0 << 41 << 10335.0 << 9120.0 << 96.064;
    QTest::newRow("large, five weeks") << 15000.0 << 12600.0 << 34 << 13335.0 << 10920.0 << 137.592;
    QTest::newRow("large, six weeks") << 15000.0 << 12600.0 << 41 << 13335.0 << 10920.0 << 115.024;
}

void TestLayouts::calendar()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(int, span);
    QFETCH(double, calW);
    QFETCH(double, calH);
    QFETCH(double, row);
    const CalendarLayout L = LayoutCalendar(Win(w, h), span);
    QCOMPARE(L.frame.width, w - 1320);
    QCOMPARE(L.frame.height, h - 825);
    QCOMPARE(L.calWidth, calW);
    QCOMPARE(L.calHeight, calH);
    // Row heights are fractional, so they are compared with Near, and the message prints the
    // actual value.
    QVERIFY2(Near(L.rowHeight, row), qPrintable(QString::number(L.rowHeight)));
    QCOMPARE(L.toolbarWidth, L.frame.width);
}

void TestLayouts::journal_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("rightLeft");
    QTest::addColumn<double>("rightHeight");
    QTest::addColumn<double>("leftWidth");
    QTest::addColumn<double>("buttonLeft");
    QTest::addColumn<double>("gridWidth");
    QTest::addColumn<double>("topHeight");
    QTest::addColumn<double>("middleTop");
    QTest::addColumn<double>("middleHeight");
    QTest::addColumn<double>("bottomTop");
    QTest::addColumn<QList<int>>("columns"); // Category, Journal Entry, Amount, Description
    QTest::addColumn<double>("calendarHeight");
    QTest::addColumn<double>("custInfoTop");
    // The rows keep these relations: rightLeft is w less 1320, the 4140 panel and 240, so 12000
    // gives 6300. leftWidth is 240 less than that, buttonLeft is 1335 less again, and gridWidth is
    // 240 less than buttonLeft. rightHeight is h less 1845, so 10800 gives 8955. custInfoTop is
    // calendarHeight plus 240.
    QTest::newRow("12000 x 10800") << 12000.0 << 10800.0 << 6300.0 << 8955.0 << 6060.0 << 4725.0 << 4485.0
                                   << 3707.37 << 4457.37 << 2501.58 << 7048.95 << QList<int>{72, 203, 75, 218}
                                   << 6450.0 << 6690.0;
    QTest::newRow("15000 x 12600") << 15000.0 << 12600.0 << 9300.0 << 10755.0 << 9060.0 << 7725.0 << 7485.0
                                   << 4452.57 << 5202.57 << 2998.38 << 8290.95 << QList<int>{120, 339, 125, 364}
                                   << 8250.0 << 8490.0;
    // The minimum row still keeps the same offsets: 10650 less 1320, 4140 and 240 gives 4950.
    QTest::newRow("minimum") << 10650.0 << 9000.0 << 4950.0 << 7155.0 << 4710.0 << 3375.0 << 3135.0 << 2962.17
                             << 3712.17 << 2004.78 << 5806.95 << QList<int>{50, 142, 52, 153} << 4650.0 << 4890.0;
}

void TestLayouts::journal()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(double, rightLeft);
    QFETCH(double, rightHeight);
    QFETCH(double, leftWidth);
    QFETCH(double, buttonLeft);
    QFETCH(double, gridWidth);
    QFETCH(double, topHeight);
    QFETCH(double, middleTop);
    QFETCH(double, middleHeight);
    QFETCH(double, bottomTop);
    QFETCH(QList<int>, columns);
    QFETCH(double, calendarHeight);
    QFETCH(double, custInfoTop);

    JournalInput in;
    in.window = Win(w, h);
    in.frameRightWidth = 4140;
    in.calendarWidth = 3900;
    in.addEntryWidth = 1215;
    // The three widths set above are the panel, calendar and add-entry sizes the layout works
    // from; the expected figures in the data rows depend on them.
    const JournalLayout L = LayoutJournal(in);
    QCOMPARE(L.rightLeft, rightLeft);
    QCOMPARE(L.rightWidth, 4140.0);
    QCOMPARE(L.rightTop, 660.0);
    QCOMPARE(L.rightHeight, rightHeight);
    QCOMPARE(L.leftWidth, leftWidth);
    QCOMPARE(L.buttonLeft, buttonLeft);
    QCOMPARE(L.categoriesLeft, buttonLeft - 60);
    // The three months fill the right panel above the caregiver panel, which has
    // room below it to grow to its shared-day height.
    QCOMPARE(L.calendarTop, 60.0);
    QCOMPARE(L.calendarHeight, calendarHeight);
    QCOMPARE(L.custInfoTop, custInfoTop);
    // From the first row, 8955 less 6690 less 120 means the shared panel height is 2145 twips.
    QCOMPARE(L.custInfoTop + kv::JournalPanelSharedHeight + 120, L.rightHeight);
    QCOMPARE(L.gridWidth, gridWidth);
    QVERIFY(Near(L.leftTopHeight, topHeight));
    QVERIFY(Near(L.middleTop, middleTop));
    QVERIFY(Near(L.middleHeight, middleHeight));
    QVERIFY(Near(L.bottomTop, bottomTop));
    QVERIFY(Near(L.bottomHeight, middleHeight));
    // The journal grid takes 80 percent of the top section and the expense grid 76 percent of the
    // middle one; the mileage grid matches the expense grid, and the bottom section is as tall as
    // the middle one.
    QVERIFY(Near(L.journalGridHeight, topHeight * 0.8));
    QVERIFY(Near(L.expenseGridHeight, middleHeight * 0.76));
    QCOMPARE(L.mileageGridHeight, L.expenseGridHeight);
    QCOMPARE(L.lineX2, w - 1320 - 360);
    QCOMPARE((QList<int>{L.colCategory, L.colEntry, L.colAmount, L.colDescription}), columns);
    // The mileage grid reuses the expense grid's column widths: miles match the amount column and
    // trip matches the description column.
    QCOMPARE(L.colMiles, L.colAmount);
    QCOMPARE(L.colTrip, L.colDescription);
    QCOMPARE(L.toolbarWidth, w - 1320);
}

void TestLayouts::journalMonthStepsMoveOnlyWithLargeFonts()
{
    JournalInput in;
    in.window = Win(12000, 10800);
    in.smallFonts = true;
    // With small fonts, the month-step buttons are left where they are, so no top is given; with
    // large fonts they move to 255.
    QVERIFY(!LayoutJournal(in).monthStepTop.has_value());
    in.smallFonts = false;
    QCOMPARE(LayoutJournal(in).monthStepTop.value_or(0), 255.0);
}

void TestLayouts::toDoFillsTheGrid_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("gridWidth");
    QTest::addColumn<double>("gridHeight");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("due");
    QTest::addColumn<int>("priority");
    // The five columns fill the grid less 4 pixels: 10335 twips is 689 pixels, and 30 + 30 + 345 +
    // 130 + 150 = 685.
    QTest::newRow("12000 x 10800") << 12000.0 << 10800.0 << 10335.0 << 9105.0 << 345 << 130 << 150;
    QTest::newRow("15000 x 12600") << 15000.0 << 12600.0 << 13335.0 << 10905.0 << 463 << 168 << 194;
}

void TestLayouts::toDoFillsTheGrid()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(double, gridWidth);
    QFETCH(double, gridHeight);
    QFETCH(int, item);
    QFETCH(int, due);
    QFETCH(int, priority);
    ToDoInput in;
    in.window = Win(w, h);
    in.completeWidth = 30;
    in.notesWidth = 30;
    // The item width is input as the set-up value; the layout returns a new item width from the
    // remaining room.
    in.itemWidth = 331; // as the set-up leaves it
    const ToDoLayout L = LayoutToDoList(in);
    QCOMPARE(L.gridWidth, gridWidth);
    QCOMPARE(L.gridHeight, gridHeight);
    QCOMPARE(L.dueDate, due);
    QCOMPARE(L.priority, priority);
    QCOMPARE(L.item, item);
    // The five columns fill the grid less 4 pixels.
    QCOMPARE(30 + 30 + L.item + L.dueDate + L.priority, RoundHalfEven(gridWidth / 15) - 4);
}

void TestLayouts::toDoSavedWidthsReplaceTheComputedOnes()
{
    ToDoInput in;
    in.window = Win(12000, 10800);
    in.completeWidth = 30;
    in.notesWidth = 30;
    in.itemWidth = 331;
    // The saved widths are fractions of the grid width; each result is the grid's twips times the
    // fraction, rounded to a whole number.
    in.savedItem = 0.03;
    in.savedPriority = 0.012;
    ToDoLayout L = LayoutToDoList(in);
    QCOMPARE(L.item, 310);       // 10335 x 0.03
    QCOMPARE(L.dueDate, 130);    // not saved: the computed width
    QCOMPARE(L.priority, 124);   // 10335 x 0.012

    // A wider window scales the saved columns with the grid.
    in.window = Win(15000, 12600);
    L = LayoutToDoList(in);
    // 13335 times 0.03 is 400.05, which rounds to 400, and 13335 times 0.012 is 160.02, which
    // rounds to 160; dueDate was not saved, so it stays computed.
    QCOMPARE(L.item, 400);
    QCOMPARE(L.priority, 160);
}

void TestLayouts::addressBook_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("12000 x 10800") << 12000.0 << 10800.0 << QList<int>{165, 124, 124, 269};
    QTest::newRow("15000 x 12600") << 15000.0 << 12600.0 << QList<int>{213, 160, 160, 347};
}

void TestLayouts::addressBook()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(QList<int>, columns);
    const AddressBookLayout L = LayoutAddressBook(Win(w, h));
    // The address grid is the frame less 345 across and less 870 down, so 12000 by 10800 gives
    // 10335 by 9105.
    QCOMPARE(L.gridWidth, w - 1320 - 345);
    QCOMPARE(L.gridHeight, h - 825 - 870);
    QCOMPARE((QList<int>{L.lastName, L.firstName, L.homePhone, L.email}), columns);
    QCOMPARE(L.toolbarWidth, w - 1320);
}

void TestLayouts::childInfo_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("tabW");
    QTest::addColumn<double>("tabH");
    QTest::addColumn<double>("genW");
    QTest::addColumn<double>("schedW");
    QTest::addColumn<double>("genH");
    QTest::addColumn<double>("schoolH");
    // The general and school boxes share the left width, while the schedule and medical boxes
    // share the right width and start 240 twips after the left ones. The school box is half as
    // tall as the general box: 4930.2 and 2465.1.
    QTest::newRow("12000 x 10800") << 12000.0 << 10800.0 << 10275.0 << 9135.0 << 3870.0 << 5805.0 << 4930.2
                                   << 2465.1;
    QTest::newRow("15000 x 12600") << 15000.0 << 12600.0 << 13275.0 << 10935.0 << 5070.0 << 7605.0 << 6118.2
                                   << 3059.1;
}

void TestLayouts::childInfo()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(double, tabW);
    QFETCH(double, tabH);
    QFETCH(double, genW);
    QFETCH(double, schedW);
    QFETCH(double, genH);
    QFETCH(double, schoolH);
    ChildInfoInput in;
    in.window = Win(w, h);
    // Both label heights are 225, which puts the lower boxes at genH + 720 + 225.
    in.schoolLabelHeight = 225;
    in.medLabelHeight = 225;
    const ChildInfoLayout L = LayoutChildInfo(in);
    QCOMPARE(L.tabWidth, tabW);
    QCOMPARE(L.tabHeight, tabH);
    QCOMPARE(L.panelWidth, tabW - 240);
    QCOMPARE(L.panelHeight, tabH - 600);
    QVERIFY(Near(L.gen.width, genW));
    QVERIFY(Near(L.school.width, genW));
    QVERIFY(Near(L.schedule.width, schedW));
    QVERIFY(Near(L.med.width, schedW));
    QVERIFY(Near(L.schedule.left, genW + 240));
    QVERIFY(Near(L.scheduleLabelLeft, genW + 240));
    QVERIFY(Near(L.med.left, genW + 240));
    QVERIFY(Near(L.fullNameWidth, genW + schedW + 240));
    QVERIFY(Near(L.gen.height, genH));
    QVERIFY(Near(L.schedule.height, genH));
    QVERIFY(Near(L.schoolLabelTop, genH + 720));
    QVERIFY(Near(L.school.top, genH + 720 + 225));
    QVERIFY(Near(L.school.height, schoolH));
    QVERIFY(Near(L.med.top, genH + 720 + 225));
    // The lower boxes end 120 twips (less a hundredth of B) above the panel's bottom.
    QVERIFY(L.school.top + L.school.height < L.panelHeight - 120 + 1e-6);
}

void TestLayouts::printReports_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<QList<double>>("lefts");
    QTest::addColumn<QList<double>>("tops");
    QTest::newRow("12000 x 10800") << 12000.0 << 10800.0
                                   << QList<double>{795, 5805, 262.5, 2812.5, 5362.5, 7912.5}
                                   << QList<double>{746.25, 746.25, 5373.75, 5373.75, 5373.75, 5373.75};
    QTest::newRow("15000 x 12600") << 15000.0 << 12600.0
                                   << QList<double>{1545, 8055, 637.5, 3937.5, 7237.5, 10537.5}
                                   << QList<double>{1196.25, 1196.25, 6723.75, 6723.75, 6723.75, 6723.75};
}

void TestLayouts::printReports()
{
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(QList<double>, lefts);
    QFETCH(QList<double>, tops);
    const PrintReportsLayout L = LayoutPrintReports(Win(w, h));
    // For 12000 wide, the picture is 12000 less 1320 less 360, which is 10320 twips.
    QCOMPARE(L.pictureWidth, w - 1320 - 360);
    QCOMPARE(L.pictureHeight, h - 825 - 360);
    for (int i = 0; i < 6; ++i) {
        QVERIFY2(Near(L.panels[i].left, lefts[i]), qPrintable(QString::number(i)));
        QVERIFY2(Near(L.panels[i].top, tops[i]), qPrintable(QString::number(i)));
        // The first two panels are wide (3720) and the other four narrow (2145), and all six are
        // 3495 tall.
        QCOMPARE(L.panels[i].width, i < 2 ? 3720.0 : 2145.0);
        QCOMPARE(L.panels[i].height, 3495.0);
    }
    // The small panels stay centred on the eighths, moved towards the middle.
    const double P = L.pictureWidth;
    // With P = 10320, P/8 + 45 is 1335, and less half of 2145 that gives 262.5, the third expected
    // left. P*7/8 - 45 is 8985, which gives 7912.5.
    QVERIFY(Near(L.panels[ParentingTimeRep].left + 2145 / 2.0, P / 8 + 45));
    QVERIFY(Near(L.panels[ToDoRep].left + 2145 / 2.0, P * 7 / 8 - 45));
}

void TestLayouts::minimisedKeepsTheFrame()
{
    Window w = Win(12000, 10800);
    w.minimised = true;
    // currentFrame is the frame size when the window is minimised; layouts that keep the frame
    // measure from it instead of from width and height.
    w.currentFrame = Size{9000, 8000};
    // The to-do, address, journal and child layouts leave the frame's size alone...
    QCOMPARE(LayoutAddressBook(w).gridWidth, 9000.0 - 345);
    ToDoInput t;
    t.window = w;
    QCOMPARE(LayoutToDoList(t).gridHeight, 8000.0 - 870);
    // ...the calendar and the report screen always size it.
    QCOMPARE(LayoutCalendar(w, 34).frame.width, 12000.0 - 1320);
    QCOMPARE(LayoutPrintReports(w).frame.height, 10800.0 - 825);
}

void TestLayouts::placement_data()
{
    QTest::addColumn<int>("screenW");
    QTest::addColumn<int>("screenH");
    QTest::addColumn<bool>("smallFonts");
    QTest::addColumn<QList<double>>("saved");   // left, top, width, height; empty = none saved
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QList<double>>("expected");
    // 1024 x 768 pixels = 15360 x 11520 twips.
    QTest::newRow("first run: default size, centred across, a quarter down")
        << 1024 << 768 << true << QList<double>{} << false << QList<double>{1680, 90, 12000, 10800};
    QTest::newRow("narrow screen: maximised") << 800 << 600 << true << QList<double>{100, 100, 9000, 8000} << true
                                              << QList<double>{};
    QTest::newRow("saved placement used") << 1024 << 768 << true << QList<double>{300, 450, 11000, 9500} << false
                                          << QList<double>{300, 450, 11000, 9500};
    QTest::newRow("negative left edge comes to the screen edge")
        << 1024 << 768 << true << QList<double>{-600, 300, 11000, 9500} << false
        << QList<double>{0, 300, 11000, 9500};
    // 3000 + 9500 runs past 11520, so the top moves up to 11520 - 9500 = 2020.
    QTest::newRow("bottom below the screen moves up")
        << 1024 << 768 << true << QList<double>{300, 3000, 11000, 9500} << false
        << QList<double>{300, 2020, 11000, 9500};
    // The window is wider and taller than the screen, so it is moved until its far edges meet the
    // screen's: 15360 - 16000 = -640 and 11520 - 12000 = -480.
    QTest::newRow("larger than the screen ends with negative edges")
        << 1024 << 768 << true << QList<double>{0, 0, 16000, 12000} << false
        << QList<double>{-640, -480, 16000, 12000};
    QTest::newRow("large fonts never use a saved placement")
        << 1024 << 768 << false << QList<double>{300, 450, 11000, 9500} << false
        << QList<double>{1680, 90, 12000, 10800};
}

void TestLayouts::placement()
{
    QFETCH(int, screenW);
    QFETCH(int, screenH);
    QFETCH(bool, smallFonts);
    QFETCH(QList<double>, saved);
    QFETCH(bool, maximised);
    QFETCH(QList<double>, expected);
    PlacementInput in;
    in.screenWidthPx = screenW;
    in.screenHeightPx = screenH;
    in.smallFonts = smallFonts;
    // current holds the default 12000 by 10800 size, which the first-run and large-font rows
    // expect to keep.
    in.current = Geometry{15, 15, 12000, 10800};
    if (!saved.isEmpty()) {
        in.savedLeft = saved[0];
        in.savedTop = saved[1];
        in.savedWidth = saved[2];
        in.savedHeight = saved[3];
    }
    const Placement p = FirstPlacement(in);
    QCOMPARE(p.maximised, maximised);
    // A maximised window has no window geometry to check, which is why those rows give an empty
    // expected list.
    if (maximised) return;
    QCOMPARE((QList<double>{p.window.left, p.window.top, p.window.width, p.window.height}), expected);
}

QTEST_APPLESS_MAIN(TestLayouts)
#include "tst_layouts.moc"
