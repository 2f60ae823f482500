#pragma once
// Remote control from the main terminal: the command file \WDORVAGYO\KIDOU41\CLWIN_<terminal>.txt
// (comma-text lines: "SDWN" in field 1 asks for a shutdown, any other line closes the top-level
// window whose caption is field 3). The file is obeyed only when it is a regular file (not a
// link) owned by the account named for the main terminal (LV41_REMOTE_OWNER: a user name or a
// numeric uid; by default the clock's own user) and not writable by others; any other file is
// deleted unread and the refusal written to standard error. A folder of that name is left alone;
// its refusal, like that of any entry that stays, is written once per run. A file still being
// written (its size or time changed across a short wait) is left for the next reading.
#include <QSet>
#include <QString>

namespace tokei {

QString remoteCommandFile(int terminal); // "\WDORVAGYO\KIDOU41\CLWIN_<terminal>.txt"

// The uid the command files must belong to; -1 when LV41_REMOTE_OWNER names no account.
long remoteOwnerUid();

// Deletes the command file unread (at the clock's start).
void ClearRemoteCommands(int terminal);

// The refusals of one run written already for entries that stay, so that a reading every minute
// does not write them again.
struct RemoteRefusals
{
    QSet<QString> written; // path and reason
};

// Reads and deletes the command file and obeys it: true when a file was processed, false when
// there was none, it is still being written, or it was refused. An "SDWN" line sets
// `shutdownRequested`. Without `refusals` every refusal is written.
[[nodiscard]] bool ProcessRemoteCommands(int terminal, bool& shutdownRequested,
                                         RemoteRefusals* refusals = nullptr);

} // namespace tokei
