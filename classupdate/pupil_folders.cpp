/*
 * Finds the pupil folders and their files, loads or saves one file, and runs the bulk conversion
 * over a list of names. Paths stay in Windows form until platform::resolvePath turns them into
 * host paths just before the disk is touched. ConvertPupilFiles sends the names through
 * LoadPupilFile and hands the loaded lines to ConvertClassLine. Names and links are checked at
 * listing and again at loading, since a folder can change in between.
 */
#include "classupdate/pupil_folders.h"

#include "classupdate/class_conversion.h"
#include "classupdate/text_lines.h"
#include "patrons/patron_file.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace classupdate {

QStringList ListPupilFolders()
{
    QStringList folders;
    for (int yy = 10; yy <= 99; ++yy) {
        const QString name = QStringLiteral("S%1").arg(yy);
        if (platform::folderExists(platform::resolvePath(patrons::patronFolderPath(name)))) folders << name;
    }
    return folders;
}

bool isPupilFolderName(const QString& name)
{
    if (name.size() != 3 || name[0] != QLatin1Char('S')) return false;
    const QChar tens = name[1];
    const QChar ones = name[2];
    return tens >= QLatin1Char('1') && tens <= QLatin1Char('9') && ones >= QLatin1Char('0') &&
           ones <= QLatin1Char('9');
}

QString PupilFileMask(const QString& schoolNumberText, const QString& folderName)
{
    patrons::PatronContext school;
    school.schoolNumber = platform::cAtoi(schoolNumberText);
    // School "5" with folder "S18" gives "100518*": mid(1, 2) drops the S and keeps the two
    // digits.
    return school.idPrefix(patrons::PatronKind::Pupil) + folderName.mid(1, 2) + QLatin1Char('*');
}

bool isLinkedPupilFolder(const QString& folderName)
{
    // Also false for a name that is not a pupil folder, so callers that need a valid name test
    // isPupilFolderName as well.
    return isPupilFolderName(folderName) &&
           platform::isSymbolicLink(platform::resolvePath(patrons::patronFolderPath(folderName)));
}

QStringList ListPupilFiles(const QString& folderName, const QString& schoolNumberText)
{
    if (!isPupilFolderName(folderName) || isLinkedPupilFolder(folderName)) return {};
    return platform::listDirectory(platform::resolvePath(patrons::patronFolderPath(folderName)),
                                   PupilFileMask(schoolNumberText, folderName), platform::ListKind::Files);
}

QString PupilFilePath(const QString& folderName, const QString& fileName)
{
    return platform::joinPath(patrons::patronFolderPath(folderName), fileName);
}

PupilFileRead LoadPupilFile(const QString& folderName, const QString& fileName, TextLines& lines)
{
    // Cleared before the checks, so a result other than Ok does not leave the previous file's
    // lines with the caller.
    lines.clear();
    // An unacceptable name counts as Missing, which ConvertPupilFiles passes over without a
    // failure entry.
    if (!isPupilFolderName(folderName) || !platform::isSafeComponent(fileName)) return PupilFileRead::Missing;
    const QString host = platform::resolvePath(PupilFilePath(folderName, fileName));
    // Tested before the load, because opening a link would read its target.
    if (isLinkedPupilFolder(folderName) || platform::isSymbolicLink(host)) return PupilFileRead::Linked;
    switch (lines.load(host)) {
    case TextLines::Status::Ok:
        return PupilFileRead::Ok;
    case TextLines::Status::Missing:
        return PupilFileRead::Missing;
    case TextLines::Status::Failed:
        break;
    }
    return PupilFileRead::Failed;
}

TextLines::Status SavePupilFile(const QString& windowsPath, const TextLines& lines)
{
    return lines.save(platform::resolvePath(windowsPath));
}

int ConvertPupilFiles(const QString& folderName, const QStringList& fileNames, QStringList& failures)
{
    int converted = 0;
    // The files of a linked folder are not the tree's: nothing in it is read or written.
    if (isLinkedPupilFolder(folderName)) {
        failures << folderName + ReasonLink;
        return 0;
    }
    TextLines lines;
    for (const QString& name : fileNames) {
        // Skipped without a failure entry; with an invalid folder name this happens to each file
        // and the result is 0.
        if (!isPupilFolderName(folderName) || !platform::isSafeComponent(name)) continue;
        const QString path = PupilFilePath(folderName, name);
        const PupilFileRead read = LoadPupilFile(folderName, name, lines);
        if (read == PupilFileRead::Linked) {
            failures << name + ReasonLink; // a save would also turn the link into a file
            continue;
        }
        if (read == PupilFileRead::Missing) continue; // gone since it was listed
        if (read != PupilFileRead::Ok) {
            failures << name + ReasonNotRead;
            continue;
        }
        // The failure list travels in the context, and only a Converted result raises the count,
        // so the count and the new failures need not add up to the number of names.
        if (ConvertClassLine(BulkRun, path, name, lines, ConversionContext{&failures, nullptr}) ==
            ConversionResult::Converted)
            ++converted;
    }
    return converted;
}

} // namespace classupdate
