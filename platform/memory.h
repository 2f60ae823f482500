#pragma once
// How the process keeps the memory it frees.
#include <cstddef>

namespace platform {

// Keeps up to `bytes` of freed memory in the process for its next use, and takes blocks of up to
// 32 MB from that same pool, instead of handing them back to the system at once: a program that
// builds one large list after another then reuses the pages of the last list, where each new
// page would otherwise be cleared and mapped again (on a virtual machine that can cost more than
// the work that fills it). The peak stays what the largest list needs.
void keepFreedMemory(std::size_t bytes);

} // namespace platform
