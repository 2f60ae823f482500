#pragma once
// Process-wide state that tests change: the hooks of the platform layer (program starter, end of
// the process, shell opener, power runner, window closer, free-space query, beeper, the steps of
// replaceFile and of record writes), the installed clock, prompter and sound player, and the
// program's session, operation log, layout state and end request.
//
// A fixture holds one CleanProcessState as its first member: everything is reset when the test
// begins and again when it ends, whichever way it ends, so no test sees another's hooks.
// A test that makes writes fail holds a FailingReplaceFile or FailingRecordWrites: the real steps
// come back when it goes out of scope, also when an assertion ends the test early.
#include "platform/files.h"
#include "platform/records.h"

namespace testsupport {

// Every hook and singleton above back to the program's own.
void resetProcessState();

class CleanProcessState
{
public:
    CleanProcessState() { resetProcessState(); }
    ~CleanProcessState() { resetProcessState(); }
    CleanProcessState(const CleanProcessState&) = delete;
    CleanProcessState& operator=(const CleanProcessState&) = delete;
};

// The steps of replaceFile for one scope; change the members of ops() to make them fail.
class FailingReplaceFile
{
public:
    FailingReplaceFile() = default;
    ~FailingReplaceFile() { platform::resetReplaceFileOps(); }
    FailingReplaceFile(const FailingReplaceFile&) = delete;
    FailingReplaceFile& operator=(const FailingReplaceFile&) = delete;
    platform::ReplaceFileOps& ops() { return platform::replaceFileOps(); }
};

// The positioned write and flush of RecordFile for one scope; change the members of ops().
class FailingRecordWrites
{
public:
    FailingRecordWrites() = default;
    ~FailingRecordWrites() { platform::resetRecordFileOps(); }
    FailingRecordWrites(const FailingRecordWrites&) = delete;
    FailingRecordWrites& operator=(const FailingRecordWrites&) = delete;
    platform::RecordFileOps& ops() { return platform::recordFileOps(); }
};

} // namespace testsupport
