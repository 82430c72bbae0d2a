#pragma once
// Where the main window's controls go, as pure functions of the window's size.
// Lengths are twips unless a name says pixels; T is the screen's twips per pixel
// across (15 at 96 DPI). The main window applies the results; tests check them.
#include <array>
#include <optional>

namespace kv::layout {

// Nearest whole number, a half going to the even neighbour.
int RoundHalfEven(double v);
// A length in twips as whole pixels, rounded as above.
int PixelsFromTwips(double twips, double T);

struct Geometry {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct Size {
    double width = 0;
    double height = 0;
};

// The window never gets smaller than this.
constexpr double MinWindowWidth = 10650;
constexpr double MinWindowHeight = 9000;
// Every mode frame sits right of the mode buttons.
constexpr double FrameLeft = 1350;
constexpr double FrameTop = 0;

// A mode frame fills the window less fixed margins.
Size ModeFrameSize(double windowWidth, double windowHeight);

// What every layout starts from: the window, the screen, and the frame as it is
// now (used instead of the window when the window is minimised).
struct Window {
    double width = 0;
    double height = 0;
    double T = 15;
    bool minimised = false;
    Size currentFrame;
};

// --- Calendar ------------------------------------------------------------------
struct CalendarLayout {
    Size frame;
    double calWidth = 0;      // month view
    double calHeight = 0;
    double rowHeight = 0;     // pixels
    double toolbarWidth = 0;
};
// shownSpan: LastShownDate - FirstShownDate in days.
CalendarLayout LayoutCalendar(const Window& w, int shownSpan);
// The month view's row height in pixels for its height in twips.
double CalendarRowHeight(double calHeight, double T, int shownSpan);

// --- Journal -------------------------------------------------------------------
struct JournalInput {
    Window window;
    bool smallFonts = true;
    double frameRightWidth = 0;   // the right panel's width before this layout
    double calendarWidth = 0;     // the three-month calendar
    double addEntryWidth = 0;     // the Add Entry button
};
struct JournalLayout {
    Size frame;
    std::optional<double> monthStepTop;   // set only with large fonts
    double rightLeft = 0, rightTop = 660, rightWidth = 0, rightHeight = 0;
    // Inside the right panel: the three months fill it above the caregiver panel,
    // which keeps room to grow to its shared-day height.
    double calendarTop = 60, calendarHeight = 0;
    double custInfoTop = 0;
    double leftWidth = 0;
    double leftTopTop = 660, leftTopHeight = 0;
    double middleTop = 0, middleHeight = 0;
    double bottomTop = 0, bottomHeight = 0;
    double buttonLeft = 0, categoriesLeft = 0;
    double gridWidth = 0;
    double journalGridHeight = 0, expenseGridHeight = 0, mileageGridHeight = 0;
    double lineX2 = 0;
    int colCategory = 0, colEntry = 0, colAmount = 0, colDescription = 0, colMiles = 0, colTrip = 0; // pixels
    double toolbarWidth = 0;
};
JournalLayout LayoutJournal(const JournalInput& in);

// --- To-Do List ----------------------------------------------------------------
constexpr double NotSaved = -99;
struct ToDoInput {
    Window window;
    int completeWidth = 0;   // current column widths, pixels
    int notesWidth = 0;
    int itemWidth = 0;
    double savedItem = NotSaved;      // "ToDoC3" .. "ToDoC5": pixels per twip of grid width
    double savedDueDate = NotSaved;
    double savedPriority = NotSaved;
};
struct ToDoLayout {
    Size frame;
    double gridWidth = 0, gridHeight = 0;
    int item = 0, dueDate = 0, priority = 0;   // pixels
    double toolbarWidth = 0;
};
ToDoLayout LayoutToDoList(const ToDoInput& in);
// The default widths of the Due Date and Priority columns for a grid width (pixels).
int DefaultDueDateWidth(double gridWidth, double T);
int DefaultPriorityWidth(double gridWidth, double T);

// --- Address Book --------------------------------------------------------------
struct AddressBookLayout {
    Size frame;
    double gridWidth = 0, gridHeight = 0;
    int lastName = 0, firstName = 0, homePhone = 0, email = 0;   // pixels
    double toolbarWidth = 0;
};
AddressBookLayout LayoutAddressBook(const Window& w);

// --- Child Info ----------------------------------------------------------------
struct ChildInfoInput {
    Window window;
    double schoolLabelHeight = 0;
    double medLabelHeight = 0;
};
struct ChildInfoLayout {
    Size frame;
    double tabWidth = 0, tabHeight = 0;
    double panelWidth = 0, panelHeight = 0;
    Geometry gen, schedule, school, med;   // the four boxes, inside the panel
    double scheduleLabelLeft = 0, medLabelLeft = 0;
    double schoolLabelTop = 0, medLabelTop = 0;
    double fullNameWidth = 0;
    double toolbarWidth = 0;
};
constexpr double ChildBoxLeft = 120;
constexpr double ChildUpperTop = 600;
ChildInfoLayout LayoutChildInfo(const ChildInfoInput& in);

// --- Print Reports -------------------------------------------------------------
enum ReportPanel { CalendarRep, JournalRep, ParentingTimeRep, ChildInfoRep, AddressBookRep, ToDoRep };
constexpr Size LargeReportPanel{3720, 3495};
constexpr Size SmallReportPanel{2145, 3495};
struct PrintReportsLayout {
    Size frame;
    double pictureWidth = 0, pictureHeight = 0;
    std::array<Geometry, 6> panels;   // by ReportPanel, inside the picture
};
PrintReportsLayout LayoutPrintReports(const Window& w);

// --- grid widths when the grids are built ----------------------------------------
struct ToDoSetupWidths {
    int item = 0, dueDate = 0, priority = 0;
};
ToDoSetupWidths ToDoColumnsAtSetup(double gridWidth, double T);
struct AddressSetupWidths {
    int lastName = 0, firstName = 0, homePhone = 0, email = 0;
};
AddressSetupWidths AddressColumnsAtSetup(double gridWidth, double T);

// --- first placement of the window ---------------------------------------------
constexpr double DefaultWindowWidth = 12000;
constexpr double DefaultWindowHeight = 10800;
struct PlacementInput {
    int screenWidthPx = 0;
    int screenHeightPx = 0;
    double T = 15;
    bool smallFonts = true;
    // The saved placement; no left edge means none was saved. A missing top,
    // width or height takes the window's current value.
    std::optional<double> savedLeft, savedTop, savedWidth, savedHeight;
    Geometry current;
};
struct Placement {
    bool maximised = false;
    Geometry window;
};
Placement FirstPlacement(const PlacementInput& in);

} // namespace kv::layout
