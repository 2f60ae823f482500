/*
 * Puts process-wide hooks and singletons back in one call, so that nothing one test sets reaches
 * the next.
 */
#include "tests/support/process_state.h"

#include "foundation/frame/start_sequence.h"
#include "foundation/layout/window_layout.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/power.h"
#include "platform/process.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/windows.h"

namespace testsupport {

// Runs both before and after a test, so it must work when nothing was set. A further hook that
// tests change needs its reset here, or it would outlive the fixture its lambda captured.
void resetProcessState()
{
    platform::setProgramStarter({});
    platform::setEndHook({});
    platform::setShellOpener({});
    platform::setPowerRunner({});
    platform::setWindowCloser({});
    platform::setFreeSpaceQuery({});
    platform::setBeeper({});
    platform::resetReplaceFileOps();
    platform::resetRecordFileOps();
    platform::Clock::install(nullptr);
    platform::SoundPlayer::install(nullptr);
    foundation::Prompter::install(nullptr);
    foundation::ClearTerminateRequest();
    foundation::resetOperationLog();
    foundation::resetSession();
    foundation::resetLayoutState();
}

} // namespace testsupport
