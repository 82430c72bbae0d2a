#pragma once
// The schedule wizard: one dialog of numbered pages, shown one at a time. It asks
// for the caregivers (first start only), a custody pattern with its times and
// days and the range to fill, or a range to erase. The page to show travels in
// FormMessage; Next and Back write it and ShowWizFrame reads it.
#include "wizard/WizPatterns.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace kv {

class qrvTimeChunker;

// Opens the wizard modally over parent on page startPage ("0" from the calendar
// toolbar, "18" on the program's first start). Returns the dialog's result.
int RunScheduleWizard(QWidget* parent, const QString& startPage);

class frmWizard : public QDialog {
    Q_OBJECT

public:
    static constexpr int PageCount = 34;

    // Loads the window and shows the page named in FormMessage.
    explicit frmWizard(QWidget* parent = nullptr);

    // --- wizard state -----------------------------------------------------
    int WizIndex = 0;
    QString WizPath;
    int ScheduleType = 0;
    int TypeFirstPage = 0;
    int PrimaryCG = 0;
    int FirstCG = 0;
    QString PrimaryName;     // the caregivers' names as the pages show them
    QString SecondaryName;
    int EveningDay = 0;
    int OvernightDay = 0;
    QDate FirstScheduleDay;
    QDate LastScheduleDay;
    QDate FirstWeekendSunday;

    // --- controls -----------------------------------------------------------
    QGroupBox* panel = nullptr;
    QLabel* Image1 = nullptr;
    QStackedWidget* frames = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdFinish = nullptr;
    QPushButton* cmdCancel = nullptr;

    QRadioButton* optNewSchedule = nullptr;
    QRadioButton* optClearSchedule = nullptr;
    QLineEdit* txtCG1Name = nullptr;
    QLineEdit* txtCG2Name = nullptr;
    QLabel* lblCG1Name = nullptr;
    QLabel* lblCG2Name = nullptr;
    QComboBox* cboCG1Color = nullptr;
    QComboBox* cboCG2Color = nullptr;
    QListWidget* lstNamedSchedules = nullptr;

    qrvTimeChunker* chunkerEOWFriday = nullptr;
    qrvTimeChunker* chunkerEOWSunday = nullptr;
    qrvTimeChunker* chunkerFriSwitchEve = nullptr;
    qrvTimeChunker* chunkerSunSwitchEve = nullptr;
    qrvTimeChunker* chunkerEve1 = nullptr;
    qrvTimeChunker* chunkerEve2 = nullptr;
    qrvTimeChunker* chunkerFriSwitchNight = nullptr;
    qrvTimeChunker* chunkerSunSwitchNight = nullptr;
    qrvTimeChunker* chunkerNight1 = nullptr;
    qrvTimeChunker* chunkerNight2 = nullptr;
    qrvTimeChunker* chunkerEWFri = nullptr;
    qrvTimeChunker* chunkerEWSun = nullptr;
    qrvTimeChunker* chunkerEWEveFri = nullptr;
    qrvTimeChunker* chunkerEWEveSun = nullptr;
    qrvTimeChunker* chunkerEWEveTime1 = nullptr;
    qrvTimeChunker* chunkerEWEveTime2 = nullptr;
    qrvTimeChunker* chunkerEWOFriTime = nullptr;
    qrvTimeChunker* chunkerEWOSunTime = nullptr;
    qrvTimeChunker* chunkerEWNight1 = nullptr;
    qrvTimeChunker* chunkerEWNight2 = nullptr;
    std::array<qrvTimeChunker*, 7> chunkerThreePerWeek{};
    qrvTimeChunker* chunkerWeeklySwitchTime = nullptr;
    qrvTimeChunker* chunker2WeeklySwitchTime = nullptr;
    qrvTimeChunker* chunkerMonthlySwitchTime = nullptr;
    qrvTimeChunker* chunkerDailySwitchTime = nullptr;

    std::array<QRadioButton*, 4> optEvening{};
    std::array<QRadioButton*, 3> optOvernight{};
    std::array<QRadioButton*, 4> optEWEvening{};
    std::array<QRadioButton*, 4> optEWWhichOvernight{};
    std::array<QRadioButton*, 2> optPriEOW{};
    std::array<QRadioButton*, 2> optFirstCaregiver{};
    std::array<QRadioButton*, 2> optSecondaryWeekend{};
    std::array<QRadioButton*, 2> optFirst2WeeklySwitchDay{};
    std::array<QCheckBox*, 7> ckThreePerWeek{};

    QComboBox* cboWeeklySwitchDay = nullptr;
    QComboBox* cbo2WeeklySwitchDay = nullptr;
    QComboBox* cboMonthlySwitchDay = nullptr;
    QDateEdit* dtpFirstScheduleDay = nullptr;
    QDateEdit* dtpLastScheduleDay = nullptr;
    QDateEdit* dtpClearStartDate = nullptr;
    QDateEdit* dtpClearEndDate = nullptr;
    QProgressBar* ccrpPB = nullptr;

    // --- page texts (for the pages and for tests) --------------------------
    QString pageTitle(int page) const;
    QStringList pageTexts(int page) const;
    int pageInView() const;

    // Everything the patterns read, from the state and the page controls.
    WizAnswers Answers() const;

public slots:
    // Shows the page whose number stands in FormMessage and empties it.
    void ShowWizFrame();
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdFinish_Click();
    void cmdCancel_Click();

    // Stores the names and colours of pages 1 and 2 as the caregiver pair.
    bool WizSaveCaregivers();
    // Builds the schedule of the answers, writes it and closes the wizard.
    bool WizBuildSchedule();

private:
    struct Page {
        QWidget* widget = nullptr;
        QLabel* title = nullptr;
        QList<QLabel*> texts;
    };

    QWidget* newPage(int n, const QString& title);
    QLabel* addText(int n, const QString& text);
    qrvTimeChunker* addTime(int n, const QString& question, const QString& value);
    template <size_t N>
    void addOptions(int n, std::array<QRadioButton*, N>& opts, const QStringList& captions, int chosen);
    void buildPages();
    void preparePage(int n);
    void setNames(int primaryCG);
    void setText(int page, int index, const QString& text);
    void updateThreePerWeek();
    void goTo(int page);
    void refreshCalendar();

    std::array<Page, PageCount> pages_{};
};

} // namespace kv
