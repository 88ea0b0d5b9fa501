/// Hints to the operating system on how a block of memory is kept.
#pragma once

#include <cstddef>

namespace core {

/// The size of a large page where the system has them, bytes.
inline constexpr std::size_t largePageBytes = std::size_t{1} << 21;

/// Asks the system to keep the block in large pages before any of it is written: a walk over a large structure
/// then needs one address translation per large page instead of one per small page, and on a structure of some
/// megabytes the translations of small pages no longer fit their cache. The block should start on a large page
/// and span whole large pages. Only a hint: false where the system has no large pages or declines, and the block
/// serves alike either way.
bool preferLargePages(void* block, std::size_t bytes);

}  // namespace core
