#pragma once
// The file steps of the patron windows apart from their widgets: the mark that hides the
// explanation panel at start, a new patron or my-page folder, and the bytes of a patron file as
// the window read it when its row was chosen.
#include <QByteArray>
#include <QString>

#include <optional>

namespace patrons {

// The empty file whose presence hides the explanation panel at start.
inline const QString ExplanationFlagFile = QStringLiteral("C:\\LV41LENV\\lv41userexp");

// Makes the mark (with its folder) or removes it; nothing when it already is as asked. True when
// it is as asked afterwards.
[[nodiscard]] bool SetExplanationHidden(bool hidden);
// Makes the one folder at a host path, never its parents: true when it was made.
[[nodiscard]] bool MakeSingleFolder(const QString& host);
// The whole file at a Windows-form path; nothing when it cannot be read.
[[nodiscard]] std::optional<QByteArray> ReadFileBytes(const QString& windowsPath);

} // namespace patrons
