#pragma once
// The index dialog "利用者インデックス作成" (TUindexDialog): builds the patron name index for the
// checked patron folders (after emptying it when CBinitindex is checked) or removes their entries.
// It shows the index's progress line in Lmakingmsg and collects its error lines in CBlogs for the
// life of the program. While a build, removal or clear runs, its buttons are off and the dialog
// cannot be closed; the window is kept responsive between steps.
#include "foundation/forms/click_label.h"
#include "foundation/forms/throttled_progress.h"
#include "patrons/name_index.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace patrons {

using foundation::ClickLabel;

class TUindexDialog : public QDialog, private IndexSink
{
    Q_OBJECT
public:
    explicit TUindexDialog(QWidget* parent = nullptr);

    // The main window's folder list, read at every activation.
    void setFolderSource(std::function<QStringList()> folders) { m_folders = std::move(folders); }
    bool running() const { return m_running; }

    // Handlers, named as the controls call them.
    void FormActivate();
    void LselallClick();
    void LdelallClick();
    void BmkindexClick();
    void BdelindexClick();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void progress(const QString& text) override;
    void error(const QString& line) override;
    void step() override;
    QStringList checkedFolders() const;
    void setRunning(bool on);

    std::function<QStringList()> m_folders;
    bool m_running = false;
    // While a run goes: the progress line's repaint and the window's events, each when due.
    std::optional<foundation::ThrottledRepaint> m_repaint;
    std::optional<foundation::ThrottledRepaint> m_events;

    QLabel* Label2 = nullptr;
    QListWidget* CLBuserfnm = nullptr;
    ClickLabel* Lselall = nullptr;
    ClickLabel* Ldelall = nullptr;
    QCheckBox* CBinitindex = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Bmkindex = nullptr;
    QPushButton* Bdelindex = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Lmakingmsg = nullptr;
    QComboBox* CBlogs = nullptr;
    QPushButton* BBclose = nullptr;
    QStatusBar* StatusBar1 = nullptr;
};

} // namespace patrons
