#pragma once

#include <string>

namespace fizzmere {

/// Every byte that the key-value store keeps on the disk: its file, and beside it the log of its last writes.
std::string StoredBytes();

} // namespace fizzmere
