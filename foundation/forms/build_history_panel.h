#pragma once
// The build-history panel Pkousinrireki of a main window: the read-only memo Mrireki with the
// program's builds, newest first, and the link LclosePrireki that hides the panel.
#include <QFrame>

class QLabel;
class QPlainTextEdit;

namespace foundation {

class BuildHistoryPanel : public QFrame
{
    Q_OBJECT
public:
    explicit BuildHistoryPanel(QWidget* parent = nullptr); // hidden until shown
    void ShowBuildHistory();                               // shows or hides it
    void CloseBuildHistory();                              // hides it
    QPlainTextEdit* memo() const { return m_memo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_memo;
    QLabel* m_close;
};

} // namespace foundation
