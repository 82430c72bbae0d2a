/*
 * Turns the main window's size in twips into positions and sizes for each mode's controls, without
 * touching any widget. Each layout starts from ModeFrameSize, or from the current frame when the
 * window is minimised, and subtracts fixed twip margins. Grid column widths become pixels by
 * dividing by T and rounding half to even. FirstPlacement chooses the window's own starting
 * geometry from the screen and any saved placement. The functions keep no state; everything they
 * use arrives through their arguments.
 */
#include "mainwindow/layouts.h"

#include "calendar/Calendar.h"
#include "calendar/CaregiverBoxes.h"

#include <algorithm>
#include <cmath>

namespace kv::layout {

int RoundHalfEven(double v)
{
    // For example, 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    return static_cast<int>(std::nearbyint(v)); // the default rounding mode is to even
}

int PixelsFromTwips(double twips, double T)
{
    // At T 15, 1500 twips give 100 pixels, and 337.5 twips give 22.5, which rounds to 22.
    return RoundHalfEven(twips / T);
}

Size ModeFrameSize(double windowWidth, double windowHeight)
{
    // For example, a window of 12000 by 10800 gives a frame of 10680 by 9975.
    return Size{windowWidth - 1320, windowHeight - 825};
}

namespace {
// The frame as the layouts that skip sizing while minimised see it.
Size FrameUnlessMinimised(const Window& w)
{
    // While minimised, the frame keeps its current size instead of being derived from the window's
    // size.
    return w.minimised ? w.currentFrame : ModeFrameSize(w.width, w.height);
}
} // namespace

double CalendarRowHeight(double calHeight, double T, int shownSpan)
{
    // The same rule the month's repaint uses.
    const QDate first(2000, 1, 2);
    // The first date is fixed, so the result varies only with the height in pixels and with
    // shownSpan.
    return kv::CalendarRowHeight(calHeight / T, first, first.addDays(shownSpan));
}

CalendarLayout LayoutCalendar(const Window& w, int shownSpan)
{
    CalendarLayout out;
    out.frame = ModeFrameSize(w.width, w.height);
    // For example, with a 10680 by 9975 frame, calHeight is 9120 and calWidth is 10335. calHeight
    // stays in twips here and is divided by T inside CalendarRowHeight.
    out.calHeight = out.frame.height - 855;
    out.calWidth = out.frame.width - 345;
    out.rowHeight = CalendarRowHeight(out.calHeight, w.T, shownSpan);
    out.toolbarWidth = out.frame.width;
    return out;
}

JournalLayout LayoutJournal(const JournalInput& in)
{
    JournalLayout out;
    const double T = in.window.T;
    out.frame = FrameUnlessMinimised(in.window);
    const double W = out.frame.width;
    const double H = out.frame.height;
    // monthStepTop stays unset with small fonts.
    if (!in.smallFonts) out.monthStepTop = 255;

    out.rightLeft = W - (in.frameRightWidth + 240);
    out.rightWidth = in.calendarWidth + 240;
    // rightTop keeps its default of 660, so the right panel runs from 660 down to 360 above the
    // frame's bottom.
    out.rightHeight = H - 360 - out.rightTop;

    // Below calendarTop, the three months take what is left after a 180 gap, the caregiver panel's
    // shared-day height and 120 more. A short frame clamps this at 0 rather than letting it go
    // negative.
    out.calendarHeight = std::max(0.0, out.rightHeight - out.calendarTop - 180 - JournalPanelSharedHeight - 120);
    out.custInfoTop = out.calendarTop + out.calendarHeight + 180;

    out.leftWidth = W - out.rightWidth - 480;

    out.buttonLeft = out.leftWidth - in.addEntryWidth - 120;
    out.categoriesLeft = out.buttonLeft - 60;
    out.gridWidth = out.buttonLeft - 240;

    const double R = out.rightHeight;
    // The left panels split the right panel's height R: 41.4% for the top and 27.6% plus 30 for
    // each of the other two, with 90-twip gaps. Starting at leftTopTop 660, the bottom panel
    // therefore ends at 900 + 0.966·R.
    out.leftTopHeight = R * 0.414;
    out.middleTop = out.leftTopTop + out.leftTopHeight + 90;
    out.middleHeight = R * 0.276 + 30;
    out.bottomTop = out.middleTop + out.middleHeight + 90;
    out.bottomHeight = R * 0.276 + 30;

    out.journalGridHeight = out.leftTopHeight * 0.8;
    out.expenseGridHeight = out.middleHeight * 0.76;
    out.mileageGridHeight = out.expenseGridHeight;

    out.lineX2 = W - 360;

    // g is the grid width in pixels, and each grid's two columns share it: 24% and 68% for the
    // journal, 25% and 73% for expenses and mileage. For example, a gridWidth of 6000 at T 15
    // gives g 400, colCategory 96 and colEntry 272.
    const double g = out.gridWidth / T;
    out.colCategory = RoundHalfEven(g * 0.24);
    out.colEntry = RoundHalfEven(g * 0.68);
    out.colAmount = RoundHalfEven(g * 0.25);
    out.colDescription = RoundHalfEven(g * 0.73);
    out.colMiles = RoundHalfEven(g * 0.25);
    out.colTrip = RoundHalfEven(g * 0.73);   // the expense grid's width: the grids are equally wide

    out.toolbarWidth = W;
    return out;
}

int DefaultDueDateWidth(double gridWidth, double T)
{
    // For example, a gridWidth of 10335 at T 15 gives 10291 × 0.2 / 15 × 0.95 ≈ 130.35, which is
    // 130 pixels. The priority formula gives about 149.9, which is 150.
    return RoundHalfEven((gridWidth - 44) * 0.2 / T * 0.95);
}

int DefaultPriorityWidth(double gridWidth, double T)
{
    return RoundHalfEven((gridWidth - 44) * 0.23 / T * 0.95);
}

ToDoLayout LayoutToDoList(const ToDoInput& in)
{
    ToDoLayout out;
    const double T = in.window.T;
    out.frame = FrameUnlessMinimised(in.window);
    out.gridHeight = out.frame.height - 870;
    out.gridWidth = out.frame.width - 345;
    const double G = out.gridWidth;

    out.dueDate = DefaultDueDateWidth(G, T);
    out.priority = DefaultPriorityWidth(G, T);
    // rest is what the grid's pixel width has left after the five current columns. Adding it to
    // the item column, less 4, makes the five columns sum to the rounded grid width minus 4
    // pixels.
    const int rest = RoundHalfEven(G / T - (in.completeWidth + in.notesWidth + in.itemWidth + out.dueDate +
                                            out.priority));
    out.item = in.itemWidth + rest - 4;

    // A saved width replaces the computed one.
    if (in.savedItem != NotSaved) out.item = RoundHalfEven(G * in.savedItem);
    if (in.savedDueDate != NotSaved) out.dueDate = RoundHalfEven(G * in.savedDueDate);
    if (in.savedPriority != NotSaved) out.priority = RoundHalfEven(G * in.savedPriority);

    out.toolbarWidth = out.frame.width;
    return out;
}

AddressBookLayout LayoutAddressBook(const Window& w)
{
    AddressBookLayout out;
    out.frame = FrameUnlessMinimised(w);
    out.gridHeight = out.frame.height - 870;
    out.gridWidth = out.frame.width - 345;
    const double G = out.gridWidth;
    // The four columns take 24, 18, 18 and 39 percent of the grid's pixel width, 99% in all.
    out.lastName = RoundHalfEven(G * 0.24 / w.T);
    out.firstName = RoundHalfEven(G * 0.18 / w.T);
    out.homePhone = RoundHalfEven(G * 0.18 / w.T);
    out.email = RoundHalfEven(G * 0.39 / w.T);
    out.toolbarWidth = out.frame.width;
    return out;
}

ChildInfoLayout LayoutChildInfo(const ChildInfoInput& in)
{
    ChildInfoLayout out;
    out.frame = FrameUnlessMinimised(in.window);
    out.tabWidth = out.frame.width - 405;
    out.tabHeight = out.frame.height - 840;
    out.panelWidth = out.tabWidth - 240;

    // A is the panel width less 360. The upper and the lower row each split it 40/60 with 240
    // between. The right box's left edge is the left box's width plus 240, not ChildBoxLeft plus
    // that.
    const double A = out.panelWidth - 360;
    out.gen.left = ChildBoxLeft;
    out.gen.top = ChildUpperTop;
    out.gen.width = A * 0.4;
    out.schedule.width = A * 0.6;
    out.schedule.left = out.gen.width + 240;
    out.schedule.top = ChildUpperTop;
    out.scheduleLabelLeft = out.schedule.left;
    out.fullNameWidth = out.schedule.width + out.gen.width + 240;
    out.school.left = ChildBoxLeft;
    out.school.width = A * 0.4;
    out.med.width = A * 0.6;
    out.med.left = out.school.width + 240;
    out.medLabelLeft = out.med.left;

    out.panelHeight = out.tabHeight - 600;
    // B, the panel height less 1065, goes 66% to the upper boxes and 33% to the lower ones. Each
    // lower label sits 720 below the upper box's height, and its box starts under the label's
    // given height.
    const double B = out.panelHeight - 1065;
    out.gen.height = B * 0.66;
    out.schoolLabelTop = out.gen.height + 720;
    out.school.height = B * 0.33;
    out.school.top = out.schoolLabelTop + in.schoolLabelHeight;
    out.schedule.height = B * 0.66;
    out.medLabelTop = out.schedule.height + 720;
    out.med.height = B * 0.33;
    out.med.top = out.medLabelTop + in.medLabelHeight;

    out.toolbarWidth = out.frame.width;
    return out;
}

PrintReportsLayout LayoutPrintReports(const Window& w)
{
    struct Spot {
        Size size;
        double fx, dx, fy, dy;
    };
    // Each entry centres a panel at fractions fx and fy of the picture, then shifts it by dx and
    // dy twips. The loop stores the entries by index, so they must stay in ReportPanel order.
    // Large panels sit a quarter and three quarters across near the top; small ones sit at the
    // eighths near the bottom.
    static const std::array<Spot, 6> spots = {{
        {LargeReportPanel, 0.25, 75, 0.25, 90},      // Calendar Report
        {LargeReportPanel, 0.75, -75, 0.25, 90},     // Journal Reports
        {SmallReportPanel, 0.125, 45, 0.75, -90},    // Parenting Time Report
        {SmallReportPanel, 0.375, 15, 0.75, -90},    // Child Info Report
        {SmallReportPanel, 0.625, -15, 0.75, -90},   // Address Book Report
        {SmallReportPanel, 0.875, -45, 0.75, -90},   // To-Do List Report
    }};
    PrintReportsLayout out;
    out.frame = ModeFrameSize(w.width, w.height);
    out.pictureWidth = out.frame.width - 360;
    out.pictureHeight = out.frame.height - 360;
    const double P = out.pictureWidth;
    const double Q = out.pictureHeight;
    for (size_t i = 0; i < spots.size(); ++i) {
        const Spot& s = spots[i];
        // For example, with a 10320 by 9615 picture, the Calendar Report's left is 2580 − 1860 +
        // 75 = 795 and its top is 2403.75 − 1747.5 + 90 = 746.25.
        out.panels[i] = Geometry{P * s.fx - s.size.width / 2 + s.dx, Q * s.fy - s.size.height / 2 + s.dy,
                                 s.size.width, s.size.height};
    }
    return out;
}

ToDoSetupWidths ToDoColumnsAtSetup(double gridWidth, double T)
{
    // 32 twips come off before the shares of 63.25%, 15% and 15% are taken. For example, 10032 at
    // T 15 gives a base of 10000, an item width of 421.67 (422), and 100 each for due date and
    // priority.
    const double base = gridWidth - 32;
    return ToDoSetupWidths{RoundHalfEven(0.6325 * base / T), RoundHalfEven(0.15 * base / T),
                           RoundHalfEven(0.15 * base / T)};
}

AddressSetupWidths AddressColumnsAtSetup(double gridWidth, double T)
{
    // The shares are 23, 15.5, 20 and 37 percent of the grid's pixel width.
    return AddressSetupWidths{RoundHalfEven(0.23 * gridWidth / T), RoundHalfEven(0.155 * gridWidth / T),
                              RoundHalfEven(0.2 * gridWidth / T), RoundHalfEven(0.37 * gridWidth / T)};
}

Placement FirstPlacement(const PlacementInput& in)
{
    Placement out;
    // Below 900 pixels wide, the window is maximised and keeps its current geometry; nothing else
    // is read.
    if (in.screenWidthPx < 900) {
        out.maximised = true;
        out.window = in.current;
        return out;
    }
    // Screen pixels become twips; for example, 1920 by 1080 at T 15 is 28800 by 16200.
    const double screenW = in.screenWidthPx * in.T;
    const double screenH = in.screenHeightPx * in.T;
    // The saved placement is used only with small fonts and a saved left edge. Otherwise the
    // default size is centred.
    if (in.smallFonts && in.savedLeft) {
        Geometry g;
        g.left = *in.savedLeft;
        g.top = in.savedTop.value_or(in.current.top);
        g.width = in.savedWidth.value_or(in.current.width);
        g.height = in.savedHeight.value_or(in.current.height);
        // Pulled back onto the screen, in this order; a window larger than the
        // screen ends with a negative edge.
        if (g.left < 0) g.left = 0;
        if (g.top < 0) g.top = 0;
        if (g.left + g.width > screenW) g.left = screenW - g.width;
        if (g.top + g.height > screenH) g.top = screenH - g.height;
        out.window = g;
        return out;
    }
    Geometry g;
    g.width = DefaultWindowWidth;
    g.height = DefaultWindowHeight;
    g.left = screenW / 2 - g.width / 2;
    // The top is a quarter of the centred offset: on 28800 by 16200 the left is 14400 − 6000 =
    // 8400 and the top is (8100 − 5400) / 4 = 675.
    g.top = (screenH / 2 - g.height / 2) / 4;
    out.window = g;
    return out;
}

} // namespace kv::layout
