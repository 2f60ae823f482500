#pragma once
// THelpDialog, a program's help: pages of plain text in the tab control PageControl1, as the
// program's profile gives them (`features.help`). A page marked hidden shows once the dialog is
// activated; the button BBclose closes the dialog when the program has one. One is made per
// program; each help link shows that one on its page.
//
//   auto* help = new foundation::THelpDialog(mainWindow);
//   help->showPage(QStringLiteral("ファイルを利用して登録"));
#include <QDialog>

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTabWidget* m_pages;
};

} // namespace foundation
