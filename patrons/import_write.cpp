#include "patrons/import_write.h"

#include "patrons/patron_file_write.h"
#include "platform/text.h"

namespace patrons {

int writeImportedPatronFile(const QString& hostPath, const QStringList& lines, ImportWrite how)
{
    const int written = how == ImportWrite::CreateNew
                            ? CreatePatronFile(hostPath, lines)
                            : RewritePatronFile(hostPath, PatronLinesFrom::Nothing, [&](QStringList& out) {
                                  out = lines;
                                  return true;
                              });
    if (written == PatronWritten) return ImportWritten;
    return written == PatronExists ? ImportNameTaken : ImportNotWritten;
}

bool importReplacesCharacters(const QStringList& lines)
{
    for (const QString& line : lines)
        if (!platform::isCp932Encodable(line)) return true;
    return false;
}

QString replacedCharactersLine(const QString& id)
{
    return QStringLiteral("文字置換：%1（保存できない文字を「?」にしました）").arg(id);
}

} // namespace patrons
