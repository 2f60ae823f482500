#include "patrons/entry_save.h"

#include "foundation/lock/lock_file.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "patrons/patron_file.h"
#include "patrons/patron_file_write.h"
#include "patrons/patron_folders.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <optional>

namespace patrons {

using foundation::Prompter;

namespace {

const QString kNotSaved = QStringLiteral("保存できませんでした！");
const QString kExists = QStringLiteral("このＩＤの利用者データは既に存在します！");

// The save's lock on the patron, when locking is on; tells the user when another terminal keeps
// it. The holder releases on every way out of the save.
bool lockPatron(std::optional<foundation::LockHolder>& lock, const QString& id)
{
    const foundation::Session& s = foundation::session();
    if (s.system.exclusiveLevel <= 1) return true;
    lock.emplace(id, s.terminal.terminalNumber);
    if (lock->held()) return true;
    QString text = QStringLiteral(
        "この利用者のデータは、他の端末で使用中です！\nしばらくしてから、もう一度保存して下さい。");
    if (lock->holder()) text += QStringLiteral("\n（使用中の端末：%1）").arg(*lock->holder());
    Prompter::current().showMessage(text);
    return false;
}

NewPatron newPatronOf(const QString& id, const EntryValues& v)
{
    NewPatron p;
    p.kind = v.kind;
    p.id = id;
    p.grade = v.grade;
    p.classText = v.classText;
    p.seat = v.seat;
    p.affiliation = v.affiliation;
    p.name = v.name;
    p.enteredName = v.enteredName;
    p.address = v.address;
    p.contact = v.contact;
    return p;
}

} // namespace

EntrySaveOutcome SavePatronEntry(const EntrySave& save)
{
    EntrySaveOutcome out;
    if (save.folderName.isEmpty() || !isStandardPatronId(save.id)) {
        Prompter::current().showMessage(QStringLiteral("ＩＤは１０桁の数字で入力して下さい！"));
        out.result = EntrySaveResult::BadId;
        return out;
    }
    if (save.kind ==
        PatronKind::Pupil) { // a grade outside the school would give a history key that meets another key
        const int g = platform::cAtoi(save.gradeText);
        const int school = foundation::session().school.highestGrade;
        const int highest = school >= 1 ? qMin(school, MaxGrade) : MaxGrade;
        if (g < 1 || g > highest) {
            Prompter::current().showMessage(
                QStringLiteral("学年は、1～%1 の数字で入力して下さい！").arg(highest));
            out.result = EntrySaveResult::BadGrade;
            return out;
        }
    }
    // Stored as "?", the name would differ from what the list shows and be lost for good. U+FFFD
    // stands for bytes of the file that could not be read: the write keeps or asks about those.
    if (const QString c = platform::firstCp932Unencodable(QString(save.typedName).remove(QChar(0xFFFD)));
        !c.isEmpty()) {
        Prompter::current().showMessage(
            QStringLiteral("氏名の「%1」は保存できない文字です。\n別の文字に置き換えて下さい。").arg(c));
        out.result = EntrySaveResult::BadName;
        return out;
    }
    std::optional<foundation::LockHolder> lock;
    if (!lockPatron(lock, save.id)) {
        out.result = EntrySaveResult::Locked;
        return out;
    }
    const QString folder = patronFolderPath(save.folderName);
    const QString host = platform::resolvePath(platform::joinPath(folder, save.id));
    const bool exists = !host.isEmpty() && platform::fileExists(host);
    out.row = exists && save.listedRow ? save.listedRow(save.id) : -1;
    // A file of the ID in another folder of the same prefix (S19, s19, S2019) is the same patron.
    if ((exists && out.row < 0) || (!exists && patronIdTaken(folder, save.id))) {
        Prompter::current().showMessage(kExists);
        out.result = EntrySaveResult::NotListed;
        return out;
    }
    out.values = save.values();
    out.values.kind = save.kind;
    const auto acceptLoss = [] {
        return Prompter::current().askYesNo(
            QStringLiteral("この利用者のデータには、読み取れなかった文字があります。\n"
                           "保存すると、その文字は失われます。保存しますか？"),
            QStringLiteral("確認"), Prompter::Icon::Warning);
    };
    const std::optional<QByteArray>& expected = save.loadedBytes;
    const PatronWrite written =
        exists ? RewritePatronFile(
                     host, PatronLinesFrom::File,
                     [&](QStringList& lines) {
                         lines = updatedPatronLines(lines, out.values);
                         return true;
                     },
                     acceptLoss, expected ? &*expected : nullptr)
               : CreatePatronFile(host, newPatronFileLines(newPatronOf(save.id, out.values)));
    // An import takes no lock: it may have written this ID since the check.
    if (written == PatronWrite::Exists) {
        Prompter::current().showMessage(kExists);
        out.result = EntrySaveResult::NotListed;
        return out;
    }
    if (written == PatronWrite::Changed) {
        Prompter::current().showMessage(
            QStringLiteral("他の端末でこの利用者のデータが変更されました。\n一覧を読み込み直して下さい。"));
        out.result = EntrySaveResult::Changed;
        return out;
    }
    if (written == PatronWrite::NotClean) {
        out.result = EntrySaveResult::NotClean;
        return out;
    }
    if (written != PatronWrite::Written) {
        Prompter::current().showMessage(kNotSaved);
        out.result = EntrySaveResult::NotSaved;
        return out;
    }
    out.result = exists ? EntrySaveResult::Updated : EntrySaveResult::Created;
    return out;
}

PatronEntry listedEntryOf(const QString& id, const EntryValues& v)
{
    PatronEntry e;
    e.id = id;
    e.name = cleanNameValue(v.name);
    e.grade = cleanKeyValue(v.grade);
    e.classText = cleanKeyValue(v.classText);
    e.seat = cleanKeyValue(v.seat);
    e.affiliation = cleanKeyValue(v.affiliation);
    e.address = cleanKeyValue(v.address);
    e.contact = cleanKeyValue(v.contact);
    e.enteredName = cleanNameValue(v.enteredName);
    return e;
}

bool RefreshListedRow(PatronList& list, int row, PatronKind kind, const QString& id, const EntryValues& v,
                      int expectedGrade)
{
    if (row < 0) return false;
    WritePatronRow(list, row, kind, listedEntryOf(id, v));
    if (kind != PatronKind::Pupil) return false;
    const bool behind = platform::cAtoi(v.grade) < expectedGrade;
    list.setCell(row, ColState, behind ? QStringLiteral("*未更新") : QString());
    return behind;
}

} // namespace patrons
