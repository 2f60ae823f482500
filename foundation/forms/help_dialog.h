#pragma once
// THelpDialog, a program's help: pages of plain text in the tab control PageControl1, as the
// program's profile gives them (`features.help`). A page marked hidden shows once the dialog is
// activated; the button BBclose closes the dialog when the program has one. One is made per
// program; each help link shows that one on its page.
//
// Shown while a modal dialog is up (a help link of that dialog), the help becomes a window of that
// dialog: it lies above it and takes clicks, keys and scrolling while the dialog stays open, which
// a window of the main window would not. When that dialog closes the help goes back to the window
// it was made for, still shown where it was.
//
//   auto* help = new foundation::THelpDialog(mainWindow);
//   help->showPage(QStringLiteral("ファイルを利用して登録"));
#include <QDialog>
#include <QPointer>

class QTabWidget;

namespace foundation {

class THelpDialog : public QDialog
{
    Q_OBJECT
public:
    explicit THelpDialog(QWidget* parent = nullptr);

    void FormActivate();
    void BBcloseClick();
    // Shows the dialog, not modal, on the page of that title (the current page when none has it).
    void showPage(const QString& title);
    QTabWidget* pages() const { return m_pages; }
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveUnder(QWidget* parent);

    QTabWidget* m_pages;
    QPointer<QWidget> m_owner; // the window the help was made for
    QPointer<QWidget> m_modal; // the modal dialog it is shown over, while it is
    bool m_shownOnce = false;
};

} // namespace foundation
