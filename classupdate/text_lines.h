#pragma once
// The class update rewrites its files with the line-keeping text file of platform.
#include "platform/text_lines.h"

namespace classupdate {
using platform::TextLines;
} // namespace classupdate
