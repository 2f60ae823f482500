#pragma once
// What a program's dialogs share with its main window, without the start and the close handler of
// a main window: the scaling, the layout keeper of the dialog's own layout number (2 to 4), the
// screen bounds for a dialog that is its program's only window, a close-once guard, and the
// gestures or the activation guard of the dialogs that have them. Each dialog keeps its own moments
// for the activation and its own conditions for loading, applying and saving its layout.
//
//   TKekkaDialog::TKekkaDialog(...) {
//       build();                                    // controls at their design places
//       m_frame = new foundation::DialogFrame(this, 2);
//       connect(m_frame->enableResizeKit(), &foundation::ResizeKit::exitResize, ...);
//       FormCreate();                               // ... m_frame->loadLayout();
//   }
//   void TKekkaDialog::done(int result) {
//       if (m_frame->closeOnce()) m_frame->saveLoadedLayout();
//       QDialog::done(result);
//   }
#include "foundation/features/main_form_features.h"

#include <QObject>

class QTableView;
class QWidget;

namespace foundation {

class FormActivation;
class FormGestures;
class ResizeKit;
class WindowLayoutKeeper;

class DialogFrame : public QObject
{
    Q_OBJECT
public:
    // Makes the layout keeper of the dialog's file `layoutNumber`.
    DialogFrame(QWidget* dialog, int layoutNumber);

    WindowLayoutKeeper* keeper() const { return m_keeper; }
    // The desktop rectangle for the layout bounds (a dialog that is its program's only window).
    void takeScreenBounds();
    // The dialog's file into its layout, within the bounds taken so far; whether it was read is kept.
    bool loadLayout();
    bool layoutLoaded() const { return m_layoutLoaded; }
    // The layout onto the dialog, and the dialog's geometry into its file, when the file was read.
    void applyLoadedLayout();
    void saveLoadedLayout();

    // True on the first close since the dialog was made or last shown.
    bool closeOnce();
    void reopen() { m_closed = false; }

    // Scaling from the design size the dialog has now (its controls placed).
    ResizeKit* enableResizeKit();
    ResizeKit* resizeKit() const { return m_resize; }
    // Gestures: close, zoom (never below the size now) and the grid's scroll.
    FormGestures* enableGestures(QTableView* grid, GridSteps steps);
    FormGestures* gestures() const { return m_gestures; }
    // The dialog's one activation guard (its first show, and each time one of the program's own
    // dialogs hands the focus back).
    FormActivation* activation() const;

private:
    QWidget* m_dialog;
    WindowLayoutKeeper* m_keeper;
    ResizeKit* m_resize = nullptr;
    FormGestures* m_gestures = nullptr;
    bool m_layoutLoaded = false;
    bool m_closed = false;
};

} // namespace foundation
