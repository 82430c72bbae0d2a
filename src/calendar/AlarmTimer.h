#pragma once
// The main window's alarm timer, as the dialogs see it.

namespace kv {

// Switches the main window's alarm timer off or on (nothing when there is none).
void SetAlarmTimerOn(bool on);

// Holds the alarm timer off while a dialog is open. Start switches it off; it goes
// on again once, when the dialog closes (Release) or at the latest with the dialog.
class AlarmTimerPause {
public:
    AlarmTimerPause() = default;
    AlarmTimerPause(const AlarmTimerPause&) = delete;
    AlarmTimerPause& operator=(const AlarmTimerPause&) = delete;
    ~AlarmTimerPause() { Release(); }

    void Start()
    {
        SetAlarmTimerOn(false);
        held_ = true;
    }
    // Off again after a dialog opened over this one switched it on when it closed.
    void Renew()
    {
        if (held_) SetAlarmTimerOn(false);
    }
    void Release()
    {
        if (!held_) return;
        held_ = false;
        SetAlarmTimerOn(true);
    }

private:
    bool held_ = false;
};

} // namespace kv
