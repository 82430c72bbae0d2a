/*
 * Builds the options dialog: ten check boxes loaded from saved settings, plus Caregiver Setup,
 * Save and Cancel buttons. Each box's loaded state is noted in noted_. Save writes only the boxes
 * whose state differs from that note, updates the matching shared globals, applies what can take
 * effect at once, and then accepts; Cancel rejects and writes nothing. RunOptionsDialog runs the
 * dialog modally and, once it is destroyed, acts on the message that Save may have left in
 * FormMessage.
 */
#include "core/frmOptions.h"

#include "calendar/Calendar.h"
#include "calendar/frmCaregiverSetup2.h"
#include "core/ToolTips.h"
#include "core/autostart.h"
#include "core/helpers.h"
#include "core/seams.h"
#include "core/settings.h"
#include "core/sharedstate.h"
#include "records/ReminderRows.h"
#include "widgets/FramePanel.h"
#include "widgets/MonthView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// The message cmdSave_Click leaves in FormMessage and RunOptionsDialog looks for after the dialog
// has gone.
const QString ReloadAddresses = QStringLiteral("ReloadAddresses");

} // namespace

frmOptions::frmOptions(QWidget* mainWindow, OptionsHooks hooks)
    : QDialog(mainWindow), mainWindow_(mainWindow), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Kestrava 2 - Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    MyFrame1 = new FramePanel(QStringLiteral("Kestrava Options"), this, FramePanel::Banded);
    MyFrame1->setObjectName(QStringLiteral("MyFrame1"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addWidget(MyFrame1);

    auto box = [this](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, MyFrame1);
        b->setObjectName(QLatin1String(name));
        MyFrame1->Body()->addWidget(b);
        return b;
    };
    ckShowBDAlarms = box("ckShowBDAlarms", QStringLiteral("Remind me of birthdays 7 days in advance"));
    ckShowAVAlarms = box("ckShowAVAlarms", QStringLiteral("Remind me of anniversaries 7 days in advance"));
    ckAutoNewEvent = box("ckAutoNewEvent", QStringLiteral("Add new event when empty date is edited in calendar"));
    ckPhoneFormat = box("ckPhoneFormat", QStringLiteral("Format phone numbers (U.S. Style)"));
    ckConfirmExit = box("ckConfirmExit", QStringLiteral("Confirm exit"));
    ckShowToolTips = box("ckShowToolTips", QStringLiteral("Show tool tips"));
    chkLoadTipsAtStartup = box("chkLoadTipsAtStartup", QStringLiteral("Show Tip of the Day at Startup"));
    // The start-up entry is the desktop's log-in autostart on this platform.
    ckStartWithWindows = box("ckStartWithWindows", QStringLiteral("Automatically start Kestrava when I log in"));
    ckPromptForBackup = box("ckPromptForBackup", QStringLiteral("Prompt for backup on exit if data has changed"));
    ckSmallFont = box("ckSmallFont", QStringLiteral("Use small font for calendar events"));

    cmdCaregiverSetup = new QPushButton(QStringLiteral("Caregiver Setup"), MyFrame1);
    cmdCaregiverSetup->setObjectName(QStringLiteral("cmdCaregiverSetup"));
    cmdSave = new QPushButton(QStringLiteral("Save"), MyFrame1);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Save and exit"));
    cmdSave->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), MyFrame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Exit without saving"));
    auto* row = new QHBoxLayout;
    row->addWidget(cmdCaregiverSetup);
    row->addStretch(1);
    row->addWidget(cmdSave);
    row->addWidget(cmdCancel);
    MyFrame1->Body()->addSpacing(6);
    MyFrame1->Body()->addLayout(row);

    // Load.
    ApplyFormBackColors(this);
    // This comes after the Save and Cancel tool tips are set above, so with tool tips off those
    // are blanked as well.
    if (!ShowToolTips) BlankButtonToolTips(this);
    MyFrame1->SetBodyColour(FramePanel::DefaultBodyColour());
    if (mainWindow_) setWindowIcon(mainWindow_->window()->windowIcon());
    // Pairs each box with its settings key. cmdSave_Click writes the same key strings, so a key
    // changed here must change there too.
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {ckPhoneFormat, "PhoneFormat"},       {ckShowBDAlarms, "ShowBDAlarms"},
        {ckShowAVAlarms, "ShowAVAlarms"},     {ckShowToolTips, "ShowToolTips"},
        {ckStartWithWindows, "StartWithWindows"}, {ckConfirmExit, "ConfirmExit"},
        {ckAutoNewEvent, "AutoNewEvent"},     {chkLoadTipsAtStartup, "ShowTipOfTheDay"},
        {ckPromptForBackup, "PromptForBackup"}, {ckSmallFont, "SmallFont"},
    };
    for (const auto& [b, key] : boxes) {
        const bool on = GetBoolSetting(QLatin1String(key));
        b->setChecked(on);
        // The loaded state is kept so Changed can tell whether a box really differs. A box ticked
        // and then unticked again counts as unchanged, so it is not saved and its effect does not
        // run again.
        noted_.insert(b, on);
    }

    connect(cmdSave, &QPushButton::clicked, this, &frmOptions::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCaregiverSetup, &QPushButton::clicked, this, &frmOptions::cmdCaregiverSetup_Click);
    adjustSize();
}

