#pragma once
// The pupil class update started as patron management starts it ("65"), on a data tree with the
// sample settings, school number written "5", classes 1 to 3 in KUMI.csv, class names not yet in
// use, and two pupil folders: S19 with a number-only, a name-only, a new-form and an unknown-class
// pupil (and one of another school), S20 with one number-only pupil. The clock stands at
// 2019-02-25 09:05; the user answers from a script.
#include "classupdate/forms/main_form.h"
#include "foundation/frame/start_sequence.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "programs/lv41upuser/profile.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

inline const QString KASIDASI = QStringLiteral("\\WDORVAGYO\\KASIDASI\\");

class ClassUpdateFormTest : public ::testing::Test
{
protected:
    ClassUpdateFormTest()
    {
        foundation::session().profile = lv41upuser::Profile();
        sampletree::Options o;
        o.root = tree.root();
        sampletree::TreeWriter writer(o);
        sampletree::writeSettings(writer);
        tree.writeCp932("\\WDORVAGYO\\LVI\\school41.txt",
                        {"1,5", "2,さくら市立さくら小学校", "3,6", "4,3", "5,35"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\KUMI.csv", {"1,さくら組", "2,ひまわり組", "3,Ａ"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\KASIENV41.txt", {"18,1", "19,0"});
        tree.writeCp932(KASIDASI + "S19\\1005190001",
                        {"0,1", "1,1005190001", "4,1", "5,3", "6,1", "7,青木　一郎"});
        tree.writeCp932(KASIDASI + "S19\\1005190002", {"0,1", "1,1005190002", "4,1", "5,ひまわり組", "6,2"});
        tree.writeCp932(KASIDASI + "S19\\1005190003", {"0,1", "1,1005190003", "4,1", "5,3:Ａ", "6,3"});
        tree.writeCp932(KASIDASI + "S19\\1005190004", {"0,1", "1,1005190004", "4,1", "5,9", "6,4"});
        tree.writeCp932(KASIDASI + "S19\\1007190001", {"0,1", "5,1"});
        tree.writeCp932(KASIDASI + "S20\\1005200001", {"0,1", "1,1005200001", "4,1", "5,1", "6,1"});
        tree.writeCp932(KASIDASI + "T00\\2005000001", {"0,1", "5,1"});
    }
    ~ClassUpdateFormTest() override { form.reset(); }

    classupdate::TMainForm& start()
    {
        form = std::make_unique<classupdate::TMainForm>(QStringList{QStringLiteral("65")});
        form->FormActivate();
        return *form;
    }
    // Started, backed up, continued to the main panel.
    classupdate::TMainForm& startAndContinue()
    {
        start();
        user.queuePath(QString()); // the backup dialog cancelled
        form->BbackupClick();
        form->BkeizokuClick();
        user.clear();
        return *form;
    }

    template <typename T> T* child(const char* name) const
    {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString label(const char* name) const { return child<QLabel>(name)->text(); }
    bool enabled(const char* name) const { return child<QWidget>(name)->isEnabled(); }
    bool shown(const char* name) const { return child<QWidget>(name)->isVisibleTo(form.get()); }
    QStringList items(const char* name) const
    {
        QStringList out;
        if (auto* l = form->findChild<QListWidget*>(QString::fromLatin1(name))) {
            for (int i = 0; i < l->count(); ++i)
                out << l->item(i)->text();
        } else if (auto* c = form->findChild<QComboBox*>(QString::fromLatin1(name))) {
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        }
        return out;
    }
    int row(const char* name, const QString& text) const { return items(name).indexOf(text); }
    void choose(const QString& folder, const QString& file)
    {
        form->LBusdirClick(row("LBusdir", folder));
        form->LBusfileClick(row("LBusfile", file));
    }

    CleanProcessState processState;
    TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2019, 2, 25), QTime(9, 5, 30))};
    platform::ScopedClock scopedClock{clock};
    foundation::ScriptedPrompter user;
    foundation::ScopedPrompter scopedUser{user};
    std::unique_ptr<classupdate::TMainForm> form;
};

} // namespace testsupport
