#pragma once
// Limits that the host puts on the texts it takes, shared by the module's requests and the host's
// services so that both sides agree.
#include <cstddef>

// The longest file or folder name (one name, no separators) that the host's file areas accept.
inline constexpr std::size_t kMaxHostFileName = 255;
// Path texts travel in buffers of this size: at most 255 characters and the terminating NUL.
inline constexpr std::size_t kHostPathBufferSize = 256;
