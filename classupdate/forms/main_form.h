#pragma once
// TMainForm, the one window of the pupil class update: the start panel Pkidou (backup of the patron
// folders, then continue), the main panel Pmain (the class-names-in-use switch, the school, the
// pupil folders, files and a patron file's lines, the single check and the bulk runs, the failure
// list and the class list), the class-name editor, the restore instructions and the completion
// panel Pclose that the first close request shows. The conversion, listings and files are the
// classupdate core's.
//
//   auto* form = new classupdate::TMainForm(arguments); // runs FormCreate
#include "classupdate/class_settings.h"
#include "classupdate/text_lines.h"
#include "foundation/forms/main_form_base.h"

#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace classupdate {

class ClassNameEditor;

class TMainForm : public foundation::MainFormBase
{
    Q_OBJECT
public:
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;

    void FormCreate(const QStringList& arguments);
    void FormActivate();
    // The first close request shows Pclose and is refused; once Pclose is shown the window closes.
    bool FormCloseQuery() override;

    // Start panel, restore instructions and completion.
    void Bclose2Click();
    void BBcloseClick();
    void BbackupClick();
    void BkeizokuClick();
    void LrestoreClick();
    void LclosePresClick();
    void BkanryouClick();
    void Label38Click();
    void LversionClick();

    // Main panel.
    void BchUseCNClick();
    void LBusdirClick(int row);
    void LBusfileClick(int row);
    void BkobetuCHClick();
    void BsaveUSfileClick();
    void BikkatuCHClick();
    void BallCHClick();
    void BsaveMitourokuClick();
    void BsetclassClick();

    ClassNameEditor* classNameEditor() const { return m_editor; }
    const QStringList& failures() const { return m_failures; }
    const DateTexts& dates() const { return m_dates; }
    QString chosenFolder() const { return m_folder; }   // Lusdir
    QString chosenPatron() const { return m_patron; }   // Lusername
    QString systemPath() const { return m_systemPath; } // Lsyspath

private:
    void buildWindow();
    QFrame* buildStartPanel(QWidget* parent);
    QFrame* buildMainPanel(QWidget* parent);
    QFrame* buildRestorePanel(QWidget* parent);
    QFrame* buildClosePanel(QWidget* parent);
    void showClassList();
    void showFailures();
    void showPatronLines();
    void listFolderFiles(const QString& folder);
    // After a bulk run the shown file may have been rewritten: nothing of it stays to save.
    void forgetShownFile();
    // The closing line of a bulk run for the links it refused since `failuresBefore`; empty when none.
    QString linkRefusalText(qsizetype failuresBefore) const;
    // The bulk run over folders; `listEach`: each folder is chosen and listed first.
    int convertFolders(const QStringList& folders, bool listEach);

    DateTexts m_dates;
    QString m_systemPath;
    QString m_folder;
    QString m_patron;
    QString m_patronPath; // Windows form
    TextLines m_patronLines;
    QStringList m_failures;
    bool m_firstActivation = true;

    QFrame* m_startPanel = nullptr;
    QFrame* m_mainPanel = nullptr;
    QFrame* m_restorePanel = nullptr;
    QFrame* m_closePanel = nullptr;
    ClassNameEditor* m_editor = nullptr;
    QPushButton* m_continue = nullptr;
    QLabel* m_doneMark = nullptr;
    QLabel* m_useLabel = nullptr;
    QLabel* m_schoolNumber = nullptr;
    QLabel* m_schoolName = nullptr;
    QLabel* m_grades = nullptr;
    QLabel* m_classes = nullptr;
    QListWidget* m_folders = nullptr;
    QListWidget* m_files = nullptr;
    QLabel* m_filePath = nullptr;
    QListWidget* m_patronList = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_saveFile = nullptr;
    QLabel* m_result = nullptr;
    QComboBox* m_failureList = nullptr;
    QListWidget* m_classList = nullptr;
    QLabel* m_classFileError = nullptr;
};

} // namespace classupdate