void frmOptions::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centring runs on each show, on the main window's top-level window rather than the widget
    // passed in. It runs after the base class has handled the show.
    if (mainWindow_) CenterFormOn(this, mainWindow_->window());
}

bool frmOptions::Changed(QCheckBox* box) const
{
    // For a box not in noted_, value() gives false. The constructor inserts all ten boxes, so each
    // one is compared with its loaded state.
    return box->isChecked() != noted_.value(box);
}

void frmOptions::cmdSave_Click()
{
    if (Changed(ckPhoneFormat)) {
        PhoneFormat = ckPhoneFormat->isChecked();
        SaveBoolSetting(QStringLiteral("PhoneFormat"), PhoneFormat);
        // FormMessage is only set when CurrentMode is 3. The reload it asks for runs in
        // RunOptionsDialog after the dialog is destroyed.
        if (CurrentMode == 3) FormMessage = ReloadAddresses;
    }
    if (Changed(ckShowBDAlarms)) {
        ShowBDAlarms = ckShowBDAlarms->isChecked();
        SaveBoolSetting(QStringLiteral("ShowBDAlarms"), ShowBDAlarms);
        // The global and the saved setting are updated first, so the rebuild reads the new state.
        // Switching off clears the birthday alarms instead.
        if (ShowBDAlarms)
            RebuildBDAlarms();
        else
            ClearBDAlarms();
    }
    if (Changed(ckShowAVAlarms)) {
        ShowAVAlarms = ckShowAVAlarms->isChecked();
        SaveBoolSetting(QStringLiteral("ShowAVAlarms"), ShowAVAlarms);
        if (ShowAVAlarms)
            RebuildAVAlarms();
        else
            ClearAVAlarms();
    }
    if (Changed(ckShowToolTips)) {
        ShowToolTips = ckShowToolTips->isChecked();
        SaveBoolSetting(QStringLiteral("ShowToolTips"), ShowToolTips);
        if (ShowToolTips) {
            // Turning tool tips on only tells the user to restart. Turning them off blanks them at
            // once, through the hook when one is set, or else on the buttons of the given window's
            // top-level window.
            prompter().message(QString(),
                               QStringLiteral("You've turned tool tips back on.  To see the changes, restart Kestrava."));
        } else if (hooks_.blankMainToolTips) {
            hooks_.blankMainToolTips();
        } else if (mainWindow_) {
            BlankButtonToolTips(mainWindow_->window());
        }
    }
    if (Changed(ckStartWithWindows)) {
        const bool on = ckStartWithWindows->isChecked();
        SaveBoolSetting(QStringLiteral("StartWithWindows"), on);
        // A failure to write the entry is not reported; the setting is kept anyway.
        if (on)
            AddStartupEntry();
        else
            RemoveStartupEntry();
    }
    if (Changed(ckConfirmExit)) {
        ConfirmExit = ckConfirmExit->isChecked();
        // ConfirmExit, AutoNewEvent and PromptForBackup are written with BoolForm::OneZero; the
        // other keys use SaveBoolSetting's default form.
        SaveBoolSetting(QStringLiteral("ConfirmExit"), ConfirmExit, BoolForm::OneZero);
    }
    if (Changed(ckAutoNewEvent)) {
        AutoNewEvent = ckAutoNewEvent->isChecked();
        SaveBoolSetting(QStringLiteral("AutoNewEvent"), AutoNewEvent, BoolForm::OneZero);
    }
    // The tip-of-the-day flag keeps its start-up value: the change counts from the next start.
    if (Changed(chkLoadTipsAtStartup))
        SaveBoolSetting(QStringLiteral("ShowTipOfTheDay"), chkLoadTipsAtStartup->isChecked());
    if (Changed(ckPromptForBackup)) {
        PromptForBackup = ckPromptForBackup->isChecked();
        SaveBoolSetting(QStringLiteral("PromptForBackup"), PromptForBackup, BoolForm::OneZero);
    }
    if (Changed(ckSmallFont)) {
        const bool small = ckSmallFont->isChecked();
        SaveBoolSetting(QStringLiteral("SmallFont"), small);
        // A calendar control gets the Tahoma font at once: 7 points when small, 8.25 otherwise.
        // The shown month is redrawn whether or not that control exists.
        if (MonthView* cal = Calendar().ctCal) {
            QFont f(QStringLiteral("Tahoma"));
            f.setPointSizeF(small ? 7.0 : 8.25);
            cal->SetDayFont(f);
        }
        SetCalendarMonth(ShownMonth, ShownYear);
    }
    // Accept comes only after every changed setting has been written and applied.
    accept();
}

void frmOptions::cmdCaregiverSetup_Click()
{
    // What the caregiver dialog saves is saved at once; this dialog stays as it was.
    frmCaregiverSetup2 setup(this);
    RunModal(setup);
}

void RunOptionsDialog(QWidget* mainWindow, const OptionsHooks& hooks)
{
    {
        // The inner scope destroys the dialog before FormMessage is checked, so the reload hook
        // runs with no options dialog left.
        frmOptions dlg(mainWindow, hooks);
        RunModal(dlg);
    }
    if (FormMessage == ReloadAddresses) {
        if (hooks.reloadAddresses) hooks.reloadAddresses();
        // FormMessage is cleared even when no reload hook is set, so the request is not acted on
        // again later.
        FormMessage.clear();
    }
}

} // namespace kv
