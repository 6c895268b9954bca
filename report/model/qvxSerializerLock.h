#pragma once
// The process-wide serializer lock: held around template reading in thread-safe mode and while a
// dialog page frees its controls and form. Recursive, because an object that fails while it is
// read is freed by the reader that holds the lock.
#include <mutex>

std::recursive_mutex &ComponentSerializerLock();
