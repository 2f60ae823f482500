/*
 * Allocates and frees many small blocks and a large one, reading glibc's mallinfo2 counters on the
 * way; with other C libraries the test is skipped.
 */
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// One list of many small texts and one large block, freed: what the process keeps afterwards.
TEST(KeepFreedMemory, TheFreedPagesOfALargeListStayForTheNextOne)
{
#if defined(__GLIBC__)
    constexpr std::size_t Mb = 1024 * 1024;
    platform::keepFreedMemory(64 * Mb);
    std::vector<void*> texts;
    for (int i = 0; i < 200000; ++i)
        texts.push_back(std::malloc(100));
    // hblkhd counts bytes in blocks mapped on their own, so it would grow if malloc mapped the
    // large one.
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* large = std::malloc(24 * Mb);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "a block under 32 MB comes from the kept pool";
    for (void* t : texts)
        std::free(t);
    std::free(large);
    // The texts give about 19 MB and the large block 24 MB, together just over the 40 MB expected
    // as free heap.
    EXPECT_GE(mallinfo2().fordblks, 40 * Mb);
#else
    GTEST_SKIP() << "the allocator keeps its own rules";
#endif
}
