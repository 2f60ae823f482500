#pragma once
// What the scanning dialog does, apart from its widgets: choosing and loading a medium, each scan
// with its key lock, the undo, the recount, the key-lock settings, the history and the close. The
// dialog calls one handler per event and then shows the state kept here; a handler's Reaction
// tells it what to do with the barcode edit and the focus.
//
// The drive: `workDrive` is the medium in use. It changes only after a header was loaded from the
// drive box's letter, and the close writes the header back only to the drive it came from and only
// when it was loaded in this opening of the dialog; the run list and the history are written only
// when a reload of this opening added this run's own history line. Stocktaking management opens
// the dialog after loading the header itself (OpenFromMainWindow) and uses the one letter for
// everything; its scanning stays off unless that load succeeded.
#include "stocktaking_run/run_core.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace stocktaking_run {

enum class FocusTarget { Unchanged, Barcode, Parking, DriveBox };

struct Reaction
{
    bool clearBarcode = false;
    FocusTarget focus = FocusTarget::Unchanged;
};

class ScanSession
{
public:
    explicit ScanSession(RunVariant variant = RunVariant::RunProgram) : m_core(variant) {}
    RunVariant variant() const { return m_core.variant(); }
    bool isManagement() const { return variant() == RunVariant::Management; }
    RunCore& core() { return m_core; }
    const RunCore& core() const { return m_core; }

    // The default medium drive: A:, or C: when A: has no root folder (the computer then counts as
    // having no drive A:).
    void ChooseDefaultDrive();
    void setDefaultDrive(QChar drive, bool noDriveA); // management: from its main window

    // Management only: a new opening of the dialog, after the main window loaded the header from
    // the drive box text. NoHeader: message shown, scanning off.
    [[nodiscard]] HeaderLoad OpenFromMainWindow(const QString& driveBoxText);

    Reaction FormActivate();
    void CBdriveClick() { m_reloadEnabled = true; }
    Reaction BloadbaseClick(const QString& driveBoxText);
    Reaction Scan(const QString& barcode); // the Enter key in the barcode edit
    Reaction BrelrockClick();
    Reaction BcanbefClick(const QString& shownEntry);
    Reaction BsaisyuukeiClick();
    // A key-lock box was clicked (the run program switches the category at once).
    Reaction KeyLockBoxClick(int category, bool ticked);
    void setKeyLockBox(int category, bool ticked) { m_boxes[size_t(category)] = ticked; }
    void LkeyLKsaveClick();
    // True when the run list of the line is shown in the history panel; otherwise a message.
    [[nodiscard]] bool CBrirekiClick(const QString& historyLine);
    void LpcloseClick() { m_historyShown = false; }
    void FormCloseQuery();

    QChar workDrive() const { return m_workDrive; }
    bool noDriveA() const { return m_noDriveA; }
    const QString& resultText() const { return m_result; }   // Lmsg
    const QString& warningText() const { return m_warning; } // Lmsg2
    bool locked() const { return m_locked; }                 // "キーロック中！" shown
    bool barcodeEnabled() const { return m_barcodeEnabled; }
    bool reloadEnabled() const { return m_reloadEnabled; }
    bool recountEnabled() const { return m_recountEnabled; }
    const KeyLockSwitches& keyLockBoxes() const { return m_boxes; }
    const QString& runListText() const { return m_runListText; } // the entry shown in CBtenkensumi
    bool historyShown() const { return m_historyShown; }
    bool headerLoadedThisOpening() const { return m_headerLoaded; }
    bool historyAddedThisOpening() const { return m_historyAdded; }

private:
    void lock();
    void focusBarcode(Reaction& r) const;
    void loadKeyLockBoxes();

    RunCore m_core;
    QChar m_workDrive = QLatin1Char('C');
    bool m_noDriveA = true;
    bool m_headerLoaded = false; // a header was loaded from m_workDrive in this opening
    bool m_historyAdded = false; // a reload of this opening added this run's history line
    QString m_result;
    QString m_warning;
    bool m_locked = false;
    bool m_barcodeEnabled = false;
    bool m_reloadEnabled = false;
    bool m_recountEnabled = false;
    KeyLockSwitches m_boxes{};
    QString m_runListText;
    bool m_historyShown = false;
};

} // namespace stocktaking_run
